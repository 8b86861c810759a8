// Class: conformance, member lookup through ancestors, overloads, property slots and resolution of classes.
#include "gello/model/Class.h"

#include "ModelText.h"
#include "gello/model/ElementList.h"
#include "util/Exception.h"
#include "util/Trace.h"

#include <string_view>
#include <unordered_set>

namespace gello {

namespace {

// Calls visit(C) for C := start, then each ancestor, until visit answers true; an ancestor chain
// that loops is an assertion failure, found by a second walker at half the speed (the two meet
// inside any loop), so that no lookup can run forever.
template <class Visit>
bool VisitAncestorChain(IRTTIClass* start, Visit visit) {
  util::Ref<IRTTIClass> lagging(start);
  bool lagThisStep = false;
  for (util::Ref<IRTTIClass> c(start); c;) {
    if (visit(c.get())) return true;
    c = c->GetAncestor();
    if (lagThisStep) lagging = lagging->GetAncestor();
    lagThisStep = !lagThisStep;
    util::Assert(!c || !SameObject(c.get(), lagging.get()), "ancestor loops back to self");
  }
  return false;
}

// The chain from `start` along `next` when it comes back to a class already on it, as the
// class names joined by `link` ("A extends B extends A"); "" when the chain ends.
template <class Next>
std::string LoopingChain(IRTTIClass* start, Next next, const char* link) {
  // Two walkers, one at half the speed of the other, meet inside a loop: the check makes no
  // copies, and the names are only collected for a chain that loops.
  util::Ref<IRTTIClass> slow(start), fast(start);
  for (;;) {
    for (int step = 0; step < 2; ++step)
      if (!(fast = next(fast.get()))) return {};
    slow = next(slow.get());
    if (SameObject(slow.get(), fast.get())) break;
  }
  std::unordered_set<IRTTIClass*> seen{start};
  std::string chain = start->GetName();
  for (util::Ref<IRTTIClass> c = next(start); c; c = next(c.get())) {
    chain += link + c->GetName();
    if (!seen.insert(c.get()).second) return chain;
  }
  return {};
}

// The primitive kind of the nearest class from `ancestor` up that has one (an ancestor that comes
// later in its package has not taken its own ancestor's kind yet).
std::uint8_t InheritedPrimitiveKind(IRTTIClass* ancestor) {
  std::uint8_t kind = kPrimitiveNone;
  VisitAncestorChain(ancestor, [&](IRTTIClass* c) {
    kind = c->GetPrimitiveKind();
    return kind != kPrimitiveNone;
  });
  return kind;
}

// Whether the value types of `arguments` conform, one by one, to the parameter types of `method`.
bool AcceptsArguments(IRTTIMethod* method, IRTTIElementList* arguments) {
  util::Ref<IRTTIElementList> params = method->GetParams();
  int count = arguments ? arguments->Count() : 0;
  if ((params ? params->Count() : 0) != count) return false;
  for (int j = 0; j < count; ++j) {
    util::Ref<IRTTIValue> argument = ItemAs<IRTTIValue>(arguments, j);
    util::Ref<IRTTIProperty> param = ItemAs<IRTTIProperty>(params.get(), j);
    util::Ref<IRTTIClass> argumentType = argument ? argument->GetValueType() : nullptr;
    if (!argumentType || !param || !argumentType->IsClass(param->GetType().get())) return false;
  }
  return true;
}

std::string QuotedNames(IRTTIElementList* list) {
  std::string text;
  for (int i = 0; i < list->Count(); ++i) text += (i ? ", \"" : "\"") + list->GetItem(i)->GetName() + "\"";
  return text;
}

}  // namespace

IRTTIClass* DeclaredClassOf(IRTTIClass* type) {
  if (!type) return nullptr;
  util::Ref<IRTTIClass> ancestor = type->GetAncestor();
  const std::string& name = type->GetName();
  const std::string_view prefix = kDerivedContextPrefix;
  if (ancestor && name.size() > prefix.size() && name.starts_with(prefix) &&
      std::string_view(name).substr(prefix.size()) == ancestor->GetName())
    return ancestor.get();
  return type;
}

void ResolveClassRef(IRTTIScope* scope, util::Ref<IRTTIClass>& reference) {
  if (!scope || !reference) return;
  // a tuple class belongs to no package: what refers to it resolves its parts
  if (reference->GetIsTuple()) {
    reference->Resolve(scope);
    return;
  }
  if (reference->GetResolved()) return;
  util::Ref<IRTTIElement> found = scope->FindMember(reference->GetName(), IRTTIClass::IID);
  if (!found) return;
  // The identifier fallback of a plain scope may find an element of another kind.
  util::Ref<IRTTIClass> definition = util::Query<IRTTIClass>(found);
  if (!definition) throw util::Exception("Interface not supported");
  reference = definition;
}

// ---- TRTTIClass -------------------------------------------------------------------------------

TRTTIClass::TRTTIClass(std::string name, IRTTIClass* ancestor) : TRTTIScope(std::move(name), true) {
  GetMembers()->SetSorted(false);
  SetAncestor(ancestor);
}

TRTTIClass::TRTTIClass(std::string name, IRTTIClass* ancestor, IRTTIClass* elementType)
    : TRTTIClass(std::move(name), ancestor) {
  SetElementType(elementType);
}

TRTTIClass::TRTTIClass(TElementOnly tag, std::string name) : TRTTIScope(tag, std::move(name)) {}

util::Ref<TRTTIClass> TRTTIClass::Create(const std::string& name, IRTTIClass* ancestor) {
  return util::MakeRef<TRTTIClass>(name, ancestor);
}

util::Ref<TRTTIClass> TRTTIClass::Create(const std::string& name, IRTTIClass* ancestor, IRTTIClass* elementType) {
  return util::MakeRef<TRTTIClass>(name, ancestor, elementType);
}

util::Ref<TRTTIClass> TRTTIClass::CreateAsScope(const std::string& name, bool ownsMembers) {
  auto c = util::MakeRef<TRTTIClass>(kElementOnly, name);
  c->SetOwnsMembers(ownsMembers);
  c->SetMembers(TRTTIElementList::Create(true).get());
  return c;
}

std::string TRTTIClass::ElementTypeNameFromName(const std::string& name) {
  auto open = name.find('(');
  if (open == std::string::npos) return {};
  auto close = name.find(')', open + 1);
  if (close == std::string::npos) return {};
  return name.substr(open + 1, close - open - 1);
}

bool TRTTIClass::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIClass>(this, iid, object) || TRTTIScope::QueryInterface(iid, object);
}

