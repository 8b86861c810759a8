// Values: the scalar value classes (TOCLAny, TOCLNull, TOCLBoolean/TOCLBooleanValue, TOCLReal,
// TOCLInteger, TOCLString), their class references, the shared Booleans and CreateDefaultValue.
//
// Values are made through the classes' Create functions (or a class reference's `create`, the
// virtual constructor the registry and the VM call with a model class) and shared by reference.
// Boolean results are always one of the three shared Booleans (OCLBoolean), which the runtime
// makes at start-up and which refuse their setters.
#pragma once

#include "gello/runtime/Equality.h"
#include "gello/runtime/InterfaceDescription.h"
#include "gello/runtime/ValueInterfaces.h"
#include "gello/runtime/ValueStorage.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>

namespace gello {

// A class reference of the value classes: the class name, its parent class and its virtual
// constructor Create(Type) (a class that has no use for the type ignores it).
struct TOCLAnyClass {
  const char* name;
  const TOCLAnyClass* parent;
  util::Ref<IOCLAny> (*create)(IRTTIClass* type);

  bool InheritsFrom(const TOCLAnyClass& other) const;
};

// The base of every value. Implements IRTTIData, IRTTIClassInstance and IOCLAny; its properties
// are those of its instance type, read and written through reflective handles or the native
// getters and setters of the instance type's interface.
class TOCLAny : public util::RefCounted, public virtual IOCLAny, public virtual IImplementingObject {
public:
  // Identity of the implementing object: util::Query<TOCLAny>(any value interface) reaches it.
  // Derived classes have no identity of their own: query TOCLAny, then static_cast.
  static constexpr util::Guid IID = util::MakeGuid("{4076C1D1-9242-431F-A31C-69B18EAFC0A1}");
  static const TOCLAnyClass kClass;

  TOCLAny() = default;
  static util::Ref<TOCLAny> Create();
  // An instance whose undefined flag is set.
  static util::Ref<TOCLAny> CreateUndefined();

  bool QueryInterface(const util::Guid& iid, void** object) override;

  // The class reference of the object's class; ClassName is its name.
  virtual const TOCLAnyClass& ClassType() const { return kClass; }
  const char* ClassName() const { return ClassType().name; }
  std::string ObjectClassName() override { return ClassName(); }
  // The value interface through which an operation number addresses this object.
  virtual const TInterfaceDescription& ValueInterface() const { return IOCLAny::Description; }

  // IRTTIData.
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  util::Ref<json::IJSONObject> GetasJSON() override;
  // "(TOCLAny)", or "null(TOCLAny)" when undefined (with the object's class name).
  std::string GetasString() override;
  std::string GetasToken() override { return GetasString(); }
  util::Ref<IRTTIClass> GetInstanceType() override;
  void SetasCompactJSON(json::IJSONValue*) override {}
  void SetasJSON(json::IJSONObject*) override {}
  void SetasString(const std::string&) override {}
  void SetasToken(const std::string& value) override { SetasString(value); }
  void SetInstanceType(IRTTIClass*) override {}

  // IRTTIClassInstance.
  util::Ref<IRTTIData> CreateProperty(const std::string& name) override;
  util::Ref<IRTTIData> GetPropertyByName(const std::string& name) override;
  // "<NULL>" when the instance type has no property `index`.
  std::string GetPropertyName(std::int32_t index) override;
  util::Ref<IRTTIData> GetPropertyValue(std::int32_t index) override;
  void SetPropertyByName(const std::string& name, IRTTIData* value) override;
  void SetPropertyValue(std::int32_t index, IRTTIData* value) override;

  // IOCLAny.
  util::Ref<IOCLSet> allInstances() override;
  std::string Display() override { return GetasString(); }
  bool GetunDefined() override { return undefined_; }
  util::Ref<IOCLBoolean> oclIsDefined() override;
  util::Ref<IOCLBoolean> oclIsInState(IOCLString* statename) override;
  util::Ref<IOCLBoolean> oclIsKindOf(IOCLString* typeName) override;
  util::Ref<IOCLBoolean> oclIsTypeOf(IOCLString* typeName) override;
  util::Ref<IOCLAny> oclAsType(IOCLString* typeName) override;
  util::Ref<IOCLBoolean> oclIsInvalid() override;
  // Value equality (Equality.h): the `=` of any two values, whatever class the compiler chose
  // it from; model instances compare by identity.
  util::Ref<IOCLBoolean> _EQ_(IOCLAny* o) override;
  util::Ref<IOCLBoolean> _NE_(IOCLAny* o) override;

