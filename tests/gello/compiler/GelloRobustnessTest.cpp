// GelloRobustnessTest: random and truncated input through the GELLO front: accepted or an engine exception, nothing else.
#include "gello/compiler/GelloSyntaxCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace gello {
namespace {

std::vector<std::string> ExamplePrograms() {
  std::vector<std::string> programs;
  for (const auto& entry : std::filesystem::directory_iterator(GELLO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".gello") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    programs.push_back(text.str());
  }
  programs.push_back("let s : Set(Integer) = Set{1, 2 .. 4}\nlet t : Integer = s->iterate(x; a : Integer = 0 | a + x)\n"
                     "if t > 3 and not s->isEmpty() then 'big' else \"small\" endif");
  return programs;
}

// Every check ends accepted or with an engine code; a check that throws anything else fails the test.
void ExpectEngineOutcome(GelloSyntaxCheck& check, const std::string& text) {
  SyntaxCheckResult r = check.CheckText(text);
  EXPECT_TRUE(r.accepted || r.code >= 0) << text;
  // A text that ends inside a block comment leaves the comment list pushed for the next text.
  parser::SSLex& lexer = *check.Front().GetLexer();
  while (lexer.ExpressionListDepth() > 1) lexer.PopExpressionList();
}

TEST(GelloRobustnessTest, ExamplesAreAcceptedAndEveryPrefixEndsCleanly) {
  GelloSyntaxCheck check;
  for (const std::string& program : ExamplePrograms()) {
    ASSERT_TRUE(check.CheckText(program).accepted) << program;
    for (std::size_t length = 0; length < program.size(); ++length)
      ExpectEngineOutcome(check, program.substr(0, length));
  }
}

TEST(GelloRobustnessTest, RandomTextsEndCleanly) {
  const std::string alphabet = "abcxyzSetletinifthenelseendif0123456789.,:;()[]{}<>=+-*/|!&#'\" \n\t\r->_$@\x1a\xe9";
  std::mt19937 random(7);
  GelloSyntaxCheck check;
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 120, ' ');
    bool anyByte = round % 4 == 0;
    for (char& c : text) c = anyByte ? char(random() % 256) : alphabet[random() % alphabet.size()];
    ExpectEngineOutcome(check, text);
  }
}

TEST(GelloRobustnessTest, DeeplyNestedTextsParse) {
  GelloSyntaxCheck check;
  const int depth = 50000;
  std::string parens = std::string(depth, '(') + "1" + std::string(depth, ')');
  EXPECT_TRUE(check.CheckText(parens).accepted);
  std::string minus;
  for (int i = 0; i < depth; ++i) minus += "- ";
  EXPECT_TRUE(check.CheckText(minus + "1").accepted);
  EXPECT_EQ(check.CheckText(std::string(depth, '(')).code, 18);
}

}  // namespace
}  // namespace gello
