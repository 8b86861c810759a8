// Deep input through the `gello` tool: nesting past a limit is a message with the command's error status, never a crash; nesting within it works.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gello::test::GelloToolTest;
using gello::test::ShellQuoted;
using gello::test::ToolRun;

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  repeated.reserve(text.size() * std::size_t(times));
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A construct wrapped around an operand `depth` times, and the value of the whole at a depth the
// compiler accepts (the depths below are even, so negations cancel).
struct TNesting {
  const char* name;
  const char* before;
  const char* operand;
  const char* after;
  const char* value;
};

const TNesting kNestings[] = {
    {"chained plus", "", "1", " + 1", nullptr},
    {"unary minus", "- ", "7", "", "7"},
    {"not", "not ", "true", "", "true"},
    {"parentheses", "(", "7", ")", "7"},
    {"concat", "", "Sequence{'a'}->first()", ".concat('')", "a"},
    {"select", "", "Sequence{7}", "->select(x | true)", "[7]"},
    {"if", "if true then ", "7", " else 0 endif", "7"},
    {"collection literal", "Sequence{", "7", "}", nullptr},
};

std::string Nested(const TNesting& nesting, int depth) {
  return Repeat(nesting.before, depth) + nesting.operand + Repeat(nesting.after, depth);
}

constexpr const char* kTooDeep = "expression nested too deeply (limit 1000)";

class CliDeepInputTest : public GelloToolTest {};

// Past the limit the compile reports one error and fails with compile errors; within it the
// program is built and runs to the right value.
TEST_F(CliDeepInputTest, ExpressionsNestedPastTheLimitAreACompileError) {
  for (const TNesting& nesting : kNestings) {
    ToolRun deep = Gello("compile --no-output " + File("deep.gello", Nested(nesting, 1200) + "\n"));
    EXPECT_EQ(deep.status, 1) << nesting.name << deep.err;
    EXPECT_NE(deep.out.find(kTooDeep), std::string::npos) << nesting.name << deep.out;
    EXPECT_EQ(deep.out.find(kTooDeep), deep.out.rfind(kTooDeep)) << nesting.name << ": reported once";

    // in parentheses, so that no expression starts with "-" (an option)
    ToolRun within = Gello("eval " + ShellQuoted("(" + Nested(nesting, 900) + ")"));
    EXPECT_EQ(within.status, 0) << nesting.name << within.err;
    if (nesting.value) {
      EXPECT_EQ(within.out, std::string(nesting.value) + "\n") << nesting.name;
    }
  }
}

// The error stands where the limit is passed, not at the start of the expression.
TEST_F(CliDeepInputTest, TheErrorNamesWhereTheLimitIsPassed) {
  std::string text = "let x : Integer = 1" + Repeat("\n + 1", 1100) + "\nin x\n";
  ToolRun run = Gello("compile --no-output " + File("deep.gello", text));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.rfind("Error: line 1002 offset 2 + --> " + std::string(kTooDeep) + "\n", 0), 0u) << run.out;
}

// The limit is exact: a chain of 1000 + terms is computed, one more is the error.
TEST_F(CliDeepInputTest, AChainAtTheLimitComputesItsValue) {
  ToolRun run = Gello("eval " + ShellQuoted(Nested(kNestings[0], 1000)));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1001\n");

  ToolRun past = Gello("eval " + ShellQuoted(Nested(kNestings[0], 1001)));
  EXPECT_NE(past.status, 0);
  EXPECT_NE(past.err.find(kTooDeep), std::string::npos) << past.err;
}

// The XML library reads and writes documents up to its nesting limit and refuses deeper ones
// with the line of the element that passes it.
TEST_F(CliDeepInputTest, XmlDocumentsNestedPastTheLimitAreRefused) {
  auto document = [](int depth) { return "<?xml version=\"1.0\"?>\n" + Repeat("<a>", depth) + Repeat("</a>", depth); };
  ToolRun within = Gello("xml " + File("within.xml", document(4000)));
  EXPECT_EQ(within.status, 0) << within.err;
  EXPECT_EQ(within.out, "<?xml version=\"1.0\"?>\n" + Repeat("<a>", 3999) + "<a />" + Repeat("</a>", 3999) + "\n");

  ToolRun deep = Gello("xml " + File("deep.xml", document(100000)));
  EXPECT_EQ(deep.status, 2);
  EXPECT_EQ(deep.out, "");
  EXPECT_EQ(deep.err.rfind("XML error at line: 2 offset: 12002 token: a ", 0), 0u) << deep.err;
  EXPECT_NE(deep.err.find("msg: elements nested too deeply (limit 4000)"), std::string::npos) << deep.err;
}

// A compiled model whose operation body nests values (each a call on the one inside it).
std::string ModelWithNestedValues(int depth) {
  return "<?xml version=\"1.0\"?>\n"
         "<GELLO kind=\"Package\" name=\"Deep\"><members><element kind=\"Class\" name=\"Holder\" ancestor=\"Any\">"
         "<members><element kind=\"Method\" name=\"f\" type=\"Integer\"><parameters /><value kind=\"MethodCall\" "
         "name=\"abs\" type=\"Integer\">" +
         Repeat("<classref kind=\"MethodCall\" name=\"abs\" type=\"Integer\">", depth) +
         "<classref kind=\"IntegerLiteral\" type=\"Integer\" value=\"1\" />" + Repeat("</classref>", depth) +
         "</value></element></members></element></members></GELLO>\n";
}

// A model nested within the reader's limit is read and written; a deeper one is refused with a
// message, by `gello model` and by every compile that imports it.
TEST_F(CliDeepInputTest, ModelsNestedPastTheLimitAreRefused) {
  ToolRun within = Gello("model " + File("Deep.model", ModelWithNestedValues(1990)));
  EXPECT_EQ(within.status, 0) << within.err;
  EXPECT_NE(within.out.find("f(): Integer"), std::string::npos) << within.out.substr(0, 400);

  File("Deep.model", ModelWithNestedValues(3000));
  ToolRun deep = Gello("model " + ShellQuoted((dir_ / "Deep.model").string()));
  EXPECT_EQ(deep.status, 3) << deep.err;
  EXPECT_NE(deep.err.find("model elements nested too deeply (limit 2000)"), std::string::npos) << deep.err;

  ToolRun compile = Gello("compile --no-output " + File("uses.gello", "imports Deep\n1\n"));
  EXPECT_NE(compile.status, 0);
  EXPECT_NE(compile.out.find("model elements nested too deeply (limit 2000)"), std::string::npos) << compile.out;
}

// An XML Schema nested past the XML library's limit is refused by `gello model`.
TEST_F(CliDeepInputTest, DeeplyNestedSchemasAreRefused) {
  const std::string open = "<xs:element name=\"e\"><xs:complexType><xs:sequence>";
  const std::string close = "</xs:sequence></xs:complexType></xs:element>";
  auto schema = [&](int depth) {
    return "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + Repeat(open, depth) +
           Repeat(close, depth) + "</xs:schema>\n";
  };
  ToolRun within = Gello("model " + File("within.xsd", schema(1300)));
  EXPECT_EQ(within.status, 0) << within.err;

  ToolRun deep = Gello("model " + File("deep.xsd", schema(40000)));
  EXPECT_EQ(deep.status, 3) << deep.err;
  EXPECT_NE(deep.err.find("elements nested too deeply (limit 4000)"), std::string::npos) << deep.err;
}

}  // namespace
