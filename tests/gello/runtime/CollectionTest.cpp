// CollectionTest: collections and their kinds, iterators, Sets without repeated values, the OCL
// collection library with its OCL results, ranges, iterate, the loader's data view, text and JSON
// forms.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

class CollectionTest : public ::testing::Test {
protected:
  // Each CollectionTest case looks up the system classes through this one registry reference.
  TOCLClassRegistry& registry = OCLRegistry();


  // "Set{1,2}" style: the kind's text without parentheses, then the elements' listings.
  static std::string Listing(const util::Ref<IOCLAny>& value) {
    // A value that is not a collection is listed by its plain text, which also covers elements
    // inside nested collections.
    if (!IsCollectionValue(value.get())) return Text(value);
    auto c = util::Query<IOCLCollection>(value);
    std::string kind = value->GetasString();
    // Drops the parentheses of the kind's text: "(Set)" gives "Set{". A generic collection gives
    // "Collection:TOCLCollection{".
    std::string text = kind.substr(1, kind.size() - 2) + "{";
    // Lists elements recursively, separated by commas with no spaces, so Sequence{1, Sequence{2}}
    // lists as "Sequence{1,Sequence{2}}".
    for (std::int32_t i = 0; i < c->GetCount(); ++i) text += (i ? "," : "") + Listing(c->GetItems(i));
    return text + "}";
  }
};

TEST_F(CollectionTest, EmptyCollection) {
  auto empty = SetOf({});
  EXPECT_EQ(Text(Call(IOCLCollection::Description, "size", empty)), "0");
  EXPECT_EQ(Text(Call(IOCLCollection::Description, "isEmpty", empty)), "true");
  EXPECT_EQ(Text(Call(IOCLCollection::Description, "notEmpty", empty)), "false");
  auto collection = util::Query<IOCLCollection>(empty);
  // Next returns true once there is nothing left; on an empty collection that happens at the first
  // call.
  EXPECT_TRUE(collection->FastIterator()->Next());
  util::Ref<IOCLAny> element = Int(9);
  // On an empty collection the slow iterator also reports the end and clears the element it is
  // given, here the 9.
  EXPECT_TRUE(collection->Iterator(true)->get_next_element(element));
  EXPECT_FALSE(element);
}

TEST_F(CollectionTest, IteratorsSeeElementsAddedLater) {
  auto c = TOCLSequence::Create(nullptr);
  // Both iterators exist before the elements are added, and they still walk them.
  auto fast = c->FastIterator();
  auto iterator = c->Iterator(false);
  c->Add(Int(1).get());
  c->Add(nullptr);  // entries may be empty
  // Next answers false while it has moved onto an element, then Current holds it. The second
  // element is the empty entry, so Current is null; the third Next reports the end.
  EXPECT_FALSE(fast->Next());
  EXPECT_EQ(Text(fast->Current()), "1");
  EXPECT_FALSE(fast->Next());
  EXPECT_FALSE(fast->Current());
  EXPECT_TRUE(fast->Next());

  // The slow iterator starts on the first element without a call to next_position.
  EXPECT_EQ(Text(iterator->get_element()), "1");
  iterator->next_position();
  EXPECT_FALSE(iterator->at_end());
  iterator->next_position();
  // After two moves past two elements it is at its end, where get_element returns null until
  // reset.
  EXPECT_TRUE(iterator->at_end());
  EXPECT_FALSE(iterator->get_element());
  iterator->reset();
  EXPECT_EQ(Text(iterator->get_element()), "1");
  // The iterator is itself an OCL value, so is_stable is called through the same operation lookup
  // as any other.
  EXPECT_EQ(Text(Call(IOCLIterator::Description, "is_stable", util::Ref<IOCLAny>(iterator))), "true");
  EXPECT_EQ(iterator->GetasString(), "(TOCLIterator)");
  EXPECT_EQ(iterator->GetInstanceType()->GetName(), "Iterator");
}

