// AnyTest: what every value answers (text forms, definedness, kind tests, identity, allInstances),
// the null value, and default values of model classes.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

// Reads an operation's result as a plain bool through its IOCLBoolean interface.
bool IsTrue(const util::Ref<IOCLAny>& value) { return util::Query<IOCLBoolean>(value)->GetasBoolean(); }

TEST(AnyTest, TextForms) {
  // A plain Any's text is its implementation class name in parentheses.
  EXPECT_EQ(TOCLAny::Create()->GetasString(), "(TOCLAny)");
  // Display of an undefined instance prefixes "null" to that same parenthesised name.
  EXPECT_EQ(TOCLAny::CreateUndefined()->Display(), "null(TOCLAny)");
  EXPECT_EQ(TOCLNull::Create()->Display(), "(TOCLNull)");
  EXPECT_EQ(TOCLAny::Create()->GetasToken(), "(TOCLAny)");
  auto any = TOCLAny::Create();
  // Setting the text of a plain Any has no effect on what it reports.
  any->SetasString("ignored");
  EXPECT_EQ(any->GetasString(), "(TOCLAny)");
}

TEST(AnyTest, DefinednessAndStates) {
  // Three receivers for oclIsDefined: a plain instance, an undefined one and the null value; only
  // the first counts as defined.
  util::Ref<IOCLAny> plain(TOCLAny::Create()), undefined(TOCLAny::CreateUndefined()), null(TOCLNull::Create());
  EXPECT_TRUE(IsTrue(Call(IOCLAny::Description, "oclIsDefined", plain)));
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsDefined", undefined)));
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsDefined", null)));
  EXPECT_TRUE(undefined->GetunDefined());
  // oclIsInState answers true for any state name, even on an Integer receiver.
  EXPECT_TRUE(IsTrue(Call(IOCLAny::Description, "oclIsInState", Int(1), {Str("whatever")})));
}

TEST(AnyTest, KindOfFollowsTheAncestorsByExactName) {
  // Names match case-sensitively against the receiver's own type and its ancestors: an Integer is
  // a kind of Real and of Any, but not of "integer" or String.
  const std::pair<const char*, bool> cases[] = {
      {"Integer", true}, {"Real", true}, {"Any", true}, {"integer", false}, {"String", false}};
  for (auto [name, expected] : cases)
    EXPECT_EQ(IsTrue(Call(IOCLAny::Description, "oclIsKindOf", Int(1), {Str(name)})), expected) << name;
  // An absent type-name argument gives false rather than an error.
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsKindOf", Int(1), {nullptr})));
}

TEST(AnyTest, TypeOfCastAndInvalid) {
  // oclIsTypeOf: the instance type's own name only; oclAsType: the value itself or no value
  const std::tuple<util::Ref<IOCLAny>, const char*, bool, bool> cases[] = {
      {Int(1), "Integer", true, true},  {Int(1), "Real", false, true}, {Int(1), "Any", false, true},
      {Int(1), "String", false, false}, {Real(1), "Integer", false, false}, {Str("a"), "String", true, true},
  };
  // Each case checks oclIsTypeOf and oclAsType on the same value and name. An Integer casts to
  // Real or Any although it is not of those types, while a Real does not cast to Integer.
  for (const auto& [value, name, typeOf, castable] : cases) {
    EXPECT_EQ(IsTrue(Call(IOCLAny::Description, "oclIsTypeOf", value, {Str(name)})), typeOf) << name;
    util::Ref<IOCLAny> cast = Call(IOCLAny::Description, "oclAsType", value, {Str(name)});
    // A successful cast returns the very same object; a failed one returns no value.
    EXPECT_EQ(cast.get(), castable ? value.get() : nullptr) << name;
  }
  // no value: of no type, cast to nothing, not invalid; an undefined instance is invalid
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsTypeOf", nullptr, {Str("Any")})));
  // Casting no value yields an empty reference.
  EXPECT_FALSE(Call(IOCLAny::Description, "oclAsType", nullptr, {Str("Any")}));
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsInvalid", nullptr)));
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsInvalid", Int(0))));
  // Only an undefined instance is invalid; no value and an ordinary 0 are not.
  EXPECT_TRUE(IsTrue(Call(IOCLAny::Description, "oclIsInvalid", TOCLAny::CreateUndefined())));
  EXPECT_FALSE(IsTrue(Call(IOCLAny::Description, "oclIsTypeOf", Int(1), {nullptr})));
}

TEST(AnyTest, InstanceTypesAreTheSystemClasses) {
  TOCLClassRegistry& registry = OCLRegistry();
  EXPECT_EQ(Int(1)->GetInstanceType().get(), registry.IntegerClass());
  EXPECT_EQ(Real(1)->GetInstanceType().get(), registry.RealClass());
  EXPECT_EQ(Str("")->GetInstanceType().get(), registry.StringClass());
  // The null value reports Any as its instance type.
  EXPECT_EQ(TOCLNull::Create()->GetInstanceType().get(), registry.AnyClass());
  auto s = Str("a");
  s->SetInstanceType(registry.IntegerClass());
  // SetInstanceType on a String value is ignored; it keeps the registry's String class.
  EXPECT_EQ(s->GetInstanceType().get(), registry.StringClass());
}

