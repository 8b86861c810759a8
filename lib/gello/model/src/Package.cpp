// Package: package text, factory text, class lookup by name across packages, and the two-pass resolution.
#include "gello/model/Package.h"

#include "ModelText.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/ModelImporters.h"
#include "util/Files.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace gello {

namespace {

std::string JoinNames(IRTTIElementList* list, const char* separator) {
  std::string text;
  for (int i = 0; i < list->Count(); ++i) text += (i ? separator : "") + list->GetItem(i)->GetName();
  return text;
}

// Generic instances without members of their own ("Set(Patient)") are left out of package text.
bool IsBareInstanceClass(IRTTIElement* member) {
  util::Ref<IRTTIClass> c = util::Query<IRTTIClass>(member);
  if (!c || member->GetName().find('(') == std::string::npos) return false;
  util::Ref<IRTTIElementList> members = c->GetMembers();
  return !members || members->Count() == 0;
}

// One method per plain class: its own properties become the parameters (or, without any, a
// parameter "ancestor" of the ancestor's type); it returns the class.
util::Ref<TRTTIMethod> FactoryMethodFor(IRTTIClass* c) {
  auto params = TRTTIElementList::Create();
  util::Ref<IRTTIElementList> members = c->GetMembers();
  for (int i = 0; members && i < members->Count(); ++i)
    if (auto property = ItemAs<IRTTIProperty>(members.get(), i))
      params->Add(TRTTIProperty::Create(property->GetName(), property->GetType().get()).get());
  if (params->Count() == 0)
    if (auto ancestor = c->GetAncestor()) params->Add(TRTTIProperty::Create("ancestor", ancestor.get()).get());
  return TRTTIMethod::Create(c->GetName(), params.get(), c);
}

// The scope members of a package searched as one scope: a name is looked up in each in member
// order and the first that finds it answers, as if the package's members were resolved against
// each scope member in turn, but in one pass over them. Only references still unresolved are
// looked up; the answer for a name is kept (a package of n classes whose every class is a scope
// would otherwise cost n passes over all n).
class TInnerScopes : public TRTTIScope {
public:
  explicit TInnerScopes(IRTTIElementList* members) : TRTTIScope("", false) {
    for (int i = 0; i < members->Count(); ++i)
      if (auto scope = ItemAs<IRTTIScope>(members, i)) scopes_.push_back(scope);
  }

  std::size_t Count() const { return scopes_.size(); }

  util::Ref<IRTTIElement> FindMember(const std::string& name, const util::Guid& iid) override {
    if (iid != IRTTIClass::IID) return FindInScopes(name, iid);
    auto known = found_.find(name);
    if (known != found_.end()) return known->second;
    return found_[name] = FindInScopes(name, iid);
  }

private:
  util::Ref<IRTTIElement> FindInScopes(const std::string& name, const util::Guid& iid) {
    for (const util::Ref<IRTTIScope>& scope : scopes_)
      if (auto found = scope->FindMember(name, iid)) return found;
    return {};
  }

  std::vector<util::Ref<IRTTIScope>> scopes_;
  std::unordered_map<std::string, util::Ref<IRTTIElement>> found_;
};

}  // namespace

TRTTIPackage::TRTTIPackage(std::string name) : TRTTIScope(std::move(name), true) {
  GetMembers()->SetMergeByName(true);
}

util::Ref<TRTTIPackage> TRTTIPackage::Create(const std::string& name) { return util::MakeRef<TRTTIPackage>(name); }

std::string TRTTIPackage::PackageNameFromFile(const std::string& fileName) {
  std::string name = util::ExtractFileName(fileName);
  return MakeIdentifier(name.substr(0, name.size() - util::ExtractFileExt(name).size()));
}

bool TRTTIPackage::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIPackage>(this, iid, object) || TRTTIScope::QueryInterface(iid, object);
}

std::string TRTTIPackage::AsText(std::uint8_t style, bool full, int indent) {
  if (!full) return "package " + GetName();
  const int inner = indent + 2;
  std::string text = "Package " + GetName();
  if (!GetAnnotation().empty()) text += " -- " + GetAnnotation();
  text += "-- refcount = " + std::to_string(RefCount()) + kLineBreak + kLineBreak;
  if (imports_ && imports_->Count() > 0)
    text += Blanks(inner) + "imports " + JoinNames(imports_.get(), ", ") + kLineBreak + kLineBreak;
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (IsBareInstanceClass(member.get())) continue;
    text += Blanks(inner) + member->AsText(style, true, inner) + kLineBreak;
  }
  return text + kLineBreak + Blanks(indent) + "EndPackage" + kLineBreak;
}

