// XMIImport: an XMI file read into a staging package, its collection instances, resolution by identifier, the checks, and the hand-over to the package.
//
// The file is read into a staging package outside the global scope; the package being imported
// into takes the result over only when every step succeeded, so a failed import changes nothing.
//
// Resolution. A reference in an XMI file is an identifier (xmi:idref, general, type) of an
// element anywhere in the file. The kinds read each reference as a placeholder class named by the
// identifier (FindOrCreateClass); one pass over the staged tree then replaces every placeholder
// through an index of the file's identifiers and class names. This reaches classes at any depth
// of nested packages, and costs time in proportion to the file; a package's own Resolve would
// reach one nesting level and visit every member once per scope member of the package.
#include "gello/interchange/XMIImport.h"

#include "gello/model/Model.h"
#include "util/Exception.h"
#include "util/Trace.h"
#include "XML/XMLLite.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace gello {

namespace {

// ---- the document -----------------------------------------------------------------------------

// The model is the root's first "uml:Model" child, or the root itself (a file holding one model).
xml::TXMLNode* ModelNode(xml::TXMLDoc& doc) {
  xml::TXMLNode* root = doc.Root();
  return root->Name() == "uml:Model" ? root : root->FindChild("uml:Model");
}

// The primitive types a document defines (identifier, name), found while its nesting is checked.
using TPrimitiveTypes = std::vector<std::pair<std::string, std::string>>;

// Walks the "packagedElement" tree without recursion: refuses nesting deeper than
// kMaxXMINesting (the readers recurse once per level) and answers the primitive types.
TPrimitiveTypes SurveyDocument(xml::TXMLNode* model, const std::string& fileName) {
  TPrimitiveTypes primitiveTypes;
  std::vector<std::pair<xml::TXMLNode*, int>> pending{{model, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    for (int i = 0; i < node->Nodes()->ElementCount(); ++i) {
      xml::TXMLNode* child = node->Elements(i);
      if (child->Name() != "packagedElement") continue;
      if (depth + 1 > kMaxXMINesting)
        throw util::Exception(fileName + ": packaged elements nested more than " + std::to_string(kMaxXMINesting) +
                              " levels deep");
      if (child->GetAttribute("xmi:type") == "uml:PrimitiveType")
        primitiveTypes.emplace_back(child->GetAttribute("xmi:id"), child->GetAttribute("name"));
      pending.emplace_back(child, depth + 1);
    }
  }
  return primitiveTypes;
}

// The XML library's failure with the file named (the message to open a file names it already).
[[noreturn]] void RaiseForFile(const std::string& fileName, const util::Exception& failure) {
  const std::string& message = failure.Message();
  throw util::Exception(message.find(fileName) == std::string::npos ? fileName + ": " + message : message);
}

// ---- walking the staged tree ------------------------------------------------------------------

// Calls visit(element) for every member of `scope` and, depth first, of the scopes among them.
template <class Visit>
void ForEachInTree(IRTTIScope* scope, Visit visit) {
  util::Ref<IRTTIElementList> members = scope->GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    visit(member.get());
    if (auto inner = util::Query<IRTTIScope>(member)) ForEachInTree(inner.get(), visit);
  }
}

// "class Patient", "property name", ... for messages.
std::string Describe(IRTTIElement* element) {
  util::Ref<TRTTIElement> impl = util::Query<TRTTIElement>(element);
  std::string kind = impl ? impl->GetKind() : std::string("element");
  if (!kind.empty()) kind[0] = char(std::tolower(static_cast<unsigned char>(kind[0])));
  return kind + " " + element->GetName();
}

// Messages of one kind about a file: the first kMaxXMIMessagesOfAKind one by one, then their number.
class TMessagesOfAKind {
public:
  TMessagesOfAKind(TXMIImportMessages& messages, std::string fileName, std::string kind)
      : messages_(messages), fileName_(std::move(fileName)), kind_(std::move(kind)) {}

