// DeclarationsTest: packages, classes, aliases, enumerations, contexts and definitions as they land in the model; completion hints.
#include "CompilerTestSupport.h"

#include "gello/runtime/Registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace gello::testing {
namespace {

// Reads the whole example file from GELLO_EXAMPLES_DIR in binary mode. A missing file gives "",
// and Compilation then parses the options' file name (empty here) instead of a text.
std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(GELLO_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Searches the parser's Globals, where nested packages are found as well (B in the nested-package
// test).
util::Ref<IRTTIPackage> PackageOf(const Compilation& c, const std::string& name) {
  return FindLocalMemberAs<IRTTIPackage>(c.Parser().Globals.get(), name);
}

// Looks only at the scope's own members, not at inherited ones.
util::Ref<IRTTIClass> ClassOf(IRTTIScope* scope, const std::string& name) {
  return FindLocalMemberAs<IRTTIClass>(scope, name);
}

TEST(DeclarationsTest, ExamplesCompileWithoutMessages) {
  for (const char* name : {"medication_package.gello", "lab_results.gello", "patient_age.gello"}) {
    Compilation c(ReadExample(name));
    EXPECT_TRUE(c.Accepted()) << name;
    EXPECT_EQ(c.Failure(), "") << name;
    EXPECT_EQ(c.Lines(), std::vector<std::string>{}) << name;
  }
}

// The alias resolves whether its class is declared before or after it. In both orders the package
// holds exactly one member named B.
TEST(DeclarationsTest, AliasIsDefinedWhenItsClassIsKnown) {
  for (const char* program : {"package P class A x : Integer class B = A endpackage",
                              "package P class B = A class A x : Integer endpackage"}) {
    Compilation c(program);
    EXPECT_EQ(c.Lines(), std::vector<std::string>{}) << program;
    util::Ref<IRTTIPackage> p = PackageOf(c, "P");
    ASSERT_TRUE(p) << program;
    util::Ref<IRTTIClassAlias> alias = util::Query<IRTTIClassAlias>(p->FindLocalMember("B", IRTTIElement::IID));
    ASSERT_TRUE(alias) << program;
    EXPECT_TRUE(alias->GetResolved());
    EXPECT_TRUE(SameObject(alias->GetActualClass().get(), ClassOf(p.get(), "A").get())) << program;
    EXPECT_EQ(p->FindLocalMembers("B", IRTTIElement::IID)->Count(), 1) << program;
  }
}

// An enumeration's ancestor is String, its quoted literal keeps the name without quotes, and each
// literal's value type is the enumeration class itself.
TEST(DeclarationsTest, ClassesEnumerationsAndMembers) {
  Compilation c(
      "package P\n"
      "  class Route Enum(oral, 'by mouth')\n"
      "  class Base code : String\n"
      "  class Dose extends Base amount : Real scaled(factor : Real) : Real = amount * factor\n"
      "endpackage");
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  util::Ref<IRTTIPackage> p = PackageOf(c, "P");
  util::Ref<IRTTIClass> route = ClassOf(p.get(), "Route");
  ASSERT_TRUE(route);
  EXPECT_EQ(route->GetAncestor()->GetName(), "String");
  ASSERT_EQ(route->GetEnums()->Count(), 2);
  EXPECT_EQ(route->GetEnums()->GetItem(1)->GetName(), "by mouth");
  EXPECT_TRUE(SameObject(util::Query<IRTTIValue>(route->GetEnums()->GetItem(0))->GetValueType().get(), route.get()));

  util::Ref<IRTTIClass> dose = ClassOf(p.get(), "Dose");
  EXPECT_TRUE(SameObject(dose->GetAncestor().get(), ClassOf(p.get(), "Base").get()));
  util::Ref<IRTTIMethod> scaled = FindLocalMemberAs<IRTTIMethod>(dose.get(), "scaled");
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->GetParams()->Count(), 1);
  // The attribute gets the implicit Self target, while the parameter factor prints without one.
  EXPECT_EQ(Describe(scaled->GetBody().get()), "Self.amount.*(factor)");
  // After endpackage the current package is back at Main, and P is the last declared package.
  EXPECT_EQ(c.Parser().PackageCount, 1);
  EXPECT_TRUE(SameObject(c.Parser().CurrentPackage.get(), c.Parser().MainPackage.get()));
  EXPECT_TRUE(SameObject(c.Parser().LastDeclaredPackage.get(), p.get()));
}

TEST(DeclarationsTest, NestedPackagesAndTheCurrentPackage) {
  Compilation c("package A package B class X endpackage class Y endpackage");
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  util::Ref<IRTTIPackage> a = PackageOf(c, "A");
  // B is looked up in Globals, not in A, and is still found there.
  util::Ref<IRTTIPackage> b = FindLocalMemberAs<IRTTIPackage>(c.Parser().Globals.get(), "B");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(ClassOf(b.get(), "X"));
  EXPECT_TRUE(ClassOf(a.get(), "Y"));
  EXPECT_FALSE(ClassOf(b.get(), "Y"));
  EXPECT_EQ(c.Parser().PackageCount, 2);
  // The last declared package is A, not B, although B was opened later.
  EXPECT_TRUE(SameObject(c.Parser().LastDeclaredPackage.get(), a.get()));
}

TEST(DeclarationsTest, ContextInsideAPackageEndsWithTheNextDeclaration) {
  Compilation c(
      "package P\n"
      "  class A x : Integer\n"
      "  context A def: y : Integer = x\n"
      "  class B z : Integer\n"
      "endpackage\n"
      "1");
  // The context's definitions land in Derived_Context_A inside P; the class B declared after the
  // context goes to P, not into the derived class.
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  util::Ref<IRTTIPackage> p = PackageOf(c, "P");
  util::Ref<IRTTIClass> derived = ClassOf(p.get(), "Derived_Context_A");
  ASSERT_TRUE(derived);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(derived.get(), "y"));
  EXPECT_TRUE(ClassOf(p.get(), "B"));
  EXPECT_FALSE(ClassOf(derived.get(), "B"));
  // The class members keep their declaration order (the package end sorts the package only).
  EXPECT_EQ(derived->GetMembers()->GetItem(0)->GetName(), "x");
  // After the compile no context class is open and the scope stack holds two entries.
  EXPECT_FALSE(c.Parser().ContextClass);
  EXPECT_EQ(c.Parser().ScopeStack()->Count(), 2);
}

