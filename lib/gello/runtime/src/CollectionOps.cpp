// CollectionOps: the collection library of GELLO in its OCL meaning: membership, counting, sum,
// equality, and the Set, Bag and Sequence operations that build new collections.
//
// Elements compare as `=` does (Equality.h). Results are new collections; a result of the
// receiver's kind keeps the receiver's type, one of another kind is untyped (its instance type is
// the System generic class of its kind). A result that is a Set leaves out repeated elements by
// its own adding.
#include "gello/runtime/Collections.h"

#include "gello/model/Class.h"
#include "gello/model/Members.h"
#include "gello/runtime/Ordering.h"
#include "gello/runtime/Registry.h"

#include <algorithm>

namespace gello {

namespace {

using TElements = std::vector<util::Ref<IOCLAny>>;
using K = TOCLCollectionKind;

// The elements of any collection value, in order.
TElements ElementsOf(IOCLCollection* collection) {
  // A value backed by a runtime collection object hands over its own Elements(). Any other
  // implementation is read by index through GetCount and GetItems. A null collection yields an
  // empty list.
  if (TOCLAny* object = OCLValueObject(collection); object && IsCollectionValue(collection))
    return static_cast<TOCLCollection*>(object)->Elements();
  TElements elements;
  if (!collection) return elements;
  std::int32_t count = collection->GetCount();
  for (std::int32_t i = 0; i < count; ++i) elements.push_back(collection->GetItems(i));
  return elements;
}

// The equality probe is built once for `value` and matched against each element in turn, stopping
// at the first match. An empty list gives false.
bool Contains(const TElements& elements, IOCLAny* value) {
  TOCLEqualityProbe probe(value);
  return std::any_of(elements.begin(), elements.end(), [&](const auto& e) { return probe.Matches(e.get()); });
}

// Counts every match, not just the first: elements (1, 2, 1) with value 1 give 2.
std::int64_t Occurrences(const TElements& elements, IOCLAny* value) {
  TOCLEqualityProbe probe(value);
  return std::count_if(elements.begin(), elements.end(), [&](const auto& e) { return probe.Matches(e.get()); });
}

// Removes every matching element and keeps the order of the rest: Without((1, 2, 1), 1) gives (2).
TElements Without(const TElements& elements, IOCLAny* value) {
  TOCLEqualityProbe probe(value);
  TElements result;
  for (const auto& e : elements)
    if (!probe.Matches(e.get())) result.push_back(e);
  return result;
}

// The elements of `elements` that are (`kept` true) or are not in `other`.
TElements Filtered(const TElements& elements, const TElements& other, bool kept) {
  // Keeps the order and the repeats of `elements`. For example, (1, 1, 2) against (1) with `kept`
  // false gives (2), and with `kept` true gives (1, 1).
  TElements result;
  for (const auto& e : elements)
    if (Contains(other, e.get()) == kept) result.push_back(e);
  return result;
}

// `first` is taken by value, so the caller's vector is left as it was. Repeats are kept; a Set
// result drops them later, when Filled adds each element.
TElements Concatenated(TElements first, const TElements& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// One level: the elements of the elements that are collections, the other elements themselves.
TElements Flattened(const TElements& elements) {
  // Only one level is opened: a collection nested two deep stays a collection in the result.
  TElements result;
  for (const auto& e : elements) {
    if (IsCollectionValue(e.get()))
      for (const auto& inner : ElementsOf(util::Query<IOCLCollection>(e).get())) result.push_back(inner);
    else
      result.push_back(e);
  }
  return result;
}

// The flatten methods use this test: when an element is a collection, the element type changes, so
// the result is made untyped instead of keeping the receiver's type.
bool HasCollectionElement(const TElements& elements) {
  return std::any_of(elements.begin(), elements.end(), [](const auto& e) { return IsCollectionValue(e.get()); });
}

// Interfaces are tried in the order Set, Bag, Sequence. A value that answers none of them counts
// as a plain Collection.
TOCLCollectionKind KindOfValue(IOCLCollection* collection) {
  if (util::Supports<IOCLSet>(collection)) return K::Set;
  if (util::Supports<IOCLBag>(collection)) return K::Bag;
  if (util::Supports<IOCLSequence>(collection)) return K::Sequence;
  return K::Collection;
}

// The kinds of two operands, a generic one (whose kind was lost) taking the other's.
std::pair<K, K> OperandKinds(K a, K b) {
  // For example, (Collection, Set) becomes (Set, Set), while (Collection, Collection) stays as it
  // is.
  if (a == K::Collection) a = b;
  if (b == K::Collection) b = a;
  return {a, b};
}

// Equal sizes plus equal counts for each element of `a` leave no room for extra elements in `b`.
// For example, (1, 1, 2) against (1, 2, 2): both have size 3, but 1 occurs twice in `a` and once
// in `b`, so the result is false.
bool SameCounts(const TElements& a, const TElements& b) {
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&](const auto& e) { return Occurrences(a, e.get()) == Occurrences(b, e.get()); });
}

bool SameOrder(const TElements& a, const TElements& b) {
  // The four-iterator form of std::equal also fails when the lengths differ. Elements are compared
  // pairwise by `=`.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return OCLValuesEqual(x.get(), y.get()); });
}

bool SameMembers(const TElements& a, const TElements& b) {
  // Order and repeats are ignored: (1, 1, 2) against (2, 1) gives true.
  return Filtered(a, b, false).empty() && Filtered(b, a, false).empty();
}

// A 1-based position argument within [1, limit], or 0 when absent or out of range.
std::int64_t Position(IOCLInteger* i, std::size_t limit) {
  // A null argument gives 0.
  if (!i) return 0;
  std::int64_t p = i->GetasInt64();
  // With limit 3: 0 gives 0, 3 gives 3, 4 gives 0, and any negative gives 0. The unsigned cast
  // comes only after p >= 1 has been checked.
  return p >= 1 && static_cast<std::uint64_t>(p) <= limit ? p : 0;
}

// The element that sorts first (`sign` -1) or last (`sign` 1), the first of equal ones; empty
// entries are passed over; no value when nothing is left.
util::Ref<IOCLAny> Extreme(const TElements& elements, int sign) {
  util::Ref<IOCLAny> found;
  for (const auto& e : elements)
    if (e && (!found || CompareOCLValues(e.get(), found.get()) == sign)) found = e;
  return found;
}

// o inserted at 1-based i (1 .. size + 1); false, with the elements unchanged, for another position.
bool InsertAt(TElements& elements, IOCLInteger* i, IOCLAny* o) {
  // The limit is size + 1 so that the end is a valid position. For size 2, i = 3 appends and i = 4
  // fails.
  std::int64_t at = Position(i, elements.size() + 1);
  if (at == 0) return false;
  elements.insert(elements.begin() + (at - 1), util::Ref<IOCLAny>(o));
  return true;
}

// The class of the pairs product makes: a Tuple of "first" and "second" (of any type), made once.
IRTTIClass* PairClass() {
  // A function-local static, so the class is built on the first call only. This means the
  // registry's globals must be ready by the first product.
  static const util::Ref<TRTTIClass> pair = [] {
    IRTTIGlobals* globals = OCLRegistry().Globals();
    util::Ref<TRTTIClass> c = TRTTIClass::Create("Tuple", globals->GetTuple().get());
    c->SetIsTuple(true);
    c->AddMember(TRTTIProperty::Create("first", globals->GetAny().get()).get());
    c->AddMember(TRTTIProperty::Create("second", globals->GetAny().get()).get());
    // Indices are assigned after both members are added, so that SetSlot in product can address
    // "first" and "second".
    c->AssignPropertyIndices();
    return c;
  }();
  return pair.get();
}

template <class I>
util::Ref<I> Filled(util::Ref<TOCLCollection> collection, const TElements& elements) {
  // Every element goes through the collection's own Add, so a Set result drops repeats here.
  for (const auto& e : elements) collection->Add(e.get());
  return util::Ref<I>(collection);
}

}  // namespace