  // Whether the next message is told (it is counted either way).
  bool Tell() { return ++count_ <= kMaxXMIMessagesOfAKind; }
  void Add(const std::string& text) { messages_.push_back(fileName_ + ": " + text); }
  // The line that counts the messages not told, when there are any.
  void Finish() {
    if (count_ > kMaxXMIMessagesOfAKind)
      messages_.push_back(fileName_ + ": " + std::to_string(count_ - kMaxXMIMessagesOfAKind) + " more " + kind_);
  }

private:
  TXMIImportMessages& messages_;
  std::string fileName_;
  std::string kind_;
  int count_ = 0;
};

// The scope a staged tree is resolved against: the file's identifiers (each naming its first
// element), then the names of the file's classes (the first class of a name), then the members
// the package imported into had before.
class TIdentifierScope : public TRTTIScope {
public:
  TIdentifierScope(IRTTIPackage* target, std::string fileName)
      : TRTTIScope("XMI identifiers", false), target_(target), fileName_(std::move(fileName)) {}

  // Every element of the tree by its identifier, every class by its name; an identifier given
  // twice is reported.
  void Index(IRTTIScope* tree, TXMIImportMessages& messages) {
    TMessagesOfAKind duplicates(messages, fileName_, "identifiers given twice");
    ForEachInTree(tree, [&](IRTTIElement* element) {
      auto [known, added] = byIdentifier_.emplace(element->GetXMIID(), element);
      if (!added && duplicates.Tell())
        duplicates.Add("identifier \"" + element->GetXMIID() + "\" is given to " + Describe(known->second) +
                       " and to " + Describe(element) + "; references find the first");
      if (auto c = util::Query<IRTTIClass>(element)) byName_.emplace(element->GetName(), c.get());
    });
    duplicates.Finish();
  }

  // A primitive type the file defines stands for the built-in of a standard one, else for the
  // class the global scope has (or makes) of its name.
  void MapPrimitiveTypes(const TPrimitiveTypes& types, IRTTIGlobals* globals) {
    for (const auto& [identifier, name] : types) {
      std::string builtIn = BuiltInForPrimitiveType(name);
      util::Ref<IRTTIClass> c = globals->FindOrCreateClass(builtIn.empty() ? MakeIdentifier(name) : builtIn);
      if (!c || !byIdentifier_.emplace(identifier, c.get()).second) continue;
      standIns_.push_back(c);
    }
  }

  util::Ref<IRTTIElement> FindMember(const std::string& name, const util::Guid& iid) override {
    if (auto found = byIdentifier_.find(name); found != byIdentifier_.end())
      return SupportsInterface(found->second, iid) ? util::Ref<IRTTIElement>(found->second) : nullptr;
    if (auto found = byName_.find(name); found != byName_.end() && SupportsInterface(found->second, iid))
      return util::Ref<IRTTIElement>(found->second);
    if (!target_) return {};
    util::Ref<IRTTIElement> member = target_->FindMember(name, iid);
    return SupportsInterface(member.get(), iid) ? member : nullptr;
  }

  // The element an identifier names when it is no class (for messages), or null.
  IRTTIElement* NonClassNamed(const std::string& identifier) const {
    auto found = byIdentifier_.find(identifier);
    return found == byIdentifier_.end() || util::Supports<IRTTIClass>(found->second) ? nullptr : found->second;
  }

private:
  IRTTIPackage* target_;
  std::string fileName_;
  // The elements are those of the staged tree, which outlives this scope.
  std::unordered_map<std::string, IRTTIElement*> byIdentifier_;
  std::unordered_map<std::string, IRTTIClass*> byName_;
  std::vector<util::Ref<IRTTIClass>> standIns_;
};

// Every element of the tree resolved once against `scope`; packages are walked here (their own
// Resolve would resolve them once more per scope member).
void ResolveTree(IRTTIPackage* package, IRTTIScope* scope) {
  util::Ref<TMethodTimer> timer = TimeOperation("resolve package " + package->GetName());
  package->SetResolved(true);
  util::Ref<IRTTIElementList> members = package->GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (auto nested = util::Query<IRTTIPackage>(member))
      ResolveTree(nested.get(), scope);
    else
      member->Resolve(scope);
  }
}

