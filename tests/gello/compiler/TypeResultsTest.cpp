// TypeResultsTest: the static types of literals, operators, navigation and collection operations, and the collection classes made for them.
#include "CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::testing {
namespace {

// A package with two related classes, declared ahead of the expression under test.
constexpr const char* kPatients =
    "package Care\n"
    "  class Visit day : Integer\n"
    "  class Patient age : Integer name : String visits : Sequence(Visit)\n"
    "endpackage\n";

// One case: a complete script and the name its result type must have.
struct TypeCase {
  std::string program;
  // The expected result type name, compared as text with ResultTypeName(); null gives "T" and
  // empty braces give "Bag(_Untyped_)".
  const char* type;
};

// Compiles each case on its own. EXPECT rather than ASSERT lets every case run, and each message
// streams the program so a failure shows which script broke. The result type is only meaningful
// when the compilation reports no lines and no failure text.
void ExpectResultTypes(const std::vector<TypeCase>& cases) {
  for (const TypeCase& c : cases) {
    Compilation compilation(c.program);
    EXPECT_EQ(compilation.Lines(), std::vector<std::string>{}) << c.program;
    EXPECT_EQ(compilation.Failure(), "") << c.program;
    EXPECT_EQ(compilation.ResultTypeName(), c.type) << c.program;
  }
}

// A trailing or leading point makes a Real, as in "1." and ".5e2". Braces without a kind default
// to Bag. The mixed Bag{1.5, 2} widens to Real, and an enumeration literal such as #red is typed
// String.
TEST(TypeResultsTest, Literals) {
  ExpectResultTypes({
      {"'a'", "String"},
      {"1", "Integer"},
      {"1.5", "Real"},
      {"1.", "Real"},
      {".5e2", "Real"},
      {"true", "Boolean"},
      {"False", "Boolean"},
      {"unknown", "Boolean"},
      {"null", "T"},
      {"#red", "String"},
      {"Set{1, 2}", "Set(Integer)"},
      {"Sequence{'a'}", "Sequence(String)"},
      {"Bag{1.5, 2}", "Bag(Real)"},
      {"{1}", "Bag(Integer)"},
      {"{}", "Bag(_Untyped_)"},
      {"Sequence{1 .. 3}", "Sequence(Integer)"},
      {"Tuple{a = 1, b : Real = 2}", "Tuple"},
  });
}

// Mixing Integer and Real gives Real whichever side the Real is on. "/" gives Real even for 7 / 2,
// while div and mod stay Integer. Comparisons give Boolean even across kinds, as in 1 = 'a'.
TEST(TypeResultsTest, Operators) {
  ExpectResultTypes({
      {"1 + 2", "Integer"},
      {"1 + 2.5", "Real"},
      {"2.5 + 1", "Real"},
      {"7 / 2", "Real"},
      {"7 div 2", "Integer"},
      {"7 mod 2", "Integer"},
      {"1 max 2", "Integer"},
      {"1 = 'a'", "Boolean"},
      {"3 >= 2", "Boolean"},
      {"true and false or true xor false", "Boolean"},
      {"-1", "Integer"},
      {"not true", "Boolean"},
      {"let s : String = 'a' s.size()", "Integer"},
      {"let s : String = 'a' s.concat('b').size() * 2", "Integer"},
      {"let s : String = 'a' s.concat('b')", "String"},
  });
}

// select, reject and including keep the receiver's kind and element type. iterate answers its
// accumulator's declared type: Real here although the elements are Integer.
TEST(TypeResultsTest, CollectionOperations) {
  ExpectResultTypes({
      {"Set{1}->size()", "Integer"},
      {"Set{1}->isEmpty()", "Boolean"},
      {"Set{1}->select(x | x > 1)", "Set(Integer)"},
      {"Sequence{1}->reject(x | x > 1)", "Sequence(Integer)"},
      {"Bag{1}->select(x | x > 1)", "Bag(Integer)"},
      {"Set{1}->including(2)", "Set(Integer)"},
      {"Sequence{1, 2}->union(Sequence{3})", "Sequence(Integer)"},
      {"Set{1}->exists(x | x > 1)", "Boolean"},
      {"Set{1}->forAll(x : Integer | x > 1)", "Boolean"},
      {"Sequence{1}->at(1)", "Integer"},
      {"Set{1}->iterate(x; acc : Real = 0 | acc + x)", "Real"},
      // collect: a Sequence over a Sequence, a Bag over a Set or a Bag.
      {"Sequence{1}->collect(x | 'a')", "Sequence(String)"},
      {"Set{1}->collect(x | x * 2)", "Bag(Integer)"},
      {"Bag{1}->collect(x : Integer | x)", "Bag(Integer)"},
      // collect flattens one level
      {"Sequence{Sequence{1}}->collect(s | s)", "Sequence(Integer)"},
      {"Set{Sequence{'a'}}->collect(s | s)", "Bag(String)"},
      // overloads by both operands' kinds; operators answering a collection of T
      {"Set{'a'}->union(Set{'b'})", "Set(String)"},
      {"Set{1}->union(Bag{1})", "Bag(Integer)"},
      {"Bag{1}->union(Set{1})", "Bag(Integer)"},
      {"Set{1}->intersection(Bag{1})", "Set(Integer)"},
      {"Bag{1}->intersection(Set{1})", "Bag(Integer)"},
      {"Set{1, 2} - Set{2}", "Set(Integer)"},
      // the element type for operations declared to answer an element
      {"Sequence{1}->first()", "Integer"},
      {"Sequence{'a'}->last()", "String"},
      {"Sequence{1 .. 3}", "Sequence(Integer)"},
      {"null.oclIsUndefined()", "Boolean"},
  });
}

// A property named after a dot on a collection is collected over its elements. A Sequence stays a
// Sequence, while a Set or Bag gives a Bag. "context p : Patient" names self p, and age still
// resolves on it.
TEST(TypeResultsTest, NavigationOverModelClasses) {
  // The Care package is prepended to every program so that Patient and Visit resolve.
  std::string p = kPatients;
  ExpectResultTypes({
      {p + "let ps : Sequence(Patient) = Sequence{}\nps.age", "Sequence(Integer)"},
      {p + "let ps : Set(Patient) = Set{}\nps.name", "Bag(String)"},
      {p + "let ps : Bag(Patient) = Bag{}\nps.name", "Bag(String)"},
      {p + "let ps : Set(Patient) = Set{}\nps->collect(age)", "Bag(Integer)"},
      {p + "let ps : Sequence(Patient) = Sequence{}\nps->select(age > 3)", "Sequence(Patient)"},
      {p + "let ps : Sequence(Patient) = Sequence{}\nps->select(p | p.age > 3)->size()", "Integer"},
      {p + "let ps : Sequence(Patient) = Sequence{}\nps.visits", "Sequence(Visit)"},
      {p + "context Patient\nSelf.visits.day", "Sequence(Integer)"},
      {p + "context Patient\nvisits[1].day", "Integer"},
      {p + "context p : Patient\np.age + age", "Integer"},
  });
}

// Collection classes are made once per package, keyed by their full name such as "Set(Integer)".
TEST(TypeResultsTest, CollectionClassesAreMadeOncePerPackage) {
  Compilation c("let a : Set(Integer) = Set{1}\nlet b : Set(Integer) = Set{2, 3}\na->union(b)");
  ASSERT_EQ(c.Errors(), 0);
  util::Ref<IRTTIClass> declared = util::Query<IRTTIProperty>(c.MainMember("a"))->GetType();
  util::Ref<IRTTIValue> literal = util::Query<IRTTIProperty>(c.MainMember("b"))->GetValue();
  // The same class object must be used, not just an equal name. Here the declared type of a is the
  // value type of b's literal Set{2, 3}.
  EXPECT_TRUE(SameObject(declared.get(), literal->GetValueType().get()));
  // Declaring a, building b's literal and typing the union leave exactly one Set(Integer) class in
  // Main.
  EXPECT_EQ(c.Parser().MainPackage->FindLocalMembers("Set(Integer)", IRTTIClass::IID)->Count(), 1);
  EXPECT_TRUE(declared->GetResolved());
  // The made class descends from the global Set class and records Integer as its element type.
  EXPECT_TRUE(SameObject(declared->GetAncestor().get(), c.Parser().Globals->GetSet().get()));
  EXPECT_EQ(declared->GetElementType()->GetName(), "Integer");

  // Inside a package declaration they go into that package.
  Compilation inPackage("package P class A items : Sequence(Integer) endpackage");
  // The package P is looked up among the globals, and its own Sequence(Integer) must be found
  // there.
  util::Ref<IRTTIPackage> p = FindLocalMemberAs<IRTTIPackage>(inPackage.Parser().Globals.get(), "P");
  ASSERT_TRUE(p);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIClass>(p.get(), "Sequence(Integer)"));
  // Main must not get a copy of the class made inside P.
  EXPECT_FALSE(inPackage.MainMember("Sequence(Integer)"));
}

TEST(TypeResultsTest, LetVariablesKeepTheirDeclaredTypeAndValue) {
  // x is declared Real but initialized with the Integer literal 1. The declared type and the
  // value's type are therefore kept apart, and a is only a local of the inner let.
  Compilation c("let x : Real = 1\nlet y : Integer = let a : Integer = 2 in a * x.round()\ny");
  EXPECT_EQ(c.VariableTypeName("x"), "Real");
  EXPECT_EQ(c.VariableValueTypeName("x"), "Integer");
  // The local variable of the inner let is not a member of Main.
  EXPECT_FALSE(c.MainMember("a"));
}

}  // namespace
}  // namespace gello::testing
