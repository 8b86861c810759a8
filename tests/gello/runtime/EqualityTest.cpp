// EqualityTest: `=` and `<>` between values of every kind, with their OCL results, through the
// operations the compiler may choose (Any's and the typed ones) and on no value.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

class EqualityTest : public ::testing::Test {
protected:
  // Bound once per fixture to the shared registry. The tuple classes built below derive from its
  // Tuple and Any classes.
  TOCLClassRegistry& registry = OCLRegistry();

  // A collection whose kind was lost (built with the type Collection(T)).
  static util::Ref<IOCLAny> KindLost(std::vector<util::Ref<IOCLAny>> e) {
    return CollectionOf(TOCLCollectionKind::Collection, e);
  }

  // Tuple{name = value, ...} with a tuple class of its own, as the compiler makes one.
  util::Ref<IOCLAny> TupleOf(std::vector<std::pair<const char*, util::Ref<IOCLAny>>> parts) {
    // Each call makes a new class with the registry's Tuple class as parent, so no two tuples
    // share a class. The true cases below therefore show that equality goes by member names and
    // values, not by class identity.
    auto type = TRTTIClass::Create("Tuple", registry.TupleClass());
    type->SetIsTuple(true);
    // Every member is typed Any, so one helper can hold Integers, Strings, Reals and Sets alike.
    for (auto& [name, value] : parts) type->AddMember(TRTTIProperty::Create(name, registry.AnyClass()).get());
    auto tuple = TOCLTuple::Create(type.get());
    // Values are set only after all members exist. The order of parts fixes the member order,
    // which the cases swap to show that order does not matter.
    for (auto& [name, value] : parts) tuple->SetPropertyByName(name, value.get());
    // The tuple was given only the raw pointer type.get(). Holding the Ref here keeps the class
    // referenced for as long as the fixture lives.
    types_.push_back(type);
    return util::Ref<IOCLAny>(tuple);
  }

  // Calls Any's _EQ_ with a as receiver and b as its single argument, then reads the Boolean
  // answer.
  bool Equal(const util::Ref<IOCLAny>& a, const util::Ref<IOCLAny>& b) {
    return util::Query<IOCLBoolean>(Call(IOCLAny::Description, "_EQ_", a, {b}))->GetasBoolean();
  }

private:
  // Tuple classes made by TupleOf, kept until the fixture is destroyed.
  std::vector<util::Ref<IRTTIClass>> types_;
};

