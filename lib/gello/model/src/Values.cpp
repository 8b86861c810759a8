// Values: construction, clearing and resolution of value nodes; literal value texts.
#include "gello/model/Values.h"

#include "gello/model/Class.h"
#include "util/Convert.h"

#include <cctype>

namespace gello {

// ---- TRTTIValue -------------------------------------------------------------------------------

TRTTIValue::TRTTIValue(std::string name, IRTTIClass* valueType)
    : TRTTIElement(std::move(name)), valueType_(valueType) {}

TRTTIValue::TRTTIValue(TElementOnly tag, std::string name) : TRTTIElement(tag, std::move(name)) {}

// Each Create in this file wraps its constructor in util::MakeRef, so callers get a counted
// util::Ref instead of a raw pointer.
util::Ref<TRTTIValue> TRTTIValue::Create(const std::string& name, IRTTIClass* valueType) {
  return util::MakeRef<TRTTIValue>(name, valueType);
}

// The node's own interface is offered first and the base class is asked only when that fails, so a
// node answers for IRTTIValue as well as for every interface TRTTIElement answers.
bool TRTTIValue::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIValue>(this, iid, object) || TRTTIElement::QueryInterface(iid, object);
}

// Only the value type link is dropped. TRTTIMethodCall::ClearReferences calls this before it drops
// its own links.
void TRTTIValue::ClearReferences() { valueType_ = nullptr; }

// The result is an empty text whatever the arguments, which is why they are left unnamed.
std::string TRTTIValue::AsText(std::uint8_t, bool, int) { return {}; }

// The element part is resolved before the value type. Every Resolve below calls this first and
// only then resolves its own parts.
void TRTTIValue::Resolve(IRTTIScope* scope) {
  TRTTIElement::Resolve(scope);
  ResolveClassRef(scope, valueType_);
}

// ---- literals ---------------------------------------------------------------------------------

TRTTILiteral::TRTTILiteral(IRTTIClass* valueType) : TRTTIValue(std::string(), valueType) {}

// The tag form passes no value type on; the tag picks the TRTTIValue and TRTTIElement constructors
// that take it.
TRTTILiteral::TRTTILiteral(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}

// The chain runs from the literal to the value to the element, so a literal also answers
// IRTTIValue queries.
bool TRTTILiteral::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTILiteral>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

TRTTIStringLiteral::TRTTIStringLiteral(IRTTIClass* valueType, std::string text)
    : TRTTILiteral(valueType), text_(std::move(text)) {}

util::Ref<TRTTIStringLiteral> TRTTIStringLiteral::Create(IRTTIClass* valueType, const std::string& text) {
  return util::MakeRef<TRTTIStringLiteral>(valueType, text);
}

TRTTIIntegerLiteral::TRTTIIntegerLiteral(IRTTIClass* valueType, std::int64_t value)
    : TRTTILiteral(valueType), value_(value) {}

util::Ref<TRTTIIntegerLiteral> TRTTIIntegerLiteral::Create(IRTTIClass* valueType, std::int64_t value) {
  return util::MakeRef<TRTTIIntegerLiteral>(valueType, value);
}

// The text is the plain decimal form of the 64-bit value, for example -42 gives "-42".
std::string TRTTIIntegerLiteral::GetValueText() { return std::to_string(value_); }

// Parsing, including what happens with malformed text, is left to util::StrToInt.
void TRTTIIntegerLiteral::SetValueText(const std::string& text) { value_ = util::StrToInt(text); }

TRTTIRealLiteral::TRTTIRealLiteral(IRTTIClass* valueType, double value) : TRTTILiteral(valueType), value_(value) {}

util::Ref<TRTTIRealLiteral> TRTTIRealLiteral::Create(IRTTIClass* valueType, double value) {
  return util::MakeRef<TRTTIRealLiteral>(valueType, value);
}

// A precision of 15 is passed to util::FormatFloatGeneral. SetValueText reads this text back
// through util::StrToFloat.
std::string TRTTIRealLiteral::GetValueText() { return util::FormatFloatGeneral(value_, 15); }

// The parsed result is converted explicitly to double before it is stored.
void TRTTIRealLiteral::SetValueText(const std::string& text) { value_ = double(util::StrToFloat(text)); }

TRTTIBooleanLiteral::TRTTIBooleanLiteral(IRTTIClass* valueType, TRTTIExtendedBoolean value)
    : TRTTILiteral(valueType), value_(value) {}

util::Ref<TRTTIBooleanLiteral> TRTTIBooleanLiteral::Create(IRTTIClass* valueType, TRTTIExtendedBoolean value) {
  return util::MakeRef<TRTTIBooleanLiteral>(valueType, value);
}