// A Set holds no two equal elements, however it is made: its adding leaves them out.
TEST_F(CollectionTest, SetsHoldEachValueOnce) {
  auto a = Str("a");
  // Each case builds a Set one way and lists what it keeps. Integer 1 and Real 1.0 are one value,
  // the first kept. Strings compare by case-sensitive text, and Booleans by state. Sequences
  // compare in order, Sets without order.
  const std::pair<util::Ref<IOCLAny>, const char*> cases[] = {
      {SetOf({Int(1), Int(1), Int(2)}), "Set{1,2}"},                     // Set{1, 1, 2}
      {SetOf({Int(1), Real(1.0L)}), "Set{1}"},                           // Set{1, 1.0}
      {SetOf({Str("a"), Str("a"), Str("A")}), "Set{a,A}"},               // distinct objects, one text
      {SetOf({Bool(rtti_true), Bool(rtti_unknown), Bool(rtti_true)}), "Set{true,unknown}"},
      {SetOf({nullptr, Int(1), nullptr}), "Set{<nil>,1}"},
      {SetOf({SeqOf({Int(1), Int(2)}), SeqOf({Int(1), Int(2)}), SeqOf({Int(2), Int(1)})}),
       "Set{Sequence{1,2},Sequence{2,1}}"},
      {SetOf({SetOf({Int(1), Int(2)}), SetOf({Int(2), Int(1)})}), "Set{Set{1,2}}"},
      {Call(IOCLSet::Description, "including", SetOf({a}), {Str("a")}), "Set{a}"},
      {Call(IOCLSet::Description, "including", SetOf({Int(2)}), {Real(2.0L)}), "Set{2}"},
      {Call(IOCLSet::Description, "including", SetOf({a}), {nullptr}), "Set{a,<nil>}"},
      {Call(IOCLSet::Description, "including", SetOf({nullptr}), {nullptr}), "Set{<nil>}"},
  };
  // Listing shows element order, so these cases also check which of the equal elements stays.
  for (const auto& [set, expected] : cases) EXPECT_EQ(Listing(set), expected);
  // model instances are the same only when they are one object
  auto patient = TRTTIClass::Create("Patient", registry.AnyClass());
  util::Ref<IOCLAny> ann(TOCLTuple::Create(patient.get())), bob(TOCLTuple::Create(patient.get()));
  // Tuples are equal only when they are one object: ann, bob, ann gives two elements.
  EXPECT_EQ(util::Query<IOCLCollection>(SetOf({ann, bob, ann}))->GetCount(), 2);
  auto set = SetOf({a});
  // `including` returns a new Set; its result is dropped here to show the receiver keeps only "a".
  Call(IOCLSet::Description, "including", set, {Str("b")});
  EXPECT_EQ(Listing(set), "Set{a}");  // the receiver is unchanged
}

TEST_F(CollectionTest, TextForms) {
  EXPECT_EQ(SetOf({})->GetasString(), "(Set)");
  EXPECT_EQ(BagOf({})->GetasString(), "(Bag)");
  EXPECT_EQ(SeqOf({Int(1)})->GetasString(), "(Sequence)");
  // Only the untyped generic collection names its implementation class in its text.
  EXPECT_EQ(TOCLCollection::Create(nullptr)->GetasString(), "(Collection:TOCLCollection)");
  EXPECT_EQ(SetOf({})->GetInstanceType()->GetName(), "Set(T)");
  EXPECT_EQ(TOCLCollection::Create(nullptr)->GetInstanceType()->GetName(), "Collection(T)");
}

// A select result is a TOCLCollection typed with the target's class: it answers that kind.
TEST_F(CollectionTest, GenericCollectionAnswersTheKindOfItsType) {
  auto setOfInteger = TRTTIClass::Create("Set(Integer)", registry.SetClass(), registry.IntegerClass());
  // The interface identity is taken from the class's ancestor Set.
  EXPECT_EQ(InterfaceIdentityOf(setOfInteger.get()), IOCLSet::IID);
  auto selected = TOCLCollection::Create(setOfInteger.get());
  selected->Add(Int(1).get());
  util::Ref<IOCLAny> value(selected);
  // The generic collection answers only the interface its type maps to, here IOCLSet, while its
  // text stays the generic one.
  EXPECT_TRUE(util::Supports<IOCLSet>(value));
  EXPECT_FALSE(util::Supports<IOCLBag>(value));
  EXPECT_FALSE(util::Supports<IOCLSequence>(value));
  EXPECT_EQ(value->GetasString(), "(Collection:TOCLCollection)");
  auto grown = Call(IOCLSet::Description, "including", value, {Int(2)});
  EXPECT_EQ(Listing(grown), "Set{1,2}");
  // The result keeps the typed class as its instance type.
  EXPECT_EQ(grown->GetInstanceType().get(), setOfInteger.get());
  // without an interface at hand the position is read in the value's own interface
  util::Ref<IOCLAny> args[] = {value, Int(3)};
  // InvokeOperation gets the receiver and one argument as an array, plus only the operation's
  // position. It resolves that position in the receiver's own Set interface.
  EXPECT_EQ(Listing(InvokeOperation(args, 1, PositionOf(IOCLSet::Description, "including"))), "Set{1,3}");
  // an untyped generic collection does not
  util::Ref<IOCLAny> untyped(TOCLCollection::Create(nullptr));
  EXPECT_FALSE(util::Supports<IOCLSet>(untyped));
  // Without a type the collection supports no Set interface, so the call fails with a non-empty
  // message.
  EXPECT_NE(MessageOf([&] { Call(IOCLSet::Description, "including", untyped, {Int(2)}); }), "");
}