util::Ref<TOCLCollection> TOCLCollection::NewResult(TOCLCollectionKind kind) {
  // The receiver's type is kept only for a result of its own kind. A Set's asBag, for example,
  // gets an untyped Bag, which reports the system Bag class as its instance type.
  return CreateOfKind(kind, kind == Kind() ? type_.get() : nullptr);
}

bool TOCLCollection::HasSameElementsAs(TOCLCollection& other) {
  auto [kind, otherKind] = OperandKinds(Kind(), other.Kind());
  // After generic kinds are resolved, different kinds are never equal; a Set never equals a Bag,
  // for instance.
  if (kind != otherKind) return false;
  TElements own = Elements();
  TElements others = other.Elements();
  switch (kind) {
    case K::Set: return SameMembers(own, others);
    case K::Sequence: return SameOrder(own, others);
    case K::Bag:
    case K::Collection: break;
  }
  // Bags, and two generic collections, are equal when each element occurs equally often in both.
  return SameCounts(own, others);
}

util::Ref<IOCLCollection> TOCLCollection::Union(IOCLCollection* other) {
  // A null operand gives an empty Ref instead of a collection.
  if (!other) return {};
  auto [kind, otherKind] = OperandKinds(Kind(), KindOfValue(other));
  // The result is a Bag if either side is a Bag or both are generic; otherwise it takes the
  // receiver's kind. Set with Sequence gives a Set, and Sequence with Sequence gives their
  // concatenation.
  K result = kind == K::Bag || otherKind == K::Bag || kind == K::Collection ? K::Bag : kind;
  return Filled<IOCLCollection>(NewResult(result), Concatenated(Elements(), ElementsOf(other)));
}

