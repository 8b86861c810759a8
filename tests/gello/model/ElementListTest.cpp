// ElementList: keys and duplicates, both lookup modes, the two orderings, clearing and the stack.
#include "gello/model/ElementList.h"

#include "ModelTestSupport.h"
#include "gello/model/Class.h"
#include "gello/model/Members.h"

#include <cmath>
#include <iterator>
#include <random>

namespace gello {
namespace {

using test::MessageOf;
using test::NamesOf;

util::Ref<TRTTIElementList> ListOfNames(std::vector<std::string> names, bool sorted = false) {
  auto list = TRTTIElementList::Create(sorted);
  for (const auto& name : names) list->Add(TRTTIElement::Create(name).get());
  return list;
}

class ElementListModes : public ::testing::TestWithParam<bool> {};

TEST_P(ElementListModes, DuplicatesAreKeptAndFindAnswersTheLowestIndex) {
  auto list = TRTTIElementList::Create(GetParam());
  auto first = TRTTIElement::Create("a");
  auto second = TRTTIElement::Create("a");
  list->Add(first.get());
  list->Add(TRTTIElement::Create("b").get());
  list->Add(second.get());

  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->IndexOfName("a"), 0);
  EXPECT_TRUE(list->Contains(first.get()) && list->Contains(second.get()));
  // A sorted list places a new entry before the entries with an equal key.
  EXPECT_TRUE(list->Find("a") == (GetParam() ? second : first));
  EXPECT_EQ(list->Filter("a")->Count(), 2);
  EXPECT_EQ(list->Filter("")->Count(), 3);
  EXPECT_FALSE(list->Filter("a")->GetSorted());
}

TEST_P(ElementListModes, KeysCompareCaseSensitively) {
  auto list = ListOfNames({"Alpha", "beta", "Gamma", "delta"}, GetParam());
  EXPECT_FALSE(list->Find("alpha"));
  EXPECT_FALSE(list->Find("BETA"));
  EXPECT_EQ(list->IndexOfName("Delta"), -1);
  for (const char* name : {"Alpha", "beta", "Gamma", "delta"}) {
    ASSERT_TRUE(list->Find(name)) << name;
    EXPECT_EQ(list->Find(name)->GetName(), name);
  }
}

TEST_P(ElementListModes, SetItemKeepsTheOldKey) {
  auto list = ListOfNames({"x", "m"}, GetParam());
  int index = list->IndexOfName("x");
  auto replacement = TRTTIElement::Create("y");
  list->SetItem(index, replacement.get());
  EXPECT_FALSE(list->Find("y"));
  EXPECT_TRUE(list->Find("x") == replacement);
  EXPECT_EQ(list->KeyAt(index), "x");
}

INSTANTIATE_TEST_SUITE_P(UnsortedAndSorted, ElementListModes, ::testing::Bool());

struct SortCase {
  std::vector<std::string> names;
  std::vector<std::string> sorted;
};

// Sort orders by element name, ordinal comparison: upper case before lower case.
TEST(ElementList, SortOrdersByOrdinalName) {
  const SortCase cases[] = {
      {{"b", "B", "a"}, {"B", "a", "b"}},
      {{}, {}},
      {{"x"}, {"x"}},
      {{"delta", "alpha", "charlie", "bravo", "alpha"}, {"alpha", "alpha", "bravo", "charlie", "delta"}},
      {{"_x", "x", "X1", "9"}, {"9", "X1", "_x", "x"}},
      {{"e", "d", "c", "b", "a", "f", "g"}, {"a", "b", "c", "d", "e", "f", "g"}},
  };
  for (const auto& c : cases) {
    auto list = ListOfNames(c.names);
    list->Sort();
    EXPECT_EQ(NamesOf(list.get()), c.sorted);
    EXPECT_FALSE(list->GetSorted());
  }
}

// The quicksort is not stable: here it exchanges the two entries named "x".
TEST(ElementList, SortIsTheInPlaceQuicksort) {
  auto first = TRTTIElement::Create("x"), second = TRTTIElement::Create("x");
  auto list = test::ListOf({first.get(), TRTTIElement::Create("a").get(), second.get()});
  list->Sort();
  EXPECT_TRUE(list->GetItem(1) == second);
  EXPECT_TRUE(list->GetItem(2) == first);
}

// A sorted list keeps collation order: case ignored first, lower case first on a tie.
TEST(ElementList, SortedListKeepsCollationOrderAndSortLeavesIt) {
  auto list = ListOfNames({"b", "B", "a", "A", "_z", "1"});
  list->SetSorted(true);
  EXPECT_EQ(NamesOf(list.get()), (std::vector<std::string>{"_z", "1", "a", "A", "b", "B"}));
  list->Add(TRTTIElement::Create("Ab").get());
  list->Add(TRTTIElement::Create("0").get());
  EXPECT_EQ(NamesOf(list.get()), (std::vector<std::string>{"_z", "0", "1", "a", "A", "Ab", "b", "B"}));
  for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->IndexOfName(list->KeyAt(i)), i);
  list->Sort();
  EXPECT_EQ(list->GetItem(3)->GetName(), "a");
}