// OCL expressions through the registry's operations, with their OCL results.
TEST_F(CollectionTest, LibraryOperations) {
  // Shared element values; Int(1) and Int(2) written inline elsewhere are distinct objects equal
  // by value.
  auto one = Int(1), two = Int(2), three = Int(3);
  // Each case names an OCL expression, the interface and operation that implement it, the receiver
  // and arguments, and the Listing of the result. The union, intersection and flatten cases show
  // the result kind: Set with Bag gives a Bag, and Sequence with Bag gives a Bag. Bag intersection
  // keeps each element the smaller number of times: {1,1,1,2} with {1,1,3} gives {1,1}.
  const struct {
    // Only a label for the failure message; nothing parses it.
    const char* ocl;
    // The interface whose description the operation name is looked up in, which may be the general
    // Collection one or that of one kind.
    const TInterfaceDescription* intf;
    // Operation names as registered. "#2" picks the second overload of a name, as in "union#2".
    // Operators have underscore names such as "_SUBTRACT_" and "_count_", besides a plain "count".
    const char* operation;
    util::Ref<IOCLAny> receiver;
    // Positional arguments after the receiver; nullptr entries pass an absent value, as in
    // includes(null).
    std::vector<util::Ref<IOCLAny>> arguments;
    // "<nil>" means the operation returned no value. This happens, for example, for at(0) or at(4)
    // on three elements, and for subSequence(3, 2), since positions start at 1. It also covers
    // insertAt beyond count + 1 and Set minus null.
    const char* expected;
  } cases[] = {
      {"Set{1, 2}->includes(2.0)", &IOCLCollection::Description, "includes", SetOf({one, two}), {Real(2)}, "true"},
      {"Set{1, 2}->excludes(3)", &IOCLCollection::Description, "excludes", SetOf({one, two}), {Int(3)}, "true"},
      {"Set{'a'}->includes('a')", &IOCLCollection::Description, "includes", SetOf({Str("a")}), {Str("a")}, "true"},
      {"Sequence{1, null}->includes(null)", &IOCLCollection::Description, "includes", SeqOf({one, nullptr}), {nullptr},
       "true"},
      {"Sequence{1}->includes(null)", &IOCLCollection::Description, "includes", SeqOf({one}), {nullptr}, "false"},
      {"Sequence{1}->excludes(null)", &IOCLCollection::Description, "excludes", SeqOf({one}), {nullptr}, "true"},
      {"Bag{1, 2, 3}->includesAll(Set{3, 1})", &IOCLCollection::Description, "includesAll", BagOf({one, two, three}),
       {SetOf({three, one})}, "true"},
      {"Bag{1, 2}->excludesAll(Set{3, 2})", &IOCLCollection::Description, "excludesAll", BagOf({one, two}),
       {SetOf({three, two})}, "false"},
      {"Bag{1, 2, 1}->count(1)", &IOCLCollection::Description, "_count_", BagOf({one, two, Int(1)}), {Int(1)}, "2"},
      {"Bag{1, 2, 3}->sum()", &IOCLCollection::Description, "sum", BagOf({one, two, three}), {}, "6"},
      {"Bag{1, 0.5}->sum()", &IOCLCollection::Description, "sum", BagOf({one, Real(0.5L)}), {}, "1.5"},
      {"Bag{}->sum()", &IOCLCollection::Description, "sum", BagOf({}), {}, "0"},
      {"Set{1}->exists(...) called directly", &IOCLCollection::Description, "_COLLECTOP_exists", SetOf({one}),
       {Bool(rtti_true)}, "false"},
      {"Set{1, 2, 3}->excluding(2)", &IOCLSet::Description, "excluding", SetOf({one, two, three}), {Int(2)}, "Set{1,3}"},
      {"Set{1, null}->excluding(null)", &IOCLSet::Description, "excluding", SetOf({one, nullptr}), {nullptr}, "Set{1}"},
      // union by the kinds of both operands, whichever overload was called
      {"Set{1, 2}->union(Set{2, 3})", &IOCLSet::Description, "union#2", SetOf({one, two}), {SetOf({Int(2), three})},
       "Set{1,2,3}"},
      {"Set{1, 2}->union(Set{2, 3}) by union(Bag)", &IOCLSet::Description, "union", SetOf({one, two}),
       {SetOf({Int(2), three})}, "Set{1,2,3}"},
      {"Set{1, 2}->union(Bag{2, 2})", &IOCLSet::Description, "union", SetOf({one, two}), {BagOf({two, two})},
       "Bag{1,2,2,2}"},
      {"Bag{1}->union(Set{1})", &IOCLBag::Description, "union", BagOf({one}), {SetOf({one})}, "Bag{1,1}"},
      {"Bag{1}->union(Bag{1, 2})", &IOCLBag::Description, "union#2", BagOf({one}), {BagOf({one, two})}, "Bag{1,1,2}"},
      {"Sequence{2}->union(Sequence{1, 2})", &IOCLSequence::Description, "union", SeqOf({two}), {SeqOf({one, two})},
       "Sequence{2,1,2}"},
      {"Sequence{2}->union(Set{2})", &IOCLSequence::Description, "union", SeqOf({two}), {SetOf({two})},
       "Sequence{2,2}"},
      {"Sequence{2}->union(Bag{2})", &IOCLSequence::Description, "union", SeqOf({two}), {BagOf({two})}, "Bag{2,2}"},
      // intersection of a Set is a Set; of a Bag each element the smaller number of times
      {"Set{1, 2, 3}->intersection(Set{3, 1})", &IOCLSet::Description, "intersection#2", SetOf({one, two, three}),
       {SetOf({three, one})}, "Set{1,3}"},
      {"Set{1, 2, 3}->intersection(Bag{3, 3})", &IOCLSet::Description, "intersection", SetOf({one, two, three}),
       {BagOf({three, three})}, "Set{3}"},
      {"Bag{1, 1, 1, 2}->intersection(Bag{1, 1, 3})", &IOCLBag::Description, "intersection#2",
       BagOf({one, one, one, two}), {BagOf({one, one, three})}, "Bag{1,1}"},
      {"Bag{1, 1, 2}->intersection(Bag{1, 2, 2})", &IOCLBag::Description, "intersection#2", BagOf({one, one, two}),
       {BagOf({one, two, two})}, "Bag{1,2}"},
      {"Bag{1, 1, 2}->intersection(Set{1})", &IOCLBag::Description, "intersection", BagOf({one, one, two}),
       {SetOf({one})}, "Bag{1}"},
      {"Bag{1, 1}->intersection(Bag{1, 1}) by intersection(Set)", &IOCLBag::Description, "intersection",
       BagOf({one, one}), {BagOf({one, one})}, "Bag{1,1}"},
      {"Set{1, 2}->symmetricDifference(Set{2, 3})", &IOCLSet::Description, "symmetricDifference", SetOf({one, two}),
       {SetOf({two, three})}, "Set{1,3}"},
      {"Set{'a', 'b'}->symmetricDifference(Set{'b'})", &IOCLSet::Description, "symmetricDifference",
       SetOf({Str("a"), Str("b")}), {SetOf({Str("b")})}, "Set{a}"},
      {"Set{1, 2, 3} - Set{2.0, 4}", &IOCLSet::Description, "_SUBTRACT_", SetOf({one, two, three}),
       {SetOf({Real(2), Int(4)})}, "Set{1,3}"},
      {"Set{1} - null", &IOCLSet::Description, "_SUBTRACT_", SetOf({one}), {nullptr}, "<nil>"},
      // flatten: one level, the elements of the element collections
      {"Set{Set{1, 2}, Set{2, 3}}->flatten()", &IOCLSet::Description, "flatten",
       SetOf({SetOf({one, two}), SetOf({Int(2), three})}), {}, "Set{1,2,3}"},
      {"Sequence{Sequence{3}, 1, Sequence{2, 1}}->flatten()", &IOCLSequence::Description, "flatten",
       SeqOf({SeqOf({three}), one, SeqOf({two, one})}), {}, "Sequence{3,1,2,1}"},
      {"Sequence{Sequence{Sequence{1}}}->flatten()", &IOCLSequence::Description, "flatten",
       SeqOf({SeqOf({SeqOf({one})})}), {}, "Sequence{Sequence{1}}"},
      {"Bag{Set{1}, Sequence{1}}->flatten()", &IOCLBag::Description, "flatten", BagOf({SetOf({one}), SeqOf({one})}),
       {}, "Bag{1,1}"},
      {"Set{1}->select(...) called directly", &IOCLSet::Description, "_COLLECTOP_select", SetOf({one}),
       {Bool(rtti_true)}, "Set{}"},
      {"Bag{1}->including(1)", &IOCLBag::Description, "including", BagOf({one}), {Int(1)}, "Bag{1,1}"},
      {"Bag{1, 2, 1}->excluding(1)", &IOCLBag::Description, "excluding", BagOf({one, two, Int(1)}), {Int(1)}, "Bag{2}"},
      {"Bag{1, 3}->insertAt(2, 2)", &IOCLBag::Description, "insertAt", BagOf({one, three}), {Int(2), two}, "Bag{1,2,3}"},
      {"Bag{1}->insertAt(3, 2)", &IOCLBag::Description, "insertAt", BagOf({one}), {Int(3), two}, "<nil>"},
      {"Sequence{1}->append(2)", &IOCLSequence::Description, "append", SeqOf({one}), {two}, "Sequence{1,2}"},
      {"Sequence{1}->prepend(2)", &IOCLSequence::Description, "prepend", SeqOf({one}), {two}, "Sequence{2,1}"},
      {"Sequence{1}->including(1)", &IOCLSequence::Description, "including", SeqOf({one}), {Int(1)}, "Sequence{1,1}"},
      {"Sequence{1}->including(null)", &IOCLSequence::Description, "including", SeqOf({one}), {nullptr},
       "Sequence{1,<nil>}"},
      {"Sequence{1, 2, 3}->at(2)", &IOCLSequence::Description, "at", SeqOf({one, two, three}), {Int(2)}, "2"},
      {"Sequence{1, 2, 3}->at(0)", &IOCLSequence::Description, "at", SeqOf({one, two, three}), {Int(0)}, "<nil>"},
      {"Sequence{1, 2, 3}->at(4)", &IOCLSequence::Description, "at", SeqOf({one, two, three}), {Int(4)}, "<nil>"},
      {"Sequence{1, 2, 3}->first()", &IOCLSequence::Description, "first", SeqOf({one, two, three}), {}, "1"},
      {"Sequence{1, 2, 3}->last()", &IOCLSequence::Description, "last", SeqOf({one, two, three}), {}, "3"},
      {"Sequence{}->first()", &IOCLSequence::Description, "first", SeqOf({}), {}, "<nil>"},
      {"Sequence{1, 2, 3}->subSequence(2, 3)", &IOCLSequence::Description, "subSequence", SeqOf({one, two, three}),
       {Int(2), Int(3)}, "Sequence{2,3}"},
      {"Sequence{1, 2, 3}->subSequence(3, 2)", &IOCLSequence::Description, "subSequence", SeqOf({one, two, three}),
       {Int(3), Int(2)}, "<nil>"},
      {"Sequence{1, 2, 3}->indexOf(3.0)", &IOCLSequence::Description, "indexOf", SeqOf({one, two, three}), {Real(3)},
       "3"},
      {"Sequence{1}->indexOf(5)", &IOCLSequence::Description, "indexOf", SeqOf({one}), {Int(5)}, "<nil>"},
      {"Sequence{1, null}->indexOf(null)", &IOCLSequence::Description, "indexOf", SeqOf({one, nullptr}), {nullptr},
       "2"},
      {"Sequence{1, 2, 1}->excluding(1)", &IOCLSequence::Description, "excluding", SeqOf({one, two, Int(1)}),
       {Int(1)}, "Sequence{2}"},
      // count by its own name, and the conversions between the kinds
      {"Bag{1, 2, 1}->count(1.0)", &IOCLCollection::Description, "count", BagOf({one, two, Int(1)}), {Real(1)}, "2"},
      {"Sequence{null, 1, null}->count(null)", &IOCLCollection::Description, "count", SeqOf({nullptr, one, nullptr}),
       {nullptr}, "2"},
      {"Set{}->count(1)", &IOCLCollection::Description, "count", SetOf({}), {one}, "0"},
      {"Sequence{2, 1, 2}->asSet()", &IOCLCollection::Description, "asSet", SeqOf({two, one, Int(2)}), {}, "Set{2,1}"},
      {"Sequence{1, null, null}->asSet()", &IOCLCollection::Description, "asSet", SeqOf({one, nullptr, nullptr}), {},
       "Set{1,<nil>}"},
      {"Set{1, 2}->asBag()", &IOCLCollection::Description, "asBag", SetOf({one, two}), {}, "Bag{1,2}"},
      {"Bag{2, 1, 2}->asSequence()", &IOCLCollection::Description, "asSequence", BagOf({two, one, Int(2)}), {},
       "Sequence{2,1,2}"},
      {"Set{}->asSequence()", &IOCLCollection::Description, "asSequence", SetOf({}), {}, "Sequence{}"},
      // max and min: numbers mixed by value, texts by code point, no value passed over
      {"Bag{3, 7.5, 1}->max()", &IOCLCollection::Description, "max", BagOf({three, Real(7.5L), one}), {}, "7.5"},
      {"Bag{3, 7.5, 1}->min()", &IOCLCollection::Description, "min", BagOf({three, Real(7.5L), one}), {}, "1"},
      {"Sequence{2, 2.0}->max() (the first of equal ones)", &IOCLCollection::Description, "max",
       SeqOf({two, Real(2)}), {}, "2"},
      {"Sequence{'20240105', '20231231', '20240201'}->max()", &IOCLCollection::Description, "max",
       SeqOf({Str("20240105"), Str("20231231"), Str("20240201")}), {}, "20240201"},
      {"Set{'b', 'B', 'a'}->min()", &IOCLCollection::Description, "min", SetOf({Str("b"), Str("B"), Str("a")}), {},
       "B"},
      {"Sequence{null, 4, null}->max()", &IOCLCollection::Description, "max", SeqOf({nullptr, Int(4), nullptr}), {},
       "4"},
      {"Sequence{}->max()", &IOCLCollection::Description, "max", SeqOf({}), {}, "<nil>"},
      {"Sequence{null}->min()", &IOCLCollection::Description, "min", SeqOf({nullptr}), {}, "<nil>"},
      // reverse and insertAt of a Sequence
      {"Sequence{1, 2, 3}->reverse()", &IOCLSequence::Description, "reverse", SeqOf({one, two, three}), {},
       "Sequence{3,2,1}"},
      {"Sequence{}->reverse()", &IOCLSequence::Description, "reverse", SeqOf({}), {}, "Sequence{}"},
      {"Sequence{1, 3}->insertAt(2, 2)", &IOCLSequence::Description, "insertAt", SeqOf({one, three}), {Int(2), two},
       "Sequence{1,2,3}"},
      {"Sequence{1}->insertAt(2, null)", &IOCLSequence::Description, "insertAt", SeqOf({one}), {Int(2), nullptr},
       "Sequence{1,<nil>}"},
      {"Sequence{}->insertAt(1, 1)", &IOCLSequence::Description, "insertAt", SeqOf({}), {Int(1), one}, "Sequence{1}"},
      {"Sequence{1}->insertAt(0, 2)", &IOCLSequence::Description, "insertAt", SeqOf({one}), {Int(0), two}, "<nil>"},
      {"Sequence{1}->insertAt(3, 2)", &IOCLSequence::Description, "insertAt", SeqOf({one}), {Int(3), two}, "<nil>"},
  };
  // `<< c.ocl` attaches the expression text, so a failing row names the OCL it stands for.
  for (const auto& c : cases)
    EXPECT_EQ(Listing(Call(*c.intf, c.operation, c.receiver, c.arguments)), c.expected) << c.ocl;
}

