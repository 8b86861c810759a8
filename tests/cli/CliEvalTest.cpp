// CliEvalTest: `gello eval` (alone, with test data, from standard input, with lets), its messages and bad input, and `gello repl` on piped lines.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

namespace {

using gello::test::GelloToolTest;
using gello::test::ShellQuoted;
using gello::test::ToolRun;

constexpr const char* kWardModel = R"(package Ward
  class Patient
    name : String
    age : Integer
  class Unit
    patient : Sequence(Patient)
  class Census
    ward : Unit
endpackage
)";

constexpr const char* kWardData = R"(<ward>
  <patient name="Ann" age="70"/>
  <patient name="Bob" age="40"/>
</ward>
)";

class CliEvalTest : public GelloToolTest {
protected:
  // `gello eval ARGS` with the ward model on the search path.
  ToolRun Eval(const std::string& args) { return Gello("eval --search-path " + dir_.string() + " " + args); }

  // Runs before each test; the ASSERT stops the test when the model fails to compile, so no later
  // import error hides that cause.
  void SetUp() override {
    ASSERT_EQ(Gello("compile " + File("Ward.gello_model", kWardModel)).status, 0);
    // Used by the --data case in ReadsTestDataWithTheContextClass and by a --data case in
    // BadOptionValues.
    File("ward.xml", kWardData);
  }
};

// Text format as expected here: collections in brackets, with duplicates gone from a Set (Set{1,
// 2, 2} has size 2); a String result printed bare ("a bc") but quoted inside a collection ('x y');
// tuples in braces as name = value.
TEST_F(CliEvalTest, PrintsOnlyTheValue) {
  const struct {
    const char* expression;
    const char* out;
  } cases[] = {
      {"Set{1, 2, 2}->size()", "2\n"},
      {"let s : String = 'a b' in s.concat('c')", "a bc\n"},
      {"Sequence{Sequence{1, 2}, Sequence{}}", "[[1, 2], []]\n"},
      {"Tuple{n : Integer = 1, s = Set{'x y'}, t = Tuple{b = true}}", "{n = 1, s = ['x y'], t = {b = true}}\n"},
      {"let xs : Sequence(Integer) = Sequence{1, 2, 3} in xs->collect(x | x * x)", "[1, 4, 9]\n"},
  };
  for (const auto& c : cases) {
    // ShellQuoted keeps the spaces, quotes and `|` of the expression in one argument.
    ToolRun run = Gello("eval " + ShellQuoted(c.expression));
    EXPECT_EQ(run.out, c.out) << c.expression;
    EXPECT_EQ(run.err, "") << c.expression;
    EXPECT_EQ(run.status, 0) << c.expression;
  }
  // JSON output uses a one-space indent and CRLF breaks inside the value, then a single "\n".
  EXPECT_EQ(Gello("eval --format json " + ShellQuoted("Sequence{1, 2}")).out, "[\r\n 1,\r\n 2\r\n]\n");
}

TEST_F(CliEvalTest, ReadsTestDataWithTheContextClass) {
  std::string data = " --imports Ward --context Census --data " + (dir_ / "ward.xml").string() + " ";
  // select keeps Ann (70 > 65) and drops Bob (40), so collect gives ['Ann'].
  EXPECT_EQ(Eval(data + ShellQuoted("ward.patient->select(p | p.age > 65)->collect(p | p.name)")).out, "['Ann']\n");
  ToolRun object = Eval(data + ShellQuoted("ward.patient->first()"));
  EXPECT_EQ(object.out, "Patient{name = 'Ann', age = 70}\n") << object.err;
}

TEST_F(CliEvalTest, LetsAndStandardInput) {
  // Untyped values take the type their text reads as: n=5 Integer, r=2.5 Real, ok=true Boolean,
  // who=Ann Lee String; xs names its type. Then a = 5 * 2.5 = 12.5, b = 7 characters in "Ann Lee",
  // d = 1 because the Set drops the second 1.
  ToolRun lets = Gello("eval --let n=5 --let 'who=Ann Lee' --let r=2.5 --let ok=true --let 'xs:Set(Integer)=Set{1, 1}' " +
                       ShellQuoted("Tuple{a = n * r, b = who.size(), c = ok, d = xs->size()}"));
  EXPECT_EQ(lets.out, "{a = 12.5, b = 7, c = true, d = 1}\n") << lets.err;

  // `eval -` reads the expression from standard input; printf turns \n into a line break, so the
  // let spans two lines, and 6 * 7 gives 42.
  ToolRun piped = gello::test::RunCommand(
      "printf 'let a : Integer = 6\\nin a * 7' | " + ShellQuoted(GELLO_CLI) + " eval -", dir_);
  EXPECT_EQ(piped.out, "42\n") << piped.err;
}

