// CollectionTest: collections and their kinds, iterators, including by identity, the OCL
// collection library, iterate, the loader's data view, text and JSON forms.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

class CollectionTest : public ::testing::Test {
protected:
  TOCLClassRegistry& registry = OCLRegistry();

  static util::Ref<IOCLAny> Of(TOCLCollectionKind kind, std::vector<util::Ref<IOCLAny>> elements,
                               IRTTIClass* type = nullptr) {
    auto c = TOCLCollection::CreateOfKind(kind, type);
    for (auto& e : elements) c->Add(e.get());
    return util::Ref<IOCLAny>(c);
  }
  static util::Ref<IOCLAny> SetOf(std::vector<util::Ref<IOCLAny>> e) { return Of(TOCLCollectionKind::Set, e); }
  static util::Ref<IOCLAny> BagOf(std::vector<util::Ref<IOCLAny>> e) { return Of(TOCLCollectionKind::Bag, e); }
  static util::Ref<IOCLAny> SeqOf(std::vector<util::Ref<IOCLAny>> e) { return Of(TOCLCollectionKind::Sequence, e); }

  // "Set{1,2}" style: the kind's text without parentheses, then the elements' texts.
  static std::string Listing(const util::Ref<IOCLAny>& value) {
    auto c = util::Query<IOCLCollection>(value);
    if (!c) return Text(value);
    std::string kind = value->GetasString();
    std::string text = kind.substr(1, kind.size() - 2) + "{";
    for (std::int32_t i = 0; i < c->GetCount(); ++i) text += (i ? "," : "") + Text(c->GetItems(i));
    return text + "}";
  }
};

TEST_F(CollectionTest, EmptyCollection) {
  auto empty = SetOf({});
  EXPECT_EQ(Text(Call(IOCLCollection::Description, "size", empty)), "0");
  EXPECT_EQ(Text(Call(IOCLCollection::Description, "isEmpty", empty)), "true");
  EXPECT_EQ(Text(Call(IOCLCollection::Description, "notEmpty", empty)), "false");
  auto collection = util::Query<IOCLCollection>(empty);
  EXPECT_TRUE(collection->FastIterator()->Next());
  util::Ref<IOCLAny> element = Int(9);
  EXPECT_TRUE(collection->Iterator(true)->get_next_element(element));
  EXPECT_FALSE(element);
}

TEST_F(CollectionTest, IteratorsSeeElementsAddedLater) {
  auto c = TOCLSequence::Create(nullptr);
  auto fast = c->FastIterator();
  auto iterator = c->Iterator(false);
  c->Add(Int(1).get());
  c->Add(nullptr);  // entries may be empty
  EXPECT_FALSE(fast->Next());
  EXPECT_EQ(Text(fast->Current()), "1");
  EXPECT_FALSE(fast->Next());
  EXPECT_FALSE(fast->Current());
  EXPECT_TRUE(fast->Next());

  EXPECT_EQ(Text(iterator->get_element()), "1");
  iterator->next_position();
  EXPECT_FALSE(iterator->at_end());
  iterator->next_position();
  EXPECT_TRUE(iterator->at_end());
  EXPECT_FALSE(iterator->get_element());
  iterator->reset();
  EXPECT_EQ(Text(iterator->get_element()), "1");
  EXPECT_EQ(Text(Call(IOCLIterator::Description, "is_stable", util::Ref<IOCLAny>(iterator))), "true");
  EXPECT_EQ(iterator->GetasString(), "(TOCLIterator)");
  EXPECT_EQ(iterator->GetInstanceType()->GetName(), "Iterator");
}

TEST_F(CollectionTest, SetIncludingKeepsObjectIdentity) {
  auto a = Str("a");
  auto set = SetOf({a});
  auto same = Call(IOCLSet::Description, "including", set, {a});
  auto other = Call(IOCLSet::Description, "including", set, {Str("a")});
  EXPECT_EQ(util::Query<IOCLCollection>(same)->GetCount(), 1);
  EXPECT_EQ(util::Query<IOCLCollection>(other)->GetCount(), 2);
  EXPECT_EQ(util::Query<IOCLCollection>(set)->GetCount(), 1);  // the receiver is unchanged
  EXPECT_EQ(same->GetasString(), "(Set)");
}