TEST(AnyTest, AllInstancesIsAnEmptySetOfTheReceiversClass) {
  // Called on the Integer 3, allInstances returns an empty Set whose instance type is Integer,
  // although its text still reads "(Set)".
  auto set = Call(IOCLAny::Description, "allInstances", Int(3));
  ASSERT_TRUE(util::Supports<IOCLSet>(set));
  EXPECT_EQ(set->GetasString(), "(Set)");
  EXPECT_EQ(util::Query<IOCLCollection>(set)->GetCount(), 0);
  EXPECT_EQ(set->GetInstanceType().get(), OCLRegistry().IntegerClass());
}

TEST(AnyTest, NullJSONForms) {
  auto null = TOCLNull::Create();
  // The compact form of null is a bare JSON null. The full form is an object with "#type" set to
  // "Any" and ".value" set to null.
  EXPECT_EQ(null->GetasCompactJSON()->GetJSONType(), json::JSONType::Null);
  auto full = null->GetasJSON();
  EXPECT_EQ(full->GetString("#type"), "Any");
  EXPECT_EQ(full->Find(".value")->GetJSONType(), json::JSONType::Null);
  // A plain Any's compact JSON is an empty object.
  EXPECT_EQ(TOCLAny::Create()->GetasCompactJSON()->GetAsObject()->Count(), 0);
}

class DefaultValueTest : public ::testing::Test {
protected:
  // Every DefaultValueTest case reads the classes through this one registry reference.
  TOCLClassRegistry& registry = OCLRegistry();
};

// The Any class yields a TOCLTuple whose text is "(Any)". The trace line joins the class name, "
// created.  Instance=" with two spaces, and the value's class name.
TEST_F(DefaultValueTest, ByPrimitiveKindWithTraceLine) {
  const std::tuple<IRTTIClass*, const char*, const char*> cases[] = {
      {registry.StringClass(), "TOCLString", ""},     {registry.IntegerClass(), "TOCLInteger", "0"},
      {registry.RealClass(), "TOCLReal", "0"},        {registry.BooleanClass(), "TOCLBooleanValue", "false"},
      {registry.AnyClass(), "TOCLTuple", "(Any)"},
  };
  for (auto [type, className, text] : cases) {
    // A fresh capture for each case, so HasLine can only match the line written by this
    // CreateDefaultValue call.
    TraceCapture trace;
    util::Ref<IOCLAny> value = CreateDefaultValue(type);
    EXPECT_EQ(ValueClassName(value.get()), className);
    EXPECT_EQ(value->GetasString(), text);
    EXPECT_TRUE(trace.HasLine(type->GetName() + " created.  Instance=" + className)) << className;
  }
  auto odd = TRTTIClass::Create("Odd");
  // A primitive kind outside the five above falls back to a TOCLNull value.
  odd->SetPrimitiveKind(7);
  EXPECT_EQ(ValueClassName(CreateDefaultValue(odd.get()).get()), "TOCLNull");
}

TEST_F(DefaultValueTest, CollectionClassesGiveTheirCollectionKind) {
  // The collection kind follows the ancestor: Set gives TOCLSet, Sequence gives TOCLSequence. With
  // no ancestor but an element type, the result is a plain TOCLCollection.
  auto setOfInteger = TRTTIClass::Create("Set(Integer)", registry.SetClass(), registry.IntegerClass());
  auto list = TRTTIClass::Create("PatientList", registry.SequenceClass());  // element type inherited
  auto bare = TRTTIClass::Create("Bare", nullptr, registry.IntegerClass());  // a collection with no kind
  const std::tuple<IRTTIClass*, const char*> cases[] = {
      {setOfInteger.get(), "TOCLSet"}, {list.get(), "TOCLSequence"}, {bare.get(), "TOCLCollection"}};
  for (auto [type, className] : cases) {
    util::Ref<IOCLAny> value = CreateDefaultValue(type);
    EXPECT_EQ(ValueClassName(value.get()), className);
    // The default value's instance type is the model class itself, not the registry's generic
    // collection class.
    EXPECT_EQ(value->GetInstanceType().get(), type);
    auto collection = util::Query<IOCLCollection>(value);
    ASSERT_TRUE(collection);
    // Reaching a count of 1 shows each value has its own storage, unlike the external-data
    // collection tested further down.
    collection->Add(Int(1).get());  // its own storage
    EXPECT_EQ(collection->GetCount(), 1);
  }
}

}  // namespace
}  // namespace gello::test