// Messages point into the expression (its first line counts from column 1) or name the option
// whose line failed; nothing goes to standard output.
TEST_F(CliEvalTest, MessagesNameTheExpressionOrTheOption) {
  const struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {ShellQuoted("1 + 'a'"), 1,
       "<expression>:1:1: error: binary operator <Integer> + <String> is not supported.\n1 + 'a'\n^\n"},
      {"--let n=1 " + ShellQuoted("n +\n'a'"), 1,
       "<expression>:1:1: error: binary operator <Integer> + <String> is not supported.\nn +\n^\n"},
      {"--let n=1 " + ShellQuoted("Set{n,"), 2,
       "<expression>:1:7: error: unexpected end of text\nSet{n,\n      ^\nexpected: # { ( INTEGER_LITERAL "
       "REAL_LITERAL STRING_LITERAL ID BAG SEQUENCE SET SELF TUPLE FACTORY FALSE MINUS NOT PLUS TRUE UNKNOWN IF NULL\n"},
      {"--imports Nowhere 1", 1, "gello: --imports Nowhere: unable to load package Nowhere\n"},
      {"--imports Ward --context Nobody 1", 1, "gello: --context Nobody: undefined context class\n"},
      {ShellQuoted("let n : Integer = 0 in 7 div n"), 4, "Run-time error: line 1: Division by zero\n"},
  };
  // Status 1 for type, import and context errors, 2 for the parse error, 4 for the run-time error;
  // a multi-line expression shows only its first line under the caret.
  for (const auto& c : cases) {
    ToolRun run = Eval(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// Each mistake: one line naming it, status 3, nothing on standard output.
TEST_F(CliEvalTest, BadOptionValues) {
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"", "gello eval: EXPR is missing"},
      {"1 2", "gello eval: unexpected argument 2"},
      {"--data " + (dir_ / "ward.xml").string() + " 1", "gello eval: --data needs --context CLASS"},
      {"--context Census --data " + (dir_ / "none.xml").string() + " 1", "gello: cannot open file "},
      {"--let 5=x 1", "gello eval: --let: \"5\" is not a name"},
      {"--let n 1", "gello eval: --let: \"n\" is not name=value"},
      {"--let \"s=it's \\\"x\\\"\" 1", "gello eval: --let: the value of s cannot be written as a GELLO String"},
      {"--imports a/b 1", "gello eval: --imports: \"a/b\" is not a package name"},
      {"--format xml 1", "gello eval: --format: unsupported result format \"xml\" (json or text)"},
      {"--search-path", "gello eval: option --search-path needs a value (PATH)"},
      {"--result 1", "gello eval: unknown option --result"},
      {"' '", "gello eval: the expression is empty"},
  };
  for (const auto& c : cases) {
    ToolRun run = Gello("eval " + c.args);
    EXPECT_EQ(run.status, 3) << c.args;
    // rfind(..., 0) == 0 checks a prefix, so messages that go on with a path still match.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.args << "\n" << run.err;
    // The only newline must be the last character: each message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// Piped lines: no prompt, a value per line, a `let` kept for the lines after it (a failed one
// is not), messages on standard error.
TEST_F(CliEvalTest, ReplEvaluatesLineByLine) {
  // Trace: the first let prints 4, a * a prints 16, the failed let and `b` print only errors, the
  // empty line prints nothing, Set{a, a}->size() prints 1, and quit stops before the final 1.
  std::string lines = "let a : Integer = 4\\na * a\\nlet b : Integer = a + \"x\"\\nb\\n\\nSet{a, a}->size()\\nquit\\n1\\n";
  ToolRun run = gello::test::RunCommand("printf '" + lines + "' | " + ShellQuoted(GELLO_CLI) + " repl", dir_);
  // A build without libedit answers status 3 with this message; the test is skipped then, not
  // failed.
  if (run.status == 3 && run.err.find("without libedit") != std::string::npos) GTEST_SKIP() << run.err;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "4\n16\n1\n");
  // Column 19 of the failed let line is the `a` that starts a + "x".
  EXPECT_NE(run.err.find("<input>:1:19: error: binary operator <Integer> + <String> is not supported."),
            std::string::npos)
      << run.err;
  // The failed let is not kept, so `b` on the next line is undefined.
  EXPECT_NE(run.err.find("<input>:1:1: error: variable not defined at this scope"), std::string::npos) << run.err;
}

}  // namespace