TEST_F(CollectionTest, TextForms) {
  EXPECT_EQ(SetOf({})->GetasString(), "(Set)");
  EXPECT_EQ(BagOf({})->GetasString(), "(Bag)");
  EXPECT_EQ(SeqOf({Int(1)})->GetasString(), "(Sequence)");
  EXPECT_EQ(TOCLCollection::Create(nullptr)->GetasString(), "(Collection:TOCLCollection)");
  EXPECT_EQ(SetOf({})->GetInstanceType()->GetName(), "Set(T)");
  EXPECT_EQ(TOCLCollection::Create(nullptr)->GetInstanceType()->GetName(), "Collection(T)");
}

// A select result is a TOCLCollection typed with the target's class: it answers that kind.
TEST_F(CollectionTest, GenericCollectionAnswersTheKindOfItsType) {
  auto setOfInteger = TRTTIClass::Create("Set(Integer)", registry.SetClass(), registry.IntegerClass());
  EXPECT_EQ(InterfaceIdentityOf(setOfInteger.get()), IOCLSet::IID);
  auto selected = TOCLCollection::Create(setOfInteger.get());
  selected->Add(Int(1).get());
  util::Ref<IOCLAny> value(selected);
  EXPECT_TRUE(util::Supports<IOCLSet>(value));
  EXPECT_FALSE(util::Supports<IOCLBag>(value));
  EXPECT_FALSE(util::Supports<IOCLSequence>(value));
  EXPECT_EQ(value->GetasString(), "(Collection:TOCLCollection)");
  auto grown = Call(IOCLSet::Description, "including", value, {Int(2)});
  EXPECT_EQ(Listing(grown), "Set{1,2}");
  EXPECT_EQ(grown->GetInstanceType().get(), setOfInteger.get());
  // without an interface at hand the position is read in the value's own interface
  util::Ref<IOCLAny> args[] = {value, Int(3)};
  EXPECT_EQ(Listing(InvokeOperation(args, 1, PositionOf(IOCLSet::Description, "including"))), "Set{1,3}");
  // an untyped generic collection does not
  util::Ref<IOCLAny> untyped(TOCLCollection::Create(nullptr));
  EXPECT_FALSE(util::Supports<IOCLSet>(untyped));
  EXPECT_NE(MessageOf([&] { Call(IOCLSet::Description, "including", untyped, {Int(2)}); }), "");
}

