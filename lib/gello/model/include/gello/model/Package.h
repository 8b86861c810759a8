// Package: TRTTIPackage, TRTTIGlobals (the global scope with the built-in OCL types), the
// identifier sanitiser MakeIdentifier and the scoped timing trace TimeOperation.
//
// Ownership and cycle breaking:
//  - a package owns its members (sorted, merged by name) and holds its imports and main block;
//    ClearReferences clears its members, which clears each class in turn;
//  - a global scope holds Main and System and references to the built-in types. Its
//    ClearReferences clears its members (when it owns them) and Main; only an owning global
//    scope also drops the built-in references and clears System. A global scope made from
//    another shares that scope's elements, does not own them, and leaves System intact;
//  - whoever creates a global scope calls ClearReferences on it when done with the model (the
//    release of its last reference does the same: nothing in the model refers to it).
//
// Making a global scope: `util::Ref<TRTTIGlobals> g = TRTTIGlobals::Create();` (fresh, with the
// built-ins, resolved) or `TRTTIGlobals::Create(other)` (sharing `other`'s contents).
#pragma once

#include "gello/model/Scope.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gello {

class TRTTIPackage : public TRTTIScope, public virtual IRTTIPackage {
public:
  // An empty package owning its members; Members sorted with MergeByName.
  explicit TRTTIPackage(std::string name);
  TRTTIPackage(TElementOnly tag, std::string name) : TRTTIScope(tag, std::move(name)) {}
  static util::Ref<TRTTIPackage> Create(const std::string& name);
  // The name a package made from a file takes: the base name without extension, made an identifier.
  static std::string PackageNameFromFile(const std::string& fileName);
  // A package named after the model file, then read from it (LoadModelFile); the root's "name"
  // attribute replaces the file's name.
  static util::Ref<TRTTIPackage> CreateFromModelFile(const std::string& fileName, IRTTIGlobals* globals);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIPackage"; }

  // Overridden element and scope slots.
  // Style 0, not full: "package " + name; full: the GELLO package text.
  std::string AsText(std::uint8_t style, bool full, int indent) override;
  // Resolves members against `scope`, then once more against each scope member (timed).
  void Resolve(IRTTIScope* scope) override;
  // Own classes first, then nested packages depth first.
  util::Ref<IRTTIClass> FindClass(const std::string& name) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;
  // XMI: "uml:Package" with a "packagedElement" per member (reading is the scope's).
  void SaveToXMI(xml::TXMLNode* node) override;

  // IRTTIPackage (PackageText is the appended slot).
  std::string PackageText() override;
  std::string FactoryText() override;
  util::Ref<IRTTIClass> ResolveClassName(const std::string& name, IRTTIGlobals* globals) override;
  util::Ref<IRTTIElementList> GetImports() override { return imports_; }
  util::Ref<IRTTIValue> GetMainBlock() override { return mainBlock_; }
  // Reads a compiled model file into this package; a file that fails to load (XML syntax, an
  // unregistered kind, a bad literal, ...) leaves the package as it was.
  void LoadModelFile(const std::string& fileName, IRTTIGlobals* globals) override;
  void ImportMIFFile(const std::string& fileName) override;
  void ImportXSDFile(const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes) override;
  void ImportXMIFile(const std::string& fileName, IRTTIGlobals* globals) override;
  // Writes ModelFileDocument(this) (ModelFile.h); an existing file is replaced only when the
  // write succeeded.
  void SaveModelFile(const std::string& fileName) override;
  // Writes XMIDocument(this) (XMI.h), replacing an existing file only when the write succeeded.
  void SaveXMIFile(const std::string& fileName) override;
  void SetImports(IRTTIElementList* imports) override { imports_ = util::Ref<IRTTIElementList>(imports); }
  void SetMainBlock(IRTTIValue* mainBlock) override { mainBlock_ = util::Ref<IRTTIValue>(mainBlock); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  // The class `name` in the global scope's packages: step 1 or 2 of ResolveClassName.
  util::Ref<IRTTIClass> FindClassForName(const std::string& name, IRTTIGlobals* globals);
  // LoadModelFile into a package whose members may collide with the file's.
  void LoadModelFileMerging(const std::string& fileName, IRTTIGlobals* globals);
  // Takes over what a staging package read from a model file (LoadModelFile).
  void AttachLoaded(TRTTIPackage& staged);

  util::Ref<IRTTIElementList> imports_;
  util::Ref<IRTTIValue> mainBlock_;
};

class TRTTIGlobals : public TRTTIPackage, public virtual IRTTIGlobals {
public:
  // A fresh global scope "Globals": Main, System and the built-in types, then resolved.
  TRTTIGlobals();
  // A global scope sharing `other`'s members and built-ins, not owning them.
  explicit TRTTIGlobals(IRTTIGlobals* other);
  TRTTIGlobals(TElementOnly tag, std::string name) : TRTTIPackage(tag, std::move(name)) {}
  static util::Ref<TRTTIGlobals> Create();
  static util::Ref<TRTTIGlobals> Create(IRTTIGlobals* other);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIGlobals"; }