// max and min refuse elements that have no order between them rather than pick one.
TEST_F(CollectionTest, MaxAndMinRefuseUnorderedElements) {
  for (const char* operation : {"max", "min"}) {
    // Mixing an Integer with a String makes both max and min throw; the message contains "cannot
    // be ordered".
    std::string message = MessageOf([&] { Call(IOCLCollection::Description, operation, SeqOf({Int(1), Str("a")})); });
    EXPECT_NE(message.find("cannot be ordered"), std::string::npos) << operation << ": " << message;
    // Booleans have no order either, so max and min throw for them too.
    EXPECT_NE(MessageOf([&] { Call(IOCLCollection::Description, operation, SeqOf({Bool(rtti_true), Bool(rtti_false)})); }),
              "")
        << operation;
  }
}

// A tuple keeps its parts in a collection's storage but is one value: flatten leaves it whole.
TEST_F(CollectionTest, FlattenKeepsInstancesWhole) {
  auto section = TRTTIClass::Create("Section", registry.AnyClass());
  section->AddMember(TRTTIProperty::Create("title", registry.StringClass()).get());
  section->AddMember(TRTTIProperty::Create("code", registry.StringClass()).get());
  util::Ref<IOCLAny> first(TOCLTuple::Create(section.get())), second(TOCLTuple::Create(section.get()));
  auto sections = SeqOf({first, second});
  // The two tuples are not collections to flatten, so the result holds the same two objects in
  // order.
  auto flat = util::Query<IOCLCollection>(Call(IOCLSequence::Description, "flatten", sections));
  ASSERT_EQ(flat->GetCount(), 2);
  EXPECT_EQ(flat->GetItems(0).get(), first.get());
  EXPECT_EQ(flat->GetItems(1).get(), second.get());
}

