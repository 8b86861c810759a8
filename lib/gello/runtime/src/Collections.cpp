// Collections: storage, kinds, text and JSON forms of TOCLCollection and its kinds, the data view
// for the loader, iterate, and the iterators.
#include "gello/runtime/Collections.h"

#include "gello/model/Element.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

namespace gello {

namespace {

// A class factory: creates a T of the given type that owns its storage.
template <class T>
util::Ref<IOCLAny> NewCollection(IRTTIClass* type) {
  return util::Ref<IOCLAny>(T::Create(type, true));
}

// Raised by the base collection when one without its own storage reaches a method that only works
// on owned storage.
[[noreturn]] void RaiseExternalData(const char* className, const char* method) {
  throw EOCLException(std::string(className) + " must override " + method + " method for external data.");
}

}  // namespace

// Each entry gives a class name, its parent entry and a factory. The three kinds descend from
// TOCLCollection's entry.
constinit const TOCLAnyClass TOCLCollection::kClass{"TOCLCollection", &TOCLAny::kClass, &NewCollection<TOCLCollection>};
constinit const TOCLAnyClass TOCLSet::kClass{"TOCLSet", &TOCLCollection::kClass, &NewCollection<TOCLSet>};
constinit const TOCLAnyClass TOCLBag::kClass{"TOCLBag", &TOCLCollection::kClass, &NewCollection<TOCLBag>};
constinit const TOCLAnyClass TOCLSequence::kClass{"TOCLSequence", &TOCLCollection::kClass, &NewCollection<TOCLSequence>};
// An iterator made by class has nothing to walk: it iterates an empty collection.
constinit const TOCLAnyClass TOCLIterator::kClass{
    "TOCLIterator", &TOCLAny::kClass,
    [](IRTTIClass*) { return util::Ref<IOCLAny>(TOCLIterator::Create(TOCLCollection::Create(nullptr).get())); }};

// The kind follows the interface identity of the type; any other identity counts as a plain
// Collection.
TOCLCollectionKind CollectionKindOf(IRTTIClass* type) {
  util::Guid iid = InterfaceIdentityOf(type);
  if (iid == IOCLSet::IID) return TOCLCollectionKind::Set;
  if (iid == IOCLBag::IID) return TOCLCollectionKind::Bag;
  if (iid == IOCLSequence::IID) return TOCLCollectionKind::Sequence;
  return TOCLCollectionKind::Collection;
}

// ---- TOCLCollection ---------------------------------------------------------------------------

TOCLCollection::TOCLCollection(IRTTIClass* type, bool ownsStorage)
    : ownsStorage_(ownsStorage), kind_(CollectionKindOf(type)), type_(type) {}

// Here the kind is given directly, not derived from the type, and storage starts from the supplied
// block and capacity.
TOCLCollection::TOCLCollection(IRTTIClass* type, bool ownsStorage, TOCLCollectionKind kind, void* block,
                               std::size_t capacity)
    : ownsStorage_(ownsStorage), kind_(kind), type_(type), items_(block, capacity) {}

util::Ref<TOCLCollection> TOCLCollection::Create(IRTTIClass* type, bool ownsStorage) {
  return util::MakeRef<TOCLCollection>(type, ownsStorage);
}

// The Collection kind, or any kind not listed, makes a plain TOCLCollection.
util::Ref<TOCLCollection> TOCLCollection::CreateOfKind(TOCLCollectionKind kind, IRTTIClass* type) {
  switch (kind) {
    case TOCLCollectionKind::Set: return TOCLSet::Create(type);
    case TOCLCollectionKind::Bag: return TOCLBag::Create(type);
    case TOCLCollectionKind::Sequence: return TOCLSequence::Create(type);
    case TOCLCollectionKind::Collection: break;
  }
  return TOCLCollection::Create(type);
}

// Only the interface of the object's own kind is answered, so a Set does not answer IOCLBag;
// KindOfValue depends on this. Every kind answers IOCLCollection and IOCLCollectionData.
bool TOCLCollection::QueryInterface(const util::Guid& iid, void** object) {
  switch (Kind()) {
    case TOCLCollectionKind::Set:
      if (AnswerInterface<IOCLSet>(this, iid, object)) return true;
      break;
    case TOCLCollectionKind::Bag:
      if (AnswerInterface<IOCLBag>(this, iid, object)) return true;
      break;
    case TOCLCollectionKind::Sequence:
      if (AnswerInterface<IOCLSequence>(this, iid, object)) return true;
      break;
    case TOCLCollectionKind::Collection: break;
  }
  return AnswerInterface<IOCLCollection, IOCLCollectionData>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
}

const TInterfaceDescription& TOCLCollection::ValueInterface() const {
  switch (Kind()) {
    case TOCLCollectionKind::Set: return IOCLSet::Description;
    case TOCLCollectionKind::Bag: return IOCLBag::Description;
    case TOCLCollectionKind::Sequence: return IOCLSequence::Description;
    case TOCLCollectionKind::Collection: break;
  }
  return IOCLCollection::Description;
}

// Shows the class name, not the elements.
std::string TOCLCollection::GetasString() { return "(Collection:" + std::string(ClassName()) + ")"; }

// The type given at creation, or, for an untyped collection, the registry's system class for its
// kind.
util::Ref<IRTTIClass> TOCLCollection::GetInstanceType() {
  if (type_) return type_;
  TOCLClassRegistry& registry = OCLRegistry();
  switch (Kind()) {
    case TOCLCollectionKind::Set: return util::Ref<IRTTIClass>(registry.SetClass());
    case TOCLCollectionKind::Bag: return util::Ref<IRTTIClass>(registry.BagClass());
    case TOCLCollectionKind::Sequence: return util::Ref<IRTTIClass>(registry.SequenceClass());
    case TOCLCollectionKind::Collection: break;
  }
  return util::Ref<IRTTIClass>(registry.CollectionClass());
}

std::string TOCLCollection::InstanceTypeName() {
  auto type = GetInstanceType();
  // Gives an empty name when no type is found.
  return type ? type->GetName() : std::string();
}

util::Ref<json::IJSONValue> TOCLCollection::GetasCompactJSON() {
  auto array = util::MakeRef<json::TJSONArray>();
  for (const auto& element : Elements())
    array->Add(element ? element->GetasCompactJSON() : TOCLNull::Create()->GetasCompactJSON());
  return util::Ref<json::IJSONValue>(array);
}

util::Ref<json::IJSONObject> TOCLCollection::GetasJSON() {
  auto object = TypedJSONObject();
  auto array = util::MakeRef<json::TJSONArray>();
  for (const auto& element : Elements())
    array->Add(element ? util::Ref<json::IJSONValue>(element->GetasJSON())
                       : util::Ref<json::IJSONValue>(TOCLNull::Create()->GetasJSON()));
  // The typed object carries the elements under ".value", each in its own full JSON form.
  object->Add(".value", util::Ref<json::IJSONValue>(array));
  return object;
}

std::vector<util::Ref<IOCLAny>> TOCLCollection::Elements() {
  // Owned storage is copied out. Otherwise the elements are walked through Iterator, which here
  // throws unless a derived class supplies one.
  if (ownsStorage_) return items_.ToVector();
  std::vector<util::Ref<IOCLAny>> elements;
  auto iterator = Iterator(true);
  // get_next_element returns true at the end, so the loop runs while it returns false.
  for (util::Ref<IOCLAny> element; !iterator->get_next_element(element);) elements.push_back(element);
  return elements;
}

// Goes through Add, so a Set drops a repeated item.
void TOCLCollection::AddDataItem(IRTTIData* value) { Add(util::Query<IOCLAny>(value).get()); }

// The member is filled after it joined: a Set cannot judge it yet.
util::Ref<IRTTIData> TOCLCollection::AddNewMember() {
  auto type = GetInstanceType();
  // The default value follows the element type of the instance type, and AddMember adds it without
  // the Set check. DropRepeatedLast can later remove it if it repeats an earlier item.
  util::Ref<IOCLAny> member = CreateDefaultValue(type ? type->GetElementType().get() : nullptr);
  AddMember(member.get());
  return util::Ref<IRTTIData>(member);
}

util::Ref<IRTTIData> TOCLCollection::GetDataItem(std::int32_t index) {
  // Without owned storage, the result is an empty Ref.
  return ownsStorage_ ? util::Ref<IRTTIData>(GetItems(index)) : util::Ref<IRTTIData>();
}

void TOCLCollection::SetDataItem(std::int32_t index, IRTTIData* value) {
  // Goes through SetItems: an out-of-range index is ignored, and a Set is not checked for repeats.
  SetItems(index, util::Query<IOCLAny>(value).get());
}

void TOCLCollection::Add(IOCLAny* value) {
  // Without owned storage, adding does nothing.
  if (!ownsStorage_) return;
  if (Kind() == TOCLCollectionKind::Set) {
    TOCLEqualityProbe probe(value);
    // A Set scans every stored item and drops the value on the first equal one. Other kinds always
    // append.
    for (const auto& item : items_)
      if (probe.Matches(item.get())) return;
  }
  items_.push_back(util::Ref<IOCLAny>(value));
}

void TOCLCollection::AddMember(IOCLAny* value) {
  // Appends without the Set check.
  if (ownsStorage_) items_.push_back(util::Ref<IOCLAny>(value));
}

void TOCLCollection::DropRepeatedLast() {
  if (!ownsStorage_ || items_.empty() || Kind() != TOCLCollectionKind::Set) return;
  TOCLEqualityProbe last(items_[items_.size() - 1].get());
  // The last item is compared with every earlier one, and at most that single last item is
  // removed.
  for (std::size_t i = 0; i + 1 < items_.size(); ++i)
    if (last.Matches(items_[i].get())) {
      items_.resize(items_.size() - 1);
      return;
    }
}

util::Ref<IFastIterator> TOCLCollection::FastIterator() {
  // Both iterators need owned storage unless a derived class overrides them.
  if (!ownsStorage_) RaiseExternalData(ClassName(), "FastIterator");
  return util::Ref<IFastIterator>(TFastIterator::Create(this));
}

util::Ref<IOCLIterator> TOCLCollection::Iterator(bool) {
  if (!ownsStorage_) RaiseExternalData(ClassName(), "Iterator");
  return util::Ref<IOCLIterator>(TOCLIterator::Create(this));
}

std::int32_t TOCLCollection::GetCount() {
  if (ownsStorage_) return static_cast<std::int32_t>(items_.size());
  std::int32_t count = 0;
  // Without owned storage, the collection is counted by a full walk on each call.
  for (auto iterator = Iterator(true); !iterator->at_end(); iterator->next_position()) ++count;
  return count;
}

util::Ref<IOCLAny> TOCLCollection::GetItems(std::int32_t index) {
  if (ownsStorage_)
    return index >= 0 && static_cast<std::size_t>(index) < items_.size() ? items_[index] : util::Ref<IOCLAny>();
  auto iterator = Iterator(true);
  // Stops early at the end, and then get_element returns an empty Ref.
  for (std::int32_t i = 0; i < index && !iterator->at_end(); ++i) iterator->next_position();
  return iterator->get_element();
}

void TOCLCollection::SetCount(std::int32_t value) {
  // A negative count empties the collection; growing it adds empty entries.
  if (ownsStorage_) items_.resize(value > 0 ? std::size_t(value) : 0);
}

void TOCLCollection::SetItems(std::int32_t index, IOCLAny* value) {
  // An out-of-range index, or storage the collection does not own, leaves it unchanged.
  if (ownsStorage_ && index >= 0 && static_cast<std::size_t>(index) < items_.size())
    items_[index] = util::Ref<IOCLAny>(value);
}

util::Ref<IOCLBoolean> TOCLCollection::isEmpty() {
  // Without owned storage, only the first position is checked instead of counting everything.
  return OCLBoolean(ownsStorage_ ? items_.empty() : Iterator(true)->at_end());
}

util::Ref<IOCLBoolean> TOCLCollection::notEmpty() {
  return OCLBoolean(!(ownsStorage_ ? items_.empty() : Iterator(true)->at_end()));
}

// Counted the same way as GetCount.
util::Ref<IOCLInteger> TOCLCollection::size() { return util::Ref<IOCLInteger>(TOCLInteger::Create(GetCount())); }

void TOCLCollection::iterate(util::Ref<IOCLAny>& element, util::Ref<IOCLAny>& accumulator, std::int32_t thunkAddr,
                             IOCLExecutor* vm) {
  auto iterator = Iterator(true);
  // The thunk reads `element`, which is set before each run and reset to null afterwards. Each run
  // replaces `accumulator`, so an empty collection leaves the accumulator unchanged.
  for (element = nullptr; !iterator->get_next_element(element); element = nullptr)
    accumulator = vm->Execute(thunkAddr);
}

// Returns false whatever the argument is.
util::Ref<IOCLBoolean> TOCLCollection::_COLLECTOP_exists(IOCLAny*) { return OCLBoolean(false); }

util::Ref<IOCLBoolean> TOCLCollection::_COLLECTOP_forAll(IOCLAny*) { return OCLBoolean(false); }

util::Ref<TOCLSet> TOCLSet::Create(IRTTIClass* type, bool ownsStorage) { return util::MakeRef<TOCLSet>(type, ownsStorage); }
util::Ref<TOCLBag> TOCLBag::Create(IRTTIClass* type, bool ownsStorage) { return util::MakeRef<TOCLBag>(type, ownsStorage); }
util::Ref<TOCLSequence> TOCLSequence::Create(IRTTIClass* type, bool ownsStorage) {
  return util::MakeRef<TOCLSequence>(type, ownsStorage);
}

// ---- TOCLIterator -----------------------------------------------------------------------------

util::Ref<TOCLIterator> TOCLIterator::Create(IOCLCollection* collection) {
  return util::MakeRef<TOCLIterator>(collection);
}

bool TOCLIterator::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLIterator>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
}