void TRTTIClass::ClearReferences() {
  if (auto members = GetMembers()) members->Clear();
  enums_ = nullptr;
  ancestor_ = nullptr;
  elementType_ = nullptr;
}

bool TRTTIClass::ConformsTo(IRTTIClass* type) { return IsClass(type); }

// Conformance: identity, the ancestor chain, enumeration, collection element types, tuple parts.
bool TRTTIClass::IsClass(IRTTIClass* other) {
  bool result = SameObject(this, other);
  if (util::TraceEnabled())
    util::Trace(GetName() + ".IsClass(" + (other ? other->GetName() : std::string()) + ") = " +
                (result ? "True" : "False"));
  if (!other) return false;
  if (!result && ancestor_) result = ancestor_->IsClass(other);
  if (!result) result = ConformsAsEnumeration(other);
  if (!result && IsCollection()) result = ConformsAsCollection(other);
  if (!result && isTuple_) result = ConformsAsTuple(other);
  return result;
}

// A type conforms to an enumeration type whose ancestor it is.
bool TRTTIClass::ConformsAsEnumeration(IRTTIClass* other) {
  return other->GetEnums() && SameObject(other->GetAncestor().get(), this);
}

namespace {
// The collection kind of a collection class: the first class of its ancestor chain that is the
// built-in generic of its kind (element type T: Set(T), Bag(T), Sequence(T)) or the root of the
// collections (Collection(T), whose ancestor is no collection).
IRTTIClass* CollectionKindOf(IRTTIClass* type) {
  IRTTIClass* kind = type;
  VisitAncestorChain(type, [&](IRTTIClass* c) {
    kind = c;
    util::Ref<IRTTIClass> ancestor = c->GetAncestor();
    return util::Supports<IRTTIGeneric>(c->GetElementType()) || !ancestor || !ancestor->IsCollection();
  });
  return kind;
}
}  // namespace