// collect adds the elements of a collection value, one level, and any other value itself.
TEST_F(CollectionTest, CollectedValuesAreFlattenedOneLevel) {
  auto entry = TRTTIClass::Create("Entry", registry.AnyClass());
  entry->AddMember(TRTTIProperty::Create("code", registry.StringClass()).get());
  util::Ref<IOCLAny> a(TOCLTuple::Create(entry.get())), b(TOCLTuple::Create(entry.get()));
  auto collected = util::Query<IOCLCollection>(BagOf({}));
  for (const auto& value : {SeqOf({a, b}), SeqOf({}), a, Int(1), util::Ref<IOCLAny>(), SeqOf({SeqOf({Int(2)})})})
    AddCollected(collected.get(), value.get());
  ASSERT_EQ(collected->GetCount(), 6);
  EXPECT_EQ(collected->GetItems(0).get(), a.get());
  EXPECT_EQ(collected->GetItems(1).get(), b.get());
  EXPECT_EQ(collected->GetItems(2).get(), a.get());
  // The third element is a again, since collect into a Bag keeps repeats; the tuples list by their
  // class text "(Entry)".
  EXPECT_EQ(Listing(util::Ref<IOCLAny>(collected)), "Bag{(Entry),(Entry),(Entry),1,<nil>,Sequence{2}}");
}

