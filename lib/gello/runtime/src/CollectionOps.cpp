// CollectionOps: the collection library of GELLO in its OCL meaning: membership, counting, sum,
// equality, and the Set, Bag and Sequence operations that build new collections.
//
// Elements compare with OCLValuesEqual (the typed `=` for scalars, identity otherwise), except in
// Set including, which keeps object identity. Results are new collections; a result of the
// receiver's kind keeps the receiver's type, one of another kind is untyped (its instance type is
// the System generic class of its kind).
#include "gello/runtime/Collections.h"

#include <algorithm>

namespace gello {

namespace {

using TElements = std::vector<util::Ref<IOCLAny>>;

// The elements of any collection value, in order.
TElements ElementsOf(IOCLCollection* collection) {
  TElements elements;
  if (!collection) return elements;
  std::int32_t count = collection->GetCount();
  for (std::int32_t i = 0; i < count; ++i) elements.push_back(collection->GetItems(i));
  return elements;
}

bool Contains(const TElements& elements, IOCLAny* value) {
  return std::any_of(elements.begin(), elements.end(), [&](const auto& e) { return OCLValuesEqual(e.get(), value); });
}

std::int64_t Occurrences(const TElements& elements, IOCLAny* value) {
  return std::count_if(elements.begin(), elements.end(), [&](const auto& e) { return OCLValuesEqual(e.get(), value); });
}

TElements Without(const TElements& elements, IOCLAny* value) {
  TElements result;
  for (const auto& e : elements)
    if (!OCLValuesEqual(e.get(), value)) result.push_back(e);
  return result;
}

// Each value once, in first-seen order.
TElements Distinct(const TElements& elements) {
  TElements result;
  for (const auto& e : elements)
    if (!Contains(result, e.get())) result.push_back(e);
  return result;
}

TElements Concatenated(TElements first, const TElements& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Elements that are collections replaced by their elements, all the way down.
void AppendFlattened(const TElements& elements, TElements& result) {
  for (const auto& e : elements) {
    if (auto inner = util::Query<IOCLCollection>(e))
      AppendFlattened(ElementsOf(inner.get()), result);
    else
      result.push_back(e);
  }
}

bool HasCollectionElement(const TElements& elements) {
  return std::any_of(elements.begin(), elements.end(), [](const auto& e) { return util::Supports<IOCLCollection>(e); });
}

TOCLCollectionKind KindOfValue(IOCLCollection* collection) {
  if (util::Supports<IOCLSet>(collection)) return TOCLCollectionKind::Set;
  if (util::Supports<IOCLBag>(collection)) return TOCLCollectionKind::Bag;
  if (util::Supports<IOCLSequence>(collection)) return TOCLCollectionKind::Sequence;
  return TOCLCollectionKind::Collection;
}

bool SameCounts(const TElements& a, const TElements& b) {
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&](const auto& e) { return Occurrences(a, e.get()) == Occurrences(b, e.get()); });
}

bool SameOrder(const TElements& a, const TElements& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return OCLValuesEqual(x.get(), y.get()); });
}

bool CollectionsEqual(TOCLCollectionKind kind, const TElements& a, const TElements& b) {
  switch (kind) {
    case TOCLCollectionKind::Set:
      return std::all_of(a.begin(), a.end(), [&](const auto& e) { return Contains(b, e.get()); }) &&
             std::all_of(b.begin(), b.end(), [&](const auto& e) { return Contains(a, e.get()); });
    case TOCLCollectionKind::Sequence: return SameOrder(a, b);
    case TOCLCollectionKind::Bag:
    case TOCLCollectionKind::Collection: break;
  }
  return SameCounts(a, b);
}

// A 1-based position argument within [1, limit], or 0 when absent or out of range.
std::int64_t Position(IOCLInteger* i, std::size_t limit) {
  if (!i) return 0;
  std::int64_t p = i->GetasInt64();
  return p >= 1 && static_cast<std::uint64_t>(p) <= limit ? p : 0;
}

template <class I>
util::Ref<I> Filled(util::Ref<TOCLCollection> collection, const TElements& elements) {
  for (const auto& e : elements) collection->Add(e.get());
  return util::Ref<I>(collection);
}

}  // namespace