TEST_F(CollectionTest, LibraryOperations) {
  auto one = Int(1), two = Int(2), three = Int(3);
  const std::tuple<const TInterfaceDescription*, const char*, util::Ref<IOCLAny>, std::vector<util::Ref<IOCLAny>>,
                   const char*>
      cases[] = {
          {&IOCLCollection::Description, "includes", SetOf({one, two}), {Real(2)}, "true"},
          {&IOCLCollection::Description, "excludes", SetOf({one, two}), {Int(3)}, "true"},
          {&IOCLCollection::Description, "includes", SetOf({Str("a")}), {Str("a")}, "true"},
          {&IOCLCollection::Description, "includesAll", BagOf({one, two, three}), {SetOf({three, one})}, "true"},
          {&IOCLCollection::Description, "excludesAll", BagOf({one, two}), {SetOf({three, two})}, "false"},
          {&IOCLCollection::Description, "_count_", BagOf({one, two, Int(1)}), {Int(1)}, "2"},
          {&IOCLCollection::Description, "sum", BagOf({one, two, three}), {}, "6"},
          {&IOCLCollection::Description, "sum", BagOf({one, Real(0.5L)}), {}, "1.5"},
          {&IOCLCollection::Description, "sum", BagOf({}), {}, "0"},
          {&IOCLCollection::Description, "_EQ_", SetOf({one, two}), {SetOf({Int(2), Int(1)})}, "true"},
          {&IOCLCollection::Description, "_EQ_", SeqOf({one, two}), {SeqOf({two, one})}, "false"},
          {&IOCLCollection::Description, "_EQ_", BagOf({one, one, two}), {BagOf({one, two, one})}, "true"},
          {&IOCLCollection::Description, "_EQ_", SetOf({one}), {BagOf({one})}, "false"},
          {&IOCLCollection::Description, "_NE_", SetOf({one}), {SetOf({two})}, "true"},
          {&IOCLCollection::Description, "_COLLECTOP_exists", SetOf({one}), {Bool(rtti_true)}, "false"},
          {&IOCLCollection::Description, "_COLLECTOP_forAll", SetOf({one}), {Bool(rtti_true)}, "false"},
          {&IOCLSet::Description, "excluding", SetOf({one, two, three}), {Int(2)}, "Set{1,3}"},
          {&IOCLSet::Description, "union#2", SetOf({one, two}), {SetOf({Int(2), three})}, "Set{1,2,3}"},
          {&IOCLSet::Description, "union", SetOf({one, two}), {BagOf({two, two})}, "Bag{1,2,2,2}"},
          // an argument of another interface than the parameter's counts as absent
          {&IOCLSet::Description, "union", SetOf({one}), {SetOf({two})}, "<nil>"},
          {&IOCLSet::Description, "intersection#2", SetOf({one, two, three}), {SetOf({three, one})}, "Set{1,3}"},
          {&IOCLSet::Description, "intersection", SetOf({one, two, three}), {BagOf({three, three})}, "Bag{3}"},
          {&IOCLSet::Description, "symmetricDifference", SetOf({one, two}), {SetOf({two, three})}, "Set{1,3}"},
          {&IOCLSet::Description, "flatten", SetOf({SetOf({one, two}), SetOf({Int(2), three})}), {}, "Set{1,2,3}"},
          {&IOCLSet::Description, "_COLLECTOP_select", SetOf({one}), {Bool(rtti_true)}, "Set{}"},
          {&IOCLBag::Description, "including", BagOf({one}), {Int(1)}, "Bag{1,1}"},
          {&IOCLBag::Description, "excluding", BagOf({one, two, Int(1)}), {Int(1)}, "Bag{2}"},
          {&IOCLBag::Description, "intersection#2", BagOf({one, one, one, two}), {BagOf({one, one, three})}, "Bag{1,1}"},
          {&IOCLBag::Description, "intersection", BagOf({one, one, two}), {SetOf({one})}, "Bag{1}"},
          {&IOCLBag::Description, "union", BagOf({one}), {SetOf({one})}, "Bag{1,1}"},
          {&IOCLBag::Description, "insertAt", BagOf({one, three}), {Int(2), two}, "Bag{1,2,3}"},
          {&IOCLBag::Description, "insertAt", BagOf({one}), {Int(3), two}, "<nil>"},
          {&IOCLSequence::Description, "append", SeqOf({one}), {two}, "Sequence{1,2}"},
          {&IOCLSequence::Description, "prepend", SeqOf({one}), {two}, "Sequence{2,1}"},
          {&IOCLSequence::Description, "including", SeqOf({one}), {Int(1)}, "Sequence{1,1}"},
          {&IOCLSequence::Description, "at", SeqOf({one, two, three}), {Int(2)}, "2"},
          {&IOCLSequence::Description, "at", SeqOf({one, two, three}), {Int(0)}, "<nil>"},
          {&IOCLSequence::Description, "at", SeqOf({one, two, three}), {Int(4)}, "<nil>"},
          {&IOCLSequence::Description, "first", SeqOf({one, two, three}), {}, "1"},
          {&IOCLSequence::Description, "last", SeqOf({one, two, three}), {}, "3"},
          {&IOCLSequence::Description, "first", SeqOf({}), {}, "<nil>"},
          {&IOCLSequence::Description, "subSequence", SeqOf({one, two, three}), {Int(2), Int(3)}, "Sequence{2,3}"},
          {&IOCLSequence::Description, "subSequence", SeqOf({one, two, three}), {Int(3), Int(2)}, "<nil>"},
          {&IOCLSequence::Description, "indexOf", SeqOf({one, two, three}), {Real(3)}, "3"},
          {&IOCLSequence::Description, "indexOf", SeqOf({one}), {Int(5)}, "<nil>"},
          {&IOCLSequence::Description, "excluding", SeqOf({one, two, Int(1)}), {Int(1)}, "Sequence{2}"},
          {&IOCLSequence::Description, "union", SeqOf({two}), {SeqOf({one, two})}, "Sequence{2,1,2}"},
          {&IOCLSequence::Description, "flatten", SeqOf({SeqOf({three}), one, SeqOf({two, one})}), {},
           "Sequence{3,1,2,1}"},
      };
  for (const auto& [intf, operation, receiver, arguments, expected] : cases)
    EXPECT_EQ(Listing(Call(*intf, operation, receiver, arguments)), expected)
        << intf->name << "." << operation << " on " << Listing(receiver);
}

