// Globals: the global scope — built-in types, sharing, lookup one level deep, placeholders, clearing.
#include "gello/model/Package.h"

#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "util/Exception.h"

#include <utility>

namespace gello {

namespace {
using ClassField = util::Ref<IRTTIClass> TRTTIGlobals::*;
}

// The owning global scope. Resolve runs with this scope as the lookup scope only after
// CreateBuiltIns has filled Main, System and every built-in field, so the two calls must stay in
// this order.
TRTTIGlobals::TRTTIGlobals() : TRTTIPackage("Globals") {
  GetMembers()->SetSorted(false);
  CreateBuiltIns();
  Resolve(this);
}

// A second global scope over the same built-ins. It gets a new list holding the other scope's
// top-level members, so members added here later go into this scope's list and not the other's.
// Each built-in field then points at the same object the other scope holds.
TRTTIGlobals::TRTTIGlobals(IRTTIGlobals* other) : TRTTIPackage("Globals") {
  // Precondition: `other` must not be null.
  util::Assert(other != nullptr);
  SetOwnsMembers(false);
  SetMembers(TRTTIElementList::Create().get());
  GetMembers()->AddAll(other->GetMembers().get());
  main_ = other->GetMain();
  system_ = other->GetSystem();
  t_ = other->GetT();
  undefined_ = other->GetUndefined();
  untyped_ = other->GetUntyped();
  any_ = other->GetAny();
  real_ = other->GetReal();
  string_ = other->GetString();
  boolean_ = other->GetBoolean();
  integer_ = other->GetInteger();
  collection_ = other->GetCollection();
  set_ = other->GetSet();
  bag_ = other->GetBag();
  sequence_ = other->GetSequence();
  tuple_ = other->GetTuple();
}

util::Ref<TRTTIGlobals> TRTTIGlobals::Create() { return util::MakeRef<TRTTIGlobals>(); }

util::Ref<TRTTIGlobals> TRTTIGlobals::Create(IRTTIGlobals* other) { return util::MakeRef<TRTTIGlobals>(other); }

// IRTTIGlobals is answered first; any other interface falls back to the package's answer.
bool TRTTIGlobals::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIGlobals>(this, iid, object) || TRTTIPackage::QueryInterface(iid, object);
}

// The class goes into System, so system_ must already exist. CreateBuiltIns makes System before it
// adds any class.
util::Ref<IRTTIClass> TRTTIGlobals::AddSystemClass(const std::string& name, IRTTIClass* ancestor,
                                                   IRTTIClass* elementType, const std::string& implementationName) {
  auto c = TRTTIClass::Create(name, ancestor, elementType);
  c->SetImplementationName(implementationName);
  // An XMI file refers to a built-in by its name, which import then finds (FindOrCreateClass).
  c->SetXMIID(name);
  system_->AddMember(c.get());
  return c;
}

// The built-in elements in creation order. Ancestors are set through SetAncestor, so a class
// inherits its ancestor's primitive kind unless the table names its own (Integer under Real).
void TRTTIGlobals::CreateBuiltIns() {
  // One row per built-in: `field` receives the new class, and `ancestor` names the field that
  // holds its ancestor. The ancestor field is read while the row is handled, so an ancestor's row
  // must come earlier in the table. Integer's ancestor real_ is filled by the Real row above it;
  // if Integer came first, it would get a null ancestor.
  struct BuiltInClass {
    const char* name;
    ClassField field;
    ClassField ancestor;  // null: none
    bool genericElement;  // element type T
    const char* implementationName;
    std::uint8_t primitiveKind;
  };
  static const BuiltInClass kBuiltInClasses[] = {
      {"_Undefined_", &TRTTIGlobals::undefined_, nullptr, false, "OCLUndefined", kPrimitiveNone},
      {"_Untyped_", &TRTTIGlobals::untyped_, nullptr, false, "OCLUndefined", kPrimitiveNone},
      {"Any", &TRTTIGlobals::any_, nullptr, false, "OCLAny", kPrimitiveNone},
      {"Real", &TRTTIGlobals::real_, &TRTTIGlobals::any_, false, "OCLReal", kPrimitiveReal},
      {"String", &TRTTIGlobals::string_, &TRTTIGlobals::any_, false, "OCLString", kPrimitiveString},
      {"Boolean", &TRTTIGlobals::boolean_, &TRTTIGlobals::any_, false, "OCLBoolean", kPrimitiveBoolean},
      {"Integer", &TRTTIGlobals::integer_, &TRTTIGlobals::real_, false, "OCLInteger", kPrimitiveInteger},
      {"Collection(T)", &TRTTIGlobals::collection_, &TRTTIGlobals::any_, true, "OCLCollection", kPrimitiveNone},
      {"Set(T)", &TRTTIGlobals::set_, &TRTTIGlobals::collection_, true, "OCLSet", kPrimitiveNone},
      {"Bag(T)", &TRTTIGlobals::bag_, &TRTTIGlobals::collection_, true, "OCLBag", kPrimitiveNone},
      {"Sequence(T)", &TRTTIGlobals::sequence_, &TRTTIGlobals::collection_, true, "OCLSequence", kPrimitiveNone},
      {"Tuple", &TRTTIGlobals::tuple_, &TRTTIGlobals::any_, false, "OCLTuple", kPrimitiveNone},
  };

  // Main and System become direct members of this scope. T is made and given its XMI id before the
  // loop, because the generic rows take t_ as their element type.
  main_ = TRTTIPackage::Create("Main");
  AddMember(main_.get());
  system_ = TRTTIPackage::Create("System");
  AddMember(system_.get());
  auto t = TRTTIGeneric::Create("T");
  t->SetXMIID("T");
  t_ = t;
  system_->AddMember(t_.get());
  for (const BuiltInClass& b : kBuiltInClasses) {
    // A null `ancestor` member pointer means the class has no ancestor. Otherwise the field was
    // filled by an earlier row.
    IRTTIClass* ancestor = b.ancestor ? (this->*b.ancestor).get() : nullptr;
    this->*b.field = AddSystemClass(b.name, ancestor, b.genericElement ? t_.get() : nullptr, b.implementationName);
    // Only rows that name a kind set one. Real gets kPrimitiveReal, while Set(T) keeps whatever it
    // inherits through Collection(T).
    if (b.primitiveKind != kPrimitiveNone) (this->*b.field)->SetPrimitiveKind(b.primitiveKind);
  }
}