TEST_F(CollectionTest, RangesAddTheIntegersFromFirstToLast) {
  const struct {
    std::int64_t first, last;
    const char* expected;
  } cases[] = {
      {1, 4, "Sequence{1,2,3,4}"},
      {3, 3, "Sequence{3}"},
      {4, 1, "Sequence{}"},
      {-2, 0, "Sequence{-2,-1,0}"},
  };
  for (const auto& c : cases) {
    auto sequence = SeqOf({});
    // Adds first .. last inclusive to the collection given; a first bound above the last, as in 4
    // .. 1, adds nothing.
    AddRange(util::Query<IOCLCollection>(sequence).get(), Int(c.first).get(), Int(c.last).get());
    EXPECT_EQ(Listing(sequence), c.expected) << c.first << " .. " << c.last;
  }
  // Sequence{1 .. 3, 6 .. 9} has seven elements; a Set of overlapping ranges holds each once
  auto sequence = util::Query<IOCLCollection>(SeqOf({}));
  AddRange(sequence.get(), Int(1).get(), Int(3).get());
  AddRange(sequence.get(), Int(6).get(), Int(9).get());
  // 1 .. 3 adds 3 elements and 6 .. 9 adds 4, giving 7.
  EXPECT_EQ(sequence->GetCount(), 7);
  auto set = SetOf({});
  AddRange(util::Query<IOCLCollection>(set).get(), Int(1).get(), Int(3).get());
  AddRange(util::Query<IOCLCollection>(set).get(), Int(2).get(), Int(4).get());
  // The overlap 2 .. 3 is left out by the Set's adding, giving four elements.
  EXPECT_EQ(Listing(set), "Set{1,2,3,4}");

  auto target = util::Query<IOCLCollection>(SeqOf({}));
  // A missing bound throws before anything is added.
  EXPECT_EQ(MessageOf([&] { AddRange(target.get(), nullptr, Int(2).get()); }), "the bounds of a range must be Integers");
  // A range of 2^40 integers exceeds the size limit and throws with both bounds and the limit in
  // the message.
  EXPECT_EQ(MessageOf([&] { AddRange(target.get(), Int(1).get(), Int(std::int64_t(1) << 40).get()); }),
            "the range 1 .. 1099511627776 has more than 16777216 elements");
  // Neither failing call left elements behind in the target.
  EXPECT_EQ(target->GetCount(), 0);
}

