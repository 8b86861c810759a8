// TupleTest: tuples as storage of model instances: slots by property index, lengthening, names the
// class lacks, text and JSON forms.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

class TupleTest : public ::testing::Test {
protected:
  // Person gets three properties in order: name, age, and friend, which is typed as Person itself.
  // The tests expect them at slots 0, 1 and 2.
  TupleTest() {
    TOCLClassRegistry& registry = OCLRegistry();
    person = TRTTIClass::Create("Person", registry.AnyClass());
    for (auto [name, type] : {std::pair{"name", registry.StringClass()}, {"age", registry.IntegerClass()},
                              {"friend", static_cast<IRTTIClass*>(person.get())}})
      person->AddMember(TRTTIProperty::Create(name, type).get());
  }
  // The class refers to itself through "friend"; break the cycle.
  ~TupleTest() override { person->ClearReferences(); }

  util::Ref<TRTTIClass> person;
};

TEST_F(TupleTest, SlotsFollowThePropertyIndexes) {
  // A new tuple has one empty slot per property of its class.
  auto tuple = TOCLTuple::Create(person.get());
  EXPECT_EQ(tuple->GetCount(), 3);
  EXPECT_FALSE(tuple->GetPropertyByName("age"));
  auto age = Int(42);
  tuple->SetPropertyByName("age", age.get());
  EXPECT_EQ(tuple->GetPropertyByName("age").get(), static_cast<IRTTIData*>(age.get()));
  EXPECT_EQ(tuple->GetPropertyValue(1).get(), static_cast<IRTTIData*>(age.get()));
  EXPECT_EQ(tuple->GetPropertyName(2), "friend");
  // An index past the last property names "<NULL>" instead of failing.
  EXPECT_EQ(tuple->GetPropertyName(3), "<NULL>");
  tuple->SetPropertyValue(0, Str("Ann").get());
  EXPECT_EQ(tuple->GetPropertyByName("name")->GetasString(), "Ann");
  // names and indexes the class lacks: no value, no effect
  tuple->SetPropertyByName("height", Int(1).get());
  EXPECT_FALSE(tuple->GetPropertyByName("height"));
  EXPECT_FALSE(tuple->GetPropertyValue(7));
}

TEST_F(TupleTest, SettingAPropertyAddedLaterLengthensTheTuple) {
  auto tuple = TOCLTuple::Create(person.get());
  auto added = TRTTIProperty::Create("note", OCLRegistry().StringClass());
  // NextPropertyIndex is 3 here. The tuple was built with three slots and grows to four when the
  // new property is set.
  added->SetIndex(person->NextPropertyIndex());  // as the VM records a result variable
  person->AddMember(added.get());
  tuple->SetPropertyByName("note", Str("late").get());
  EXPECT_EQ(tuple->GetCount(), 4);
  EXPECT_EQ(tuple->GetPropertyByName("note")->GetasString(), "late");
}

TEST_F(TupleTest, CreatePropertyMakesTheDefaultValueOfItsType) {
  auto tuple = TOCLTuple::Create(person.get());
  // The default value is stored in the slot: the returned object is the one a later get yields.
  auto made = tuple->CreateProperty("age");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetasString(), "0");
  EXPECT_EQ(tuple->GetPropertyByName("age").get(), made.get());
  auto friendValue = tuple->CreateProperty("friend");
  // A class-typed property defaults to an empty tuple of that class.
  EXPECT_EQ(friendValue->GetasString(), "(Person)");
  // A name the class lacks makes nothing and gives no value.
  EXPECT_FALSE(tuple->CreateProperty("none"));
}

TEST_F(TupleTest, TextForms) {
  // A defined tuple shows "(Class)", an undefined one "null(Class)", and one without a class
  // "(Tuple)".
  EXPECT_EQ(TOCLTuple::Create(person.get())->GetasString(), "(Person)");
  EXPECT_EQ(TOCLTuple::CreateUndefined(person.get())->GetasString(), "null(Person)");
  EXPECT_EQ(TOCLTuple::Create(nullptr)->GetasString(), "(Tuple)");
  EXPECT_TRUE(util::Supports<IOCLTuple>(util::Ref<IOCLAny>(TOCLTuple::Create(nullptr))));
}

TEST_F(TupleTest, JSONForms) {
  auto tuple = TOCLTuple::Create(person.get());
  tuple->SetPropertyByName("name", Str("Ann").get());
  // The compact form leaves out empty slots.
  auto compact = tuple->GetasCompactJSON()->GetAsObject();
  EXPECT_EQ(compact->Count(), 2);  // "#type" and the one property with a value
  EXPECT_EQ(compact->GetString("#type"), "Person");
  EXPECT_EQ(compact->GetString("name"), "Ann");
  // The full form keeps each property as an object, and an empty slot has a JSON null ".value".
  auto full = tuple->GetasJSON();
  EXPECT_EQ(full->Count(), 4);
  EXPECT_EQ(full->GetObject("name")->GetString(".value"), "Ann");
  EXPECT_EQ(full->GetObject("age")->Find(".value")->GetJSONType(), json::JSONType::Null);
}

}  // namespace
}  // namespace gello::test
