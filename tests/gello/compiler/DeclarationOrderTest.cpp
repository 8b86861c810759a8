// DeclarationOrderTest: the declarations of a package or context are known in all its bodies, whatever their order; messages keep their lines and order.
#include "CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::testing {
namespace {

CompileOptions WithTreeMode(std::uint8_t treeMode) {
  CompileOptions options;
  options.treeMode = treeMode;
  return options;
}

util::Ref<IRTTIMethod> MethodOf(const Compilation& c, const std::string& package, const std::string& className,
                                const std::string& name) {
  util::Ref<IRTTIPackage> p = FindLocalMemberAs<IRTTIPackage>(c.Parser().Globals.get(), package);
  util::Ref<IRTTIClass> owner = p ? FindLocalMemberAs<IRTTIClass>(p.get(), className) : nullptr;
  return owner ? FindLocalMemberAs<IRTTIMethod>(owner.get(), name) : nullptr;
}

// Bodies that name classes, attributes, operations, enumerations and definitions declared below
// them compile without a message, with or without the parse tree.
TEST(DeclarationOrderTest, BodiesSeeEveryDeclarationOfTheirPackageOrContext) {
  const char* programs[] = {
      // a class's attributes declared after the body that navigates to them
      "package Fwd\n"
      "  class Ward\n"
      "    patients : Sequence(Patient)\n"
      "    oldest() : Integer = patients->iterate(p; m : Integer = 0 | m max p.age)\n"
      "  class Patient\n"
      "    name : String\n"
      "    age : Integer\n"
      "endpackage",
      // an operation calling one declared after it, and operations calling each other
      "package Fwd3\n"
      "  class A\n"
      "    f() : Integer = g() + 1\n"
      "    g() : Integer = 41\n"
      "    even(n : Integer) : Boolean = if n = 0 then true else odd(n - 1) endif\n"
      "    odd(n : Integer) : Boolean = if n = 0 then false else even(n - 1) endif\n"
      "endpackage",
      // definitions of a context
      "context Integer\n"
      "  def: twice() : Integer = plusOne() * 2\n"
      "  def: plusOne() : Integer = 1 + 1\n"
      "  def: limit : Integer = twice() + cap\n"
      "  def: cap : Integer = 3\n"
      "let x : Integer = twice()\n"
      "x",
      // an enumeration and an operation declared after the body that checks its literals
      "package P\n"
      "  class Order\n"
      "    oral() : Boolean = take(#oral)\n"
      "    take(r : Route) : Boolean = r = #iv\n"
      "  class Route Enum(oral, iv)\n"
      "endpackage",
      // a context inside a package sees the classes declared after it in the package
      "package P\n"
      "  class Holder\n"
      "    item : Person\n"
      "  context Holder\n"
      "    def: itemAge() : Integer = item.age + item.older(1).age\n"
      "  class Person\n"
      "    age : Integer\n"
      "    next : Person\n"
      "    older(years : Integer) : Person = next\n"
      "endpackage",
  };
  for (std::uint8_t treeMode : {1, 0})
    for (const char* program : programs) {
      Compilation c(program, WithTreeMode(treeMode));
      EXPECT_EQ(c.Failure(), "") << program;
      EXPECT_EQ(c.Lines(), std::vector<std::string>{}) << "tree mode " << int(treeMode) << "\n" << program;
    }
}

// The replayed body becomes the operation's body, calling the operation declared later.
TEST(DeclarationOrderTest, TheReplayedBodyIsTheOperationsBody) {
  Compilation c("package Fwd3 class A f() : Integer = g() + 1 g() : Integer = 41 endpackage");
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  util::Ref<IRTTIMethod> f = MethodOf(c, "Fwd3", "A", "f");
  util::Ref<IRTTIMethod> g = MethodOf(c, "Fwd3", "A", "g");
  ASSERT_TRUE(f && g);
  EXPECT_EQ(Describe(f->GetBody().get()), "Self.g().+(1)");
  util::Ref<IRTTIMethodCall> call =
      util::Query<IRTTIMethodCall>(util::Query<IRTTIMethodCall>(f->GetBody())->GetTarget());
  ASSERT_TRUE(call);
  EXPECT_TRUE(SameObject(call->GetMethod().get(), g.get()));
  EXPECT_EQ(Describe(g->GetBody().get()), "41");
}

struct MessageCase {
  const char* program;
  std::vector<std::string> lines;
};

void ExpectLines(const std::vector<MessageCase>& cases, std::uint8_t treeMode) {
  for (const MessageCase& c : cases) {
    Compilation compilation(c.program, WithTreeMode(treeMode));
    EXPECT_EQ(compilation.Lines(), c.lines) << c.program;
    EXPECT_EQ(compilation.Failure(), "") << c.program;
  }
}

// Names defined nowhere keep their messages and positions; the lines of a package come in the
// order of the text, bodies and declarations interleaved; scripts keep their order for lets.
TEST(DeclarationOrderTest, UndefinedNamesKeepTheirMessagesInTextOrder) {
  ExpectLines(
      {
          {"package P class A f() : Integer = nothing + 1 endpackage",
           {"Error: line 1 offset 34 nothing --> variable not defined at this scope"}},
          {"package Fwd\n"
           "  class Ward\n"
           "    patients : Sequence(Patient)\n"
           "    oldest() : Integer = patients->iterate(p; m : Integer = 0 | m max p.height)\n"
           "  class Patient\n"
           "    age : Integer\n"
           "endpackage",
           {"Error: line 4 offset 73 height --> attribute or operation not defined for this type."}},
          {"package P\n"
           "  class A\n"
           "    f() : Integer = g() + zz\n"
           "    x : Integer\n"
           "    x : Integer\n"
           "    g() : Integer = h()\n"
           "  class B extends Nowhere\n"
           "endpackage",
           {"Error: line 3 offset 27 zz --> variable not defined at this scope",
            "Warning: line 5 offset 5 x --> class attribute already exists.",
            "Error: line 6 offset 21 h --> variable not defined at this scope",
            "Error: line 8 offset 1 endpackage --> Class Nowhere has not been defined."}},
          {"package P class Order oral() : Boolean = take(#nasal) take(r : Route) : Boolean = true\n"
           "  class Route Enum(oral) endpackage",
           {"Error: line 1 offset 46 # --> Enum value for parameter 1 does not match."}},
          {"context Integer\n"
           "  def: a() : Integer = b() + zz\n"
           "  def: a2 : Integer = 1\n"
           "  def: a2 : Integer = 2\n"
           "  def: b() : Integer = later\n"
           "let later : Integer = 1\n"
           "a()",
           {"Error: line 2 offset 30 zz --> variable not defined at this scope",
            "Error: line 4 offset 6 : --> class attribute already exists.",
            "Error: line 5 offset 24 later --> variable not defined at this scope"}},
          {"let a : Integer = b\nlet b : Integer = 1\na", {"Error: line 1 offset 18 b --> variable not defined at this scope"}},
          // a body runs in a frame of its own: the script's lets are no names there (an inner let is)
          {"let base : Integer = 10\ncontext Integer\n  def: plus() : Integer = base + 1\n"
           "  def: inner() : Integer = let base : Integer = 2 in base\nplus()",
           {"Error: line 3 offset 27 base --> variable not defined at this scope (a script's let variables are not "
            "seen in definitions)"}},
      },
      1);
}

// Without the tree, a construct without tokens is placed at the scanner's position of its
// reduction, as a compile in place places it.
TEST(DeclarationOrderTest, WithoutTreeTheReductionsScannerPositionStandsIn) {
  ExpectLines(
      {
          {"context Integer def: f() : Integer = 1 + 'a'",
           {"Error: line 1 offset 43 - binary operator <Integer> + <String> is not supported."}},
          {"context Integer\n  def: f() : Integer = 1 + 'a'\n  def: g() : Integer = zz\nf()",
           {"Error: line 3 offset 5 - binary operator <Integer> + <String> is not supported.",
            "Error: line 3 offset 24 zz --> variable not defined at this scope"}},
      },
      0);
}

// A syntax error sends the lines of the bodies read so far, a body read in part included, and the
// completion hints inside a body are those of the text up to the caret.
TEST(DeclarationOrderTest, ASyntaxErrorCompilesWhatWasRead) {
  Compilation broken("package P class A f() : Integer = zz g() : Integer = 1 + yy * ) endpackage");
  EXPECT_EQ(broken.Lines(), (std::vector<std::string>{
                                "Error: line 1 offset 34 zz --> variable not defined at this scope",
                                "Error: line 1 offset 57 yy --> variable not defined at this scope",
                                "Error: line 1 offset 62 )",
                            }));
  EXPECT_NE(broken.Failure(), "");

  struct Case {
    const char* text;  // a text cut at the caret
    const char* context;
  };
  for (const Case& c : {
           Case{"context Integer def: f(s : String) : Integer = s.", "String"},
           Case{"package P class A name : String f() : Integer = name.", "String"},
           Case{"package P class A f() : B = g() g() : B = f() endpackage context A def: h() : Integer = f().", "B"},
       }) {
    Compilation compilation(c.text);
    util::Ref<IRTTIElement> context = compilation.Parser().CompletionContext;
    EXPECT_EQ(context ? context->GetName() : std::string(), c.context) << c.text;
    EXPECT_EQ(compilation.Parser().CompletionFlags, Gello_rev2a_norwYaccClass::kOfferMembers) << c.text;
  }
}

// A failure in a body ends the compile with the lines made before it; declarations after the
// body say nothing (a compile in place would not have reached them).
TEST(DeclarationOrderTest, AFailureInABodyKeepsTheLinesBeforeIt) {
  Compilation c(
      "package P\n"
      "  class A\n"
      "    y : Integer\n"
      "    y : Integer\n"
      "    f() : Integer = 99999999999\n"
      "    x : Integer\n"
      "    x : Integer\n"
      "endpackage");
  EXPECT_EQ(c.Failure(), "'99999999999' is not a valid integer value");
  EXPECT_EQ(c.Lines(), std::vector<std::string>{"Warning: line 4 offset 5 y --> class attribute already exists."});
}

}  // namespace
}  // namespace gello::testing
