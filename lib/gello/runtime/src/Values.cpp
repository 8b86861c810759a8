// Values: TOCLAny (text and JSON forms, property access through the instance type), TOCLNull,
// the three-valued Booleans.
#include "gello/runtime/Values.h"

#include "gello/model/Element.h"
#include "gello/runtime/Collections.h"
#include "gello/runtime/Invocation.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

#include <cctype>

namespace gello {

namespace {

// Builds a T through MakeRef and hands it back as an IOCLAny reference, so every class factory
// lambda below returns the same reference type whatever it builds.
template <class T, class... Args>
util::Ref<IOCLAny> NewValue(Args&&... args) {
  return util::Ref<IOCLAny>(util::MakeRef<T>(std::forward<Args>(args)...));
}

// Marked noreturn so that GetasBoolean can raise on the unknown state and needs no value for that
// path.
[[noreturn]] void RaiseUnknownBoolean() {
  throw EOCLException("unable to convert extended boolean \"unknown\" value");
}

// The three-valued tables, indexed [receiver state][argument state].
constexpr TRTTIExtendedBoolean F = rtti_false, T = rtti_true, U = rtti_unknown;
using TLogicTable = TRTTIExtendedBoolean[3][3];
// Each table is indexed by a state used as an index (false 0, true 1, unknown 2, the order
// kBooleanText also relies on). In kAnd false wins: kAnd[false][unknown] is false, while
// kAnd[true][unknown] is unknown.
constexpr TLogicTable kAnd = {{F, F, F}, {F, T, U}, {F, U, U}};
// In kOr true wins: kOr[unknown][true] is true, but kOr[unknown][false] stays unknown.
constexpr TLogicTable kOr = {{F, T, U}, {T, T, T}, {U, T, U}};
// In kXor any unknown operand gives unknown; otherwise the result is true only when the two states
// differ.
constexpr TLogicTable kXor = {{F, T, U}, {T, F, U}, {U, U, U}};
// A false receiver implies anything, so its row is all true; kImplies[unknown][false] is unknown
// and kImplies[unknown][true] is true.
constexpr TLogicTable kImplies = {{T, T, T}, {F, T, U}, {U, T, U}};
// Not swaps false and true and leaves unknown as it is.
constexpr TRTTIExtendedBoolean kNot[3] = {T, F, U};
constexpr const char* kBooleanText[3] = {"false", "true", "unknown"};

// A missing type gives an empty name, which then appears as such in the "#type" member and in the
// incompatible-type message.
std::string TypeNameOf(IRTTIClass* type) { return type ? type->GetName() : std::string(); }

}  // namespace

// ---- class references -------------------------------------------------------------------------

bool TOCLAnyClass::InheritsFrom(const TOCLAnyClass& other) const {
  // The walk starts at this class itself, so every class inherits from itself; it ends at a class
  // whose parent is null.
  for (const TOCLAnyClass* c = this; c; c = c->parent)
    if (c == &other) return true;
  return false;
}

// Each class reference names its parent, giving the chain InheritsFrom walks; the factory lambdas
// ignore their IRTTIClass argument.
constinit const TOCLAnyClass TOCLAny::kClass{"TOCLAny", nullptr,
                                             [](IRTTIClass*) { return NewValue<TOCLAny>(); }};
constinit const TOCLAnyClass TOCLNull::kClass{"TOCLNull", &TOCLAny::kClass,
                                              [](IRTTIClass*) { return NewValue<TOCLNull>(); }};
// Both Boolean class references build a TOCLBooleanValue holding false.
constinit const TOCLAnyClass TOCLBoolean::kClass{
    "TOCLBoolean", &TOCLAny::kClass, [](IRTTIClass*) { return NewValue<TOCLBooleanValue>(rtti_false); }};
constinit const TOCLAnyClass TOCLBooleanValue::kClass{
    "TOCLBooleanValue", &TOCLBoolean::kClass, [](IRTTIClass*) { return NewValue<TOCLBooleanValue>(rtti_false); }};

// ---- shared Booleans, names ------------------------------------------------------------------

namespace detail {
// One slot per truth state, all null at start.
IOCLBoolean* g_sharedBooleans[3] = {nullptr, nullptr, nullptr};
void EnsureRuntime() { StartRuntime(); }
}  // namespace detail

// A null Boolean counts as unknown, so the logic operators take a missing argument as unknown:
// true and null gives kAnd[true][unknown], unknown.
TRTTIExtendedBoolean StateOf(IOCLBoolean* value) { return value ? value->GetasExtendedBoolean() : rtti_unknown; }

// "<nil>" marks a null pointer, and "<unknown>" an interface for which ObjectOfInterface finds no
// object.
std::string ValueClassName(util::IInterface* value) {
  if (!value) return "<nil>";
  auto object = ObjectOfInterface(value);
  return object ? object->ObjectClassName() : "<unknown>";
}

// ---- TOCLAny ----------------------------------------------------------------------------------

util::Ref<TOCLAny> TOCLAny::Create() { return util::MakeRef<TOCLAny>(); }

// The flag shows in GetasString as a "null(" prefix and is what oclIsInvalid answers.
util::Ref<TOCLAny> TOCLAny::CreateUndefined() {
  auto any = util::MakeRef<TOCLAny>();
  any->undefined_ = true;
  return any;
}

// Answers the five listed interfaces first, and only then falls back to RefCounted.
bool TOCLAny::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLAny, IRTTIClassInstance, IRTTIData, TOCLAny, IImplementingObject>(this, iid, object) ||
         RefCounted::QueryInterface(iid, object);
}

