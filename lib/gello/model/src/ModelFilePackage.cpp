// ModelFilePackage: a package's element form and the model file operations (SaveModelFile, LoadModelFile).
#include "gello/model/ModelFile.h"

#include "Persistence.h"
#include "gello/model/ElementList.h"
#include "gello/model/KindRegistry.h"
#include "gello/model/Package.h"
#include "util/Exception.h"

namespace gello {

using namespace persist;

namespace {

util::Ref<IRTTIElementList> ShadowList(IRTTIElementList* list, xml::TXMLNode* membersNode, bool& collides);

// A fresh element of the same class as `element`, standing in for it while a file is staged:
// loading the file's entry into it fails exactly when loading into `element` would. Only
// member lists that merge by name keep their entries under a load, so only they are mirrored.
util::Ref<IRTTIElement> ShadowOf(IRTTIElement* element, xml::TXMLNode* node) {
  util::Ref<TRTTIElement> impl = util::Query<TRTTIElement>(element);
  const TRTTIElementClass* elementClass = impl ? LookupElementClass(impl->GetKind()) : nullptr;
  util::Ref<TRTTIElement> shadow = elementClass ? elementClass->createElement(element->GetName())
                                                : TRTTIElement::Create(element->GetName());
  util::Ref<IRTTIScope> scope = util::Query<IRTTIScope>(element);
  util::Ref<IRTTIScope> shadowScope = util::Query<IRTTIScope>(shadow);
  util::Ref<IRTTIElementList> members = scope ? scope->GetMembers() : nullptr;
  if (shadowScope && members && members->GetMergeByName()) {
    bool nested = false;
    shadowScope->SetMembers(ShadowList(members.get(), node->FindChild("members"), nested).get());
    shadowScope->SetOwnsMembers(true);
  }
  return shadow;
}

// A list configured like `list` (sorted, merging) holding shadows of the entries the file's
// "members" node would load into; `collides` tells whether there was any.
util::Ref<IRTTIElementList> ShadowList(IRTTIElementList* list, xml::TXMLNode* membersNode, bool& collides) {
  auto shadow = TRTTIElementList::Create(list->GetSorted());
  shadow->SetMergeByName(list->GetMergeByName());
  if (!membersNode || !list->GetMergeByName()) return shadow;
  for (int i = 0; i < membersNode->Nodes()->ElementCount(); ++i) {
    xml::TXMLNode* child = membersNode->Elements(i);
    std::string name = child->GetAttribute("name");
    util::Ref<IRTTIElement> existing = list->Find(name);
    if (!existing || shadow->Find(name)) continue;
    collides = true;
    shadow->Add(ShadowOf(existing.get(), child).get());
  }
  return shadow;
}

// A package to read a file into instead of `package`: outside any global scope, owning its
// members, with a list configured like the package's holding shadows of the members that
// `membersNode` would load into (when the package has a list); `collides` tells whether there
// was any.
util::Ref<TRTTIPackage> StagingPackageFor(TRTTIPackage& package, xml::TXMLNode* membersNode, bool& collides) {
  auto staged = util::MakeRef<TRTTIPackage>(kElementOnly, package.GetName());
  staged->SetOwnsMembers(true);
  if (util::Ref<IRTTIElementList> members = package.GetMembers())
    staged->SetMembers(ShadowList(members.get(), membersNode, collides).get());
  return staged;
}

// Import names become file names when the imports are loaded: one that is no package name
// ("../outside/Evil") is refused with the file that holds it.
void CheckImportNames(const std::string& fileName, IRTTIPackage& package) {
  util::Ref<IRTTIElementList> imports = package.GetImports();
  for (int i = 0; imports && i < imports->Count(); ++i) {
    std::string name = imports->GetItem(i)->GetName();
    if (!IsPackageName(name))
      throw util::Exception("Error in file \"" + fileName + "\": the import \"" + name + "\" is not a package name");
  }
}

}  // namespace

std::unique_ptr<xml::TXMLDoc> ModelFileDocument(IRTTIPackage* package) {
  auto doc = std::make_unique<xml::TXMLDoc>(kModelFileRoot);
  doc->Root()->AddAttribute("xmlns", kModelFileNamespace);
  SaveElement(doc->Root(), package);
  return doc;
}

// ---- element form -----------------------------------------------------------------------------

void TRTTIPackage::SaveToXML(xml::TXMLNode* node) {
  TRTTIScope::SaveToXML(node);
  if (imports_) SaveListTo(node, "imports", imports_.get());
  if (mainBlock_) SaveElementTo(node, "mainblock", mainBlock_.get());
}

void TRTTIPackage::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIScope::ReadXML(node, reader);
  SetImports(reader.ListFromChild(node, "imports").get());
  SetMainBlock(reader.ElementFromChildAs<IRTTIValue>(node, "mainblock").get());
}

