// ValueTreeTest: the value trees built for names, navigation, calls and collection operations, and the stacks left balanced.
#include "CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::testing {
namespace {

constexpr const char* kPatients =
    "package Care\n"
    "  class Visit day : Integer\n"
    "  class Patient age : Integer visits : Sequence(Visit)\n"
    "endpackage\n";

struct TreeCase {
  std::string program;
  const char* tree;  // Describe() of the script's result expression
};

void ExpectTrees(const std::vector<TreeCase>& cases) {
  for (const TreeCase& c : cases) {
    Compilation compilation(c.program);
    EXPECT_EQ(compilation.Lines(), std::vector<std::string>{}) << c.program;
    EXPECT_EQ(compilation.Failure(), "") << c.program;
    EXPECT_EQ(Describe(compilation.ResultValue().get()), c.tree) << c.program;
    // Every scope and iterator pushed while compiling the expression was popped again.
    EXPECT_EQ(compilation.Parser().IteratorStack()->Count(), 0) << c.program;
  }
}

TEST(ValueTreeTest, LiteralsAndOperators) {
  ExpectTrees({
      {"1 + 2 * 3", "1.+(2.*(3))"},
      {"'a\\nb' = \"c\"", "'a\nb'.=('c')"},
      {"not (1 < 2)", "1.<(2).not()"},
      {"if true then #low else 'x' endif", "if true then #low else 'x' endif"},
      {"Sequence{1 .. 3, 4}", "Sequence(Integer){1 .. 3, 4}"},
      {"Tuple{a = 1, b : String = 'x'}", "Tuple{a = 1, b = 'x'}"},
      {"let a : Integer = 1 in a", "a"},
  });
}

TEST(ValueTreeTest, NamesReachMembersThroughSelfOrTheIterator) {
  std::string p = kPatients;
  ExpectTrees({
      // A property of the context class is reached through Self.
      {p + "context Patient\nage > 3", "Self.age.>(3)"},
      {p + "context Patient\nSelf.age", "Self.age"},
      // Inside a collection operation the element's members go through the implicit iterator...
      {p + "let ps : Sequence(Patient) = Sequence{}\nps->select(age > 3)",
       "ps->select($ITERATOR$:Patient | $ITERATOR$.age.>(3))"},
      // ... or through the named iterator when there is one.
      {p + "let ps : Sequence(Patient) = Sequence{}\nps->select(x | age > 3 and x.age < 9)",
       "ps->select(x:Patient | x.age.>(3).and(x.age.<(9)))"},
      // A member of the context class stays on Self inside an operation over other elements.
      {p + "context Patient\nvisits->exists(day > age)", "Self.visits->exists($ITERATOR$:Visit | $ITERATOR$.day.>(Self.age))"},
      // A property named on a collection collects it over the elements.
      {p + "let ps : Sequence(Patient) = Sequence{}\nps.age", "ps->collect($ITERATOR$:Patient | $ITERATOR$.age)"},
      {p + "context Patient\nvisits[2]", "Self.visits.at(2)"},
  });
}

TEST(ValueTreeTest, UnqualifiedOperationCallsGoToTheirClass) {
  std::string p = kPatients;
  ExpectTrees({
      {p + "context Patient\ndef: older(years : Integer) : Boolean = age > years\nolder(3)", "Self.older(3)"},
      {p + "context Patient\ndef: older(years : Integer) : Boolean = age > years\nSelf.older(3) and older(4)",
       "Self.older(3).and(Self.older(4))"},
      {p + "context Patient\ndef: older(years : Integer) : Boolean = age > years\nvisits->select(older(day))",
       "Self.visits->select($ITERATOR$:Visit | Self.older($ITERATOR$.day))"},
  });
  // The parameters of an operation are in scope in its body.
  Compilation c(p + "context Patient\ndef: older(years : Integer) : Boolean = age > years");
  ASSERT_EQ(c.Errors(), 0);
  util::Ref<IRTTIClass> derived = util::Query<IRTTIClass>(c.MainMember("Derived_Context_Patient"));
  ASSERT_TRUE(derived);
  util::Ref<IRTTIMethod> older = FindLocalMemberAs<IRTTIMethod>(derived.get(), "older");
  ASSERT_TRUE(older);
  EXPECT_EQ(Describe(older->GetBody().get()), "Self.age.>(years)");
}

TEST(ValueTreeTest, IterateAnywhereLeavesTheStacksBalanced) {
  std::string p = kPatients;
  ExpectTrees({
      {"Sequence{1, 2}->iterate(x; acc : Integer = 0 | acc + x)",
       "Sequence(Integer){1, 2}->iterate(x:Integer; acc:Integer=0 | acc.+(x))"},
      {p + "let ps : Sequence(Patient) = Sequence{}\n"
           "ps->select(visits->iterate(v; n : Integer = 0 | n + day) > age)",
       "ps->select($ITERATOR$:Patient | $ITERATOR$.visits->iterate(v:Visit; n:Integer=0 | n.+(v.day)).>($ITERATOR$.age))"},
  });
  Compilation top("Sequence{1}->iterate(x; acc : Integer = 0 | acc + x) + 1");
  EXPECT_EQ(top.Errors(), 0);
  EXPECT_EQ(top.Failure(), "");
  // Only the base scopes are left: the global scope and Main.
  EXPECT_EQ(top.Parser().ScopeStack()->Count(), 2);
}

TEST(ValueTreeTest, ScriptDeclarationsFormTheMainBlock) {
  Compilation c("let a : Integer = 1\nlet b : Integer = a + 1\nin b * 2");
  ASSERT_EQ(c.Errors(), 0);
  EXPECT_EQ(Describe(c.MainBlock().get()), "let a, b in b.*(2)");
  EXPECT_EQ(c.ResultTypeName(), "Integer");
  util::Ref<IRTTIValue> b = util::Query<IRTTIProperty>(c.MainMember("b"))->GetValue();
  EXPECT_EQ(Describe(b.get()), "a.+(1)");
  ASSERT_TRUE(b->GetLineInfo());
  EXPECT_EQ(b->GetLineInfo()->GetLine(), 2);
}

TEST(ValueTreeTest, EnumerationLiteralIsAStringOfItsName) {
  Compilation c("#oral");
  util::Ref<IRTTILiteral> literal = util::Query<IRTTILiteral>(c.ResultValue());
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->GetValueText(), "oral");
  EXPECT_EQ(literal->GetValueType()->GetName(), "String");
}

}  // namespace
}  // namespace gello::testing