util::Ref<TOCLCollection> TOCLCollection::NewResult(TOCLCollectionKind kind) {
  return CreateOfKind(kind, kind == Kind() ? type_.get() : nullptr);
}

// ---- IOCLCollection ---------------------------------------------------------------------------

util::Ref<IOCLBoolean> TOCLCollection::includes(IOCLAny* o) { return OCLBoolean(Contains(Elements(), o)); }

util::Ref<IOCLBoolean> TOCLCollection::excludes(IOCLAny* o) { return OCLBoolean(!Contains(Elements(), o)); }

util::Ref<IOCLBoolean> TOCLCollection::includesAll(IOCLCollection* o) {
  if (!o) return {};
  TElements own = Elements();
  TElements other = ElementsOf(o);
  return OCLBoolean(std::all_of(other.begin(), other.end(), [&](const auto& e) { return Contains(own, e.get()); }));
}

util::Ref<IOCLBoolean> TOCLCollection::excludesAll(IOCLCollection* o) {
  if (!o) return {};
  TElements own = Elements();
  TElements other = ElementsOf(o);
  return OCLBoolean(std::none_of(other.begin(), other.end(), [&](const auto& e) { return Contains(own, e.get()); }));
}

util::Ref<IOCLReal> TOCLCollection::sum() {
  std::int64_t integerSum = 0;
  util::Ref<IOCLReal> realSum;  // set once a non-Integer appears
  for (const auto& e : Elements()) {
    if (!e) continue;
    auto number = util::Query<IOCLReal>(e);
    if (!number) throw EOCLException("sum of a collection with an element that is not a number: " + e->GetasString());
    auto integer = util::Query<IOCLInteger>(e);
    if (!realSum && integer) {
      integerSum = static_cast<std::int64_t>(static_cast<std::uint64_t>(integerSum) +
                                             static_cast<std::uint64_t>(integer->GetasInt64()));
      continue;
    }
    if (!realSum) realSum = util::Ref<IOCLReal>(TOCLReal::Create(static_cast<long double>(integerSum)));
    realSum = realSum->_ADD_(number.get());
  }
  return realSum ? realSum : util::Ref<IOCLReal>(TOCLInteger::Create(integerSum));
}

util::Ref<IOCLInteger> TOCLCollection::_count_(IOCLAny* o) {
  return util::Ref<IOCLInteger>(TOCLInteger::Create(Occurrences(Elements(), o)));
}

util::Ref<IOCLBoolean> TOCLCollection::_EQ_(IOCLCollection* o) {
  if (!o) return OCLBoolean(false);
  if (KindOfValue(o) != Kind()) return OCLBoolean(false);
  return OCLBoolean(CollectionsEqual(Kind(), Elements(), ElementsOf(o)));
}

util::Ref<IOCLBoolean> TOCLCollection::_NE_(IOCLCollection* o) { return _EQ_(o)->_NOT_(); }

// ---- IOCLSet ----------------------------------------------------------------------------------

util::Ref<IOCLSet> TOCLCollection::Set_COLLECTOP_select(IOCLAny*) {
  return util::Ref<IOCLSet>(NewResult(TOCLCollectionKind::Set));
}
util::Ref<IOCLSet> TOCLCollection::Set_COLLECTOP_reject(IOCLAny*) {
  return util::Ref<IOCLSet>(NewResult(TOCLCollectionKind::Set));
}
util::Ref<IOCLBag> TOCLCollection::Set_COLLECTOP_collect(IOCLAny*) {
  return util::Ref<IOCLBag>(NewResult(TOCLCollectionKind::Bag));
}

util::Ref<IOCLSet> TOCLCollection::Set_including(IOCLAny* e) {
  auto result = NewResult(TOCLCollectionKind::Set);
  bool found = false;
  for (const auto& element : Elements()) {
    result->Add(element.get());
    // IOCLAny's `=`: object identity
    if (!found && element && SameObject(element.get(), e)) found = true;
  }
  if (!found) result->Add(e);
  return util::Ref<IOCLSet>(result);
}

