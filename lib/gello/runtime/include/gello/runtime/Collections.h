// Collections: TOCLCollection with its kinds TOCLSet, TOCLBag and TOCLSequence, the tuple
// TOCLTuple (also the storage of model instances), and the iterators TOCLIterator and TFastIterator.
//
// A collection's kind (Set, Bag, Sequence or the generic Collection) comes from its class, or for
// a TOCLCollection from its type: the collection kind its type descends from. A collection
// answers the interface of its kind, so a TOCLCollection typed Set(Integer) (a select result, for
// instance) answers IOCLSet and its operations, while its text stays "(Collection:TOCLCollection)".
//
// Storage: an ordered array of value references whose entries may be empty. A collection made
// without own storage is a view over external data that a derived class supplies; such a class
// overrides FastIterator and Iterator.
//
// A Set holds no two equal elements (Equality.h): its adding leaves out a value equal to one it
// holds, so every way of making a Set (literals, including, union, flatten, select, the loader)
// gives one.
#pragma once

#include "gello/runtime/ValueStorage.h"
#include "gello/runtime/Values.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gello {

enum class TOCLCollectionKind : std::uint8_t { Collection, Set, Bag, Sequence };

// The collection kind of a class: that of the nearest class in its ancestry bound to IOCLSet,
// IOCLBag or IOCLSequence; Collection otherwise (also without a class).
TOCLCollectionKind CollectionKindOf(IRTTIClass* type);