// An undefined value reads "null(" plus the class name plus ")", and a defined one the same
// without "null".
std::string TOCLAny::GetasString() { return (undefined_ ? "null(" : "(") + std::string(ClassName()) + ")"; }

// The base answer is the registry's Any class; TOCLBoolean overrides it.
util::Ref<IRTTIClass> TOCLAny::GetInstanceType() { return util::Ref<IRTTIClass>(OCLRegistry().AnyClass()); }

// The typed form writes "#type" and then one member per property index. Indexes with no property
// description are skipped, and a value that does not answer IRTTIData is written as a fresh
// TOCLNull's JSON, so the member is still present.
util::Ref<json::IJSONObject> TOCLAny::TypedJSONObject() {
  auto object = util::MakeRef<json::TJSONObject>();
  auto type = GetInstanceType();
  object->AddString("#type", TypeNameOf(type.get()));
  std::int32_t count = type ? type->GetPropertyCount() : 0;
  for (std::int32_t i = 0; i < count; ++i) {
    auto property = type->GetProperty(i);
    if (!property) continue;
    auto value = util::Query<IRTTIData>(GetPropertyValue(i));
    object->Add(property->GetName(), value ? util::Ref<json::IJSONValue>(value->GetasJSON())
                                           : util::Ref<json::IJSONValue>(TOCLNull::Create()->GetasJSON()));
  }
  return util::Ref<json::IJSONObject>(object);
}

// Unlike the typed form there is no "#type", and a property whose description or value is missing
// is left out entirely.
util::Ref<json::IJSONValue> TOCLAny::GetasCompactJSON() {
  auto object = util::MakeRef<json::TJSONObject>();
  auto type = GetInstanceType();
  std::int32_t count = type ? type->GetPropertyCount() : 0;
  for (std::int32_t i = 0; i < count; ++i) {
    auto property = type->GetProperty(i);
    auto value = GetPropertyValue(i);
    if (property && value) object->Add(property->GetName(), value->GetasCompactJSON());
  }
  return util::Ref<json::IJSONValue>(object);
}

util::Ref<json::IJSONObject> TOCLAny::GetasJSON() { return TypedJSONObject(); }

// Unknown names answer empty and write nothing. Otherwise the default value for the property's
// type is stored through SetPropertyByName and also returned.
util::Ref<IRTTIData> TOCLAny::CreateProperty(const std::string& name) {
  auto property = FindMemberAs<IRTTIProperty>(GetInstanceType().get(), name);
  if (!property) return {};
  util::Ref<IOCLAny> value = CreateDefaultValue(property->GetType().get());
  SetPropertyByName(name, value.get());
  return util::Ref<IRTTIData>(value);
}

util::Ref<IRTTIData> TOCLAny::GetPropertyByName(const std::string& name) {
  auto property = FindMemberAs<IRTTIProperty>(GetInstanceType().get(), name);
  return property ? util::Ref<IRTTIData>(ReadProperty(property.get())) : util::Ref<IRTTIData>();
}

// "<NULL>" stands for an index at which the type has no property, or for an object with no
// instance type.
std::string TOCLAny::GetPropertyName(std::int32_t index) {
  auto type = GetInstanceType();
  auto property = type ? type->GetProperty(index) : util::Ref<IRTTIProperty>();
  return property ? property->GetName() : "<NULL>";
}

util::Ref<IRTTIData> TOCLAny::GetPropertyValue(std::int32_t index) {
  auto type = GetInstanceType();
  auto property = type ? type->GetProperty(index) : util::Ref<IRTTIProperty>();
  return property ? util::Ref<IRTTIData>(ReadProperty(property.get())) : util::Ref<IRTTIData>();
}

void TOCLAny::SetPropertyByName(const std::string& name, IRTTIData* value) {
  auto property = FindMemberAs<IRTTIProperty>(GetInstanceType().get(), name);
  if (property) WriteProperty(property.get(), util::Query<IOCLAny>(value).get());
}