TEST_F(CollectionTest, SumOfNonNumbersIsAnError) {
  // A String among the summed values makes sum throw.
  EXPECT_NE(MessageOf([&] { Call(IOCLCollection::Description, "sum", BagOf({Int(1), Str("x")})); }), "");
}

class CountingExecutor : public IOCLExecutor {
public:
  // One entry per Execute call: the start PC given, a colon, then the text of the current element.
  std::vector<std::string> seen;
  util::Ref<IOCLAny>* element = nullptr;
  util::Ref<IOCLAny> Execute(std::int32_t startPC) override {
    seen.push_back(std::to_string(startPC) + ":" + Text(*element));
    // Returns 10, 20, 30, … by call count, so the final accumulator shows how many times the body
    // ran.
    return Int(static_cast<std::int64_t>(seen.size()) * 10);
  }
};

TEST_F(CollectionTest, IterateRunsTheBodyOncePerElement) {
  auto c = util::Query<IOCLCollection>(SeqOf({Str("a"), Str("b"), Str("c")}));
  util::Ref<IOCLAny> element, accumulator = Int(0);
  CountingExecutor vm;
  vm.element = &element;
  // Runs the body from PC 7 once per element, storing each element in `element` and each result in
  // `accumulator`. After "a", "b" and "c" the accumulator holds the third result, 30.
  c->iterate(element, accumulator, 7, &vm);
  EXPECT_EQ(vm.seen, (std::vector<std::string>{"7:a", "7:b", "7:c"}));
  EXPECT_EQ(Text(accumulator), "30");
  // The element variable is cleared once the iteration ends.
  EXPECT_FALSE(element);
}