class TOCLCollection : public TOCLAny,
                       public virtual IOCLCollectionData,
                       public virtual IOCLSet,
                       public virtual IOCLBag,
                       public virtual IOCLSequence {
public:
  static const TOCLAnyClass kClass;

  // Stores the type (may be absent) and, with own storage, an empty item list.
  TOCLCollection(IRTTIClass* type, bool ownsStorage);
  static util::Ref<TOCLCollection> Create(IRTTIClass* type, bool ownsStorage = true);
  // A new collection of a kind's class (TOCLCollection for the generic kind) with own storage.
  static util::Ref<TOCLCollection> CreateOfKind(TOCLCollectionKind kind, IRTTIClass* type);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override;
  virtual TOCLCollectionKind Kind() const { return kind_; }
  bool OwnsStorage() const { return ownsStorage_; }
  IRTTIClass* StoredType() const { return type_.get(); }

  // IRTTIData: "(Collection:" + class name + ")"; JSON arrays of the elements.
  std::string GetasString() override;
  util::Ref<IRTTIClass> GetInstanceType() override;
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  util::Ref<json::IJSONObject> GetasJSON() override;

  // IOCLCollectionData.
  void AddDataItem(IRTTIData* value) override;
  util::Ref<IRTTIData> AddNewMember() override;
  util::Ref<IRTTIData> GetDataItem(std::int32_t index) override;
  void SetDataItem(std::int32_t index, IRTTIData* value) override;

  // Appends without the Set's check, for a member whose value is filled after it joined (the
  // instance loader); DropRepeatedLast takes the last element out again when the collection is
  // a Set and it equals an earlier one.
  void AddMember(IOCLAny* value);
  void DropRepeatedLast();
  // The elements in order (entries may be empty): the item list, or for external data what a
  // stable iterator delivers.
  std::vector<util::Ref<IOCLAny>> Elements();
  // `=` of two collections (Equality.h): the same kind, a generic collection taking the other's,
  // and the same elements as that kind compares them.
  bool HasSameElementsAs(TOCLCollection& other);

  // IOCLCollection.
  // Appends the value; a Set leaves out a value equal to one it holds.
  void Add(IOCLAny* value) override;
  util::Ref<IOCLBoolean> excludes(IOCLAny* o) override;
  util::Ref<IOCLBoolean> excludesAll(IOCLCollection* o) override;
  // Without own storage: "<class> must override FastIterator method for external data."
  util::Ref<IFastIterator> FastIterator() override;
  util::Ref<IOCLBoolean> includes(IOCLAny* o) override;
  util::Ref<IOCLBoolean> includesAll(IOCLCollection* o) override;
  util::Ref<IOCLBoolean> _COLLECTOP_exists(IOCLAny* e) override;
  util::Ref<IOCLBoolean> _COLLECTOP_forAll(IOCLAny* e) override;
  std::int32_t GetCount() override;
  util::Ref<IOCLAny> GetItems(std::int32_t index) override;
  util::Ref<IOCLBoolean> isEmpty() override;
  void iterate(util::Ref<IOCLAny>& element, util::Ref<IOCLAny>& accumulator, std::int32_t thunkAddr,
               IOCLExecutor* vm) override;
  // Without own storage: "<class> must override Iterator method for external data."
  util::Ref<IOCLIterator> Iterator(bool stable) override;
  util::Ref<IOCLBoolean> notEmpty() override;
  void SetCount(std::int32_t value) override;
  void SetItems(std::int32_t index, IOCLAny* value) override;
  util::Ref<IOCLInteger> size() override;
  // An Integer when every element is one (wrapping), a Real otherwise; empty entries are
  // skipped; an element that is no number raises EOCLException.
  util::Ref<IOCLReal> sum() override;
  util::Ref<IOCLInteger> _count_(IOCLAny* o) override;
  using TOCLAny::_EQ_;
  using TOCLAny::_NE_;
  // Value equality (Equality.h).
  util::Ref<IOCLBoolean> _EQ_(IOCLCollection* o) override;
  util::Ref<IOCLBoolean> _NE_(IOCLCollection* o) override;
  util::Ref<IOCLInteger> count(IOCLAny* o) override { return _count_(o); }
  util::Ref<IOCLSet> asSet() override;
  util::Ref<IOCLBag> asBag() override;
  util::Ref<IOCLSequence> asSequence() override;
  util::Ref<IOCLAny> max() override;
  util::Ref<IOCLAny> min() override;
  util::Ref<IOCLSet> product(IOCLCollection* c2) override;

  // IOCLSet.
  util::Ref<IOCLSet> Set_COLLECTOP_select(IOCLAny* e) override;
  util::Ref<IOCLSet> Set_COLLECTOP_reject(IOCLAny* e) override;
  // A new Set of the receiver's type: every element, then e unless an element equals it.
  util::Ref<IOCLSet> Set_including(IOCLAny* e) override;
  util::Ref<IOCLSet> Set_excluding(IOCLAny* e) override;
  util::Ref<IOCLSet> Set_flatten() override;
  util::Ref<IOCLCollection> Set_unionBag(IOCLCollection* b) override { return Union(b); }
  util::Ref<IOCLCollection> Set_unionSet(IOCLCollection* s) override { return Union(s); }
  util::Ref<IOCLCollection> Set_intersectionBag(IOCLCollection* b) override { return Intersection(b); }
  util::Ref<IOCLCollection> Set_intersectionSet(IOCLCollection* s) override { return Intersection(s); }
  // The elements of either that are not in both, as a Set.
  util::Ref<IOCLCollection> Set_symmetricDifference(IOCLCollection* s) override;
  util::Ref<IOCLBag> Set_COLLECTOP_collect(IOCLAny* e) override;
  // The receiver's elements that are not in s, as a Set.
  util::Ref<IOCLCollection> Set_SUBTRACT_(IOCLCollection* s) override;

  // IOCLBag.
  util::Ref<IOCLBag> Bag_excluding(IOCLAny* e) override;
  util::Ref<IOCLBag> Bag_flatten() override;
  util::Ref<IOCLBag> Bag_including(IOCLAny* e) override;
  util::Ref<IOCLBag> Bag_insertAt(IOCLInteger* i, IOCLAny* o) override;
  util::Ref<IOCLCollection> Bag_intersectionSet(IOCLCollection* s) override { return Intersection(s); }
  util::Ref<IOCLCollection> Bag_intersectionBag(IOCLCollection* b) override { return Intersection(b); }
  util::Ref<IOCLCollection> Bag_unionSet(IOCLCollection* s) override { return Union(s); }
  util::Ref<IOCLCollection> Bag_unionBag(IOCLCollection* b) override { return Union(b); }
  util::Ref<IOCLBag> Bag_COLLECTOP_reject(IOCLAny* e) override;
  util::Ref<IOCLBag> Bag_COLLECTOP_select(IOCLAny* e) override;
  util::Ref<IOCLBag> Bag_COLLECTOP_collect(IOCLAny* e) override;

  // IOCLSequence (positions are 1-based; a position out of range gives no value).
  util::Ref<IOCLSequence> Sequence_append(IOCLAny* o) override;
  util::Ref<IOCLSequence> Sequence_prepend(IOCLAny* o) override;
  util::Ref<IOCLAny> Sequence_at(IOCLInteger* i) override;
  util::Ref<IOCLSequence> Sequence_subSequence(IOCLInteger* lower, IOCLInteger* upper) override;
  util::Ref<IOCLSequence> Sequence_excluding(IOCLAny* e) override;
  util::Ref<IOCLAny> Sequence_first() override;
  util::Ref<IOCLAny> Sequence_last() override;
  util::Ref<IOCLSequence> Sequence_flatten() override;
  util::Ref<IOCLSequence> Sequence_including(IOCLAny* e) override;
  util::Ref<IOCLInteger> Sequence_indexOf(IOCLAny* o) override;
  util::Ref<IOCLCollection> Sequence_union(IOCLCollection* b) override { return Union(b); }
  util::Ref<IOCLSequence> Sequence_COLLECTOP_collect(IOCLAny* e) override;
  util::Ref<IOCLSequence> Sequence_COLLECTOP_reject(IOCLAny* e) override;
  util::Ref<IOCLSequence> Sequence_COLLECTOP_select(IOCLAny* e) override;
  util::Ref<IOCLSequence> Sequence_reverse() override;
  util::Ref<IOCLSequence> Sequence_insertAt(IOCLInteger* i, IOCLAny* o) override;

protected:
  // For a class whose kind does not come from its type (tuples): the kind is given, and the item
  // list starts on the owner's block of `capacity` entries (see TValueArray).
  TOCLCollection(IRTTIClass* type, bool ownsStorage, TOCLCollectionKind kind, void* block, std::size_t capacity);
  ~TOCLCollection() override = default;
  // union and intersection by the kinds of both operands (a generic collection taking the
  // other's), whichever overload was called. union: with a Bag a Bag, otherwise the receiver's
  // kind (two Sets a Set, two Sequences appended). intersection: of a Set the Set of the common
  // elements; of a Bag a Bag holding each element as often as the operand holding it less often.
  // A result keeps the receiver's kind wherever OCL allows it: the machine addresses the next
  // operation by its position in the kind the compiler typed the result with, the receiver's.
  // No argument: no value.
  util::Ref<IOCLCollection> Union(IOCLCollection* other);
  util::Ref<IOCLCollection> Intersection(IOCLCollection* other);
  // A new collection of `kind` with the receiver's type when the kind is its own, else untyped.
  util::Ref<TOCLCollection> NewResult(TOCLCollectionKind kind);
  // The name of the instance type ("#type" of the full JSON form).
  std::string InstanceTypeName();

  // The two small fields first: they fit into the padding at the end of TOCLAny's fields.
  bool ownsStorage_;
  TOCLCollectionKind kind_;  // read through Kind(), which tuples answer themselves
  util::Ref<IRTTIClass> type_;
  TValueArray items_;
};