  // False for an undefined instance and for the null value.
  virtual bool IsDefined() { return !undefined_; }
  // A property of the instance type: through its reflective handle, else through the native
  // getter (setter) of the instance type's interface. No property: no value (no effect).
  virtual util::Ref<IOCLAny> ReadProperty(IRTTIProperty* property);
  // A value lacking the interface of the property's type raises "incompatible type for " +
  // instance type + "." + property + " := " + the value's type.
  virtual void WriteProperty(IRTTIProperty* property, IOCLAny* value);

protected:
  ~TOCLAny() override = default;
  // The object a reflective handle reads and writes.
  virtual util::IInterface* ImplementingObject() { return static_cast<IOCLAny*>(this); }
  // "#type" and one member per property of the instance type (the properties' full forms).
  util::Ref<json::IJSONObject> TypedJSONObject();

  bool undefined_ = false;
};

// The null value object, made where an object is required (GELLO's null on the VM stack is an
// empty reference).
class TOCLNull : public TOCLAny {
public:
  static const TOCLAnyClass kClass;
  static util::Ref<TOCLNull> Create();

  const TOCLAnyClass& ClassType() const override { return kClass; }
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  // {"#type": "Any", ".value": null}
  util::Ref<json::IJSONObject> GetasJSON() override;
  bool IsDefined() override { return false; }
};

// Three-valued Boolean: the operations look their results up in tables and answer shared values.
class TOCLBoolean : public TOCLAny, public virtual IOCLBoolean {
public:
  // Its virtual constructor makes a TOCLBooleanValue of false.
  static const TOCLAnyClass kClass;

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override { return IOCLBoolean::Description; }

  // "false", "true", "unknown".
  std::string GetasString() override;
  // The text lower-cased: "false", "true", anything else unknown.
  void SetasString(const std::string& value) override;
  util::Ref<IRTTIClass> GetInstanceType() override;
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  util::Ref<json::IJSONObject> GetasJSON() override;

  bool GetasBoolean() override;
  TRTTIExtendedBoolean GetasExtendedBoolean() override = 0;
  util::Ref<IOCLBoolean> implies(IOCLBoolean* rhs) override;
  void SetasBoolean(bool value) override;
  void SetasExtendedBoolean(TRTTIExtendedBoolean value) override = 0;
  util::Ref<IOCLBoolean> _AND_(IOCLBoolean* rhs) override;
  using TOCLAny::_EQ_;
  using TOCLAny::_NE_;
  util::Ref<IOCLBoolean> _EQ_(IOCLBoolean* rhs) override;
  util::Ref<IOCLBoolean> _NE_(IOCLBoolean* rhs) override;
  util::Ref<IOCLBoolean> _NOT_() override;
  util::Ref<IOCLBoolean> _OR_(IOCLBoolean* rhs) override;
  util::Ref<IOCLBoolean> _XOR_(IOCLBoolean* rhs) override;
};

class TOCLBooleanValue : public TOCLBoolean {
public:
  static const TOCLAnyClass kClass;

  explicit TOCLBooleanValue(TRTTIExtendedBoolean state, bool shared = false) : state_(state), shared_(shared) {}
  static util::Ref<TOCLBooleanValue> Create(TRTTIExtendedBoolean state);

  const TOCLAnyClass& ClassType() const override { return kClass; }
  TRTTIExtendedBoolean GetasExtendedBoolean() override { return state_; }
  // A shared Boolean refuses: EOCLException "the shared Boolean values cannot be changed".
  void SetasExtendedBoolean(TRTTIExtendedBoolean value) override;

private:
  TRTTIExtendedBoolean state_;
  bool shared_ = false;
};

// Reals: an extended-precision value. Division by zero, overflow and invalid operations raise
// "Floating point division by zero", "Floating point overflow", "Invalid floating point operation".
class TOCLReal : public TOCLAny, public virtual IOCLReal {
public:
  static const TOCLAnyClass kClass;

  explicit TOCLReal(long double value = 0) : value_(value) {}
  static util::Ref<TOCLReal> Create(long double value);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override { return IOCLReal::Description; }

  // The general text form (NumberText.h).
  std::string GetasString() override;
  // Number text, or "'text' is not a valid floating point value".
  void SetasString(const std::string& value) override;
  util::Ref<IRTTIClass> GetInstanceType() override;
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  util::Ref<json::IJSONObject> GetasJSON() override;