// The kinds decide first, as in OCL: a collection conforms to a collection type whose kind is on
// its own ancestor chain (a Set to Set and Collection, never to Bag or Sequence). Then the element
// types decide; a collection of _Untyped_ (the empty literal) conforms to every collection type of
// its kind.
bool IsUntypedElement(IRTTIClass* type) { return type && type->GetName() == "_Untyped_"; }

bool TRTTIClass::ConformsAsCollection(IRTTIClass* other) {
  if (!other->IsCollection()) return false;
  IRTTIClass* kind = CollectionKindOf(other);
  if (!VisitAncestorChain(this, [kind](IRTTIClass* c) { return SameObject(c, kind); })) return false;
  util::Ref<IRTTIClass> mine = GetElementType();
  util::Ref<IRTTIClass> theirs = other->GetElementType();
  if (!mine) return false;
  if (theirs && mine->IsClass(theirs.get())) return true;
  return IsUntypedElement(mine.get());
}

// Every part of this tuple type must exist in `other` with a conforming type.
bool TRTTIClass::ConformsAsTuple(IRTTIClass* other) {
  util::Ref<IRTTIElementList> members = GetMembers();
  int count = members ? members->Count() : 0;
  for (int i = 0; i < count; ++i) {
    util::Ref<IRTTIProperty> part = ItemAs<IRTTIProperty>(members.get(), i);
    if (!part) return false;
    util::Ref<IRTTIProperty> counterpart = FindMemberAs<IRTTIProperty>(other, part->GetName());
    util::Ref<IRTTIClass> type = part->GetType();
    if (!counterpart || !type || !type->IsClass(counterpart->GetType().get())) return false;
  }
  return true;
}

bool TRTTIClass::RefersTo(IRTTIClass* type, IRTTIElementList* visited) {
  if (!visited) return RefersTo(type, TRTTIElementList::Create().get());
  if (visited->Contains(this)) return false;
  visited->Add(this);
  bool result = IsClass(type);
  if (!result && IsCollection()) {
    util::Ref<IRTTIClass> elementType = GetElementType();
    result = elementType && elementType->RefersTo(type, visited);
  }
  if (result) return true;
  return VisitAncestorChain(this, [&](IRTTIClass* c) {
    util::Ref<IRTTIElementList> members = c->GetMembers();
    for (int i = 0; members && i < members->Count(); ++i)
      if (members->GetItem(i)->RefersTo(type, visited)) return true;
    return false;
  });
}

std::string TRTTIClass::AsText(std::uint8_t style, bool full, int indent) {
  if (!full) return GetName() + (GetResolved() ? "" : " /* unresolved */");
  std::string text = "class " + GetName();
  if (enums_)
    text += " Enum(" + QuotedNames(enums_.get()) + ")";
  else if (ancestor_)
    text += " extends " + ancestor_->AsText(style, false, 0);
  text += kLineBreak;
  if (auto members = GetMembers()) text += members->AsText(style, true, kLineBreak, indent + 2);
  return text;
}

void TRTTIClass::Resolve(IRTTIScope* scope) {
  TRTTIScope::Resolve(scope);
  ResolveClassRef(scope, ancestor_);
  ResolveClassRef(scope, elementType_);
  RefuseLoops();
  if (primitiveKind_ == kPrimitiveNone) primitiveKind_ = InheritedPrimitiveKind(ancestor_.get());
}

// A model file or an imported schema may make classes their own ancestors or element types
// through others; the link that closes the loop is dropped (so nothing walking the model later
// runs forever) and the loop is reported with the classes on it.
void TRTTIClass::RefuseLoops() {
  std::string ancestry = LoopingChain(this, [](IRTTIClass* c) { return c->GetAncestor(); }, " extends ");
  if (!ancestry.empty()) {
    ancestor_ = nullptr;
    throw util::Exception("Class " + GetName() + ": ancestor loops back to self (" + ancestry + ")");
  }
  std::string elements = LoopingChain(this, [](IRTTIClass* c) { return c->GetOwnElementType(); }, " of ");
  if (!elements.empty()) {
    elementType_ = nullptr;
    throw util::Exception("Class " + GetName() + ": element type loops back to self (" + elements + ")");
  }
}