// ---- checks -----------------------------------------------------------------------------------

// Reports the references resolution left to placeholders.
class TUnresolvedReport {
public:
  TUnresolvedReport(const TIdentifierScope& scope, const std::string& fileName, TXMIImportMessages& messages)
      : scope_(scope), unresolved_(messages, fileName, "unresolved references") {}

  void CheckTree(IRTTIScope* tree) {
    ForEachInTree(tree, [&](IRTTIElement* element) {
      if (auto c = util::Query<IRTTIClass>(element)) CheckClass(c.get());
    });
    unresolved_.Finish();
  }

private:
  void CheckClass(IRTTIClass* c) {
    Check(c->GetAncestor().get(), "the ancestor of " + c->GetName());
    util::Ref<IRTTIElementList> members = c->GetMembers();
    for (int i = 0; members && i < members->Count(); ++i) {
      util::Ref<IRTTIElement> member = members->GetItem(i);
      std::string owner = c->GetName() + "." + member->GetName();
      if (auto property = util::Query<IRTTIProperty>(member)) Check(property->GetType().get(), "the type of " + owner);
      if (auto method = util::Query<IRTTIMethod>(member)) CheckMethod(method.get(), owner);
    }
  }

  void CheckMethod(IRTTIMethod* method, const std::string& owner) {
    Check(method->GetReturnType().get(), "the return type of " + owner);
    util::Ref<IRTTIElementList> params = method->GetParams();
    for (int i = 0; params && i < params->Count(); ++i)
      if (auto param = ItemAs<IRTTIProperty>(params.get(), i))
        Check(param->GetType().get(), "the type of parameter " + param->GetName() + " of " + owner);
  }

  // A reference is unresolved when its class, or the element type of a collection instance made
  // for it, is a placeholder.
  void Check(IRTTIClass* type, const std::string& what) {
    if (!type) return;
    util::Ref<IRTTIClass> missing(type);
    if (missing->GetResolved()) missing = type->GetOwnElementType();
    if (!missing || missing->GetResolved() || !unresolved_.Tell()) return;
    std::string message = "unresolved reference \"" + missing->GetName() + "\": " + what;
    if (IRTTIElement* other = scope_.NonClassNamed(missing->GetName())) message += " (it names " + Describe(other) + ")";
    unresolved_.Add(message);
  }

  const TIdentifierScope& scope_;
  TMessagesOfAKind unresolved_;
};

// ---- collection instances ---------------------------------------------------------------------

// The collection instances the import made for the tree's classes join the package's members, one
// per name: a second instance of a name is a placeholder that resolution replaces by the first.
// Instances the global scope has (the built-in generics, another package's instances) stay where
// they are: as members here they would be cleared with this package. Answers the instances added.
std::vector<util::Ref<IRTTIClass>> AddCollectionInstances(TRTTIPackage& staged, IRTTIGlobals* globals) {
  auto used = TRTTIElementList::Create();
  staged.CollectTypes(used.get());
  std::vector<util::Ref<IRTTIClass>> added;
  util::Ref<IRTTIElementList> members = staged.GetMembers();
  for (int i = 0; i < used->Count(); ++i) {
    util::Ref<IRTTIClass> c = ItemAs<IRTTIClass>(used.get(), i);
    if (!c || c->GetName().find('(') == std::string::npos) continue;
    if (SameObject(globals->FindClass(c->GetName()).get(), c.get())) continue;
    if (staged.FindLocalMember(c->GetName(), IRTTIClass::IID)) continue;
    members->Add(c.get());
    added.push_back(c);
  }
  return added;
}

// Where the classes of a tree stand: each class's path of packages ("Care::Wards::Ward") and the
// first class of each name.
struct TClassPlaces {
  std::unordered_map<IRTTIClass*, std::string> paths;
  std::unordered_map<std::string, IRTTIClass*> firstByName;