std::string TRTTIBooleanLiteral::GetValueText() {
  // The index is the enum value itself, so this array's order must match the ordinals of
  // rtti_false, rtti_true and rtti_unknown.
  static const char* const kTexts[] = {"false", "true", "unknown"};
  // Any value above rtti_unknown is clamped to the "unknown" text, so it never indexes past the
  // three entries.
  return kTexts[value_ <= rtti_unknown ? value_ : rtti_unknown];
}

void TRTTIBooleanLiteral::SetValueText(const std::string& text) {
  std::string lower = text;
  // Each char goes through unsigned char before std::tolower, because passing a negative char is
  // undefined behaviour.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  // Matching ignores case, so "TRUE" or "True" gives rtti_true. Any other text, including "" or
  // "yes", gives rtti_unknown.
  value_ = lower == "false" ? rtti_false : lower == "true" ? rtti_true : rtti_unknown;
}

// This relies on a constructor of TRTTINullLiteral that takes only the value type.
util::Ref<TRTTINullLiteral> TRTTINullLiteral::Create(IRTTIClass* valueType) {
  return util::MakeRef<TRTTINullLiteral>(valueType);
}

TRTTIClassLiteral::TRTTIClassLiteral(IRTTIClass* valueType, std::string className)
    : TRTTILiteral(valueType), className_(std::move(className)) {}

util::Ref<TRTTIClassLiteral> TRTTIClassLiteral::Create(IRTTIClass* valueType, const std::string& className) {
  return util::MakeRef<TRTTIClassLiteral>(valueType, className);
}

TRTTIEnumLiteral::TRTTIEnumLiteral(std::string name, std::int32_t ordinal, IRTTIClass* valueType)
    : TRTTILiteral(valueType), ordinal_(ordinal) {
  // TRTTILiteral always passes an empty name to TRTTIValue, so the enum member's name has to be
  // set through SetName once the base is built.
  SetName(name);
}

util::Ref<TRTTIEnumLiteral> TRTTIEnumLiteral::Create(const std::string& name, std::int32_t ordinal,
                                                     IRTTIClass* valueType) {
  return util::MakeRef<TRTTIEnumLiteral>(name, ordinal, valueType);
}

// ---- method call ------------------------------------------------------------------------------

TRTTIMethodCall::TRTTIMethodCall(std::string name, IRTTIMethod* method, IRTTIElementList* arguments,
                                 IRTTIValue* target, IRTTIClass* valueType)
    : TRTTIValue(std::move(name), valueType), target_(target), method_(method), arguments_(arguments) {}

util::Ref<TRTTIMethodCall> TRTTIMethodCall::Create(const std::string& name, IRTTIMethod* method,
                                                   IRTTIElementList* arguments, IRTTIValue* target,
                                                   IRTTIClass* valueType) {
  return util::MakeRef<TRTTIMethodCall>(name, method, arguments, target, valueType);
}

bool TRTTIMethodCall::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIMethodCall>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// The method stays: it belongs to its class, not to the call.
void TRTTIMethodCall::ClearReferences() {
  // The base part runs first and drops the value type. The target link is then cut, while
  // arguments_ keeps its list object and only empties it.
  TRTTIValue::ClearReferences();
  target_ = nullptr;
  if (arguments_) arguments_->Clear();
}

// The order is value type, target, method, then arguments. A null target, method or argument list
// is skipped, so partly built calls still resolve.
void TRTTIMethodCall::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (target_) target_->Resolve(scope);
  if (method_) method_->Resolve(scope);
  // ResolveAll resolves every element of the argument list against the same scope.
  if (arguments_) arguments_->ResolveAll(scope);
}

// ---- property reference -----------------------------------------------------------------------

TRTTIPropertyRef::TRTTIPropertyRef(std::string name, IRTTIValue* target, IRTTIClass* valueType)
    : TRTTIValue(std::move(name), valueType), target_(target) {}

util::Ref<TRTTIPropertyRef> TRTTIPropertyRef::Create(const std::string& name, IRTTIValue* target,
                                                     IRTTIClass* valueType) {
  return util::MakeRef<TRTTIPropertyRef>(name, target, valueType);
}

bool TRTTIPropertyRef::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIPropertyRef>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// Only the target expression is resolved beyond the base. The property name itself is not looked
// up here.
void TRTTIPropertyRef::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (target_) target_->Resolve(scope);
}

// ---- collection operation ---------------------------------------------------------------------

TRTTICollectionMethod::TRTTICollectionMethod(std::string name, IRTTIElementList* arguments,
                                             IRTTIProperty* accumulator, IRTTIProperty* iterator,
                                             IRTTIValue* target, IRTTIClass* valueType)
    : TRTTIValue(std::move(name), valueType),
      accumulator_(accumulator),
      target_(target),
      iterator_(iterator),
      arguments_(arguments) {}