// A new entry of a sorted list goes before the first key that does not collate below it; keys
// after the last one (the order model files are written in) go at the end.
TEST(ElementList, SortedAddPlacesTheNewEntryByCollation) {
  const struct {
    std::vector<std::string> keys;  // in collation order
    const char* added;
    int index;
  } cases[] = {
      {{}, "x", 0},
      {{"a", "b"}, "c", 2},
      {{"a", "b"}, "b", 1},  // equal to the last key: before it
      {{"a", "b"}, "a", 0},
      {{"a", "b"}, "B", 2},  // a case tie puts lower case first
      {{"a", "B"}, "b", 1},
      {{"Class1", "Class10"}, "Class2", 2},
      {{"x1"}, "x_", 0},  // other characters before digits
      {{"a", "c", "e"}, "d", 2},
  };
  for (const auto& c : cases) {
    auto list = ListOfNames(c.keys, true);
    auto added = TRTTIElement::Create(c.added);
    EXPECT_EQ(list->Add(added.get()), c.index) << c.added;
    EXPECT_TRUE(list->GetItem(c.index) == added) << c.added;
    EXPECT_EQ(list->IndexOfName(c.added), c.index) << c.added;
    EXPECT_EQ(list->IndexOfName(std::string(c.added) + "~"), -1) << c.added;
  }
}

// Adding many entries in no order: the list held unsettled answers what a list settled after
// every add answers (the index Add gives, Find, the order), and the merges move each entry a
// logarithmic number of times, not the square of the size in all.
TEST(ElementList, SortedAddsInAnyOrderMatchOneByOneInsertion) {
  const int kAdds = 4000;
  auto unsettled = TRTTIElementList::Create(true), settled = TRTTIElementList::Create(true);
  std::vector<std::string> names;
  std::mt19937 random(7);
  for (int i = 0; i < kAdds; ++i) {
    // Repeated names, case pairs, digits and other characters, in random order.
    const char* stems[] = {"v", "V", "x_", "Item", "item", "9"};
    std::string name = stems[random() % std::size(stems)] + std::to_string(random() % 1500);
    auto element = TRTTIElement::Create(name);
    const int index = unsettled->Add(element.get());
    ASSERT_EQ(index, settled->Add(element.get())) << name;
    ASSERT_TRUE(settled->GetItem(index) == element) << name;  // settles after every add
    ASSERT_TRUE(unsettled->Find(name) == element) << name;
    names.push_back(name);
  }
  for (const std::string& name : names) ASSERT_TRUE(unsettled->Find(name) == settled->Find(name)) << name;
  ASSERT_EQ(unsettled->Count(), kAdds);
  for (int i = 0; i < kAdds; ++i) ASSERT_TRUE(unsettled->GetItem(i) == settled->GetItem(i)) << i;
  EXPECT_LE(unsettled->MovedEntries(), std::size_t(kAdds) * (std::size_t(std::log2(kAdds)) + 2));
}

TEST(ElementList, ClearCallsClearReferencesDeleteDoesNot) {
  auto type = TRTTIClass::Create("T");
  auto kept = TRTTIProperty::Create("kept", type.get());
  auto cleared = TRTTIProperty::Create("cleared", type.get());
  auto list = test::ListOf({kept.get(), cleared.get()});
  list->Delete(0);
  EXPECT_TRUE(kept->GetType() == type);
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(cleared->GetType());
}