util::Ref<IOCLCollection> TOCLCollection::Intersection(IOCLCollection* other) {
  if (!other) return {};
  // Only the receiver's resolved kind chooses between the Set and the Bag form.
  K kind = OperandKinds(Kind(), KindOfValue(other)).first;
  TElements own = Elements();
  TElements others = ElementsOf(other);
  if (kind == K::Set) return Filled<IOCLCollection>(NewResult(K::Set), Filtered(own, others, true));
  // each element as often as the operand that holds it less often (once, with a Set)
  TElements common;
  for (const auto& e : own)
    if (Occurrences(common, e.get()) < Occurrences(others, e.get())) common.push_back(e);
  return Filled<IOCLCollection>(NewResult(K::Bag), common);
}

// ---- IOCLCollection ---------------------------------------------------------------------------

util::Ref<IOCLBoolean> TOCLCollection::includes(IOCLAny* o) { return OCLBoolean(Contains(Elements(), o)); }

// The negation of includes, with equality again judged by the probe.
util::Ref<IOCLBoolean> TOCLCollection::excludes(IOCLAny* o) { return OCLBoolean(!Contains(Elements(), o)); }

util::Ref<IOCLBoolean> TOCLCollection::includesAll(IOCLCollection* o) {
  // A null argument gives an empty Ref. An empty `o` gives true, because nothing of it is missing.
  if (!o) return {};
  return OCLBoolean(Filtered(ElementsOf(o), Elements(), false).empty());
}

util::Ref<IOCLBoolean> TOCLCollection::excludesAll(IOCLCollection* o) {
  if (!o) return {};
  // True when no element of `o` occurs in the receiver; an empty `o` gives true.
  return OCLBoolean(Filtered(ElementsOf(o), Elements(), true).empty());
}

