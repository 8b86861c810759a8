// `gello compile` and `gello run` on declarations used before they are declared: forward references, recursion and their model files.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

// Each body names a class, attribute or operation declared below it.
constexpr const char* kForwardModel = R"(package Fwd
  class Census
    ward : Ward
    oldestInWard() : Integer = ward.oldest()
  class Ward
    patients : Sequence(Patient)
    oldest() : Integer = patients->iterate(p; m : Integer = 0 | m max p.age)
  class Patient
    name : String
    age : Integer
endpackage
)";

constexpr const char* kWardData = R"(<ward>
  <patients><name>Ann</name><age>71</age></patients>
  <patients><name>Bob</name><age>84</age></patients>
  <patients><name>Cy</name><age>40</age></patients>
</ward>
)";

constexpr const char* kOldestScript = "imports Fwd\ncontext Census\nlet o : Integer = oldestInWard()\no\n";

using CliDeclarationOrderTest = GelloToolTest;

// The model source is rebuilt into its ".model" file by the first run; the second run loads that
// file and gives the same result.
TEST_F(CliDeclarationOrderTest, ForwardReferencesRunFromTheSourceAndFromTheModelFile) {
  File("Fwd.gello_model", kForwardModel);
  std::string data = File("ward.xml", kWardData);
  std::string script = File("oldest.gello", kOldestScript);
  const std::string args = "run --no-output --format text " + script + " --data " + data;

  ToolRun rebuilt = Gello(args);
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_NE(rebuilt.err.find("package Fwd is out of date - rebuilding"), std::string::npos) << rebuilt.err;
  EXPECT_EQ(rebuilt.out, "o = 84\n<Result> = 84\n");
  ASSERT_TRUE(Exists("Fwd.model"));

  ToolRun loaded = Gello(args);
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.err.find("rebuilding"), std::string::npos) << loaded.err;
  EXPECT_EQ(loaded.out, rebuilt.out);
}

// Definitions make a class derived from the context class; the context class's attributes named
// in them and after them still read the test data, also on objects of the same class inside it.
TEST_F(CliDeclarationOrderTest, AttributesOfTheContextClassReadTheDataAfterDefinitions) {
  File("Chain.gello_model", "package Chain\n  class Node\n    label : String\n    next : Node\nendpackage\n");
  std::string data = File("chain.xml", "<next><label>a</label><next><label>b</label></next></next>\n");
  std::string script = File("chain.gello",
                            "imports Chain\ncontext Node\n  def: second() : String = next.next.label\n"
                            "let first : String = next.label\nsecond()\n");
  ToolRun run = Gello("run --no-output --format text " + script + " --data " + data);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "first = a\n<Result> = b\n");
}

// Operations calling operations declared after them, directly, mutually and recursively, in a
// package and in a context.
TEST_F(CliDeclarationOrderTest, OperationsCallEachOtherInAnyOrder) {
  ASSERT_EQ(Gello("compile " + File("Fwd3.gello_model", "package Fwd3\n  class A\n    f() : Integer = g() + 1\n"
                                                        "    g() : Integer = 41\nendpackage\n"))
                .status,
            0);
  ASSERT_TRUE(Exists("Fwd3.model"));
  struct Case {
    const char* script;
    const char* results;
  } cases[] = {
      {"imports Fwd3\ncontext A\nf()\n", "<Result> = 42\n"},
      {"context Integer\n"
       "  def: twice() : Integer = plusOne() * 2\n"
       "  def: plusOne() : Integer = 1 + 1\n"
       "let x : Integer = twice()\n"
       "x\n",
       "x = 4\n<Result> = 4\n"},
      {"context Integer\n"
       "  def: isEven(n : Integer) : Boolean = if n = 0 then true else isOdd(n - 1) endif\n"
       "  def: isOdd(n : Integer) : Boolean = if n = 0 then false else isEven(n - 1) endif\n"
       "  def: fact(n : Integer) : Integer = if n <= 1 then 1 else n * fact(n - 1) endif\n"
       "let even : Boolean = isEven(10)\n"
       "let odd : Boolean = isEven(7)\n"
       "fact(10)\n",
       "even = true\nodd = false\n<Result> = 3628800\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = Gello("run --no-output --format text " + File("script.gello", c.script));
    EXPECT_EQ(run.status, 0) << c.script << run.err;
    EXPECT_EQ(run.out, c.results) << c.script;
  }
}

// A name defined nowhere is still an error at its position.
TEST_F(CliDeclarationOrderTest, AnUndefinedNameIsStillAnError) {
  ToolRun run = Gello("compile --no-output " +
                      File("bad.gello_model", "package Bad\n  class A\n    f() : Integer = g() + 1\n"
                                              "    h() : Integer = 41\nendpackage\n"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Error: line 3 offset 21 g --> variable not defined at this scope\n"
            "GELLO syntax is OK, but has compile errors.\n");
}

// A recursion without an end, by calls alone or through iteration bodies, ends the run with a
// run-time error naming the operation and the line of its recursive call, instead of ending the tool.
TEST_F(CliDeclarationOrderTest, EndlessRecursionIsARunTimeError) {
  struct TCase {
    const char* script;
    const char* error;
  };
  const TCase cases[] = {
      {"context Integer\n  def: down(n : Integer) : Integer = down(n + 1)\ndown(1)\n",
       "Run-time error: line 2: Stack overflow: operation down calls itself too deeply"},
      {"context Integer\n"
       "  def: total(n : Integer) : Integer = n + 1\n"
       "  def: down(n : Integer) : Integer =\n"
       "    total(n) + down(n + 1)\n"
       "down(1)\n",
       "Run-time error: line 4: Stack overflow: operation down calls itself too deeply"},
      {"context Integer\n"
       "  def: deep(n : Integer) : Integer = Sequence{1}->iterate(i; a : Integer = 0 | deep(n + 1))\n"
       "deep(1)\n",
       "Run-time error: line 2: Stack overflow: operation deep calls itself too deeply"},
      {"context Integer\n"
       "  def: deep(n : Integer) : Sequence(Integer) = Sequence{1}->collect(i | deep(n + 1)->size())\n"
       "deep(1)\n",
       "Run-time error: line 2: Stack overflow: operation deep calls itself too deeply"},
  };
  for (const TCase& c : cases) {
    ToolRun run = Gello("run --no-output " + File("endless.gello", c.script));
    EXPECT_EQ(run.status, 4) << c.script << run.err;
    EXPECT_NE(run.err.find(std::string("\n") + c.error), std::string::npos) << c.script << run.err;
    EXPECT_EQ(run.out, "") << c.script;
  }
}

}  // namespace
