// Scope: members of a scope, local and virtual lookup with the XMI-identifier fallback, resolution.
#include "gello/model/Scope.h"

#include "gello/model/ElementList.h"
#include "util/Exception.h"
#include "util/Trace.h"

#include <unordered_set>

namespace gello {

namespace {

// Adds to `list` the types the properties and methods of each class among `scope`'s members use
// (their CollectTypes), and those nested scopes collect. `held` holds what the list holds: the
// list's own search is linear, and a large package would take time in the square of its size.
void CollectUsedTypes(IRTTIScope* scope, IRTTIElementList* list, std::unordered_set<IRTTIElement*>& held) {
  util::Ref<IRTTIElementList> members = scope->GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (auto c = util::Query<IRTTIClass>(member)) {
      util::Ref<IRTTIElementList> classMembers = c->GetMembers();
      for (int m = 0; classMembers && m < classMembers->Count(); ++m) {
        util::Ref<IRTTIElement> classMember = classMembers->GetItem(m);
        if (!util::Supports<IRTTIProperty>(classMember) && !util::Supports<IRTTIMethod>(classMember)) continue;
        auto used = TRTTIElementList::Create();
        classMember->CollectTypes(used.get());
        for (int u = 0; u < used->Count(); ++u)
          if (held.insert(used->GetItem(u).get()).second) list->Add(used->GetItem(u).get());
      }
    } else if (auto inner = util::Query<IRTTIScope>(member)) {
      CollectUsedTypes(inner.get(), list, held);
    }
  }
}

}  // namespace

TRTTIScope::TRTTIScope(std::string name, bool ownsMembers)
    : TRTTIElement(std::move(name)), ownsMembers_(ownsMembers), members_(TRTTIElementList::Create(true)) {}

TRTTIScope::TRTTIScope(TElementOnly tag, std::string name) : TRTTIElement(tag, std::move(name)) {}

util::Ref<TRTTIScope> TRTTIScope::Create(const std::string& name, bool ownsMembers) {
  return util::MakeRef<TRTTIScope>(name, ownsMembers);
}

bool TRTTIScope::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIScope>(this, iid, object) || TRTTIElement::QueryInterface(iid, object);
}

IRTTIElementList& TRTTIScope::EnsureMembers() {
  if (!members_) members_ = TRTTIElementList::Create();
  return *members_;
}

void TRTTIScope::ClearReferences() {
  if (ownsMembers_ && members_) members_->Clear();
}

void TRTTIScope::Resolve(IRTTIScope* scope) {
  TRTTIElement::Resolve(scope);
  if (members_) members_->ResolveAll(scope);
}

util::Ref<IRTTIClass> TRTTIScope::FindClass(const std::string& name) {
  return util::Query<IRTTIClass>(FindLocalMember(name, IRTTIClass::IID));
}

util::Ref<IRTTIElement> TRTTIScope::FindMember(const std::string& name, const util::Guid& iid) {
  if (auto member = FindLocalMember(name, iid)) return member;
  if (!members_) return {};
  // A name may be the XMI identifier of a member (references read from XMI files).
  auto member = members_->FindByXMIID(name);
  if (member) util::Trace("UMLID " + name + " found.  Real name" + member->GetName());
  return member;
}

util::Ref<IRTTIElementList> TRTTIScope::FindMembers(const std::string& name, const util::Guid& iid) {
  return FindLocalMembers(name, iid);
}

// The types the members of each class among the members use, and those of nested scopes. A
// class's ancestor and element type are not references of its own.
void TRTTIScope::CollectTypes(IRTTIElementList* list) {
  std::unordered_set<IRTTIElement*> held;
  for (int i = 0; i < list->Count(); ++i) held.insert(list->GetItem(i).get());
  CollectUsedTypes(this, list, held);
}

// A member of the same name (for a class, also an inherited one) is refused. A plain scope looks
// the name up alone: its FindMember's identifier fallback scans every member (making each one's
// identifier), which made adding n members to a package cost n² time.
bool TRTTIScope::AddMember(IRTTIElement* element) {
  util::Assert(element != nullptr, "Adding null element to list");
  const std::string& name = element->GetName();
  bool isClass = util::Supports<IRTTIClass>(static_cast<IRTTIScope*>(this));
  if (isClass ? FindMember(name, IRTTIElement::IID) : FindLocalMember(name, IRTTIElement::IID)) return false;
  EnsureMembers().Add(element);
  return true;
}

util::Ref<IRTTIElement> TRTTIScope::FindLocalMember(const std::string& name, const util::Guid& iid) {
  if (!members_) return {};
  auto member = members_->Find(name);
  return SupportsInterface(member.get(), iid) ? member : util::Ref<IRTTIElement>();
}

util::Ref<IRTTIElementList> TRTTIScope::FindLocalMembers(const std::string& name, const util::Guid& iid) {
  util::Ref<IRTTIElementList> found =
      members_ ? members_->Filter(name) : util::Ref<IRTTIElementList>(TRTTIElementList::Create());
  for (int i = found->Count() - 1; i >= 0; --i)
    if (!SupportsInterface(found->GetItem(i).get(), iid)) found->Delete(i);
  return found;
}

}  // namespace gello