void TRTTIClass::CollectTypes(IRTTIElementList* list) {
  if (!list->Contains(this)) list->Add(this);
}

util::Ref<IRTTIElement> TRTTIClass::FindMember(const std::string& name, const util::Guid& iid) {
  util::Ref<IRTTIElement> found;
  VisitAncestorChain(this, [&](IRTTIClass* c) {
    found = c->FindLocalMember(name, iid);
    return bool(found);
  });
  return found;
}

util::Ref<IRTTIElementList> TRTTIClass::FindMembers(const std::string& name, const util::Guid& iid) {
  auto found = TRTTIElementList::Create();
  VisitAncestorChain(this, [&](IRTTIClass* c) {
    found->AddAll(c->FindLocalMembers(name, iid).get());
    return false;
  });
  return found;
}

util::Ref<IRTTIMethod> TRTTIClass::FindMethodForArgs(const std::string& name, IRTTIElementList* arguments) {
  util::Ref<IRTTIElementList> candidates = FindMembers(name, IRTTIMethod::IID);
  for (int i = 0; i < candidates->Count(); ++i) {
    util::Ref<IRTTIMethod> method = ItemAs<IRTTIMethod>(candidates.get(), i);
    if (AcceptsArguments(method.get(), arguments)) return method;
  }
  return {};
}

util::Ref<IRTTIClass> TRTTIClass::GetElementType() {
  if (elementType_) return elementType_;
  return ancestor_ ? ancestor_->GetElementType() : nullptr;
}

bool TRTTIClass::IsCollection() {
  if (elementType_) return true;
  return ancestor_ && ancestor_->IsCollection();
}

void TRTTIClass::SetAncestor(IRTTIClass* ancestor) {
  ancestor_ = util::Ref<IRTTIClass>(ancestor);
  if (ancestor && primitiveKind_ == kPrimitiveNone) primitiveKind_ = ancestor->GetPrimitiveKind();
}

std::int32_t TRTTIClass::OwnPropertyCount() {
  util::Ref<IRTTIElementList> members = GetMembers();
  std::int32_t count = 0;
  for (int i = 0; members && i < members->Count(); ++i)
    if (util::Supports<IRTTIProperty>(members->GetItem(i))) ++count;
  return count;
}

util::Ref<IRTTIProperty> TRTTIClass::OwnProperty(std::int32_t index) {
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; index >= 0 && members && i < members->Count(); ++i) {
    util::Ref<IRTTIProperty> property = ItemAs<IRTTIProperty>(members.get(), i);
    if (property && index-- == 0) return property;
  }
  return {};
}

std::int32_t TRTTIClass::GetPropertyCount() {
  if (!propertyCountCached_) {
    propertyCount_ = (ancestor_ ? ancestor_->GetPropertyCount() : 0) + OwnPropertyCount();
    propertyCountCached_ = true;
  }
  return propertyCount_;
}

util::Ref<IRTTIProperty> TRTTIClass::GetProperty(std::int32_t index) {
  std::int32_t inherited = ancestor_ ? ancestor_->GetPropertyCount() : 0;
  if (ancestor_ && index < inherited) return ancestor_->GetProperty(index);
  return OwnProperty(index - inherited);
}

// Slot numbers are fixed by the first call: inherited slots first, then own properties in member order.
std::int32_t TRTTIClass::AssignPropertyIndices() {
  if (indicesAssigned_) return nextIndex_;
  indicesAssigned_ = true;
  nextIndex_ = ancestor_ ? ancestor_->AssignPropertyIndices() : 0;
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i)
    if (auto property = ItemAs<IRTTIProperty>(members.get(), i)) property->SetIndex(NextPropertyIndex());
  return nextIndex_;
}