class TOCLSet : public TOCLCollection {
public:
  static const TOCLAnyClass kClass;
  explicit TOCLSet(IRTTIClass* type, bool ownsStorage = true) : TOCLCollection(type, ownsStorage) {}
  static util::Ref<TOCLSet> Create(IRTTIClass* type, bool ownsStorage = true);
  const TOCLAnyClass& ClassType() const override { return kClass; }
  TOCLCollectionKind Kind() const override { return TOCLCollectionKind::Set; }
  std::string GetasString() override { return "(Set)"; }
};

class TOCLBag : public TOCLCollection {
public:
  static const TOCLAnyClass kClass;
  explicit TOCLBag(IRTTIClass* type, bool ownsStorage = true) : TOCLCollection(type, ownsStorage) {}
  static util::Ref<TOCLBag> Create(IRTTIClass* type, bool ownsStorage = true);
  const TOCLAnyClass& ClassType() const override { return kClass; }
  TOCLCollectionKind Kind() const override { return TOCLCollectionKind::Bag; }
  std::string GetasString() override { return "(Bag)"; }
};

class TOCLSequence : public TOCLCollection {
public:
  static const TOCLAnyClass kClass;
  explicit TOCLSequence(IRTTIClass* type, bool ownsStorage = true) : TOCLCollection(type, ownsStorage) {}
  static util::Ref<TOCLSequence> Create(IRTTIClass* type, bool ownsStorage = true);
  const TOCLAnyClass& ClassType() const override { return kClass; }
  TOCLCollectionKind Kind() const override { return TOCLCollectionKind::Sequence; }
  std::string GetasString() override { return "(Sequence)"; }
};