// Null elements are skipped, and an empty collection sums to Integer 0. Integers are added as
// Int64 until the first non-Integer number appears. From then on a Real, seeded with the integer
// total, adds every later number. For example, (1, 2, 0.5, 3) gives 3, then 3.5, then 6.5.
util::Ref<IOCLReal> TOCLCollection::sum() {
  std::int64_t integerSum = 0;
  util::Ref<IOCLReal> realSum;  // set once a non-Integer appears
  for (const auto& e : Elements()) {
    if (!e) continue;
    auto number = util::Query<IOCLReal>(e);
    if (!number) throw EOCLException("sum of a collection with an element that is not a number: " + e->GetasString());
    auto integer = util::Query<IOCLInteger>(e);
    if (!realSum && integer) {
      // Adding in unsigned arithmetic makes an overflowing total wrap around instead of being
      // undefined.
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
  // Occurrences judged by `=`, so an absent value gives 0.
  return util::Ref<IOCLInteger>(TOCLInteger::Create(Occurrences(Elements(), o)));
}

// Collection equality goes through OCLValuesEqual, the same `=` that elements use.
util::Ref<IOCLBoolean> TOCLCollection::_EQ_(IOCLCollection* o) { return OCLBoolean(OCLValuesEqual(this, o)); }

util::Ref<IOCLBoolean> TOCLCollection::_NE_(IOCLCollection* o) { return OCLBoolean(!OCLValuesEqual(this, o)); }

// Set's Add drops repeats. The type is kept only when the receiver is already a Set.
util::Ref<IOCLSet> TOCLCollection::asSet() { return Filled<IOCLSet>(NewResult(K::Set), Elements()); }

util::Ref<IOCLBag> TOCLCollection::asBag() { return Filled<IOCLBag>(NewResult(K::Bag), Elements()); }

util::Ref<IOCLSequence> TOCLCollection::asSequence() {
  return Filled<IOCLSequence>(NewResult(K::Sequence), Elements());
}

util::Ref<IOCLSet> TOCLCollection::product(IOCLCollection* c2) {
  // A null operand gives an empty Ref; an empty operand gives an empty Set.
  if (!c2) return {};
  IRTTIClass* pairClass = PairClass();
  util::Ref<IRTTIProperty> first = FindMemberAs<IRTTIProperty>(pairClass, "first");
  util::Ref<IRTTIProperty> second = FindMemberAs<IRTTIProperty>(pairClass, "second");
  const TElements own = Elements();
  const TElements others = ElementsOf(c2);
  TElements pairs;
  // The result has one pair for each combination, own elements in the outer loop. The Set result
  // can still drop pairs that `=` judges equal.
  pairs.reserve(own.size() * others.size());
  for (const auto& e1 : own)
    for (const auto& e2 : others) {
      util::Ref<TOCLTuple> pair = TOCLTuple::Create(pairClass);
      pair->SetSlot(first.get(), e1);
      pair->SetSlot(second.get(), e2);
      pairs.emplace_back(pair.get());
    }
  return Filled<IOCLSet>(NewResult(K::Set), pairs);
}

// The element that sorts last, or an empty Ref when there are no non-null elements.
util::Ref<IOCLAny> TOCLCollection::max() { return Extreme(Elements(), 1); }

util::Ref<IOCLAny> TOCLCollection::min() { return Extreme(Elements(), -1); }

// ---- IOCLSet ----------------------------------------------------------------------------------

util::Ref<IOCLSet> TOCLCollection::Set_COLLECTOP_select(IOCLAny*) {
  // These return an empty collection of the operation's result kind and do not use the argument.
  return util::Ref<IOCLSet>(NewResult(K::Set));
}
util::Ref<IOCLSet> TOCLCollection::Set_COLLECTOP_reject(IOCLAny*) {
  return util::Ref<IOCLSet>(NewResult(K::Set));
}
util::Ref<IOCLBag> TOCLCollection::Set_COLLECTOP_collect(IOCLAny*) {
  // collect on a Set yields a Bag, which NewResult leaves untyped because the kinds differ.
  return util::Ref<IOCLBag>(NewResult(K::Bag));
}

util::Ref<IOCLSet> TOCLCollection::Set_including(IOCLAny* e) {
  TElements elements = Elements();
  // Appended before filling, so including an element that is already present leaves the Set
  // unchanged.
  elements.emplace_back(e);
  return Filled<IOCLSet>(NewResult(K::Set), elements);
}

util::Ref<IOCLSet> TOCLCollection::Set_excluding(IOCLAny* e) {
  // Removes the element, along with anything else `=` judges equal to it.
  return Filled<IOCLSet>(NewResult(K::Set), Without(Elements(), e));
}

util::Ref<IOCLSet> TOCLCollection::Set_flatten() {
  TElements elements = Elements();
  // An untyped result when flattening opens inner collections; otherwise the receiver's type is
  // kept.
  auto result = HasCollectionElement(elements) ? CreateOfKind(K::Set, nullptr) : NewResult(K::Set);
  return Filled<IOCLSet>(result, Flattened(elements));
}

util::Ref<IOCLCollection> TOCLCollection::Set_symmetricDifference(IOCLCollection* s) {
  if (!s) return {};
  TElements own = Elements();
  TElements other = ElementsOf(s);
  // The elements in exactly one operand: {1, 2} and {2, 3} give {1, 3}.
  return Filled<IOCLCollection>(NewResult(K::Set), Concatenated(Filtered(own, other, false), Filtered(other, own, false)));
}

util::Ref<IOCLCollection> TOCLCollection::Set_SUBTRACT_(IOCLCollection* s) {
  if (!s) return {};
  // The receiver's elements not found in `s`, with a null `s` giving an empty Ref.
  return Filled<IOCLCollection>(NewResult(K::Set), Filtered(Elements(), ElementsOf(s), false));
}

// ---- IOCLBag ----------------------------------------------------------------------------------

util::Ref<IOCLBag> TOCLCollection::Bag_excluding(IOCLAny* e) {
  // Every occurrence is removed: (1, 2, 1) excluding 1 gives (2).
  return Filled<IOCLBag>(NewResult(K::Bag), Without(Elements(), e));
}

util::Ref<IOCLBag> TOCLCollection::Bag_flatten() {
  TElements elements = Elements();
  auto result = HasCollectionElement(elements) ? CreateOfKind(K::Bag, nullptr) : NewResult(K::Bag);
  return Filled<IOCLBag>(result, Flattened(elements));
}

util::Ref<IOCLBag> TOCLCollection::Bag_including(IOCLAny* e) {
  TElements elements = Elements();
  elements.emplace_back(e);
  return Filled<IOCLBag>(NewResult(K::Bag), elements);
}

util::Ref<IOCLBag> TOCLCollection::Bag_insertAt(IOCLInteger* i, IOCLAny* o) {
  TElements elements = Elements();
  // A null or out-of-range position gives an empty Ref instead of a Bag.
  if (!InsertAt(elements, i, o)) return {};
  return Filled<IOCLBag>(NewResult(K::Bag), elements);
}

util::Ref<IOCLBag> TOCLCollection::Bag_COLLECTOP_reject(IOCLAny*) {
  return util::Ref<IOCLBag>(NewResult(K::Bag));
}
util::Ref<IOCLBag> TOCLCollection::Bag_COLLECTOP_select(IOCLAny*) {
  return util::Ref<IOCLBag>(NewResult(K::Bag));
}
util::Ref<IOCLBag> TOCLCollection::Bag_COLLECTOP_collect(IOCLAny*) {
  // Unlike reject and select, collect's result is always untyped.
  return util::Ref<IOCLBag>(CreateOfKind(K::Bag, nullptr));
}

// ---- IOCLSequence -----------------------------------------------------------------------------

util::Ref<IOCLSequence> TOCLCollection::Sequence_append(IOCLAny* o) {
  TElements elements = Elements();
  elements.emplace_back(o);
  // Unlike including on a Set, the new element is kept even when it repeats.
  return Filled<IOCLSequence>(NewResult(K::Sequence), elements);
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_prepend(IOCLAny* o) {
  TElements elements = Elements();
  elements.insert(elements.begin(), util::Ref<IOCLAny>(o));
  return Filled<IOCLSequence>(NewResult(K::Sequence), elements);
}

util::Ref<IOCLAny> TOCLCollection::Sequence_at(IOCLInteger* i) {
  TElements elements = Elements();
  // A 1-based index: for size 3, at(3) is the last element, and at(0), at(4) or a null index give
  // an empty Ref.
  std::int64_t at = Position(i, elements.size());
  return at ? elements[at - 1] : util::Ref<IOCLAny>();
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_subSequence(IOCLInteger* lower, IOCLInteger* upper) {
  TElements elements = Elements();
  std::int64_t first = Position(lower, elements.size());
  std::int64_t last = Position(upper, elements.size());
  // Both bounds are inclusive and 1-based. A bound out of range, or lower above upper, gives an
  // empty Ref.
  if (first == 0 || last < first) return {};
  // `begin() + last` is one past the 1-based `last`, which makes the upper bound inclusive. For
  // example, (a, b, c, d) with bounds 2 and 3 gives (b, c).
  return Filled<IOCLSequence>(NewResult(K::Sequence), TElements(elements.begin() + (first - 1), elements.begin() + last));
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_excluding(IOCLAny* e) {
  return Filled<IOCLSequence>(NewResult(K::Sequence), Without(Elements(), e));
}

util::Ref<IOCLAny> TOCLCollection::Sequence_first() {
  TElements elements = Elements();
  // An empty Sequence gives an empty Ref instead of throwing.
  return elements.empty() ? util::Ref<IOCLAny>() : elements.front();
}

util::Ref<IOCLAny> TOCLCollection::Sequence_last() {
  TElements elements = Elements();
  return elements.empty() ? util::Ref<IOCLAny>() : elements.back();
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_flatten() {
  TElements elements = Elements();
  auto result = HasCollectionElement(elements) ? CreateOfKind(K::Sequence, nullptr) : NewResult(K::Sequence);
  return Filled<IOCLSequence>(result, Flattened(elements));
}

// On a Sequence, including adds at the end.
util::Ref<IOCLSequence> TOCLCollection::Sequence_including(IOCLAny* e) { return Sequence_append(e); }

util::Ref<IOCLInteger> TOCLCollection::Sequence_indexOf(IOCLAny* o) {
  TElements elements = Elements();
  TOCLEqualityProbe probe(o);
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (probe.Matches(elements[i].get()))
      return util::Ref<IOCLInteger>(TOCLInteger::Create(static_cast<std::int64_t>(i) + 1));
  return {};
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_reverse() {
  TElements elements = Elements();
  std::reverse(elements.begin(), elements.end());
  return Filled<IOCLSequence>(NewResult(K::Sequence), elements);
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_insertAt(IOCLInteger* i, IOCLAny* o) {
  TElements elements = Elements();
  // The same position rule as Bag_insertAt: positions 1 through size + 1, otherwise an empty Ref.
  if (!InsertAt(elements, i, o)) return {};
  return Filled<IOCLSequence>(NewResult(K::Sequence), elements);
}

util::Ref<IOCLSequence> TOCLCollection::Sequence_COLLECTOP_collect(IOCLAny*) {
  return util::Ref<IOCLSequence>(CreateOfKind(K::Sequence, nullptr));
}
util::Ref<IOCLSequence> TOCLCollection::Sequence_COLLECTOP_reject(IOCLAny*) {
  return util::Ref<IOCLSequence>(NewResult(K::Sequence));
}
util::Ref<IOCLSequence> TOCLCollection::Sequence_COLLECTOP_select(IOCLAny*) {
  return util::Ref<IOCLSequence>(NewResult(K::Sequence));
}

// ---- building collections ---------------------------------------------------------------------

void AddCollected(IOCLCollection* result, IOCLAny* value) {
  // A non-collection value is added as it is. A collection adds its elements one level deep. Both
  // go through `result`'s Add, so a Set result drops repeats.
  if (!IsCollectionValue(value)) {
    result->Add(value);
    return;
  }
  for (const auto& element : ElementsOf(util::Query<IOCLCollection>(value).get())) result->Add(element.get());
}

void AddRange(IOCLCollection* collection, IOCLAny* first, IOCLAny* last) {
  auto low = util::Query<IOCLInteger>(first);
  auto high = util::Query<IOCLInteger>(last);
  if (!low || !high) throw EOCLException("the bounds of a range must be Integers");
  std::int64_t from = low->GetasInt64();
  std::int64_t to = high->GetasInt64();
  // Bounds are inclusive, so a reversed range adds nothing and 5 .. 5 adds one element.
  if (to < from) return;
  // unsigned: the difference of any two 64-bit values fits
  std::uint64_t length = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from) + 1;
  // For example, INT64_MIN .. INT64_MAX gives a difference of 2^64 - 1, and adding 1 wraps to 0.
  // That is why length 0 also counts as too long.
  if (length == 0 || length > static_cast<std::uint64_t>(kMaxRangeLength))
    throw EOCLException("the range " + std::to_string(from) + " .. " + std::to_string(to) + " has more than " +
                        std::to_string(kMaxRangeLength) + " elements");
  for (std::uint64_t k = 0; k < length; ++k)
    collection->Add(TOCLInteger::Create(static_cast<std::int64_t>(static_cast<std::uint64_t>(from) + k)).get());
}

}  // namespace gello