util::Ref<TRTTICollectionMethod> TRTTICollectionMethod::Create(const std::string& name, IRTTIElementList* arguments,
                                                               IRTTIProperty* accumulator, IRTTIProperty* iterator,
                                                               IRTTIValue* target, IRTTIClass* valueType) {
  return util::MakeRef<TRTTICollectionMethod>(name, arguments, accumulator, iterator, target, valueType);
}

bool TRTTICollectionMethod::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTICollectionMethod>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// The order is value type, target, accumulator property, iterator property, then arguments, each
// one skipped when null.
void TRTTICollectionMethod::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (target_) target_->Resolve(scope);
  if (accumulator_) accumulator_->Resolve(scope);
  if (iterator_) iterator_->Resolve(scope);
  if (arguments_) arguments_->ResolveAll(scope);
}

// ---- conditional ------------------------------------------------------------------------------

TRTTIConditional::TRTTIConditional(IRTTIClass* valueType, IRTTIValue* condition, IRTTIValue* thenPart,
                                   IRTTIValue* elsePart)
    : TRTTIValue(std::string(), valueType), condition_(condition), else_(elsePart), then_(thenPart) {}

util::Ref<TRTTIConditional> TRTTIConditional::Create(IRTTIClass* valueType, IRTTIValue* condition,
                                                     IRTTIValue* thenPart, IRTTIValue* elsePart) {
  return util::MakeRef<TRTTIConditional>(valueType, condition, thenPart, elsePart);
}

bool TRTTIConditional::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIConditional>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

void TRTTIConditional::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  // The braced list holds raw pointers taken from the three members. A missing part, such as an
  // absent else branch, is null and skipped; the rest resolve in the order condition, then, else.
  for (IRTTIValue* part : {condition_.get(), then_.get(), else_.get()})
    if (part) part->Resolve(scope);
}

// ---- let block, tuple and collection literals -------------------------------------------------

TRTTIStatements::TRTTIStatements(IRTTIClass* valueType, IRTTIElementList* declaratives, IRTTIValue* returnValue)
    : TRTTIValue(std::string(), valueType), declaratives_(declaratives), returnValue_(returnValue) {}

util::Ref<TRTTIStatements> TRTTIStatements::Create(IRTTIClass* valueType, IRTTIElementList* declaratives,
                                                   IRTTIValue* returnValue) {
  return util::MakeRef<TRTTIStatements>(valueType, declaratives, returnValue);
}

bool TRTTIStatements::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIStatements>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// The declaratives are resolved before the return value. Either one may be null and is then
// skipped.
void TRTTIStatements::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (declaratives_) declaratives_->ResolveAll(scope);
  if (returnValue_) returnValue_->Resolve(scope);
}

TRTTITupleValue::TRTTITupleValue(IRTTIClass* valueType, IRTTIElementList* values)
    : TRTTIValue(std::string(), valueType), values_(values) {}

util::Ref<TRTTITupleValue> TRTTITupleValue::Create(IRTTIClass* valueType, IRTTIElementList* values) {
  return util::MakeRef<TRTTITupleValue>(valueType, values);
}

bool TRTTITupleValue::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTITupleValue>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// Every tuple element is resolved through the list's ResolveAll; a null list leaves only the base
// resolution.
void TRTTITupleValue::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (values_) values_->ResolveAll(scope);
}

TRTTICollectionValue::TRTTICollectionValue(IRTTIClass* valueType, IRTTIElementList* elements)
    : TRTTIValue(std::string(), valueType), elements_(elements) {}

util::Ref<TRTTICollectionValue> TRTTICollectionValue::Create(IRTTIClass* valueType, IRTTIElementList* elements) {
  return util::MakeRef<TRTTICollectionValue>(valueType, elements);
}

bool TRTTICollectionValue::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTICollectionValue>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// The elements are resolved like a tuple's values; a null list is skipped.
void TRTTICollectionValue::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (elements_) elements_->ResolveAll(scope);
}

TRTTICollectionRange::TRTTICollectionRange(IRTTIClass* valueType, IRTTIValue* first, IRTTIValue* last)
    : TRTTIValue(std::string(), valueType), first_(first), last_(last) {}

util::Ref<TRTTICollectionRange> TRTTICollectionRange::Create(IRTTIClass* valueType, IRTTIValue* first,
                                                             IRTTIValue* last) {
  return util::MakeRef<TRTTICollectionRange>(valueType, first, last);
}

bool TRTTICollectionRange::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTICollectionRange>(this, iid, object) || TRTTIValue::QueryInterface(iid, object);
}

// The lower bound is resolved before the upper bound, and either may be null.
void TRTTICollectionRange::Resolve(IRTTIScope* scope) {
  TRTTIValue::Resolve(scope);
  if (first_) first_->Resolve(scope);
  if (last_) last_->Resolve(scope);
}

}  // namespace gello