  void ClearReferences() override;
  // Own members, then one level down in each scope member; no XMI-identifier fallback.
  util::Ref<IRTTIElement> FindMember(const std::string& name, const util::Guid& iid) override;

  // IRTTIGlobals.
  // The class `name` anywhere in the packages, else the built-in generic collection type of
  // that base name ("Sequence" gives Sequence(T)), else a new unresolved placeholder (added nowhere).
  util::Ref<IRTTIClass> FindOrCreateClass(const std::string& name) override;
  util::Ref<IRTTIClass> GetGenericInstance(const std::string& baseName, const std::string& elementName) override;
  util::Ref<IRTTIPackage> GetCurrentPackage() override { return currentPackage_; }
  util::Ref<IRTTIClass> GetAny() override { return any_; }
  util::Ref<IRTTIClass> GetBag() override { return bag_; }
  util::Ref<IRTTIClass> GetBoolean() override { return boolean_; }
  util::Ref<IRTTIClass> GetCollection() override { return collection_; }
  util::Ref<IRTTIClass> GetInteger() override { return integer_; }
  util::Ref<IRTTIPackage> GetMain() override { return main_; }
  util::Ref<IRTTIClass> GetReal() override { return real_; }
  util::Ref<IRTTIClass> GetSequence() override { return sequence_; }
  util::Ref<IRTTIClass> GetSet() override { return set_; }
  util::Ref<IRTTIClass> GetString() override { return string_; }
  util::Ref<IRTTIPackage> GetSystem() override { return system_; }
  util::Ref<IRTTIClass> GetT() override { return t_; }
  util::Ref<IRTTIClass> GetTuple() override { return tuple_; }
  util::Ref<IRTTIClass> GetUndefined() override { return undefined_; }
  util::Ref<IRTTIClass> GetUntyped() override { return untyped_; }
  void SetCurrentPackage(IRTTIPackage* package) override { currentPackage_ = util::Ref<IRTTIPackage>(package); }

private:
  void CreateBuiltIns();
  // Collection(T), Set(T), Bag(T) or Sequence(T) for its base name, or null.
  util::Ref<IRTTIClass> BuiltInGeneric(const std::string& baseName);
  // Adds a built-in class to System.
  util::Ref<IRTTIClass> AddSystemClass(const std::string& name, IRTTIClass* ancestor, IRTTIClass* elementType,
                                       const std::string& implementationName);

  util::Ref<IRTTIPackage> currentPackage_;
  util::Ref<IRTTIClass> any_, bag_, boolean_, collection_, integer_;
  util::Ref<IRTTIPackage> main_;
  util::Ref<IRTTIClass> real_, sequence_, set_, string_;
  util::Ref<IRTTIPackage> system_;
  util::Ref<IRTTIClass> t_, tuple_, undefined_, untyped_;
};

// A package name: an identifier (an ASCII letter or "_", then letters, digits, "_"), optionally
// followed by more identifiers each after a ".". Import names read from files must be one, since
// they become file names.
bool IsPackageName(const std::string& text);

// Makes a name read from a file usable as a GELLO identifier: every character other than a
// digit, ":", an ASCII letter or "_" becomes "_"; a leading "_" gets a "C" before it; a reserved
// word (any letter case) gets "_fixed" appended.
std::string MakeIdentifier(const std::string& text);

// Scoped timing trace: creation writes "About to time this operation: " + message, the release
// of the last reference writes message + " took " + the elapsed seconds + " secs".
class TMethodTimer : public util::RefCounted {
public:
  explicit TMethodTimer(std::string message);
  ~TMethodTimer() override;

private:
  std::string message_;
  std::uint32_t startTicks_;
};

util::Ref<TMethodTimer> TimeOperation(const std::string& message);

}  // namespace gello
