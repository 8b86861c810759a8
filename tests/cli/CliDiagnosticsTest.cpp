// CliDiagnosticsTest: messages for people (FILE:LINE:COLUMN, source line, caret, expected tokens) from `gello check`, `gello run` and `gello compile --human`.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

using CliDiagnosticsTest = GelloToolTest;

constexpr const char* kErrors = "GELLO syntax is OK, but has compile errors.\n";

// Columns count from 1 on every line (the scanner counts line 1 from 0); the caret stands under
// the token, tabs copied; a syntax error lists the expected tokens; the end of the text is the
// column after its last character.
TEST_F(CliDiagnosticsTest, CheckPrintsEachMessageWithItsLineAndCaret) {
  struct Case {
    const char* name;
    const char* text;
    std::string out;  // after the file name
    int status;
  };
  const Case cases[] = {
      {"line 1", "1 + 'a'",
       ":1:1: error: binary operator <Integer> + <String> is not supported.\n1 + 'a'\n^\n", 1},
      {"a later line", "let x : Integer = 1\nlet y : Integer = x + 'a'\ny",
       ":2:19: error: binary operator <Integer> + <String> is not supported.\nlet y : Integer = x + 'a'\n"
       "                  ^\n",
       1},
      {"tab before the token", "let x : Integer = 1\n\tx + 'a'",
       ":2:2: error: binary operator <Integer> + <String> is not supported.\n\tx + 'a'\n\t^\n", 1},
      {"unexpected token", "1 + )",
       ":1:5: error: unexpected ')'\n1 + )\n    ^\nexpected: # { ( INTEGER_LITERAL REAL_LITERAL STRING_LITERAL ID BAG "
       "SEQUENCE SET SELF TUPLE FACTORY FALSE MINUS NOT PLUS TRUE UNKNOWN IF NULL\n",
       2},
      {"end of text", "let x : Integer = 1\nSet{x,",
       ":2:7: error: unexpected end of text\nSet{x,\n      ^\nexpected: # { ( INTEGER_LITERAL REAL_LITERAL "
       "STRING_LITERAL ID BAG SEQUENCE SET SELF TUPLE FACTORY FALSE MINUS NOT PLUS TRUE UNKNOWN IF NULL\n",
       2},
      {"warning", "package P class A x : Integer x : Real endpackage",
       ":1:31: warning: class attribute already exists.\npackage P class A x : Integer x : Real endpackage\n"
       "                              ^\n",
       0},
  };
  for (const Case& c : cases) {
    std::string file = File("case.gello", c.text);
    ToolRun run = Gello("check " + file);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.out.substr(0, run.out.rfind('\n', run.out.size() - 2) + 1), file + c.out) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
  }
  EXPECT_FALSE(Exists("P.model"));  // check writes no files
}

// `run` writes the same form on standard error, then the status; `compile` keeps its lines on
// standard output and adds the form for people on standard error only with --human.
TEST_F(CliDiagnosticsTest, RunAndCompileHuman) {
  std::string file = File("bad.gello", "let x : Integer = 1\nlet y : Integer = x + 'a'\ny");
  std::string forPeople = file + ":2:19: error: binary operator <Integer> + <String> is not supported.\n"
                                 "let y : Integer = x + 'a'\n                  ^\n";
  ToolRun run = Gello("run " + file + " --no-output");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, forPeople + kErrors);
  EXPECT_EQ(run.out, "");

  std::string compilerLines =
      std::string("Error: line 2 offset 19 x --> binary operator <Integer> + <String> is not supported.\n") + kErrors;
  ToolRun plain = Gello("compile --no-output " + file);
  EXPECT_EQ(plain.out, compilerLines);
  EXPECT_EQ(plain.err, "");
  ToolRun human = Gello("compile --no-output --human " + file);
  EXPECT_EQ(human.out, compilerLines);
  EXPECT_EQ(human.err, forPeople);
  EXPECT_EQ(human.status, 1);
}

}  // namespace