// ---- model file -------------------------------------------------------------------------------

util::Ref<TRTTIPackage> TRTTIPackage::CreateFromModelFile(const std::string& fileName, IRTTIGlobals* globals) {
  util::Ref<TRTTIPackage> package = Create(PackageNameFromFile(fileName));
  package->LoadModelFile(fileName, globals);
  return package;
}

void TRTTIPackage::SaveModelFile(const std::string& fileName) { ModelFileDocument(this)->SaveToFile(fileName); }

// The root is the package whatever its name or kind. A file that fails anywhere (XML syntax, an
// unregistered kind, a bad literal, an alias without class) must leave this package as it was,
// so the root is first read into a staging package; this package takes the result over only
// when that succeeded. When the file names members this package already has, the staging list
// holds shadows of them (ShadowOf) and, the file having proved loadable, the file is read once
// more into this package itself, so that those members merge as a direct load merges them.
// The staging package is outside the global scope, so nothing the staging pass does changes
// what the global scope finds (TModelFileReader::TGlobalScope::kFixed).
//
// Into a package without members nothing collides, so the file's members are read as the XML
// reader completes them, and the document never holds them all.
void TRTTIPackage::LoadModelFile(const std::string& fileName, IRTTIGlobals* globals) {
  util::Ref<IRTTIElementList> members = GetMembers();
  if (members && members->Count() > 0) {
    LoadModelFileMerging(fileName, globals);
    return;
  }
  bool collides = false;
  util::Ref<TRTTIPackage> staged = StagingPackageFor(*this, nullptr, collides);
  TModelFileReader reader(globals, TModelFileReader::TGlobalScope::kFixed);
  // The members of the file's first "members" child, in order, as the package's ReadXML reads
  // them: into the staging list, made as that makes it when there is none.
  auto readMember = [&](xml::TXMLNode& entry) { reader.ReadEntry(staged->EnsureMembers(), &entry); };
  xml::TXMLDoc doc;
  doc.LoadFromFile(fileName, "members", readMember);
  reader.Read(*staged, doc.Root());
  CheckImportNames(fileName, *staged);
  AttachLoaded(*staged);
}

// Loads the file where the package's members may collide with the file's.
void TRTTIPackage::LoadModelFileMerging(const std::string& fileName, IRTTIGlobals* globals) {
  xml::TXMLDoc doc;
  doc.LoadFromFile(fileName);
  xml::TXMLNode* root = doc.Root();

  bool collides = false;
  util::Ref<TRTTIPackage> staged = StagingPackageFor(*this, root->FindChild("members"), collides);
  TModelFileReader reader(globals, TModelFileReader::TGlobalScope::kFixed);
  reader.Read(*staged, root);
  CheckImportNames(fileName, *staged);
  if (collides)
    LoadFromXML(root, globals);
  else
    AttachLoaded(*staged);
}

// What the staging package read replaces what a direct load replaces: name, annotation,
// statements, imports and main block; its members join this package's list (or become the list).
void TRTTIPackage::AttachLoaded(TRTTIPackage& staged) {
  SetName(staged.GetName());
  SetAnnotation(staged.GetAnnotation());
  util::Ref<IRTTIElementList> loaded = staged.GetMembers();
  util::Ref<IRTTIElementList> members = GetMembers();
  if (loaded && !members) {
    SetMembers(loaded.get());
    SetOwnsMembers(true);
  } else if (loaded) {
    for (int i = 0; i < loaded->Count(); ++i) members->Add(loaded->GetItem(i).get());
  }
  SetStatements(staged.GetStatements().get());
  SetImports(staged.GetImports().get());
  SetMainBlock(staged.GetMainBlock().get());
  // The staging package is released next; it must not clear what this package now holds.
  staged.SetMembers(nullptr);
  staged.SetStatements(nullptr);
  staged.SetImports(nullptr);
  staged.SetMainBlock(nullptr);
}

}  // namespace gello
