// GelloFrontTest: the parser front with the GELLO classes: table selection, CR LF input, consumers, parse-tree queries.
#include "TempFolder.h"

#include "gello/compiler/GelloSyntaxCheck.h"
#include "gello/compiler/Gello_rev2a_norwLex.h"
#include "gello/compiler/Gello_rev2a_norwReduce.h"
#include "XML/XMLReader.h"
#include "parser/BuiltinResources.h"
#include "parser/ParseTree.h"
#include "parser/SSException.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gello {
namespace {

namespace fs = std::filesystem;

// Registers both the GELLO and the XML tables so that either resource name can be found.
void WriteResource(const char* name, const fs::path& to) {
  RegisterGelloTables();
  xml::RegisterXmlTables();
  const parser::BuiltinResource* r = parser::FindBuiltinResource(name, "BIN");
  // This ASSERT returns only from the helper, so the calling loop still runs and its own checks
  // report the missing file.
  ASSERT_NE(r, nullptr) << name;
  // Binary mode writes the resource bytes unchanged.
  std::ofstream(to, std::ios::binary).write(reinterpret_cast<const char*>(r->data), std::streamsize(r->size));
}

TEST(GelloFrontTest, TableFilesOverrideResourcesOnlyWhenBothExist) {
  // The XML tables under the GELLO name: five expression lists instead of two.
  test::TempFolder dir;
  const fs::path dfa = dir.Root() / "Gello_rev2a_norw.dfa";
  const fs::path llr = dir.Root() / "Gello_rev2a_norw.llr";
  struct Case {
    bool withDfa, withLlr;
    std::int32_t lexLists;
  };
  // Only the case with both files present loads the XML tables (5 lists, 40 productions). A single
  // file on its own falls back to the built-in GELLO tables (2 lists, 228 productions).
  for (Case c : {Case{true, true, 5}, Case{true, false, 2}, Case{false, true, 2}, Case{false, false, 2}}) {
    // Clears both files so each case starts from an empty folder. Removing a missing file does not
    // throw.
    fs::remove(dfa);
    fs::remove(llr);
    if (c.withDfa) WriteResource("XMLLITELEX", dfa);
    if (c.withLlr) WriteResource("XMLLITEYACC", llr);
    parser::LanguageTables tables = parser::TGenericParser::LoadTables(RegisterGelloTables(), dir.Path(""));
    EXPECT_EQ(tables.lexer->ListCount(), c.lexLists) << c.withDfa << c.withLlr;
    EXPECT_EQ(tables.parser->ProductionCount(), c.lexLists == 5 ? 40 : 228) << c.withDfa << c.withLlr;
  }
}

TEST(GelloFrontTest, CrLfTextScansLikeLfText) {
  // Each call uses a fresh check and records token, text and line:column for every lexeme the
  // lexer reports.
  auto scan = [](const std::string& text) {
    GelloSyntaxCheck check;
    std::vector<std::string> tokens;
    check.Front().GetLexer()->OnToken = [&](parser::SSLexLexeme& l) {
      tokens.push_back(std::to_string(l.Token()) + " " + l.TextString() + " " + std::to_string(l.Line()) + ":" +
                       std::to_string(l.Column()));
    };
    EXPECT_TRUE(check.CheckText(text).accepted) << text;
    return tokens;
  };
  const std::string lf = "let x : Integer = 1\nlet y : Integer = x + 2\n  y * 3\n";
  std::string crlf;
  // Replaces every LF with CR LF, leaving all other characters as they are.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::vector<std::string> tokens = scan(lf);
  EXPECT_EQ(tokens.size(), 17u);
  // Identical lists show that CR is neither a token nor shifts any reported line or column.
  EXPECT_EQ(scan(crlf), tokens);
}

TEST(GelloFrontTest, ConsumerIsReleasedAndTheFrontStaysUsable) {
  GelloSyntaxCheck check;
  parser::TGenericParser& front = check.Front();
  EXPECT_THROW(front.ParseText("x $"), parser::SSException);
  // The consumer is detached even when parsing ends in an exception.
  EXPECT_EQ(front.GetLexer()->Consumer(), nullptr);
  EXPECT_TRUE(front.ParseText("x + 1"));
  EXPECT_EQ(front.GetLexer()->Consumer(), nullptr);

  SyntaxCheckResult missing = check.CheckFile("/nonexistent/script.gello");
  // A file that cannot be opened gives code 0, with the lexer's open error as the message.
  EXPECT_EQ(missing.code, 0);
  EXPECT_EQ(missing.message, "SSLex0101e: Error opening file, /nonexistent/script.gello");

  test::TempFolder dir;
  const fs::path file = dir.Root() / "script.gello";
  std::ofstream(file, std::ios::binary) << "let a : Integer = 1\r\n\x1a a";  // CR and 26 stripped
  // ParseFile drops the CR and the byte 26, so the file parses as "let a : Integer = 1" followed
  // by "a".
  EXPECT_TRUE(front.ParseFile(file.string()));
  EXPECT_EQ(front.GetLexer()->Consumer(), nullptr);
  EXPECT_THROW(front.ParseText("x \x1a"), parser::SSException);  // kept by ParseText
}

TEST(GelloFrontTest, EachTextStartsWithTheOrdinaryRules) {
  // A text that ends inside an unterminated block comment must not leave the next text in
  // comment mode: the next text would otherwise scan as one long comment.
  GelloSyntaxCheck check;
  parser::TGenericParser& front = check.Front();
  EXPECT_THROW(front.ParseText("1 + /* open"), parser::SSException);
  EXPECT_TRUE(front.ParseText("x + 1"));
  // A depth of 1 means only the base expression list is active again after the failed text.
  EXPECT_EQ(front.GetLexer()->ExpressionListDepth(), 1u);
}

TEST(GelloFrontTest, ParseTreeQueriesOnAGelloTree) {
  GelloSyntaxCheck check;
  ASSERT_TRUE(check.CheckText("let x : Integer = 1\nx + 22").accepted);
  // ResultElement is the root of the tree left by the last accepted parse.
  parser::SSYaccStackElement* root = check.Front().GetParser()->ResultElement();
  ASSERT_NE(root, nullptr);
  // The last leaf of "x + 22" is the literal 22.
  EXPECT_EQ(parser::ElementText(parser::LastLeaf(root)), "22");

  std::vector<parser::SSYaccStackElement*> path;
  parser::SSYaccStackElement* x = parser::FindLeafAt(root, 4, 0, path);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(parser::ElementText(x), "x");
  // The path runs from the found leaf up to the root: the leaf is first, the root last, with at
  // least one element between them.
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), x);
  EXPECT_EQ(path.back(), root);

  path.clear();
  EXPECT_EQ(parser::ElementText(parser::FindLeafAt(root, 5, 1, path)), "22");
  path.clear();
  EXPECT_EQ(parser::FindLeafAt(root, 1, 1, path), nullptr);  // the blank between "x" and "+"
  // When no leaf is found, nothing is added to the path.
  EXPECT_TRUE(path.empty());
}

TEST(GelloFrontTest, ReduceRejectsAProductionOutsideTheGrammar) {
  // A parser table with one more production than the GELLO grammar: reducing by it is an invalid table.
  class Probe : public Gello_rev2a_norwYaccClass {
  public:
    using Gello_rev2a_norwYaccClass::Gello_rev2a_norwYaccClass;
    using Gello_rev2a_norwYaccClass::Reduce;
  };
  RegisterGelloTables();
  parser::SSYaccTable table("GELLO_REV2A_NORW_YACC", "BIN");
  // Probe only re-exports the constructor and Reduce, so the table-driven parser can be asked to
  // reduce directly.
  auto parser = parser::SSYacc::Create<Probe>(nullptr, &table);
  try {
    // kProductionCount is the first number past the grammar's productions, so reducing by it must
    // be rejected.
    parser->Reduce(Gello_rev2a_norwYaccClass::kProductionCount, 0);
    ADD_FAILURE() << "no exception";
  } catch (const parser::SSException& e) {
    // The engine reports the invalid table with code 15.
    EXPECT_EQ(e.Code(), 15);
    EXPECT_EQ(e.Message(), "SSYacc0102e: Parse failed, invalid table");
  }
}

}  // namespace
}  // namespace gello