TEST_F(CollectionTest, SumOfNonNumbersIsAnError) {
  EXPECT_NE(MessageOf([&] { Call(IOCLCollection::Description, "sum", BagOf({Int(1), Str("x")})); }), "");
}

class CountingExecutor : public IOCLExecutor {
public:
  std::vector<std::string> seen;
  util::Ref<IOCLAny>* element = nullptr;
  util::Ref<IOCLAny> Execute(std::int32_t startPC) override {
    seen.push_back(std::to_string(startPC) + ":" + Text(*element));
    return Int(static_cast<std::int64_t>(seen.size()) * 10);
  }
};

TEST_F(CollectionTest, IterateRunsTheBodyOncePerElement) {
  auto c = util::Query<IOCLCollection>(SeqOf({Str("a"), Str("b"), Str("c")}));
  util::Ref<IOCLAny> element, accumulator = Int(0);
  CountingExecutor vm;
  vm.element = &element;
  c->iterate(element, accumulator, 7, &vm);
  EXPECT_EQ(vm.seen, (std::vector<std::string>{"7:a", "7:b", "7:c"}));
  EXPECT_EQ(Text(accumulator), "30");
  EXPECT_FALSE(element);
}

TEST_F(CollectionTest, ExternalDataNeedsADerivedClass) {
  auto external = TOCLCollection::Create(nullptr, false);
  EXPECT_EQ(MessageOf([&] { external->FastIterator(); }),
            "TOCLCollection must override FastIterator method for external data.");
  EXPECT_EQ(MessageOf([&] { external->Iterator(true); }),
            "TOCLCollection must override Iterator method for external data.");
  external->Add(Int(1).get());  // no storage: no effect
  EXPECT_FALSE(external->GetDataItem(0));
}

TEST_F(CollectionTest, DataViewAddsDefaultMembersOfTheElementType) {
  auto integers = TRTTIClass::Create("Sequence(Integer)", registry.SequenceClass(), registry.IntegerClass());
  util::Ref<IOCLAny> value = CreateDefaultValue(integers.get());
  auto data = util::Query<IOCLCollectionData>(value);
  ASSERT_TRUE(data);
  TraceCapture trace;
  auto member = data->AddNewMember();
  EXPECT_TRUE(trace.HasLine("Integer created.  Instance=TOCLInteger"));
  util::Query<IOCLInteger>(member)->SetasInt64(5);
  data->AddDataItem(Str("x").get());
  EXPECT_EQ(data->GetCount(), 2);
  EXPECT_EQ(Listing(value), "Sequence{5,x}");
  data->SetDataItem(1, nullptr);
  data->SetCount(3);
  EXPECT_EQ(Listing(value), "Sequence{5,<nil>,<nil>}");
}

TEST_F(CollectionTest, JSONForms) {
  auto c = SeqOf({Int(1), nullptr, Str("a")});
  EXPECT_EQ(c->GetasCompactJSON()->ToJSON(), "[\r\n 1,\r\n null,\r\n \"a\"\r\n]");
  auto full = c->GetasJSON();
  EXPECT_EQ(full->GetString("#type"), "Sequence(T)");
  auto items = full->GetArray(".value");
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->Get(0)->GetAsObject()->GetString("#type"), "Integer");
  EXPECT_EQ(items->Get(1)->GetAsObject()->GetString("#type"), "Any");
}

}  // namespace
}  // namespace gello::test