void TOCLAny::SetPropertyValue(std::int32_t index, IRTTIData* value) {
  auto type = GetInstanceType();
  auto property = type ? type->GetProperty(index) : util::Ref<IRTTIProperty>();
  if (property) WriteProperty(property.get(), util::Query<IOCLAny>(value).get());
}

// A reflective handle takes precedence. Otherwise a native getter is called, which needs three
// things: the instance type's interface description, this object supporting that interface, and a
// getter index above 0. If any one fails, the result is empty.
util::Ref<IOCLAny> TOCLAny::ReadProperty(IRTTIProperty* property) {
  if (!property) return {};
  if (const TReflectiveHandle* handle = property->GetReflectiveHandle()) return handle->read(ImplementingObject());
  util::Guid iid = InterfaceIdentityOf(GetInstanceType().get());
  const TInterfaceDescription* intf = OCLRegistry().DescriptionForIdentity(iid);
  if (!intf || !SupportsInterface(static_cast<IOCLAny*>(this), iid) || property->GetNativeGetterIndex() <= 0) return {};
  return InvokeGetter(*intf, this, property->GetNativeGetterIndex());
}

// Writing follows the same order as ReadProperty: the handle first, then the native setter.
void TOCLAny::WriteProperty(IRTTIProperty* property, IOCLAny* value) {
  if (!property) return;
  if (const TReflectiveHandle* handle = property->GetReflectiveHandle()) {
    handle->write(ImplementingObject(), value);
    return;
  }
  auto type = GetInstanceType();
  util::Guid iid = InterfaceIdentityOf(type.get());
  const TInterfaceDescription* intf = OCLRegistry().DescriptionForIdentity(iid);
  if (!intf || !SupportsInterface(static_cast<IOCLAny*>(this), iid)) return;
  // The type check runs only for a non-null value and a property type with a non-null interface
  // identity, so null is always written through. A failure reads, for example, "incompatible type
  // for A.p := B".
  util::Guid valueIID = InterfaceIdentityOf(property->GetType().get());
  if (value && !valueIID.IsNull() && !SupportsInterface(value, valueIID))
    throw EOCLException("incompatible type for " + TypeNameOf(type.get()) + "." + property->GetName() +
                        " := " + TypeNameOf(value->GetInstanceType().get()));
  // When there is no setter index the write is dropped silently, though only after the type check.
  if (property->GetNativeSetterIndex() > 0) InvokeSetter(*intf, this, value, property->GetNativeSetterIndex());
}

// The set is created for this value's instance type.
util::Ref<IOCLSet> TOCLAny::allInstances() { return util::Ref<IOCLSet>(TOCLSet::Create(GetInstanceType().get())); }

util::Ref<IOCLBoolean> TOCLAny::oclIsDefined() { return OCLBoolean(IsDefined()); }

// Every state name answers true, whatever the argument.
util::Ref<IOCLBoolean> TOCLAny::oclIsInState(IOCLString*) { return OCLBoolean(true); }

// Names are compared up the ancestor chain. The SameObject test ends the loop at a class that is
// its own ancestor, which would otherwise repeat forever.
util::Ref<IOCLBoolean> TOCLAny::oclIsKindOf(IOCLString* typeName) {
  if (!typeName) return OCLBoolean(false);
  std::string name = typeName->GetasString();
  for (auto c = GetInstanceType(); c; c = c->GetAncestor()) {
    if (c->GetName() == name) return OCLBoolean(true);
    if (SameObject(c->GetAncestor().get(), c.get())) break;
  }
  return OCLBoolean(false);
}

// Only the exact type name matches, so ancestors do not.
util::Ref<IOCLBoolean> TOCLAny::oclIsTypeOf(IOCLString* typeName) {
  auto type = GetInstanceType();
  return OCLBoolean(typeName && type && type->GetName() == typeName->GetasString());
}

// No conversion takes place: this same object is returned when oclIsKindOf holds, and empty
// otherwise.
util::Ref<IOCLAny> TOCLAny::oclAsType(IOCLString* typeName) {
  if (!oclIsKindOf(typeName)->GetasBoolean()) return {};
  return util::Ref<IOCLAny>(static_cast<IOCLAny*>(this));
}

util::Ref<IOCLBoolean> TOCLAny::oclIsInvalid() { return OCLBoolean(undefined_); }

// Equality rests entirely on OCLValuesEqual, and _NE_ is its exact negation.
util::Ref<IOCLBoolean> TOCLAny::_EQ_(IOCLAny* o) { return OCLBoolean(OCLValuesEqual(this, o)); }

