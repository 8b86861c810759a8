// Element: TRTTIElement, the root of every model object, and TRTTILineInfo, the source line of a value node.
//
// Ownership. Model objects are shared by intrusive reference counting (util::Ref). The model
// refers to itself in cycles (a class to its ancestor and members, a property to its type, a
// package to its members, a method to a body that calls it); these are broken explicitly:
//  - ClearReferences drops the references an element holds (each kind says which);
//  - IRTTIElementList::Clear calls ClearReferences on every element it holds;
//  - an element also runs its ClearReferences when its last reference is released.
// Whoever owns a model root (a global scope, a package) calls ClearReferences on it when done
// with the model, or releases its last reference to it, which does the same.
#pragma once

#include "gello/model/Interfaces.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gello {

// Constructor tag: "element-level initialisation only" (the name set; member lists, parameter
// lists and the like left absent for a loader to fill). The kind registry creates elements so.
struct TElementOnly {};
inline constexpr TElementOnly kElementOnly{};

class TRTTIElement : public util::RefCounted,
                     public virtual IRTTIElement,
                     public virtual IRTTIJSONPersist,
                     public virtual IRTTIXMIPersist,
                     public virtual IRTTIXMLPersist {
public:
  // Identity of the implementation object: util::Query<TRTTIElement>(any model interface)
  // reaches the element behind it (for GetGUID, GetKind, ClassName, SetXMIID).
  static constexpr util::Guid IID = util::MakeGuid("{6C1E2B0D-5A47-4E7C-9D3B-2F8A61C0B4E9}");

  explicit TRTTIElement(std::string name);
  TRTTIElement(TElementOnly, std::string name);
  static util::Ref<TRTTIElement> Create(const std::string& name);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  // Runs ClearReferences before the last reference goes.
  int Release() override;

  // Virtual operations in slot order.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  std::string GetName() override;
  void LoadFromJSON(json::IJSONValue* value) override;
  void SetName(const std::string& name) override;
  void ClearReferences() override;
  bool ConformsTo(IRTTIClass* type) override;
  bool RefersTo(IRTTIClass* type, IRTTIElementList* visited) override;
  std::string AsText(std::uint8_t style, bool full, int indent) override;
  // Reads through ReadXML, which the kinds override instead.
  void LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) final;
  void Resolve(IRTTIScope* scope) override;
  void CollectTypes(IRTTIElementList* list) override;
  void SaveToXML(xml::TXMLNode* node) override;
  void LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) override;
  void SaveToXMI(xml::TXMLNode* node) override;

  // The rest of IRTTIElement.
  void Dump() override;
  std::string GetAnnotation() override;
  bool GetResolved() override;
  std::string GetXMIID() override;
  void SetAnnotation(const std::string& annotation) override;
  void SetResolved(bool resolved) override;

  // All zero until first asked for, then a random GUID kept for the element's life.
  util::Guid GetGUID();
  // The class name without "TRTTI": "Class", "EnumLiteral", ...
  std::string GetKind() const;
  // The implementing class's name ("TRTTIClass"); each class answers its own.
  virtual const char* ClassName() const { return "TRTTIElement"; }
  // Set by the XMI reader; replaces the identifier made from the GUID.
  void SetXMIID(const std::string& id) { Rare().xmiid = id; }

  // Class-level: an element of the registered class of `kind`, made with kElementOnly.
  // An unregistered kind raises "RTTI class name not registered : TRTTI" + kind.
  static util::Ref<TRTTIElement> CreateElement(const std::string& name, const std::string& kind);
  // Class-level: the element stored in a model-file node; null for an absent node.
  static util::Ref<IRTTIElement> ElementFromXML(xml::TXMLNode* node, IRTTIGlobals* globals);

protected:
  friend class TModelFileReader;
  // Reads the element form of this kind: each kind first reads what its base kind does, then its
  // own attributes and children. LoadFromXML reads through it with a reader of its own;
  // LoadModelFile passes one reader through a whole file.
  virtual void ReadXML(xml::TXMLNode* node, TModelFileReader& reader);

private:
  // What most elements never get; made when one is first set, so a large model stays small.
  struct TRarelySet {
    std::string annotation;
    util::Guid guid;
    std::string xmiid;
  };
  TRarelySet& Rare();

  std::string name_;
  std::unique_ptr<TRarelySet> rare_;
  bool resolved_ = false;
  bool releasing_ = false;
};

class TRTTILineInfo : public util::RefCounted, public virtual IRTTILineInfo {
public:
  explicit TRTTILineInfo(std::int32_t line) : line_(line) {}
  static util::Ref<TRTTILineInfo> Create(std::int32_t line);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  std::int32_t GetLine() override { return line_; }
  void SetLine(std::int32_t line) override { line_ = line; }

private:
  std::int32_t line_;
};

}  // namespace gello