  util::Ref<IOCLReal> abs() override;
  util::Ref<IOCLReal> floor() override;
  long double GetasExtended() override { return value_; }
  util::Ref<IOCLReal> max(IOCLReal* rhs) override;
  util::Ref<IOCLReal> min(IOCLReal* rhs) override;
  // Nearest integer, ties to even; beyond the 64-bit range "Invalid floating point operation".
  util::Ref<IOCLReal> round() override;
  void SetasExtended(long double value) override { value_ = value; }
  util::Ref<IOCLString> toChar() override;
  util::Ref<IOCLString> toCharFormat(IOCLInteger* decimalPlaces) override;
  util::Ref<IOCLReal> _ADD_(IOCLReal* rhs) override;
  util::Ref<IOCLReal> _DIVIDE_(IOCLReal* rhs) override;
  using TOCLAny::_EQ_;
  using TOCLAny::_NE_;
  util::Ref<IOCLBoolean> _EQ_(IOCLReal* rhs) override;
  util::Ref<IOCLBoolean> _GE_(IOCLReal* rhs) override;
  util::Ref<IOCLBoolean> _GT_(IOCLReal* rhs) override;
  util::Ref<IOCLBoolean> _LE_(IOCLReal* rhs) override;
  util::Ref<IOCLBoolean> _LT_(IOCLReal* rhs) override;
  util::Ref<IOCLReal> _MULTIPLY_(IOCLReal* rhs) override;
  util::Ref<IOCLReal> _NEGATE_() override;
  util::Ref<IOCLBoolean> _NE_(IOCLReal* rhs) override;
  util::Ref<IOCLReal> _SUBTRACT_(IOCLReal* rhs) override;

protected:
  // Byte-aligned, it takes the padding after TOCLAny's fields.
  TPackedExtended value_;
};

// Integers hold their value in the inherited extended value (exact for every 64-bit integer);
// their integer operations work on its 64-bit view and wrap on overflow.
class TOCLInteger : public TOCLReal, public virtual IOCLInteger {
public:
  static const TOCLAnyClass kClass;

  explicit TOCLInteger(std::int64_t value = 0) : TOCLReal(static_cast<long double>(value)) {}
  static util::Ref<TOCLInteger> Create(std::int64_t value);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override { return IOCLInteger::Description; }
  util::Ref<IRTTIClass> GetInstanceType() override;
  // Number text with an integral value in the 64-bit range ("12", "-3", "1E3"); a fraction or
  // other text raises "'text' is not a valid integer value" (an Integer never holds another
  // number than the one written).
  void SetasString(const std::string& value) override;

  util::Ref<IOCLInteger> Integer_abs() override;
  // Beyond the 64-bit range: "Invalid floating point operation".
  std::int64_t GetasInt64() override;
  util::Ref<IOCLInteger> Integer_max(IOCLInteger* rhs) override;
  util::Ref<IOCLInteger> Integer_min(IOCLInteger* rhs) override;
  void SetasInt64(std::int64_t value) override { value_ = static_cast<long double>(value); }
  util::Ref<IOCLString> Integer_toChar() override { return toChar(); }
  util::Ref<IOCLInteger> Integer_ADD_(IOCLInteger* rhs) override;
  // m = 0: "Division by zero".
  util::Ref<IOCLInteger> _DIV_(IOCLInteger* rhs) override;
  util::Ref<IOCLInteger> _MOD_(IOCLInteger* rhs) override;
  util::Ref<IOCLInteger> Integer_MULTIPLY_(IOCLInteger* rhs) override;
  util::Ref<IOCLInteger> Integer_NEGATE_() override;
  util::Ref<IOCLInteger> Integer_SUBTRACT_(IOCLInteger* rhs) override;
};

class TOCLString : public TOCLAny, public virtual IOCLString {
public:
  static const TOCLAnyClass kClass;

  explicit TOCLString(std::string_view text = {}) : text_(text) {}
  static util::Ref<TOCLString> Create(std::string text);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }
  const TInterfaceDescription& ValueInterface() const override { return IOCLString::Description; }