  void Walk(IRTTIScope* scope, const std::string& prefix) {
    util::Ref<IRTTIElementList> members = scope->GetMembers();
    for (int i = 0; members && i < members->Count(); ++i) {
      util::Ref<IRTTIElement> member = members->GetItem(i);
      if (auto package = util::Query<IRTTIPackage>(member)) {
        Walk(package.get(), prefix + member->GetName() + "::");
      } else if (auto c = util::Query<IRTTIClass>(member)) {
        paths.emplace(c.get(), prefix + member->GetName());
        firstByName.emplace(member->GetName(), c.get());
      }
    }
  }
};

// Every type reference of the tree's properties and methods to a key of `replacements` goes to
// its value.
void Redirect(IRTTIScope* tree, const std::unordered_map<IRTTIClass*, IRTTIClass*>& replacements) {
  auto replaced = [&](util::Ref<IRTTIClass> type) {
    auto found = replacements.find(type.get());
    return found == replacements.end() ? nullptr : found->second;
  };
  auto redirect = [&](IRTTIProperty* typed) {
    if (IRTTIClass* other = replaced(typed->GetType())) typed->SetType(other);
  };
  ForEachInTree(tree, [&](IRTTIElement* element) {
    if (auto property = util::Query<IRTTIProperty>(element)) redirect(property.get());
    util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(element);
    if (!method) return;
    if (IRTTIClass* other = replaced(method->GetReturnType())) method->SetReturnType(other);
    util::Ref<IRTTIElementList> params = method->GetParams();
    for (int i = 0; params && i < params->Count(); ++i)
      if (auto param = ItemAs<IRTTIProperty>(params.get(), i)) redirect(param.get());
  });
}

// Once resolved, an instance made from an identifier ("Sequence(EAID_1)") is named after its
// element type ("Sequence(Patient)"). When the file has that instance already (a class of the
// name, element type and ancestor: the export writes the instances a package has), references go
// to the file's class and the one made is dropped. Classes of one name may stand in several
// packages: an instance whose name another member has is named after the element type's path of
// packages instead ("Sequence(Care::Wards::Ward)"), so that no two members share a name.
void SettleInstances(TRTTIPackage& staged, const std::vector<util::Ref<IRTTIClass>>& instances) {
  TClassPlaces places;
  places.Walk(&staged, "");
  std::unordered_set<std::string> taken;
  util::Ref<IRTTIElementList> members = staged.GetMembers();
  for (int i = 0; i < members->Count(); ++i) taken.insert(members->GetItem(i)->GetName());
  std::unordered_map<IRTTIClass*, IRTTIClass*> replacements;
  for (const util::Ref<IRTTIClass>& instance : instances) {
    util::Ref<IRTTIClass> elementType = instance->GetOwnElementType();
    if (!elementType || !elementType->GetResolved()) continue;
    const std::string name = instance->GetName(), base = name.substr(0, name.find('('));
    std::string renamed = base + "(" + elementType->GetName() + ")";
    auto same = places.firstByName.find(renamed);
    if (same != places.firstByName.end() && !SameObject(same->second, instance.get()) &&
        SameObject(same->second->GetOwnElementType().get(), elementType.get()) &&
        SameObject(same->second->GetAncestor().get(), instance->GetAncestor().get())) {
      replacements.emplace(instance.get(), same->second);
      continue;
    }
    if (taken.count(renamed) && places.paths.count(elementType.get()))
      renamed = base + "(" + places.paths[elementType.get()] + ")";
    if (renamed == name || !taken.insert(renamed).second) continue;
    taken.erase(name);
    instance->SetName(renamed);
  }
  if (replacements.empty()) return;
  Redirect(&staged, replacements);
  for (int i = members->Count() - 1; i >= 0; --i)
    if (auto c = ItemAs<IRTTIClass>(members.get(), i); c && replacements.count(c.get())) members->Delete(i);
}

// ---- hand-over --------------------------------------------------------------------------------