// Every iterator reports the registry's Iterator class.
util::Ref<IRTTIClass> TOCLIterator::GetInstanceType() { return util::Ref<IRTTIClass>(OCLRegistry().IteratorClass()); }

// The count is read on every call, so changes to the collection during a walk are seen.
bool TOCLIterator::at_end() { return position_ >= collection_->GetCount(); }

util::Ref<IOCLAny> TOCLIterator::get_element() { return at_end() ? util::Ref<IOCLAny>() : collection_->GetItems(position_); }

// The return value is true at the end, when `theElement` is also nulled, and false once an element
// has been delivered.
bool TOCLIterator::get_next_element(util::Ref<IOCLAny>& theElement) {
  if (at_end()) {
    theElement = nullptr;
    return true;
  }
  theElement = collection_->GetItems(position_++);
  return false;
}

util::Ref<IOCLBoolean> TOCLIterator::is_stable() { return OCLBoolean(true); }

void TOCLIterator::next_position() {
  // Once at the end, the position stays there.
  if (!at_end()) ++position_;
}

// ---- TFastIterator ----------------------------------------------------------------------------

util::Ref<TFastIterator> TFastIterator::Create(IOCLCollection* collection) {
  return util::MakeRef<TFastIterator>(collection);
}

bool TFastIterator::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IFastIterator>(this, iid, object) || RefCounted::QueryInterface(iid, object);
}

// Uses the same convention as get_next_element: true at the end, otherwise `current_` holds the
// next element and the position moves on.
bool TFastIterator::Next() {
  if (position_ >= collection_->GetCount()) return true;
  current_ = collection_->GetItems(position_++);
  return false;
}

}  // namespace gello