void TRTTIClass::CollectClassClosure(IRTTIElementList* list) {
  if (list->Contains(this)) return;
  list->AddUnique(this);
  if (elementType_) elementType_->CollectClassClosure(list);
  if (ancestor_) ancestor_->CollectClassClosure(list);
}

// ---- TRTTIGeneric -----------------------------------------------------------------------------

util::Ref<TRTTIGeneric> TRTTIGeneric::Create(const std::string& name) { return util::MakeRef<TRTTIGeneric>(name); }

bool TRTTIGeneric::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIGeneric>(this, iid, object) || TRTTIClass::QueryInterface(iid, object);
}

// ---- TRTTIClassAlias --------------------------------------------------------------------------

TRTTIClassAlias::TRTTIClassAlias(std::string name, IRTTIClass* actualClass) : TRTTIScope(std::move(name), true) {
  SetActualClass(actualClass);
}

TRTTIClassAlias::TRTTIClassAlias(TElementOnly tag, std::string name) : TRTTIScope(tag, std::move(name)) {}

util::Ref<TRTTIClassAlias> TRTTIClassAlias::Create(const std::string& name, IRTTIClass* actualClass) {
  return util::MakeRef<TRTTIClassAlias>(name, actualClass);
}

bool TRTTIClassAlias::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIClassAlias, IRTTIClass>(this, iid, object) || TRTTIScope::QueryInterface(iid, object);
}

void TRTTIClassAlias::SetActualClass(IRTTIClass* actualClass) {
  util::Assert(actualClass != nullptr);
  actualClass_ = util::Ref<IRTTIClass>(actualClass);
}

void TRTTIClassAlias::Resolve(IRTTIScope* scope) {
  TRTTIScope::Resolve(scope);
  ResolveClassRef(scope, actualClass_);
  util::Assert(actualClass_ != nullptr);
}

void TRTTIClassAlias::CollectTypes(IRTTIElementList* list) { list->AddUnique(this); }

IRTTIClass& TRTTIClassAlias::Actual() {
  util::Assert(actualClass_ != nullptr);
  return *actualClass_;
}

std::int32_t TRTTIClassAlias::NextPropertyIndex() { return Actual().NextPropertyIndex(); }
util::Ref<IRTTIMethod> TRTTIClassAlias::FindMethodForArgs(const std::string& name, IRTTIElementList* arguments) {
  return Actual().FindMethodForArgs(name, arguments);
}
util::Ref<IRTTIClass> TRTTIClassAlias::GetAncestor() { return Actual().GetAncestor(); }
std::string TRTTIClassAlias::GetImplementationName() { return Actual().GetImplementationName(); }
const TNativeTypeInfo* TRTTIClassAlias::GetNativeTypeInfo() { return Actual().GetNativeTypeInfo(); }
util::Ref<IRTTIClass> TRTTIClassAlias::GetElementType() { return Actual().GetElementType(); }
util::Ref<IRTTIElementList> TRTTIClassAlias::GetEnums() { return Actual().GetEnums(); }
util::Guid TRTTIClassAlias::GetInterfaceID() { return Actual().GetInterfaceID(); }
util::Ref<IRTTIClass> TRTTIClassAlias::GetOwnElementType() { return Actual().GetOwnElementType(); }
std::uint8_t TRTTIClassAlias::GetPrimitiveKind() { return Actual().GetPrimitiveKind(); }
util::Ref<IRTTIProperty> TRTTIClassAlias::GetProperty(std::int32_t index) { return Actual().GetProperty(index); }
std::int32_t TRTTIClassAlias::GetPropertyCount() { return Actual().GetPropertyCount(); }
std::int32_t TRTTIClassAlias::AssignPropertyIndices() { return Actual().AssignPropertyIndices(); }
bool TRTTIClassAlias::IsClass(IRTTIClass* other) { return Actual().IsClass(other); }
bool TRTTIClassAlias::IsCollection() { return Actual().IsCollection(); }
bool TRTTIClassAlias::GetIsTuple() { return Actual().GetIsTuple(); }
void TRTTIClassAlias::CollectClassClosure(IRTTIElementList* list) { Actual().CollectClassClosure(list); }

}  // namespace gello