// Main is always cleared; only the owner of the built-ins drops them and clears System, so a
// global scope made from another leaves the shared System intact.
void TRTTIGlobals::ClearReferences() {
  // The base class clears its references first, then Main is cleared whether or not this scope
  // owns its members.
  TRTTIPackage::ClearReferences();
  if (main_) main_->ClearReferences();
  if (!GetOwnsMembers()) return;
  // undefined_, untyped_ and main_ are not in this list, so they keep their references after
  // clearing.
  for (ClassField field : {&TRTTIGlobals::t_, &TRTTIGlobals::any_, &TRTTIGlobals::integer_, &TRTTIGlobals::real_,
                      &TRTTIGlobals::string_, &TRTTIGlobals::boolean_, &TRTTIGlobals::collection_,
                      &TRTTIGlobals::bag_, &TRTTIGlobals::set_, &TRTTIGlobals::sequence_, &TRTTIGlobals::tuple_})
    this->*field = nullptr;
  if (system_) system_->ClearReferences();
  system_ = nullptr;
}

// Looks at this scope's own members first, then one level into each member that is a scope (Main,
// System, other packages), skipping this scope itself. The first match in list order wins, so
// "Integer" is found through System. Members of packages nested deeper are not searched. An empty
// reference means no match.
util::Ref<IRTTIElement> TRTTIGlobals::FindMember(const std::string& name, const util::Guid& iid) {
  if (auto found = FindLocalMember(name, iid)) return found;
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIScope> scope = ItemAs<IRTTIScope>(members.get(), i);
    if (!scope || SameObject(scope.get(), this)) continue;
    if (auto found = scope->FindLocalMember(name, iid)) return found;
  }
  return {};
}

// An empty name gives an empty reference. After that come an existing class, then a generic base
// name such as "Set". Anything else becomes a new class created as a scope, which this method does
// not add to any member list.
util::Ref<IRTTIClass> TRTTIGlobals::FindOrCreateClass(const std::string& name) {
  if (name.empty()) return {};
  if (auto found = FindClass(name)) return found;
  if (auto generic = BuiltInGeneric(name)) return generic;
  return TRTTIClass::CreateAsScope(name, true);
}

// The generic collection types are named with their parameter ("Sequence(T)"); a reference by
// the base name alone (a generic instance's ancestor, "Sequence") means the built-in too.
util::Ref<IRTTIClass> TRTTIGlobals::BuiltInGeneric(const std::string& baseName) {
  static const std::pair<const char*, ClassField> kGenerics[] = {
      {"Collection", &TRTTIGlobals::collection_},
      {"Set", &TRTTIGlobals::set_},
      {"Bag", &TRTTIGlobals::bag_},
      {"Sequence", &TRTTIGlobals::sequence_},
  };
  // The comparison is exact and case-sensitive: "Set" gives set_, but "set" or "Set(T)" gives an
  // empty reference.
  for (const auto& [name, field] : kGenerics)
    if (baseName == name) return this->*field;
  return {};
}

// Example: ("Set", "Patient") finds or creates "Set(Patient)". Its ancestor becomes set_ through
// BuiltInGeneric, and its element type becomes the class "Patient". Ancestor and element type are
// set again on each call, even when the instance already existed.
util::Ref<IRTTIClass> TRTTIGlobals::GetGenericInstance(const std::string& baseName, const std::string& elementName) {
  util::Ref<IRTTIClass> instance = FindOrCreateClass(baseName + "(" + elementName + ")");
  instance->SetAncestor(FindOrCreateClass(baseName).get());
  instance->SetElementType(FindOrCreateClass(elementName).get());
  return instance;
}

}  // namespace gello
