// Tuple: TOCLTuple, the values of a class's properties kept in the property slots, with its text
// and JSON forms.
#include "gello/runtime/Collections.h"

#include "gello/model/Element.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

#include <algorithm>

namespace gello {

constinit const TOCLAnyClass TOCLTuple::kClass{
    "TOCLTuple", &TOCLCollection::kClass, [](IRTTIClass* type) { return util::Ref<IOCLAny>(TOCLTuple::Create(type)); }};

TOCLTuple::TOCLTuple(IRTTIClass* type, bool ownsStorage) : TOCLCollection(type, ownsStorage) {
  if (ownsStorage && type) items_.resize(static_cast<std::size_t>(std::max(type->AssignPropertyIndices(), 0)));
}

util::Ref<TOCLTuple> TOCLTuple::Create(IRTTIClass* type, bool ownsStorage) {
  return util::MakeRef<TOCLTuple>(type, ownsStorage);
}

util::Ref<TOCLTuple> TOCLTuple::CreateUndefined(IRTTIClass* type) {
  auto tuple = util::MakeRef<TOCLTuple>(type);
  tuple->undefined_ = true;
  return tuple;
}

bool TOCLTuple::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLTuple>(this, iid, object) || TOCLCollection::QueryInterface(iid, object);
}

std::string TOCLTuple::GetasString() { return (undefined_ ? "null(" : "(") + InstanceTypeName() + ")"; }

util::Ref<IRTTIClass> TOCLTuple::GetInstanceType() {
  return type_ ? type_ : util::Ref<IRTTIClass>(OCLRegistry().TupleClass());
}

util::Ref<IOCLAny> TOCLTuple::Slot(IRTTIProperty* property) {
  std::int32_t index = property->GetIndex();
  return index >= 0 && static_cast<std::size_t>(index) < items_.size() ? items_[index] : util::Ref<IOCLAny>();
}

void TOCLTuple::SetSlot(IRTTIProperty* property, IRTTIData* value) {
  // the class may have gained slots since the tuple was made (the run's results class does)
  std::int32_t slots = std::max(type_ ? type_->AssignPropertyIndices() : 0, property->GetIndex() + 1);
  if (items_.size() < static_cast<std::size_t>(slots)) items_.resize(static_cast<std::size_t>(slots));
  if (property->GetIndex() >= 0) items_[property->GetIndex()] = util::Query<IOCLAny>(value);
}

util::Ref<IRTTIData> TOCLTuple::GetPropertyByName(const std::string& name) {
  auto property = FindMemberAs<IRTTIProperty>(GetInstanceType().get(), name);
  return property ? util::Ref<IRTTIData>(Slot(property.get())) : util::Ref<IRTTIData>();
}

util::Ref<IRTTIData> TOCLTuple::GetPropertyValue(std::int32_t index) {
  auto property = GetInstanceType()->GetProperty(index);
  return property ? util::Ref<IRTTIData>(Slot(property.get())) : util::Ref<IRTTIData>();
}

void TOCLTuple::SetPropertyByName(const std::string& name, IRTTIData* value) {
  auto property = FindMemberAs<IRTTIProperty>(GetInstanceType().get(), name);
  if (property) SetSlot(property.get(), value);
}

void TOCLTuple::SetPropertyValue(std::int32_t index, IRTTIData* value) {
  auto property = GetInstanceType()->GetProperty(index);
  if (property) SetSlot(property.get(), value);
}

util::Ref<json::IJSONValue> TOCLTuple::GetasCompactJSON() {
  auto object = util::MakeRef<json::TJSONObject>();
  auto type = GetInstanceType();
  object->AddString("#type", type->GetName());
  for (std::int32_t i = 0, count = type->GetPropertyCount(); i < count; ++i) {
    auto property = type->GetProperty(i);
    util::Ref<IOCLAny> value = property ? Slot(property.get()) : util::Ref<IOCLAny>();
    if (value) object->Add(property->GetName(), value->GetasCompactJSON());
  }
  return util::Ref<json::IJSONValue>(object);
}

util::Ref<json::IJSONObject> TOCLTuple::GetasJSON() { return TypedJSONObject(); }

}  // namespace gello
