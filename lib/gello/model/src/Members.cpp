// Members: properties and methods — their text forms, resolution, conformance and references.
#include "gello/model/Members.h"

#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "util/Exception.h"

namespace gello {

// ---- TRTTIProperty ----------------------------------------------------------------------------

TRTTIProperty::TRTTIProperty(std::string name, IRTTIClass* type)
    : TRTTIElement(std::move(name)), type_(type) {}

util::Ref<TRTTIProperty> TRTTIProperty::Create(const std::string& name, IRTTIClass* type) {
  return util::MakeRef<TRTTIProperty>(name, type);
}

bool TRTTIProperty::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIProperty>(this, iid, object) || TRTTIElement::QueryInterface(iid, object);
}

void TRTTIProperty::ClearReferences() {
  type_ = nullptr;
  value_ = nullptr;
}

// A property with no type conforms to nothing, and RefersTo likewise gives false.
bool TRTTIProperty::ConformsTo(IRTTIClass* type) { return type_ && type_->ConformsTo(type); }

bool TRTTIProperty::RefersTo(IRTTIClass* type, IRTTIElementList* visited) {
  return type_ && type_->RefersTo(type, visited);
}

// Gives the name, ": " and the type's text in the given style; a property without a type shows
// "_NULL_".
std::string TRTTIProperty::AsText(std::uint8_t style, bool, int) {
  return GetName() + ": " + (type_ ? type_->AsText(style, false, 0) : std::string("_NULL_"));
}

// The element is resolved first, then the type reference in `scope`, then the defining value if
// there is one.
void TRTTIProperty::Resolve(IRTTIScope* scope) {
  TRTTIElement::Resolve(scope);
  ResolveClassRef(scope, type_);
  if (value_) value_->Resolve(scope);
}

void TRTTIProperty::CollectTypes(IRTTIElementList* list) {
  if (type_) type_->CollectTypes(list);
}

// ---- TRTTIMethod ------------------------------------------------------------------------------

TRTTIMethod::TRTTIMethod(std::string name, IRTTIElementList* params, IRTTIClass* returnType)
    : TRTTIElement(std::move(name)), params_(params), returnType_(returnType) {
  // A return type is required. A null parameter list is replaced by an empty one owned through
  // params_.
  util::Assert(returnType != nullptr);
  if (!params_) params_ = TRTTIElementList::Create();
}

util::Ref<TRTTIMethod> TRTTIMethod::Create(const std::string& name, IRTTIElementList* params,
                                           IRTTIClass* returnType) {
  return util::MakeRef<TRTTIMethod>(name, params, returnType);
}

bool TRTTIMethod::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIMethod>(this, iid, object) || TRTTIElement::QueryInterface(iid, object);
}

void TRTTIMethod::ClearReferences() {
  returnType_ = nullptr;
  body_ = nullptr;
  // The parameter list is emptied in place, so the list object passed at construction is emptied
  // too.
  if (params_) params_->Clear();
}

bool TRTTIMethod::ConformsTo(IRTTIClass* type) { return returnType_ && returnType_->ConformsTo(type); }

bool TRTTIMethod::RefersTo(IRTTIClass* type, IRTTIElementList* visited) {
  return returnType_ && returnType_->RefersTo(type, visited);
}

// With property parameters this gives text such as "f(a: Integer, b: String): Boolean". Each
// parameter and the return type use the same style.
std::string TRTTIMethod::AsText(std::uint8_t style, bool, int) {
  std::string text = GetName() + "(";
  for (int i = 0; params_ && i < params_->Count(); ++i)
    text += (i ? ", " : "") + params_->GetItem(i)->AsText(style, false, 0);
  text += ")";
  if (returnType_) text += ": " + returnType_->AsText(style, false, 0);
  return text;
}

void TRTTIMethod::Resolve(IRTTIScope* scope) {
  // A body that calls this method resolves the call's method, which is this one.
  if (resolving_) return;
  resolving_ = true;
  // The guard resets the flag on every exit, including an exception, so a later Resolve is not
  // skipped.
  struct ResolvingFlag {
    bool& flag;
    ~ResolvingFlag() { flag = false; }
  } guard{resolving_};
  TRTTIElement::Resolve(scope);
  if (params_) params_->ResolveAll(scope);
  ResolveClassRef(scope, returnType_);
  if (body_) body_->Resolve(scope);
}

// Types come from the parameters and the return type only; the body adds none.
void TRTTIMethod::CollectTypes(IRTTIElementList* list) {
  for (int i = 0; params_ && i < params_->Count(); ++i) params_->GetItem(i)->CollectTypes(list);
  if (returnType_) returnType_->CollectTypes(list);
}

}  // namespace gello
