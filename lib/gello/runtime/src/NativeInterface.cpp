// NativeInterface: TOCLNativeInterface, natively implemented instances and their properties read
// and written through the typed native accessors.
#include "gello/runtime/NativeInterface.h"

#include "gello/runtime/Invocation.h"

#include <cstring>

namespace gello {

namespace {

// Wraps `text` in the two characters, e.g. `('[', "Foo", ']')` gives `"[Foo]"`.
std::string Enclosed(char open, const std::string& text, char close) {
  std::string result(1, open);
  result.append(text).push_back(close);
  return result;
}

// Only an enumeration named exactly "Boolean" converts to and from booleans; any other enumeration
// gives no value.
bool IsBooleanType(const TNativeTypeInfo& info) {
  return info.kind == TNativeKind::Enumeration && info.name && std::strcmp(info.name, "Boolean") == 0;
}

// A native getter's result as a value of the property's type.
util::Ref<IOCLAny> ValueOfHost(const TNativeTypeInfo& info, const THostValue& value, IRTTIClass* type) {
  // Each kind accepts only its matching alternative of the host value. A mismatched alternative, a
  // null interface or the `Other` kind yields an empty reference.
  switch (info.kind) {
    case TNativeKind::Integer32:
      if (auto v = std::get_if<std::int32_t>(&value)) return util::Ref<IOCLAny>(TOCLInteger::Create(*v));
      break;
    case TNativeKind::Float:
      if (auto v = std::get_if<long double>(&value)) return util::Ref<IOCLAny>(TOCLReal::Create(*v));
      break;
    case TNativeKind::Text:
      if (auto v = std::get_if<std::string>(&value)) return util::Ref<IOCLAny>(TOCLString::Create(*v));
      break;
    case TNativeKind::Enumeration:
      if (auto v = std::get_if<bool>(&value); v && IsBooleanType(info))
        return util::Ref<IOCLAny>(TOCLBooleanValue::Create(*v ? rtti_true : rtti_false));
      break;
    case TNativeKind::Interface:
      if (auto v = std::get_if<util::Ref<util::IInterface>>(&value); v && *v)
        return util::Ref<IOCLAny>(util::MakeRef<TOCLNativeInterface>(type, v->get()));
      break;
    case TNativeKind::Other: break;
  }
  return {};
}

// A value as the argument of a native setter; monostate when it cannot be converted.
THostValue HostOfValue(const TNativeTypeInfo& info, IOCLAny* value) {
  // `Text` converts any value through its string form and `Interface` passes the value itself. The
  // numeric and boolean kinds require the matching value interface, and without it the result is
  // the empty host value.
  switch (info.kind) {
    case TNativeKind::Integer32:
      if (auto v = util::Query<IOCLInteger>(value)) return static_cast<std::int32_t>(v->GetasInt64());
      break;
    case TNativeKind::Float:
      if (auto v = util::Query<IOCLReal>(value)) return v->GetasExtended();
      break;
    case TNativeKind::Text: return value->GetasString();
    case TNativeKind::Enumeration:
      if (auto v = util::Query<IOCLBoolean>(value); v && IsBooleanType(info)) return v->GetasBoolean();
      break;
    case TNativeKind::Interface: return util::Ref<util::IInterface>(value);
    case TNativeKind::Other: break;
  }
  return {};
}

}  // namespace

// The factory builds through `Create(type)`, so instances made from the class descriptor run the
// registry lookup in the constructor.
constinit const TOCLAnyClass TOCLNativeInterface::kClass{
    "TOCLNativeInterface", &TOCLAny::kClass,
    [](IRTTIClass* type) { return util::Ref<IOCLAny>(TOCLNativeInterface::Create(type)); }};

// Without a registry entry or a native class, the object keeps no native state and falls back to
// `TOCLAny` behaviour. Otherwise it creates the native object and keeps `nativeRef_` only when
// that object supports the entry's identity interface.
TOCLNativeInterface::TOCLNativeInterface(IRTTIClass* type) : type_(type) {
  const TOCLRegistryEntry* entry = OCLRegistry().EntryForClass(type);
  if (!entry || !entry->nativeClass) return;
  nativeClass_ = entry->nativeClass;
  nativeObject_ = nativeClass_->create(type);
  nativeRef_ = QueryByIdentity(nativeObject_.get(), entry->identity);
}

TOCLNativeInterface::TOCLNativeInterface(IRTTIClass* type, util::IInterface* nativeRef)
    : type_(type), nativeRef_(nativeRef) {}

util::Ref<TOCLNativeInterface> TOCLNativeInterface::Create(IRTTIClass* type) {
  return util::MakeRef<TOCLNativeInterface>(type);
}

bool TOCLNativeInterface::QueryInterface(const util::Guid& iid, void** object) {
  return TOCLAny::QueryInterface(iid, object);
}

// An owned native object prints as "(NativeClassName)" and a wrapped interface prints as
// "[ObjectClassName]". The wrapped form becomes "[UnknownInterface]" when no implementing object
// can be queried.
std::string TOCLNativeInterface::GetasString() {
  if (nativeObject_) return Enclosed('(', nativeClass_->name, ')');
  if (nativeRef_) {
    auto object = ObjectOfInterface(nativeRef_.get());
    return Enclosed('[', object ? object->ObjectClassName() : "UnknownInterface", ']');
  }
  return TOCLAny::GetasString();
}

util::IInterface* TOCLNativeInterface::ImplementingObject() {
  if (nativeObject_) return nativeObject_.get();
  if (nativeRef_) return nativeRef_.get();
  return TOCLAny::ImplementingObject();
}

const TInterfaceDescription* TOCLNativeInterface::NativeDescription() const {
  // The description is looked up in the registry on each call rather than cached.
  const TOCLRegistryEntry* entry = OCLRegistry().EntryForClass(type_.get());
  return entry ? entry->description : nullptr;
}

util::Ref<IOCLAny> TOCLNativeInterface::ReadProperty(IRTTIProperty* property) {
  if (!property) return {};
  auto type = property->GetType();
  const TNativeTypeInfo* info = type ? type->GetNativeTypeInfo() : nullptr;
  // Properties whose type has no native type info use the ordinary `TOCLAny` storage.
  if (!info) return TOCLAny::ReadProperty(property);
  const TInterfaceDescription* intf = NativeDescription();
  if (!intf || !nativeRef_) return {};
  try {
    return ValueOfHost(*info, InvokeNativeGetter(*intf, nativeRef_.get(), property->GetNativeGetterIndex()),
                       type.get());
  } catch (const std::exception& e) {
    return util::Ref<IOCLAny>(TOCLString::Create(std::string(util::ExceptionClassName(e)) + ": " + e.what()));
  }
}

void TOCLNativeInterface::WriteProperty(IRTTIProperty* property, IOCLAny* value) {
  if (!property) return;
  auto type = property->GetType();
  const TNativeTypeInfo* info = type ? type->GetNativeTypeInfo() : nullptr;
  if (!info) {
    TOCLAny::WriteProperty(property, value);
    return;
  }
  const TInterfaceDescription* intf = NativeDescription();
  util::Guid valueIID = InterfaceIdentityOf(type.get());
  // Writes are silently dropped in four cases: without a description, without a native interface,
  // with a null value, or when the property's type names an interface the value does not support.
  if (!intf || !nativeRef_ || !value || (!valueIID.IsNull() && !SupportsInterface(value, valueIID))) return;
  THostValue argument = HostOfValue(*info, value);
  // Index 0 is the empty alternative `HostOfValue` returns when conversion fails, so no setter
  // call is made.
  if (argument.index() != 0)
    InvokeNativeSetter(*intf, nativeRef_.get(), argument, property->GetNativeSetterIndex());
}

}  // namespace gello