// The staged package's name (unless the model has none), identifier and members go to `package`;
// its list keeps its order by the members' present names.
void HandOver(TRTTIPackage& staged, IRTTIPackage* package, xml::TXMLNode* model) {
  if (!model->GetAttribute("name").empty()) package->SetName(staged.GetName());
  std::string identifier = model->GetAttribute("xmi:id");
  if (util::Ref<TRTTIElement> impl = util::Query<TRTTIElement>(package); impl && !identifier.empty())
    impl->SetXMIID(identifier);
  util::Ref<IRTTIElementList> members = package->GetMembers();
  util::Ref<IRTTIElementList> read = staged.GetMembers();
  if (!members) {
    package->SetMembers(TRTTIElementList::Create(true).get());
    package->SetOwnsMembers(true);
    members = package->GetMembers();
  }
  for (int i = 0; i < read->Count(); ++i) members->Add(read->GetItem(i).get());
  // The staged package is released next; it must not clear what the package now holds.
  staged.SetMembers(nullptr);
}

// While an import is under way: on failure, what the file made is cleared (breaking the cycles
// among its classes). The staged package holds nothing else.
class TStagingCleanup {
public:
  explicit TStagingCleanup(TRTTIPackage& staged) : staged_(staged) {}
  ~TStagingCleanup() {
    if (!done_) staged_.ClearReferences();
  }
  void Done() { done_ = true; }

private:
  TRTTIPackage& staged_;
  bool done_ = false;
};

}  // namespace

TXMIImportMessages ImportXMIFile(IRTTIPackage* package, const std::string& fileName, IRTTIGlobals* globals) {
  util::Assert(package != nullptr && globals != nullptr, "XMI import needs a package and a global scope");
  util::Ref<TMethodTimer> timer = TimeOperation("import XMI file " + fileName);
  xml::TXMLDoc doc;
  try {
    doc.LoadFromFile(fileName);
  } catch (const util::Exception& failure) {
    RaiseForFile(fileName, failure);
  }
  xml::TXMLNode* model = ModelNode(doc);
  if (!model) throw util::Exception(fileName + ": no \"uml:Model\" element in the document (is it an XMI file?)");
  TPrimitiveTypes primitiveTypes = SurveyDocument(model, fileName);

  TXMIImportMessages messages;
  util::Ref<TRTTIPackage> staged = TRTTIPackage::Create(package->GetName());
  TStagingCleanup cleanup(*staged);
  staged->LoadFromXMI(model, globals);
  std::vector<util::Ref<IRTTIClass>> instances = AddCollectionInstances(*staged, globals);

  auto identifiers = util::MakeRef<TIdentifierScope>(package, fileName);
  identifiers->Index(staged.get(), messages);
  identifiers->MapPrimitiveTypes(primitiveTypes, globals);
  // Resolving refuses a class that is its own ancestor (directly or through others); the file is named.
  try {
    ResolveTree(staged.get(), identifiers.get());
  } catch (const util::Exception& failure) {
    throw util::Exception(fileName + ": " + failure.Message());
  }
  TUnresolvedReport(*identifiers, fileName, messages).CheckTree(staged.get());
  SettleInstances(*staged, instances);

  HandOver(*staged, package, model);
  cleanup.Done();
  for (const std::string& message : messages) util::Trace(message);
  return messages;
}

util::Ref<TRTTIPackage> CreatePackageFromXMIFile(const std::string& fileName, IRTTIGlobals* globals,
                                                  TXMIImportMessages* messages) {
  util::Ref<TRTTIPackage> package = TRTTIPackage::Create(TRTTIPackage::PackageNameFromFile(fileName));
  TXMIImportMessages reported = ImportXMIFile(package.get(), fileName, globals);
  if (messages) *messages = std::move(reported);
  return package;
}

TXMIImport ImportXMIPackage(const std::string& fileName, IRTTIGlobals* globals) {
  TXMIImport result;
  result.package = CreatePackageFromXMIFile(fileName, globals, &result.messages);
  globals->GetMembers()->Add(result.package.get());
  return result;
}

}  // namespace gello
