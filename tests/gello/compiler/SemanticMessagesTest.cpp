// SemanticMessagesTest: every message of the semantic actions with its exact line, by small programs.
#include "CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::testing {
namespace {

// A program and every message line it must produce, in order; an empty list means a clean compile.
struct MessageCase {
  const char* program;
  std::vector<std::string> lines;
};

// Compiles each program (tree mode) and compares all message lines; the error count is the
// number of "Error:" lines and the compile ends normally.
void ExpectMessages(const std::vector<MessageCase>& cases, const CompileOptions& options = {}) {
  // Each program gets its own Compilation, so no declaration or open comment carries over between
  // cases.
  for (const MessageCase& c : cases) {
    Compilation compilation(c.program, options);
    EXPECT_EQ(compilation.Lines(), c.lines) << c.program;
    EXPECT_EQ(compilation.Failure(), "") << c.program;
    int errors = 0;
    // Counts lines that begin with "Error:". Warning lines are not counted, so the
    // duplicate-attribute warning case expects zero errors.
    for (const std::string& line : c.lines) errors += line.rfind("Error:", 0) == 0;
    EXPECT_EQ(compilation.Errors(), errors) << c.program;
  }
}

TEST(SemanticMessagesTest, Operators) {
  ExpectMessages({
      {"1 + 'a'", {"Error: line 1 offset 0 1 --> binary operator <Integer> + <String> is not supported."}},
      {"true and 1", {"Error: line 1 offset 0 true --> binary operator <Boolean> and <Integer> is not supported."}},
      {"let x : Integer = 2\nin (x * 3) + 'a' = 4",
       {"Error: line 2 offset 4 ( --> binary operator <Integer> + <String> is not supported."}},
      {"not 1", {"Error: line 1 offset 4 1 --> this type does not support operator not"}},
      {"-'a'", {"Error: line 1 offset 1 'a' --> this type does not support operator -"}},
      // An operand without a type reports nothing further.
      {"foo + 1", {"Error: line 1 offset 0 foo --> variable not defined at this scope"}},
      {"1 + 2.5 * 3 - 4 div 2", {}},
  });
}

TEST(SemanticMessagesTest, NamesNavigationAndCalls) {
  ExpectMessages({
      {"foo", {"Error: line 1 offset 0 foo --> variable not defined at this scope"}},
      {"Self", {"Error: line 1 offset 0 Self --> variable not defined at this scope"}},
      {"let s : String = 'a' s.size", {"Error: line 1 offset 23 size --> Missing Parameter list to method call"}},
      {"let s : String = 'a' s.size()", {}},
      // The argument list of the receiver's call does not count for the method named after it.
      {"let s : String = 'a' s.concat('b').size",
       {"Error: line 1 offset 35 size --> Missing Parameter list to method call"}},
      {"let s : Sequence(Integer) = Sequence{1} s.foo",
       {"Error: line 1 offset 42 foo --> attribute not defined in collection element."}},
      {"let t : Integer = 1 t.foo", {"Error: line 1 offset 22 foo --> attribute or operation not defined for this type."}},
      {"let t : Integer = 1 t()", {"Error: line 1 offset 20 t --> method not found."}},
      {"let s : String = 'a' s.size(1)", {"Error: line 1 offset 23 size --> no matching method for this parameter list."}},
      {"let s : Set(Integer) = Set{1} s[1]", {"Error: line 1 offset 31 [ --> operand must be Sequence."}},
      {"package P class Color Enum(red, green) class Car paint(c : Color) : Boolean endpackage\n"
       "context Car def: x : Boolean = paint(#blue)",
       {"Error: line 2 offset 38 # --> Enum value for parameter 1 does not match."}},
      {"package P class Color Enum(red, green) class Car paint(c : Color) : Boolean endpackage\n"
       "context Car def: x : Boolean = paint(#green)",
       {}},
  });
}

TEST(SemanticMessagesTest, CollectionOperations) {
  ExpectMessages({
      {"let s : String = 'a' s->size()", {"Error: line 1 offset 22 -> --> operand must be collection."}},
      {"let s : Set(Integer) = Set{1} s->nosuch()",
       {"Error: line 1 offset 33 nosuch --> collection operator not defined - nosuch"}},
      {"Sequence{1}->at('a')",
       {"Error: line 1 offset 13 at --> collection operator does not match this parameter list - at"}},
      {"Set{1}->size(1)",
       {"Error: line 1 offset 8 size --> collection operator does not match this parameter list - size"}},
      {"Set{1}->iterate(x; acc : Integer = 'a' | acc + x)", {"Error: line 1 offset 33 = --> incompatible types"}},
      {"Set{1}->iterate(x; acc : String = 'a' | 1)", {"Error: line 1 offset 17 ; --> incompatible types"}},
      {"Set{1}->iterate(x : Integer; acc : Integer = 0 | acc + x)", {}},
  });
}

TEST(SemanticMessagesTest, LetDeclarationsAndConditionals) {
  ExpectMessages({
      {"let x : Integer = 'a' x", {"Error: line 1 offset 16 = --> incompatible types (Integer and String)"}},
      {"let x : Integer = null x", {}},
      {"let x : Real = 1 x", {}},
      {"let a : Integer = 1 let a : Integer = 2 a",
       {"Error: line 1 offset 36 = --> Let variable already defined in this scope"}},
      {"if true then let a : Integer = 1 let a : Integer = 2 in a else 0 endif",
       {"Error: line 1 offset 49 = --> Let variable already defined in this scope"}},
      {"package P class Color Enum(red, green) endpackage\nlet c : Color = #blue\nc",
       {"Error: line 2 offset 17 # --> Enum value does not match."}},
      {"package P class Color Enum(red, 'dark green') endpackage\nlet c : Color = #red\nc", {}},
      {"if 1 then 2 else 3 endif", {"Error: line 1 offset 3 1 --> Boolean Expression expected."}},
      // The branch types must be the same class, not merely conform.
      {"if true then 1 else 2.5 endif", {"Error: line 1 offset 20 2.5 --> THEN type should match ELSE type."}},
      {"let x : Foo = null x", {"Error: line 1 offset 8 Foo --> Class not found. Foo"}},
      {"imports Nope 1", {"Error: line 1 offset 8 Nope --> unable to load package Nope"}},
      // one missing package gives one error, not one more per name it would have declared
      {"let x : Nope::Foo = null x", {"Error: line 1 offset 8 Nope --> unable to load package Nope"}},
      {"imports Nope\ncontext Foo\nlet x : Foo = null x",
       {"Error: line 1 offset 8 Nope --> unable to load package Nope"}},
  });
}

TEST(SemanticMessagesTest, ContextsAndDefinitions) {
  ExpectMessages({
      {"context Foo", {"Error: line 1 offset 8 Foo --> undefined context class"}},
      {"context Foo def: x : Integer = 1", {}},
      // A context class whose name a variable of Main has is made outside Main (and still
      // released with the model although its definitions refer to it).
      {"let x : Integer = 1\ncontext x def: y : Any = Self", {}},
      {"context Foo def: f(n : Integer) : Enum(a, b) = 'a' def: g() : Integer = n",
       {"Error: line 1 offset 72 n --> variable not defined at this scope"}},
      {"context System::Foo def: x : Integer = 1", {"Error: line 1 offset 8 System --> class name not found."}},
      {"package P class A x : Integer endpackage context A def: x : Integer = 1",
       {"Error: line 1 offset 54 : --> class attribute already exists."}},
  });
}

TEST(SemanticMessagesTest, PackagesClassesAndMembers) {
  ExpectMessages({
      {"package P class A extends B endpackage",
       {"Error: line 1 offset 28 endpackage --> Class B has not been defined."}},
      {"package P class A class A endpackage", {"Error: line 1 offset 24 A --> Class has already been defined."}},
      {"package P class A x : Integer\n class A y : Integer endpackage",
       {"Error: line 2 offset 8 A --> Class has already been defined.",
        "Error: line 2 offset 10 - Class has already been defined."}},
      {"package P class A x : Integer x : String endpackage",
       {"Warning: line 1 offset 30 x --> class attribute already exists."}},
      {"package P class A extends System::Foo endpackage", {"Error: line 1 offset 26 System --> Class not found."}},
      {"package P class A = System::Foo endpackage",
       {"Error: line 1 offset 20 System --> Class has not been defined.",
        "Error: line 1 offset 32 endpackage --> Class A has not been defined."}},
      {"package P class A items : List(System::Foo) endpackage",
       {"Error: line 1 offset 31 System --> Collection element Class not found.",
        "Error: line 1 offset 44 endpackage --> Class List has not been defined."}},
      {"package P class A x : System::Foo endpackage", {"Error: line 1 offset 22 System --> member class not found."}},
      {"package P class A f(a : System::Foo) : Integer endpackage",
       {"Error: line 1 offset 24 System --> class not found."}},
      {"package P class A extends A endpackage", {"Error: line 1 offset 26 A --> ancestor loops back to self"}},
      {"package P class A extends B class B extends A endpackage",
       {"Error: line 1 offset 44 A --> ancestor loops back to self"}},
      // Classes named by a string are made in the package, where its end finds them undefined.
      {"package P class A x : 'Some Class' endpackage",
       {"Error: line 1 offset 35 endpackage --> Class Some Class has not been defined."}},
      {"package P class A class A = Integer endpackage", {"Error: line 1 offset 24 A --> Class has already been defined."}},
      // The System package may declare its classes again.
      {"package System class Integer class Integer endpackage", {}},
  });
}

TEST(SemanticMessagesTest, EngineFailuresAreCountedLines) {
  struct Case {
    const char* program;
    std::string line;
    std::string failure;
  };
  // Each engine failure is one counted error line, the compile is not accepted, and the exception
  // text becomes the failure.
  for (const Case& c : {
           Case{"1 + )", "Error: line 1 offset 4 )", "SSYacc0105e: SyncErr failed, no valid token"},
           Case{"1 $", "Error: line 1 offset 2 $", "SSLex0105e: Invalid token, Line 1, Offset 2, $"},
           Case{"let x : Integer = 1\nx )", "Error: line 2 offset 3 )", "SSYacc0105e: SyncErr failed, no valid token"},
       }) {
    Compilation compilation(c.program);
    EXPECT_FALSE(compilation.Accepted()) << c.program;
    EXPECT_EQ(compilation.Lines(), std::vector<std::string>{c.line}) << c.program;
    EXPECT_EQ(compilation.Errors(), 1) << c.program;
    EXPECT_EQ(compilation.Failure(), c.failure) << c.program;
  }
  // A model exception ends the compile without a line of its own.
  Compilation tooBig("99999999999");
  // The literal is too large to be a valid integer value. The model exception ends the compile
  // with its message as the failure, and no message line is written.
  EXPECT_EQ(tooBig.Failure(), "'99999999999' is not a valid integer value");
  EXPECT_TRUE(tooBig.Lines().empty());
}

TEST(SemanticMessagesTest, WithoutTreeTheScannerPositionStandsIn) {
  CompileOptions plain;
  // Tree mode off: errors are placed at the position the scanner has reached, not at the
  // expression's first token. In "1 + 'a'", offset 6 is the closing quote, and the let case points
  // at its final 'a' at offset 40.
  plain.treeMode = 0;
  ExpectMessages(
      {
          {"1 + 'a'", {"Error: line 1 offset 6 - binary operator <Integer> + <String> is not supported."}},
          {"let a : Integer = 1 let a : Integer = 2 a",
           {"Error: line 1 offset 40 - Let variable already defined in this scope"}},
          // A token's own element still carries its lexeme.
          {"foo + 1", {"Error: line 1 offset 0 foo --> variable not defined at this scope"}},
      },
      plain);
}

}  // namespace
}  // namespace gello::testing
