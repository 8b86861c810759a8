// Equality: the kinds of `=` between run-time values and the probe that compares one value with many.
#include "gello/runtime/Equality.h"

#include "gello/runtime/Collections.h"

namespace gello {

namespace {

using TKind = TOCLEqualityProbe::TKind;

// By the value's class: the scalar kinds, tuples of the Tuple type, collections; identity for
// model instances and every other value.
TKind KindOf(TOCLAny* object) {
  if (!object) return TKind::Identity;  // a value of another implementation
  const TOCLAnyClass& valueClass = object->ClassType();
  if (valueClass.InheritsFrom(TOCLString::kClass)) return TKind::String;
  if (valueClass.InheritsFrom(TOCLReal::kClass)) return TKind::Number;
  if (valueClass.InheritsFrom(TOCLBoolean::kClass)) return TKind::Boolean;
  if (valueClass.InheritsFrom(TOCLNull::kClass)) return TKind::NoValue;
  if (valueClass.InheritsFrom(TOCLTuple::kClass))
    return static_cast<TOCLTuple*>(object)->IsTupleValue() ? TKind::Tuple : TKind::Identity;
  if (valueClass.InheritsFrom(TOCLCollection::kClass)) return TKind::Collection;
  return TKind::Identity;
}

TKind KindOfValue(IOCLAny* value, TOCLAny*& object) {
  if (!value) return TKind::NoValue;
  object = OCLValueObject(value);
  return KindOf(object);
}

}  // namespace

TOCLAny* OCLValueObject(util::IInterface* value) {
  void* object = nullptr;
  return value && value->QueryInterface(TOCLAny::IID, &object) ? static_cast<TOCLAny*>(object) : nullptr;
}

bool IsCollectionValue(IOCLAny* value) {
  TOCLAny* object = nullptr;
  if (KindOfValue(value, object) == TKind::Collection) return true;
  return !object && util::Supports<IOCLCollection>(value) && !util::Supports<IOCLTuple>(value);
}

bool OCLValuesEqual(IOCLAny* a, IOCLAny* b) { return TOCLEqualityProbe(a).Matches(b); }

TOCLEqualityProbe::TOCLEqualityProbe(IOCLAny* value) : value_(value), object_(nullptr) {
  kind_ = KindOfValue(value, object_);
  switch (kind_) {
    case TKind::Boolean: state_ = static_cast<TOCLBoolean*>(object_)->GetasExtendedBoolean(); break;
    case TKind::Number: number_ = static_cast<TOCLReal*>(object_)->GetasExtended(); break;
    case TKind::String: text_ = static_cast<TOCLString*>(object_)->Text(); break;
    default: break;
  }
}

bool TOCLEqualityProbe::Matches(IOCLAny* other) const {
  // the same object (or no value twice); only identity needs nothing more
  if (other == value_) return true;
  if (kind_ == TKind::Identity) return false;
  TOCLAny* object = nullptr;
  TKind kind = KindOfValue(other, object);
  if (kind != kind_) return false;
  switch (kind) {
    case TKind::NoValue: return true;
    case TKind::Boolean: return static_cast<TOCLBoolean*>(object)->GetasExtendedBoolean() == state_;
    case TKind::Number: return static_cast<TOCLReal*>(object)->GetasExtended() == number_;
    case TKind::String: return static_cast<TOCLString*>(object)->Text() == text_;
    case TKind::Collection:
      return static_cast<TOCLCollection*>(object_)->HasSameElementsAs(*static_cast<TOCLCollection*>(object));
    case TKind::Tuple: return static_cast<TOCLTuple*>(object_)->HasSamePartsAs(*static_cast<TOCLTuple*>(object));
    case TKind::Identity: break;
  }
  return false;
}

}  // namespace gello