TEST_F(EqualityTest, ValuesCompareByKindAndValue) {
  auto patient = TRTTIClass::Create("Patient", registry.AnyClass());
  patient->AddMember(TRTTIProperty::Create("name", registry.StringClass()).get());
  // Two distinct instances of one model class, given the same name below. Only the first compares
  // equal to itself.
  auto ann = TOCLTuple::Create(patient.get()), twin = TOCLTuple::Create(patient.get());
  ann->SetPropertyByName("name", Str("Ann").get());
  twin->SetPropertyByName("name", Str("Ann").get());
  util::Ref<IOCLAny> annValue(ann), twinValue(twin);
  // The same String object is the left side of the first two cases. Receiver identity is not what
  // makes 'a' = 'a' true.
  auto a = Str("a");
  const struct {
    const char* ocl;
    util::Ref<IOCLAny> left, right;
    bool equal;
  } cases[] = {
      {"'a' = 'a'", a, Str("a"), true},
      {"'a' = 'A'", a, Str("A"), false},
      {"1 = 1.0", Int(1), Real(1.0L), true},
      {"1 = 1.5", Int(1), Real(1.5L), false},
      {"1 = '1'", Int(1), Str("1"), false},
      {"true = true", Bool(rtti_true), Bool(rtti_true), true},
      {"unknown = unknown", Bool(rtti_unknown), Bool(rtti_unknown), true},
      {"true = 1", Bool(rtti_true), Int(1), false},
      {"1 = null", Int(1), nullptr, false},
      {"Sequence{1, 2} = Sequence{1, 2.0}", SeqOf({Int(1), Int(2)}), SeqOf({Int(1), Real(2)}), true},
      {"Sequence{1, 2} = Sequence{2, 1}", SeqOf({Int(1), Int(2)}), SeqOf({Int(2), Int(1)}), false},
      {"Sequence{1, 2} = Sequence{1, 2, 2}", SeqOf({Int(1), Int(2)}), SeqOf({Int(1), Int(2), Int(2)}), false},
      {"Bag{1, 1, 2} = Bag{1, 2, 1}", BagOf({Int(1), Int(1), Int(2)}), BagOf({Int(1), Int(2), Int(1)}), true},
      {"Bag{1, 1, 2} = Bag{1, 2, 2}", BagOf({Int(1), Int(1), Int(2)}), BagOf({Int(1), Int(2), Int(2)}), false},
      {"Set{1, 2} = Set{2, 1}", SetOf({Int(1), Int(2)}), SetOf({Int(2), Int(1)}), true},
      {"Set{1, 2} = Set{1}", SetOf({Int(1), Int(2)}), SetOf({Int(1)}), false},
      {"Set{'a'} = Set{'a'}", SetOf({Str("a")}), SetOf({Str("a")}), true},
      {"Set{Set{1, 2}} = Set{Set{2, 1}}", SetOf({SetOf({Int(1), Int(2)})}), SetOf({SetOf({Int(2), Int(1)})}), true},
      {"Set{1} = Bag{1}", SetOf({Int(1)}), BagOf({Int(1)}), false},
      {"Sequence{1} = Bag{1}", SeqOf({Int(1)}), BagOf({Int(1)}), false},
      {"Set{} = Sequence{}", SetOf({}), SeqOf({}), false},
      // a collection whose kind was lost compares as the other's kind
      {"Sequence{1, 2} = Collection{1, 2}", SeqOf({Int(1), Int(2)}), KindLost({Int(1), Int(2)}), true},
      {"Sequence{1, 2} = Collection{2, 1}", SeqOf({Int(1), Int(2)}), KindLost({Int(2), Int(1)}), false},
      {"Set{1, 2} = Collection{2, 1, 1}", SetOf({Int(1), Int(2)}), KindLost({Int(2), Int(1), Int(1)}), true},
      {"Tuple{a = 1, b = 'x'} = Tuple{b = 'x', a = 1.0}", TupleOf({{"a", Int(1)}, {"b", Str("x")}}),
       TupleOf({{"b", Str("x")}, {"a", Real(1.0L)}}), true},
      {"Tuple{a = 1} = Tuple{a = 2}", TupleOf({{"a", Int(1)}}), TupleOf({{"a", Int(2)}}), false},
      {"Tuple{a = 1} = Tuple{b = 1}", TupleOf({{"a", Int(1)}}), TupleOf({{"b", Int(1)}}), false},
      {"Tuple{a = 1} = Tuple{a = 1, b = 1}", TupleOf({{"a", Int(1)}}), TupleOf({{"a", Int(1)}, {"b", Int(1)}}),
       false},
      {"Tuple{a = Set{1}} = Tuple{a = Set{1}}", TupleOf({{"a", SetOf({Int(1)})}}), TupleOf({{"a", SetOf({Int(1)})}}),
       true},
      {"Tuple{a = 1} = Sequence{1}", TupleOf({{"a", Int(1)}}), SeqOf({Int(1)}), false},
      // model instances: the same object only
      {"ann = ann", annValue, annValue, true},
      {"ann = her twin with the same name", annValue, twinValue, false},
  };
  // Every case is checked three ways. = must match the expectation, <> must be its negation, and a
  // collection receiver must also give the same answer through Collection's own _EQ_.
  for (const auto& c : cases) {
    EXPECT_EQ(Equal(c.left, c.right), c.equal) << c.ocl;
    EXPECT_EQ(util::Query<IOCLBoolean>(Call(IOCLAny::Description, "_NE_", c.left, {c.right}))->GetasBoolean(),
              !c.equal)
        << c.ocl;
    // Only collection receivers are sent to Collection's _EQ_. Tuples, scalars and instances skip
    // that check.
    if (IsCollectionValue(c.left.get())) {
      EXPECT_EQ(Text(Call(IOCLCollection::Description, "_EQ_", c.left, {c.right})), c.equal ? "true" : "false")
          << c.ocl;
    }
  }
}