util::Ref<IOCLSet> TOCLCollection::Set_excluding(IOCLAny* e) {
  return Filled<IOCLSet>(NewResult(TOCLCollectionKind::Set), Without(Elements(), e));
}

util::Ref<IOCLSet> TOCLCollection::Set_flatten() {
  TElements elements = Elements();
  TElements flat;
  AppendFlattened(elements, flat);
  auto result = HasCollectionElement(elements) ? CreateOfKind(TOCLCollectionKind::Set, nullptr)
                                               : NewResult(TOCLCollectionKind::Set);
  return Filled<IOCLSet>(result, Distinct(flat));
}

util::Ref<IOCLBag> TOCLCollection::Set_union(IOCLBag* b) {
  if (!b) return {};
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), Concatenated(Elements(), ElementsOf(b)));
}

util::Ref<IOCLSet> TOCLCollection::Set_union(IOCLSet* s) {
  if (!s) return {};
  TElements result = Elements();
  for (const auto& e : ElementsOf(s))
    if (!Contains(result, e.get())) result.push_back(e);
  return Filled<IOCLSet>(NewResult(TOCLCollectionKind::Set), result);
}

util::Ref<IOCLBag> TOCLCollection::Set_intersection(IOCLBag* b) {
  if (!b) return {};
  TElements other = ElementsOf(b);
  TElements common;
  for (const auto& e : Distinct(Elements()))
    if (Contains(other, e.get())) common.push_back(e);
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), common);
}

util::Ref<IOCLSet> TOCLCollection::Set_intersection(IOCLSet* s) {
  if (!s) return {};
  TElements other = ElementsOf(s);
  TElements common;
  for (const auto& e : Distinct(Elements()))
    if (Contains(other, e.get())) common.push_back(e);
  return Filled<IOCLSet>(NewResult(TOCLCollectionKind::Set), common);
}

util::Ref<IOCLSet> TOCLCollection::Set_symmetricDifference(IOCLSet* s) {
  if (!s) return {};
  TElements own = Elements();
  TElements other = ElementsOf(s);
  TElements result;
  for (const auto& e : own)
    if (!Contains(other, e.get())) result.push_back(e);
  for (const auto& e : other)
    if (!Contains(own, e.get())) result.push_back(e);
  return Filled<IOCLSet>(NewResult(TOCLCollectionKind::Set), Distinct(result));
}

// ---- IOCLBag ----------------------------------------------------------------------------------

util::Ref<IOCLBag> TOCLCollection::Bag_excluding(IOCLAny* e) {
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), Without(Elements(), e));
}

util::Ref<IOCLBag> TOCLCollection::Bag_flatten() {
  TElements elements = Elements();
  TElements flat;
  AppendFlattened(elements, flat);
  auto result = HasCollectionElement(elements) ? CreateOfKind(TOCLCollectionKind::Bag, nullptr)
                                               : NewResult(TOCLCollectionKind::Bag);
  return Filled<IOCLBag>(result, flat);
}

util::Ref<IOCLBag> TOCLCollection::Bag_including(IOCLAny* e) {
  TElements elements = Elements();
  elements.emplace_back(e);
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), elements);
}

util::Ref<IOCLBag> TOCLCollection::Bag_insertAt(IOCLInteger* i, IOCLAny* o) {
  TElements elements = Elements();
  std::int64_t at = Position(i, elements.size() + 1);
  if (at == 0) return {};
  elements.insert(elements.begin() + (at - 1), util::Ref<IOCLAny>(o));
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), elements);
}

util::Ref<IOCLBag> TOCLCollection::Bag_intersection(IOCLSet* s) {
  if (!s) return {};
  TElements other = ElementsOf(s);
  TElements common;
  for (const auto& e : Distinct(Elements()))
    if (Contains(other, e.get())) common.push_back(e);
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), common);
}

util::Ref<IOCLBag> TOCLCollection::Bag_intersection(IOCLBag* b) {
  if (!b) return {};
  TElements own = Elements();
  TElements other = ElementsOf(b);
  TElements common;
  for (const auto& e : Distinct(own)) {
    std::int64_t times = std::min(Occurrences(own, e.get()), Occurrences(other, e.get()));
    for (std::int64_t k = 0; k < times; ++k) common.push_back(e);
  }
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), common);
}

