// Scope: TRTTIScope, the element that holds members (base of classes, aliases and packages).
//
// Ownership: a scope holds its Members list (and an optional Statements list of value nodes).
// When OwnsMembers is true, ClearReferences clears the member list (ClearReferences on every
// member); a scope that only shares another's members leaves them alone.
#pragma once

#include "gello/model/Element.h"

#include <string>

namespace gello {

// The name FindMembers and FindLocalMembers take for every member of the asked kind (the element
// list's Filter selects every element for it). Not "*": that is a member's name, the operator
// method of multiplication.
inline constexpr const char* kEveryMember = "";

class TRTTIScope : public TRTTIElement, public virtual IRTTIScope {
public:
  // A scope with a new, sorted Members list and no Statements list.
  TRTTIScope(std::string name, bool ownsMembers);
  // No member list yet (a loader makes one).
  TRTTIScope(TElementOnly, std::string name);
  static util::Ref<TRTTIScope> Create(const std::string& name, bool ownsMembers);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIScope"; }

  // Overridden element slots.
  void ClearReferences() override;
  void Resolve(IRTTIScope* scope) override;
  // Adds, each once, the types the properties and methods of every class among the members use
  // (their CollectTypes), and the types nested scopes (packages) collect.
  void CollectTypes(IRTTIElementList* list) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;
  // XMI: the element part, then a class or package per "packagedElement" child of those types.
  void LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) override;
  // Appended slots.
  util::Ref<IRTTIClass> FindClass(const std::string& name) override;
  // FindLocalMember; otherwise the member whose XMI identifier is `name` (of any kind).
  util::Ref<IRTTIElement> FindMember(const std::string& name, const util::Guid& iid) override;
  // `name` kEveryMember selects every member of the kind.
  util::Ref<IRTTIElementList> FindMembers(const std::string& name, const util::Guid& iid) override;

  // The rest of IRTTIScope.
  bool AddMember(IRTTIElement* element) override;
  util::Ref<IRTTIElementList> GetMembers() override { return members_; }
  util::Ref<IRTTIElement> FindLocalMember(const std::string& name, const util::Guid& iid) override;
  util::Ref<IRTTIElementList> FindLocalMembers(const std::string& name, const util::Guid& iid) override;
  bool GetOwnsMembers() override { return ownsMembers_; }
  void SetOwnsMembers(bool ownsMembers) override { ownsMembers_ = ownsMembers; }
  void SetMembers(IRTTIElementList* members) override { members_ = util::Ref<IRTTIElementList>(members); }

  util::Ref<IRTTIElementList> GetStatements() { return statements_; }
  void SetStatements(IRTTIElementList* statements) { statements_ = util::Ref<IRTTIElementList>(statements); }

protected:
  // The member list, made (unsorted) when the scope has none yet.
  IRTTIElementList& EnsureMembers();
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  bool ownsMembers_ = false;
  util::Ref<IRTTIElementList> members_;
  util::Ref<IRTTIElementList> statements_;
};

}  // namespace gello