std::string TRTTIPackage::PackageText() { return AsText(0, true, 0); }

// Members are resolved against `scope`, then once more against the scope members of this
// package together, so that references to classes nested in a member class are found too.
void TRTTIPackage::Resolve(IRTTIScope* scope) {
  util::Ref<TMethodTimer> timer = TimeOperation("resolve package " + GetName());
  TRTTIScope::Resolve(scope);
  util::Ref<IRTTIElementList> members = GetMembers();
  if (!members) return;
  auto inner = util::MakeRef<TInnerScopes>(members.get());
  if (inner->Count() > 0) members->ResolveAll(inner.get());
}

util::Ref<IRTTIClass> TRTTIPackage::FindClass(const std::string& name) {
  if (auto found = FindLocalMemberAs<IRTTIClass>(this, name)) return found;
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i)
    if (auto package = ItemAs<IRTTIPackage>(members.get(), i))
      if (auto found = package->FindClass(name)) return found;
  return {};
}

std::string TRTTIPackage::FactoryText() {
  auto factory = TRTTIClass::Create("Factory", nullptr);
  factory->SetResolved(true);
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIClass> c = ItemAs<IRTTIClass>(members.get(), i);
    if (!c || c->GetName().find('(') != std::string::npos || c->GetEnums()) continue;
    factory->AddMember(FactoryMethodFor(c.get()).get());
  }
  return factory->AsText(0, true, 0);
}

util::Ref<IRTTIClass> TRTTIPackage::FindClassForName(const std::string& name, IRTTIGlobals* globals) {
  auto separator = name.find("::");
  if (separator == std::string::npos || name.find('(') != std::string::npos) {
    // Here, then System, then every top-level package.
    if (auto found = FindLocalMemberAs<IRTTIClass>(this, name)) return found;
    if (!globals) return {};
    if (auto found = FindLocalMemberAs<IRTTIClass>(globals->GetSystem().get(), name)) return found;
    util::Ref<IRTTIElementList> packages = globals->GetMembers();
    for (int i = 0; i < packages->Count(); ++i)
      if (auto found = FindLocalMemberAs<IRTTIClass>(ItemAs<IRTTIPackage>(packages.get(), i).get(), name))
        return found;
    return {};
  }
  // "P::N": class N of the top-level package P.
  if (!globals) return {};
  std::string packageName = name.substr(0, separator), className = name.substr(separator + 2);
  util::Ref<IRTTIElementList> packages = globals->GetMembers();
  for (int i = 0; i < packages->Count(); ++i) {
    util::Ref<IRTTIPackage> package = ItemAs<IRTTIPackage>(packages.get(), i);
    if (!package || package->GetName() != packageName) continue;
    if (auto found = FindLocalMemberAs<IRTTIClass>(package.get(), className)) return found;
  }
  return {};
}

util::Ref<IRTTIClass> TRTTIPackage::ResolveClassName(const std::string& name, IRTTIGlobals* globals) {
  if (auto found = FindClassForName(name, globals)) return found;
  auto separator = name.find("::");
  bool qualified = separator != std::string::npos && name.find('(') == std::string::npos;
  auto created = TRTTIClass::Create(qualified ? name.substr(separator + 2) : name, nullptr);
  AddMember(created.get());
  return created;
}

// The readers of foreign formats are registered from above the model (ModelImporters.h).
void TRTTIPackage::ImportMIFFile(const std::string& fileName) {
  RunModelImporter(kMIFImportFormat, {this, fileName});
}

void TRTTIPackage::ImportXSDFile(const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes) {
  RunModelImporter(kXSDImportFormat, {this, fileName, globals, mergeIncludes});
}

void TRTTIPackage::ImportXMIFile(const std::string& fileName, IRTTIGlobals* globals) {
  RunModelImporter(kXMIImportFormat, {this, fileName, globals});
}

}  // namespace gello