TEST(ElementList, ErrorsLeaveTheListUnchanged) {
  auto sorted = ListOfNames({"a", "b"}, true);
  auto element = TRTTIElement::Create("c");
  struct {
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {[&] { sorted->Add(nullptr); }, "Adding null element to list"},
      {[&] { sorted->Insert(0, element.get()); }, "Operation not allowed on sorted list"},
      {[&] { sorted->GetItem(5); }, "List index out of bounds (5)"},
      {[&] { sorted->Delete(-1); }, "List index out of bounds (-1)"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(MessageOf(c.action), c.message);
    EXPECT_EQ(NamesOf(sorted.get()), (std::vector<std::string>{"a", "b"}));
  }
}

TEST(ElementList, AddAllAddUniquePutAndInsert) {
  auto a = TRTTIElement::Create("a"), b = TRTTIElement::Create("b"), c = TRTTIElement::Create("c");
  auto list = test::ListOf({a.get(), b.get()});
  list->AddAll(test::ListOf({b.get(), c.get(), a.get()}).get());
  list->AddAll(nullptr);
  list->AddUnique(c.get());
  EXPECT_EQ(NamesOf(list.get()), (std::vector<std::string>{"a", "b", "c"}));

  auto replacement = TRTTIElement::Create("e");
  list->Put("b", replacement.get());
  EXPECT_TRUE(list->GetItem(1) == replacement);
  list->Put("zz", TRTTIElement::Create("f").get());
  EXPECT_EQ(list->KeyAt(3), "f");

  list->Insert(0, TRTTIElement::Create("first").get());
  list->Insert(list->Count(), TRTTIElement::Create("last").get());
  EXPECT_EQ(NamesOf(list.get()), (std::vector<std::string>{"first", "a", "e", "c", "f", "last"}));
  EXPECT_EQ(list->IndexOf(c.get()), 3);
  EXPECT_FALSE(list->Contains(b.get()));
}

TEST(ElementList, AsTextIndentsEntriesAndPassesTheIndentOn) {
  auto c = TRTTIClass::Create("C");
  c->AddMember(TRTTIProperty::Create("p", nullptr).get());
  auto list = test::ListOf({TRTTIElement::Create("a").get(), c.get()});
  EXPECT_EQ(list->AsText(0, true, "|", 2), "  a|  class C\r\n    p: _NULL_\r\n|");
  c->ClearReferences();
}

TEST(ElementList, FindByXMIIDMatchesExactly) {
  auto a = TRTTIElement::Create("a"), b = TRTTIElement::Create("b");
  auto list = test::ListOf({a.get(), b.get()});
  EXPECT_TRUE(list->FindByXMIID(b->GetXMIID()) == b);
  b->SetXMIID("EAID_1");
  EXPECT_TRUE(list->FindByXMIID("EAID_1") == b);
  EXPECT_FALSE(list->FindByXMIID("eaid_1"));
}

TEST(ElementStack, PushPopTopAndSetTop) {
  auto stack = TRTTIElementStack::Create();
  auto a = TRTTIElement::Create("a"), b = TRTTIElement::Create("b"), c = TRTTIElement::Create("c");
  stack->Push(a.get());
  stack->Push(b.get());
  EXPECT_TRUE(stack->Top() == b);
  stack->SetTop(c.get());
  EXPECT_TRUE(stack->Pop() == c);
  EXPECT_TRUE(stack->Pop() == a);
  EXPECT_TRUE(stack->IsEmpty());
  EXPECT_TRUE(util::Supports<IRTTIElementList>(stack));
}

TEST(ElementStack, MisuseOfAnEmptyStack) {
  auto stack = TRTTIElementStack::Create();
  auto element = TRTTIElement::Create("a");
  EXPECT_EQ(MessageOf([&] { stack->Pop(); }), "trying to pop from empty element stack.");
  EXPECT_EQ(MessageOf([&] { stack->Top(); }), "trying to get top of empty element stack");
  EXPECT_EQ(MessageOf([&] { stack->SetTop(element.get()); }), "trying to set top of empty element stack");
  EXPECT_TRUE(stack->IsEmpty());
}

}  // namespace
}  // namespace gello