// Each typed _EQ_ must give the same text as Any's. Real's _EQ_ is called here with an Integer
// receiver, Int(2), and still finds it equal to 2.0.
TEST_F(EqualityTest, TypedComparisonsAgreeWithAnys) {
  const struct {
    const TInterfaceDescription* intf;
    util::Ref<IOCLAny> left, right;
    const char* equal;
  } cases[] = {
      {&IOCLString::Description, Str("a"), Str("a"), "true"},
      {&IOCLReal::Description, Int(2), Real(2.0L), "true"},
      {&IOCLBoolean::Description, Bool(rtti_false), Bool(rtti_true), "false"},
  };
  for (const auto& c : cases) {
    // Case labels name the interface, so a failure shows which typed operation disagreed.
    EXPECT_EQ(Text(Call(*c.intf, "_EQ_", c.left, {c.right})), c.equal) << c.intf->name;
    EXPECT_EQ(Text(Call(IOCLAny::Description, "_EQ_", c.left, {c.right})), c.equal) << c.intf->name;
  }
}

// Without a receiver the comparisons and oclIsDefined still answer: no value is undefined, and
// equal to no value only.
TEST_F(EqualityTest, NoValueAnswersComparisonsAndDefinedness) {
  const struct {
    const TInterfaceDescription* intf;
    const char* operation;
    util::Ref<IOCLAny> argument;
    bool withArgument;
    const char* expected;
  } cases[] = {
      {&IOCLAny::Description, "oclIsDefined", nullptr, false, "false"},
      {&IOCLAny::Description, "_EQ_", nullptr, true, "true"},
      {&IOCLAny::Description, "_EQ_", Int(1), true, "false"},
      {&IOCLAny::Description, "_NE_", Int(1), true, "true"},
      {&IOCLAny::Description, "_NE_", nullptr, true, "false"},
      {&IOCLReal::Description, "_EQ_", Real(5.9L), true, "false"},
      {&IOCLString::Description, "_NE_", Str("x"), true, "true"},
      {&IOCLCollection::Description, "_EQ_", nullptr, true, "true"},
      // other operations have no result on no value
      {&IOCLReal::Description, "_ADD_", Int(1), true, "<nil>"},
      {&IOCLCollection::Description, "size", nullptr, false, "<nil>"},
  };
  for (const auto& c : cases) {
    // Slot 0 is the receiver and stays null in every case. The argument, even a null one, is
    // appended only when the operation takes one.
    std::vector<util::Ref<IOCLAny>> args{nullptr};
    if (c.withArgument) args.push_back(c.argument);
    // The count excludes the receiver. With an argument args holds 2 entries, so count is 1; for
    // oclIsDefined and size it is 0.
    std::int32_t count = static_cast<std::int32_t>(args.size() - 1);
    // The position is looked up by name in the case's interface, so the test does not depend on
    // fixed numbers.
    EXPECT_EQ(Text(InvokeOperation(*c.intf, args.data(), count, PositionOf(*c.intf, c.operation))), c.expected)
        << c.intf->name << "." << c.operation;
  }
  // without an interface at hand, the positions of Any's operations
  util::Ref<IOCLAny> none[] = {nullptr};
  EXPECT_EQ(Text(InvokeOperation(none, 0, PositionOf(IOCLAny::Description, "oclIsDefined"))), "false");
  EXPECT_EQ(Text(InvokeOperation(none, 0, PositionOf(IOCLCollection::Description, "size"))), "<nil>");
}

}  // namespace
}  // namespace gello::test