TEST_F(CollectionTest, ExternalDataNeedsADerivedClass) {
  // The `false` argument creates a collection without its own storage for external data.
  auto external = TOCLCollection::Create(nullptr, false);
  EXPECT_EQ(MessageOf([&] { external->FastIterator(); }),
            "TOCLCollection must override FastIterator method for external data.");
  EXPECT_EQ(MessageOf([&] { external->Iterator(true); }),
            "TOCLCollection must override Iterator method for external data.");
  // Without storage, Add changes nothing and the first data item stays empty.
  external->Add(Int(1).get());  // no storage: no effect
  EXPECT_FALSE(external->GetDataItem(0));
}

TEST_F(CollectionTest, DataViewAddsDefaultMembersOfTheElementType) {
  auto integers = TRTTIClass::Create("Sequence(Integer)", registry.SequenceClass(), registry.IntegerClass());
  util::Ref<IOCLAny> value = CreateDefaultValue(integers.get());
  auto data = util::Query<IOCLCollectionData>(value);
  ASSERT_TRUE(data);
  TraceCapture trace;
  // AddNewMember creates a default value of the element type, as the Integer trace line shows,
  // appends it and returns it. Setting it to 5 therefore changes the collection's first element.
  auto member = data->AddNewMember();
  EXPECT_TRUE(trace.HasLine("Integer created.  Instance=TOCLInteger"));
  util::Query<IOCLInteger>(member)->SetasInt64(5);
  data->AddDataItem(Str("x").get());
  EXPECT_EQ(data->GetCount(), 2);
  EXPECT_EQ(Listing(value), "Sequence{5,x}");
  data->SetDataItem(1, nullptr);
  // Raising the count to 3 pads the collection with empty entries after the nil stored at index 1.
  data->SetCount(3);
  EXPECT_EQ(Listing(value), "Sequence{5,<nil>,<nil>}");
}

TEST_F(CollectionTest, JSONForms) {
  auto c = SeqOf({Int(1), nullptr, Str("a")});
  // The compact form is JSON's own array of plain values, still pretty-printed with "\r\n" and
  // one-space indentation.
  EXPECT_EQ(c->GetasCompactJSON()->ToJSON(), "[\r\n 1,\r\n null,\r\n \"a\"\r\n]");
  auto full = c->GetasJSON();
  EXPECT_EQ(full->GetString("#type"), "Sequence(T)");
  auto items = full->GetArray(".value");
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->Get(0)->GetAsObject()->GetString("#type"), "Integer");
  // Each item of ".value" is in full form; the empty entry is typed "Any", like the null value.
  EXPECT_EQ(items->Get(1)->GetAsObject()->GetString("#type"), "Any");
}

}  // namespace
}  // namespace gello::test