util::Ref<IOCLBoolean> TOCLAny::_NE_(IOCLAny* o) { return OCLBoolean(!OCLValuesEqual(this, o)); }

// ---- TOCLNull ---------------------------------------------------------------------------------

util::Ref<TOCLNull> TOCLNull::Create() { return util::MakeRef<TOCLNull>(); }

// The compact form of null is a JSON null, and GetasJSON wraps it under ".value" beside "#type".
util::Ref<json::IJSONValue> TOCLNull::GetasCompactJSON() {
  return util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONNull>());
}

util::Ref<json::IJSONObject> TOCLNull::GetasJSON() {
  auto object = TypedJSONObject();
  object->Add(".value", GetasCompactJSON());
  return object;
}

// ---- Booleans ---------------------------------------------------------------------------------

bool TOCLBoolean::QueryInterface(const util::Guid& iid, void** object) {
  // IOCLBoolean is answered here, and every other interface is left to TOCLAny's list.
  return AnswerInterface<IOCLBoolean>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
}

// The state indexes kBooleanText directly.
std::string TOCLBoolean::GetasString() { return kBooleanText[GetasExtendedBoolean()]; }

// The match ignores case, so "TRUE" sets true. Any other text, the empty string included, sets
// unknown.
void TOCLBoolean::SetasString(const std::string& value) {
  std::string lower = value;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  SetasExtendedBoolean(lower == "false" ? rtti_false : lower == "true" ? rtti_true : rtti_unknown);
}

util::Ref<IRTTIClass> TOCLBoolean::GetInstanceType() { return util::Ref<IRTTIClass>(OCLRegistry().BooleanClass()); }

// JSON has no third truth value: unknown is written as null (the text form keeps "unknown").
util::Ref<json::IJSONValue> TOCLBoolean::GetasCompactJSON() {
  TRTTIExtendedBoolean state = GetasExtendedBoolean();
  if (state == rtti_unknown) return util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONNull>());
  return util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONBoolean>(state == rtti_true));
}

util::Ref<json::IJSONObject> TOCLBoolean::GetasJSON() {
  auto object = TypedJSONObject();
  object->Add(".value", GetasCompactJSON());
  return object;
}

// Unknown cannot become a C++ bool, so it raises instead of choosing a side.
bool TOCLBoolean::GetasBoolean() {
  TRTTIExtendedBoolean state = GetasExtendedBoolean();
  if (state == rtti_unknown) RaiseUnknownBoolean();
  return state == rtti_true;
}

void TOCLBoolean::SetasBoolean(bool value) { SetasExtendedBoolean(value ? rtti_true : rtti_false); }

// The receiver's state selects the row and the argument's state the column; a null argument reads
// as unknown.
util::Ref<IOCLBoolean> TOCLBoolean::implies(IOCLBoolean* rhs) {
  return OCLBoolean(kImplies[GetasExtendedBoolean()][StateOf(rhs)]);
}
util::Ref<IOCLBoolean> TOCLBoolean::_AND_(IOCLBoolean* rhs) {
  return OCLBoolean(kAnd[GetasExtendedBoolean()][StateOf(rhs)]);
}
util::Ref<IOCLBoolean> TOCLBoolean::_OR_(IOCLBoolean* rhs) {
  return OCLBoolean(kOr[GetasExtendedBoolean()][StateOf(rhs)]);
}
util::Ref<IOCLBoolean> TOCLBoolean::_XOR_(IOCLBoolean* rhs) {
  return OCLBoolean(kXor[GetasExtendedBoolean()][StateOf(rhs)]);
}
util::Ref<IOCLBoolean> TOCLBoolean::_NOT_() { return OCLBoolean(kNot[GetasExtendedBoolean()]); }

// States are compared as they are, so unknown = unknown is true; a null argument makes _EQ_ false
// and therefore _NE_ true.
util::Ref<IOCLBoolean> TOCLBoolean::_EQ_(IOCLBoolean* rhs) {
  return OCLBoolean(rhs && GetasExtendedBoolean() == rhs->GetasExtendedBoolean());
}
util::Ref<IOCLBoolean> TOCLBoolean::_NE_(IOCLBoolean* rhs) {
  return OCLBoolean(!(rhs && GetasExtendedBoolean() == rhs->GetasExtendedBoolean()));
}

util::Ref<TOCLBooleanValue> TOCLBooleanValue::Create(TRTTIExtendedBoolean state) {
  return util::MakeRef<TOCLBooleanValue>(state);
}

// A shared instance raises before its state is touched, so it never changes.
void TOCLBooleanValue::SetasExtendedBoolean(TRTTIExtendedBoolean value) {
  if (shared_) throw EOCLException("the shared Boolean values cannot be changed");
  state_ = value;
}

}  // namespace gello