// Two contexts of the same class reuse one derived class, so z can use y from the earlier context.
TEST(DeclarationsTest, DefinitionsOfOneClassShareItsDerivedContextClass) {
  Compilation c(
      "package P class A x : Integer endpackage\n"
      "context A def: y : Integer = x\n"
      "context A def: z : Integer = y + x\n"
      "z");
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  util::Ref<IRTTIClass> derived = util::Query<IRTTIClass>(c.MainMember("Derived_Context_A"));
  ASSERT_TRUE(derived);
  EXPECT_EQ(c.Parser().MainPackage->FindLocalMembers("Derived_Context_A", IRTTIElement::IID)->Count(), 1);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(derived.get(), "y"));
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(derived.get(), "z"));
  EXPECT_EQ(c.ResultTypeName(), "Integer");
}

// Uses the parser directly, without Compilation, so no message sink is attached. The same parser
// is reused for three texts in a row.
TEST(DeclarationsTest, DefinitionsOnASystemClassLeaveItIntact) {
  util::Ref<TGelloV1_1Parser> compiler = TGelloV1_1Parser::Create();
  Gello_rev2a_norwYaccClass& parser = *compiler->GelloParser();
  parser.TreeMode = 1;
  for (const char* text : {"context Integer def: twice : Integer = Self * 2", "context Integer def: half : Real = Self / 2",
                           "1 + 2 * 3 = 7"}) {
    ASSERT_TRUE(compiler->ParseText(text)) << text;
    EXPECT_EQ(parser.ErrorCount, 0) << text;
  }
  // After Init, the registry's Integer still has its "+" with one parameter and a return type, so
  // the definitions on Integer did not change the shared class.
  compiler->GelloParser()->Init();
  util::Ref<IRTTIMethod> plus = FindLocalMemberAs<IRTTIMethod>(OCLRegistry().Globals()->GetInteger().get(), "+");
  ASSERT_TRUE(plus);
  EXPECT_EQ(plus->GetParams()->Count(), 1);
  EXPECT_TRUE(plus->GetReturnType());
}

// The unknown context class Foo is created and resolved in Main. The next context, Bar, becomes a
// sibling in Main, not a member of Foo.
TEST(DeclarationsTest, ContextVariablesAndScriptLets) {
  Compilation c(
      "package P class A x : Integer endpackage\n"
      "context a : A\n"
      "let q : Integer = x\n"
      "context Foo def: f : Integer = 1\n"
      "context Bar def: g : Integer = 2\n"
      "q + a.x");
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  EXPECT_EQ(c.VariableTypeName("a"), "A");
  EXPECT_EQ(c.VariableTypeName("q"), "Integer");
  // An unknown context class is made in the current package, not inside the previous context.
  util::Ref<IRTTIClass> foo = util::Query<IRTTIClass>(c.MainMember("Foo"));
  ASSERT_TRUE(foo);
  EXPECT_TRUE(foo->GetResolved());
  EXPECT_TRUE(c.MainMember("Bar"));
  EXPECT_FALSE(ClassOf(foo.get(), "Bar"));
}

// Declaring System fills the parser's own System package; the registry's System stays without
// Extra.
TEST(DeclarationsTest, DeclaringSystemUsesAGlobalScopeOfItsOwn) {
  Compilation c("package System class Extra endpackage");
  ASSERT_EQ(c.Lines(), std::vector<std::string>{});
  util::Ref<IRTTIPackage> compiled = c.Parser().Globals->GetSystem();
  EXPECT_TRUE(ClassOf(compiled.get(), "Extra"));
  EXPECT_FALSE(ClassOf(OCLRegistry().Globals()->GetSystem().get(), "Extra"));
}

// Each text stops where the caret is. The expected completion context name is "" when there is
// none, and the expected flags are compared as raw numbers.
TEST(DeclarationsTest, CompletionHints) {
  struct Case {
    const char* text;  // a text cut at the caret
    const char* context;
    std::uint8_t flags;
  };
  for (const Case& c : {
           Case{"let x : ", "", 1},
           Case{"let n : Integer = 1 n.", "Integer", 2},
           Case{"let s : Set(Integer) = Set{1} s->si", "Set(Integer)", 4},
           Case{"let s : Set(Integer) = Set{1} s->select(", "", 2},
           Case{"let x : System::Int", "System", 3},
           Case{"factory.", "Factory", 2},
       }) {
    // Every case is a fresh compile. Cut texts usually end in a syntax error, which these checks
    // ignore.
    Compilation compilation(c.text);
    util::Ref<IRTTIElement> context = compilation.Parser().CompletionContext;
    EXPECT_EQ(context ? context->GetName() : std::string(), c.context) << c.text;
    EXPECT_EQ(compilation.Parser().CompletionFlags, c.flags) << c.text;
  }
}

}  // namespace
}  // namespace gello::testing