util::Ref<IOCLBag> TOCLCollection::Bag_union(IOCLSet* s) {
  if (!s) return {};
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), Concatenated(Elements(), ElementsOf(s)));
}

util::Ref<IOCLBag> TOCLCollection::Bag_union(IOCLBag* b) {
  if (!b) return {};
  return Filled<IOCLBag>(NewResult(TOCLCollectionKind::Bag), Concatenated(Elements(), ElementsOf(b)));
}

util::Ref<IOCLBag> TOCLCollection::Bag_COLLECTOP_reject(IOCLAny*) {
  return util::Ref<IOCLBag>(NewResult(TOCLCollectionKind::Bag));
}
util::Ref<IOCLBag> TOCLCollection::Bag_COLLECTOP_select(IOCLAny*) {
  return util::Ref<IOCLBag>(NewResult(TOCLCollectionKind::Bag));
}
util::Ref<IOCLBag> TOCLCollection::Bag_COLLECTOP_collect(IOCLAny*) {
  return util::Ref<IOCLBag>(CreateOfKind(TOCLCollectionKind::Bag, nullptr));
}

// ---- IOCLSequence -----------------------------------------------------------------------------

util::Ref<IOCLSequence> TOCLCollection::Sequence_append(IOCLAny* o) {
  TElements elements = Elements();
  elements.emplace_back(o);
  return Filled<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence), elements);
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_prepend(IOCLAny* o) {
  TElements elements = Elements();
  elements.insert(elements.begin(), util::Ref<IOCLAny>(o));
  return Filled<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence), elements);
}

util::Ref<IOCLAny> TOCLCollection::Sequence_at(IOCLInteger* i) {
  TElements elements = Elements();
  std::int64_t at = Position(i, elements.size());
  return at ? elements[at - 1] : util::Ref<IOCLAny>();
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_subSequence(IOCLInteger* lower, IOCLInteger* upper) {
  TElements elements = Elements();
  std::int64_t first = Position(lower, elements.size());
  std::int64_t last = Position(upper, elements.size());
  if (first == 0 || last < first) return {};
  return Filled<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence),
                              TElements(elements.begin() + (first - 1), elements.begin() + last));
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_excluding(IOCLAny* e) {
  return Filled<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence), Without(Elements(), e));
}

util::Ref<IOCLAny> TOCLCollection::Sequence_first() {
  TElements elements = Elements();
  return elements.empty() ? util::Ref<IOCLAny>() : elements.front();
}

util::Ref<IOCLAny> TOCLCollection::Sequence_last() {
  TElements elements = Elements();
  return elements.empty() ? util::Ref<IOCLAny>() : elements.back();
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_flatten() {
  TElements elements = Elements();
  TElements flat;
  AppendFlattened(elements, flat);
  auto result = HasCollectionElement(elements) ? CreateOfKind(TOCLCollectionKind::Sequence, nullptr)
                                               : NewResult(TOCLCollectionKind::Sequence);
  return Filled<IOCLSequence>(result, flat);
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_including(IOCLAny* e) { return Sequence_append(e); }

util::Ref<IOCLInteger> TOCLCollection::Sequence_indexOf(IOCLAny* o) {
  TElements elements = Elements();
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (OCLValuesEqual(elements[i].get(), o))
      return util::Ref<IOCLInteger>(TOCLInteger::Create(static_cast<std::int64_t>(i) + 1));
  return {};
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_union(IOCLSequence* b) {
  if (!b) return {};
  return Filled<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence), Concatenated(Elements(), ElementsOf(b)));
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_COLLECTOP_collect(IOCLAny*) {
  return util::Ref<IOCLSequence>(CreateOfKind(TOCLCollectionKind::Sequence, nullptr));
}
util::Ref<IOCLSequence> TOCLCollection::Sequence_COLLECTOP_reject(IOCLAny*) {
  return util::Ref<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence));
}
util::Ref<IOCLSequence> TOCLCollection::Sequence_COLLECTOP_select(IOCLAny*) {
  return util::Ref<IOCLSequence>(NewResult(TOCLCollectionKind::Sequence));
}

}  // namespace gello