// A tuple: its items are the values of its class's properties, indexed by each property's
// storage slot (GetIndex). Setting a property lengthens the items first when the class has
// gained slots since the tuple was made. Names and indexes the class lacks give no value (reads)
// and are ignored (writes).
class TOCLTuple : public TOCLCollection, public virtual IOCLTuple {
public:
  static const TOCLAnyClass kClass;

  // As many empty entries as the class has property slots (AssignPropertyIndices).
  TOCLTuple(IRTTIClass* type, bool ownsStorage = true);
  // The same, with the slots in the tuple's own allocation.
  static util::Ref<TOCLTuple> Create(IRTTIClass* type, bool ownsStorage = true);
  static util::Ref<TOCLTuple> CreateUndefined(IRTTIClass* type);
  // Tuples made by Create were allocated with room for their slots: their memory goes back whole.
  static void operator delete(void* memory) { ::operator delete(memory); }

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override { return IOCLTuple::Description; }
  TOCLCollectionKind Kind() const override { return TOCLCollectionKind::Collection; }

  // "(" + the instance type's name + ")", "null(...)" when undefined.
  std::string GetasString() override;
  util::Ref<IRTTIClass> GetInstanceType() override;
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  util::Ref<json::IJSONObject> GetasJSON() override;

  util::Ref<IRTTIData> GetPropertyByName(const std::string& name) override;
  util::Ref<IRTTIData> GetPropertyValue(std::int32_t index) override;
  void SetPropertyByName(const std::string& name, IRTTIData* value) override;
  void SetPropertyValue(std::int32_t index, IRTTIData* value) override;

  // The class GetInstanceType answers, without taking a reference.
  IRTTIClass* InstanceClass() const;
  // Slot access for a property already looked up in InstanceClass (the by-name accessors are
  // these after FindMember): the value in the property's slot, no value when it is empty...
  util::Ref<IOCLAny> Slot(IRTTIProperty* property) const;
  // ...and storing into it, after lengthening the items when the class has gained slots.
  void SetSlot(IRTTIProperty* property, util::Ref<IOCLAny> value);

  // A value of the Tuple type (a tuple literal's), not an instance of a model class.
  bool IsTupleValue() const;
  // `=` of two tuple values: the same part names, each with equal values.
  bool HasSamePartsAs(TOCLTuple& other);

private:
  // Create's constructor: the item list starts on the `slots` entries that follow the object.
  TOCLTuple(IRTTIClass* type, bool ownsStorage, std::size_t slots);
};

// An iterator over a collection, positioned from 0; it reads the collection's count anew at every
// step, so it sees elements added after it was made.
class TOCLIterator : public TOCLAny, public virtual IOCLIterator {
public:
  static const TOCLAnyClass kClass;

  explicit TOCLIterator(IOCLCollection* collection) : collection_(collection) {}
  static util::Ref<TOCLIterator> Create(IOCLCollection* collection);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override { return IOCLIterator::Description; }
  util::Ref<IRTTIClass> GetInstanceType() override;

  bool at_end() override;
  util::Ref<IOCLAny> get_element() override;
  bool get_next_element(util::Ref<IOCLAny>& theElement) override;
  util::Ref<IOCLBoolean> is_stable() override;
  void next_position() override;
  void replace_element(IOCLAny*) override {}
  void reset() override { position_ = 0; }

private:
  util::Ref<IOCLCollection> collection_;
  std::int32_t position_ = 0;
};

// Appends the Integers first, first + 1, ..., last (none when last is below first): the range item
// "first .. last" of a collection literal. A bound that is no Integer, and a range longer than
// kMaxRangeLength, raise EOCLException.
void AddRange(IOCLCollection* collection, IOCLAny* first, IOCLAny* last);
// Each element is a value of its own: a range this long (about 1 GB) is a mistake in the bounds.
inline constexpr std::int64_t kMaxRangeLength = std::int64_t(1) << 24;
// What collect adds for one element's value: the elements of a collection (one level, so that
// sections.entry holds the entries, not the sections' lists of them), any other value itself.
void AddCollected(IOCLCollection* result, IOCLAny* value);

class TFastIterator : public util::RefCounted, public virtual IFastIterator {
public:
  explicit TFastIterator(IOCLCollection* collection) : collection_(collection) {}
  static util::Ref<TFastIterator> Create(IOCLCollection* collection);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  util::Ref<IOCLAny> Current() override { return current_; }
  bool Next() override;

private:
  util::Ref<IOCLCollection> collection_;
  std::int32_t position_ = 0;
  util::Ref<IOCLAny> current_;
};

}  // namespace gello