  std::string GetasString() override { return text_.str(); }
  // The text without a copy, valid while the String lives and is not set.
  std::string_view Text() const { return text_.view(); }
  void SetasString(const std::string& value) override { text_.assign(value); }
  // The text in single quotes, embedded quotes doubled: it's gives 'it''s'.
  std::string GetasToken() override;
  // Removes one pair of enclosing quotes and undoubles embedded ones.
  void SetasToken(const std::string& value) override;
  util::Ref<IRTTIClass> GetInstanceType() override;
  util::Ref<json::IJSONValue> GetasCompactJSON() override;
  util::Ref<json::IJSONObject> GetasJSON() override;

  util::Ref<IOCLString> concat(IOCLString* rhs) override;
  util::Ref<IOCLString> lpad(IOCLInteger* size, IOCLString* padChar) override;
  // Drops leading characters found in trimChars' text (blanks and control characters when it is empty).
  util::Ref<IOCLString> ltrim(IOCLString* trimChars) override;
  // Every occurrence of replaceThis replaced by withThis, left to right.
  util::Ref<IOCLString> replace(IOCLString* replaceThis, IOCLString* withThis) override;
  util::Ref<IOCLString> rpad(IOCLInteger* size, IOCLString* padChar) override;
  util::Ref<IOCLString> rtrim(IOCLString* trimChars) override;
  util::Ref<IOCLInteger> size() override;
  util::Ref<IOCLString> substring(IOCLInteger* lower, IOCLInteger* upper) override;
  util::Ref<IOCLInteger> toInteger() override;
  util::Ref<IOCLString> toLower() override;
  util::Ref<IOCLReal> toReal() override;
  util::Ref<IOCLString> toUpper() override;
  using TOCLAny::_EQ_;
  using TOCLAny::_NE_;
  util::Ref<IOCLBoolean> _EQ_(IOCLString* rhs) override;
  util::Ref<IOCLBoolean> _NE_(IOCLString* rhs) override;
  util::Ref<IOCLBoolean> _LT_(IOCLString* rhs) override;
  util::Ref<IOCLBoolean> _LE_(IOCLString* rhs) override;
  util::Ref<IOCLBoolean> _GT_(IOCLString* rhs) override;
  util::Ref<IOCLBoolean> _GE_(IOCLString* rhs) override;
  util::Ref<IOCLString> _ADD_(IOCLString* rhs) override { return concat(rhs); }
  util::Ref<IOCLInteger> indexOf(IOCLString* s) override;
  util::Ref<IOCLString> at(IOCLInteger* i) override;
  util::Ref<IOCLSequence> characters() override;
  util::Ref<IOCLBoolean> startsWith(IOCLString* s) override;
  util::Ref<IOCLBoolean> endsWith(IOCLString* s) override;
  util::Ref<IOCLString> trim() override;
  util::Ref<IOCLBoolean> equalsIgnoreCase(IOCLString* s) override;

private:
  TCompactText text_;
};

// ---- shared Booleans --------------------------------------------------------------------------
namespace detail {
// The three shared Booleans (false, true, unknown), made by StartRuntime.
extern IOCLBoolean* g_sharedBooleans[3];
void EnsureRuntime();
}  // namespace detail

// The shared Boolean of a state; starts the runtime when it is not running yet.
inline util::Ref<IOCLBoolean> OCLBoolean(TRTTIExtendedBoolean state) {
  if (!detail::g_sharedBooleans[state]) detail::EnsureRuntime();
  return util::Ref<IOCLBoolean>(detail::g_sharedBooleans[state]);
}
inline util::Ref<IOCLBoolean> OCLBoolean(bool value) { return OCLBoolean(value ? rtti_true : rtti_false); }

// The state of a Boolean argument; no value counts as unknown.
TRTTIExtendedBoolean StateOf(IOCLBoolean* value);

// A new value of a model class, by its primitive kind: 0 a tuple of the class with its own
// storage (a collection class gives the nearest registered collection implementation typed with
// the class), 1 an empty String, 2 the Integer 0, 3 the Real 0, 4 the Boolean false, otherwise a
// null value. Writes the trace line: class name + " created.  Instance=" + implementing class.
util::Ref<IOCLAny> CreateDefaultValue(IRTTIClass* type);
// The class reference CreateDefaultValue makes the value with (TOCLNull's for no type).
const TOCLAnyClass& DefaultValueClass(IRTTIClass* type);
// CreateDefaultValue for a type (not null) whose DefaultValueClass the caller already knows.
util::Ref<IOCLAny> CreateDefaultValue(IRTTIClass* type, const TOCLAnyClass& valueClass);

// The class name of a value's implementing object, "<nil>" for no value.
std::string ValueClassName(util::IInterface* value);

}  // namespace gello
