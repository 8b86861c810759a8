// ExplorersTest: the Model and Data Explorers' nodes — children, kinds, details, images, names with counts, "<null>".
#include "gello/session/Explorers.h"
#include "gello/session/Session.h"

#include <gtest/gtest.h>

namespace gello {
namespace {

// The child of `element` named `name`, with its position; fails the test when there is none.
util::Ref<IRTTIElement> ModelChildNamed(IRTTIElement* element, const std::string& name) {
  // Children are reached by position, and null children are skipped.
  for (std::int32_t i = 0; i < ModelChildCount(element); ++i)
    if (util::Ref<IRTTIElement> child = ModelChild(element, i); child && child->GetName() == name) return child;
  // ADD_FAILURE is used because the helper returns a value, so callers check for null with
  // ASSERT_TRUE.
  ADD_FAILURE() << "no child " << name;
  return nullptr;
}

TEST(ExplorersTest, ModelNodesShowKindsDetailsAndImages) {
  TGelloSession session({.noOutput = true});
  ASSERT_EQ(session
                .Compile("package P\n"
                         "  class Colour Enum(red, green)\n"
                         "  class Base code : String\n"
                         "  class Dose extends Base amount : Real scaled(factor : Real) : Real = amount * factor\n"
                         "endpackage\n")
                .outcome,
            TCompileOutcome::Valid);
  // The globals are the tree's root, with packages as its children.
  util::Ref<IRTTIElement> root(session.Globals());
  ASSERT_TRUE(root);
  util::Ref<IRTTIElement> package = ModelChildNamed(root.get(), "P");
  ASSERT_TRUE(package);
  util::Ref<IRTTIElement> dose = ModelChildNamed(package.get(), "Dose");
  util::Ref<IRTTIElement> colour = ModelChildNamed(package.get(), "Colour");
  util::Ref<IRTTIElement> scaled = ModelChildNamed(dose.get(), "scaled");
  util::Ref<IRTTIElement> amount = ModelChildNamed(dose.get(), "amount");
  ASSERT_TRUE(dose && colour && scaled && amount);
  // A method's parameters are its children, so scaled has one (factor), while an attribute has
  // none.
  ASSERT_EQ(ModelChildCount(scaled.get()), 1);
  util::Ref<IRTTIElement> factor = ModelChild(scaled.get(), 0);
  ASSERT_TRUE(factor);
  EXPECT_EQ(ModelChildCount(amount.get()), 0);

  struct Case {
    IRTTIElement* element;
    // underMethod tells ModelNodeTextOf that the element sits under a method, and only then is it
    // a parameter.
    bool underMethod;
    const char* kind;
    TModelImage image;
  };
  const Case cases[] = {
      {package.get(), false, "package", TModelImage::Package}, {colour.get(), false, "enum", TModelImage::Enum},
      {dose.get(), false, "class", TModelImage::Class},         {amount.get(), false, "attribute", TModelImage::Property},
      {scaled.get(), false, "operation", TModelImage::Method},  {factor.get(), true, "parameter", TModelImage::Property},
  };
  for (const Case& c : cases) {
    const TModelNodeText text = ModelNodeTextOf(*c.element, c.underMethod);
    SCOPED_TRACE(text.name);
    EXPECT_EQ(text.kind, c.kind);
    EXPECT_EQ(text.image, c.image);
    EXPECT_EQ(text.name, c.element->GetName());
  }
  // An enum's detail ends with its literals, and a class's detail ends with its superclass but
  // never mentions Enum.
  const std::string colourDetail = ModelNodeTextOf(*colour, false).detail;
  EXPECT_TRUE(colourDetail.ends_with(" Enum (red, green)")) << colourDetail;
  const std::string doseDetail = ModelNodeTextOf(*dose, false).detail;
  EXPECT_TRUE(doseDetail.ends_with(" extends Base")) << doseDetail;
  EXPECT_EQ(doseDetail.find("Enum"), std::string::npos);
}

// The results tuple: a property holding a Set of three shows "[3]" and three element children;
// a property without a value shows "<null>" and its declared type.
TEST(ExplorersTest, DataNodesShowNamesCountsAndNull) {
  TGelloSession session({.noOutput = true});
  ASSERT_EQ(session
                .Compile("let s : Set(Integer) = Set{4, 5, 6}\n"
                         "let word : String = 'abc'\n"
                         "in s->size()\n")
                .outcome,
            TCompileOutcome::Valid);
  // Run gives the results instance. Its children are the let variables in order, then the result,
  // so there are three.
  util::Ref<IRTTIClassInstance> results = session.Run(nullptr);
  util::Ref<IRTTIData> root(results);
  ASSERT_EQ(DataChildCount(root.get()), 3);

  const TDataNode set = DataChild(root.get(), 0);
  // A collection's name carries its element count in brackets.
  EXPECT_EQ(set.name, "s[3]");
  ASSERT_EQ(DataChildCount(set.value.get()), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    const TDataNodeText element = DataNodeTextOf(DataChild(set.value.get(), i));
    // Elements are named by 1-based position, and the Set keeps the order 4, 5, 6.
    EXPECT_EQ(element.name, "[" + std::to_string(i + 1) + "]");
    EXPECT_EQ(element.className, "Integer");
    EXPECT_EQ(element.data, std::to_string(4 + i));
    // Integer elements are leaves.
    EXPECT_EQ(DataChildCount(DataChild(set.value.get(), i).value.get()), 0);
  }
  const TDataNodeText word = DataNodeTextOf(DataChild(root.get(), 1));
  EXPECT_EQ(word.name, "word");
  EXPECT_EQ(word.data, "abc");
  // The value of the `in` expression appears as "<Result>".
  EXPECT_EQ(DataNodeTextOf(DataChild(root.get(), 2)).name, "<Result>");

  // No value: the declared type names the class; without both, "<null>".
  util::Ref<IRTTIClass> type = session.Globals()->GetString();
  // With no value, the class name comes from the declared type and the data shows "<null>".
  const TDataNodeText empty = DataNodeTextOf({.name = "missing", .value = nullptr, .type = type});
  EXPECT_EQ(empty.className, "String");
  EXPECT_EQ(empty.data, "<null>");
  // With neither a value nor a type, the class name is "<null>" as well.
  EXPECT_EQ(DataNodeTextOf({.name = "x", .value = nullptr, .type = nullptr}).className, "<null>");
  // A null node has no children rather than failing.
  EXPECT_EQ(DataChildCount(nullptr), 0);
}

}  // namespace
}  // namespace gello
