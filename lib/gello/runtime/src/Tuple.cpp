// Tuple: TOCLTuple, the values of a class's properties kept in the property slots, with its text
// and JSON forms.
#include "gello/runtime/Collections.h"

#include "gello/model/Element.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

#include <algorithm>

namespace gello {

// Tuple registers TOCLCollection's class as its parent. The factory passes the requested type to
// Create.
constinit const TOCLAnyClass TOCLTuple::kClass{
    "TOCLTuple", &TOCLCollection::kClass, [](IRTTIClass* type) { return util::Ref<IOCLAny>(TOCLTuple::Create(type)); }};

namespace {

// Assigning the property indices yields the slot count; a negative result is taken as 0. The type
// must be non-null.
std::size_t SlotCount(IRTTIClass* type) { return static_cast<std::size_t>(std::max(type->AssignPropertyIndices(), 0)); }

}  // namespace

TOCLTuple::TOCLTuple(IRTTIClass* type, bool ownsStorage)
    : TOCLCollection(type, ownsStorage, TOCLCollectionKind::Collection, nullptr, 0) {
  // Without owned storage, or without a type, the tuple starts with no slots.
  if (ownsStorage && type) items_.resize(SlotCount(type));
}

TOCLTuple::TOCLTuple(IRTTIClass* type, bool ownsStorage, std::size_t slots)
    : TOCLCollection(type, ownsStorage, TOCLCollectionKind::Collection,
                     reinterpret_cast<unsigned char*>(this) + sizeof(TOCLTuple), slots) {
  items_.resize(slots);
}

// One allocation holds the tuple and, right after it, its slots.
util::Ref<TOCLTuple> TOCLTuple::Create(IRTTIClass* type, bool ownsStorage) {
  // The slot count is computed before allocating so that one block holds the object and its
  // entries. If the constructor throws, placement new does not free the block, so it is freed
  // here.
  std::size_t slots = ownsStorage && type ? SlotCount(type) : 0;
  void* memory = ::operator new(sizeof(TOCLTuple) + slots * sizeof(TValueArray::TEntry));
  try {
    return util::Ref<TOCLTuple>::Adopt(new (memory) TOCLTuple(type, ownsStorage, slots));
  } catch (...) {
    ::operator delete(memory);
    throw;
  }
}

util::Ref<TOCLTuple> TOCLTuple::CreateUndefined(IRTTIClass* type) {
  auto tuple = Create(type);
  // A tuple marked this way prints as "null(Name)".
  tuple->undefined_ = true;
  return tuple;
}

bool TOCLTuple::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLTuple>(this, iid, object) || TOCLCollection::QueryInterface(iid, object);
}

std::string TOCLTuple::GetasString() { return (undefined_ ? "null(" : "(") + InstanceTypeName() + ")"; }

util::Ref<IRTTIClass> TOCLTuple::GetInstanceType() { return util::Ref<IRTTIClass>(InstanceClass()); }

// A tuple made without a type reports the registry's Tuple class.
IRTTIClass* TOCLTuple::InstanceClass() const { return type_ ? type_.get() : OCLRegistry().TupleClass(); }

util::Ref<IOCLAny> TOCLTuple::Slot(IRTTIProperty* property) const {
  std::int32_t index = property->GetIndex();
  // A property index outside the slots, such as a negative one, reads as no value.
  return index >= 0 && static_cast<std::size_t>(index) < items_.size() ? items_[index] : util::Ref<IOCLAny>();
}

void TOCLTuple::SetSlot(IRTTIProperty* property, util::Ref<IOCLAny> value) {
  // the class may have gained slots since the tuple was made (the run's results class does)
  std::int32_t index = property->GetIndex();
  // Grows to the larger of the class's current slot count and index + 1; a class with 3 slots and
  // index 4 gives 5. A negative index grows nothing and stores nothing.
  std::int32_t slots = std::max(type_ ? type_->AssignPropertyIndices() : 0, index + 1);
  if (items_.size() < static_cast<std::size_t>(slots)) items_.resize(static_cast<std::size_t>(slots));
  if (index >= 0) items_[index] = std::move(value);
}

bool TOCLTuple::IsTupleValue() const {
  IRTTIClass* tuple = OCLRegistry().TupleClass();
  // the ancestry of model classes is short; the bound only guards against a malformed loop
  constexpr int kMaxDepth = 64;
  util::Ref<IRTTIClass> c(InstanceClass());
  for (int depth = 0; c && depth < kMaxDepth; ++depth, c = c->GetAncestor())
    if (c.get() == tuple || c->GetIsTuple()) return true;
  return false;
}

bool TOCLTuple::HasSamePartsAs(TOCLTuple& other) {
  IRTTIClass* own = InstanceClass();
  IRTTIClass* others = other.InstanceClass();
  std::int32_t count = own->GetPropertyCount();
  if (count != others->GetPropertyCount()) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    util::Ref<IRTTIProperty> part = own->GetProperty(i);
    util::Ref<IRTTIProperty> otherPart = part ? FindMemberAs<IRTTIProperty>(others, part->GetName()) : nullptr;
    // Properties are matched by name, not by position. A null property or a name missing from the
    // other class makes the tuples differ.
    if (!otherPart || !OCLValuesEqual(Slot(part.get()).get(), other.Slot(otherPart.get()).get())) return false;
  }
  return true;
}

util::Ref<IRTTIData> TOCLTuple::GetPropertyByName(const std::string& name) {
  auto property = FindMemberAs<IRTTIProperty>(InstanceClass(), name);
  // An unknown name yields no value.
  return property ? util::Ref<IRTTIData>(Slot(property.get())) : util::Ref<IRTTIData>();
}

util::Ref<IRTTIData> TOCLTuple::GetPropertyValue(std::int32_t index) {
  // Goes through GetInstanceType, which returns the same class as InstanceClass.
  auto property = GetInstanceType()->GetProperty(index);
  return property ? util::Ref<IRTTIData>(Slot(property.get())) : util::Ref<IRTTIData>();
}

void TOCLTuple::SetPropertyByName(const std::string& name, IRTTIData* value) {
  auto property = FindMemberAs<IRTTIProperty>(InstanceClass(), name);
  // An unknown property name is ignored.
  if (property) SetSlot(property.get(), util::Query<IOCLAny>(value));
}

void TOCLTuple::SetPropertyValue(std::int32_t index, IRTTIData* value) {
  auto property = InstanceClass()->GetProperty(index);
  if (property) SetSlot(property.get(), util::Query<IOCLAny>(value));
}

util::Ref<json::IJSONValue> TOCLTuple::GetasCompactJSON() {
  auto object = util::MakeRef<json::TJSONObject>();
  auto type = GetInstanceType();
  object->AddString("#type", type->GetName());
  for (std::int32_t i = 0, count = type->GetPropertyCount(); i < count; ++i) {
    auto property = type->GetProperty(i);
    util::Ref<IOCLAny> value = property ? Slot(property.get()) : util::Ref<IOCLAny>();
    // Unset slots are left out, so the object holds "#type" plus only the properties that have
    // values.
    if (value) object->Add(property->GetName(), value->GetasCompactJSON());
  }
  return util::Ref<json::IJSONValue>(object);
}

// Only the typed object is returned, without the slot values.
util::Ref<json::IJSONObject> TOCLTuple::GetasJSON() { return TypedJSONObject(); }

}  // namespace gello
