// Class: TRTTIClass (classes and types, with conformance and member lookup through ancestors),
// TRTTIGeneric (the type parameter T) and TRTTIClassAlias (a second name for a class).
//
// Ownership: a class holds its ancestor, element type, enumeration list and members. These form
// cycles (a property typed by its own class, a subclass's method returning the class, enumeration
// literals typed by their class); ClearReferences clears the members and drops enums, ancestor
// and element type. A package that owns its classes does this when it is cleared.
#pragma once

#include "gello/model/Scope.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gello {

// Replaces a placeholder: when `reference` is set and not resolved, the class of the same name
// found by scope->FindMember(name, IRTTIClass) takes its place; otherwise it stays.
void ResolveClassRef(IRTTIScope* scope, util::Ref<IRTTIClass>& reference);

// The name of the subclass a compile makes to hold a context's definitions: this prefix and the
// context class's name.
inline constexpr const char* kDerivedContextPrefix = "Derived_Context_";

// The class a user declared: a context's derived class (see kDerivedContextPrefix) stands for its
// ancestor; any other class for itself.
IRTTIClass* DeclaredClassOf(IRTTIClass* type);

// The element type of an empty collection literal (Sequence{}): it fits every element type.
bool IsUntypedElement(IRTTIClass* type);

class TRTTIClass : public TRTTIScope, public virtual IRTTIClass {
public:
  // Owns its members; an empty unsorted Members list (member order is property slot order);
  // the ancestor is set through SetAncestor.
  TRTTIClass(std::string name, IRTTIClass* ancestor);
  TRTTIClass(std::string name, IRTTIClass* ancestor, IRTTIClass* elementType);
  TRTTIClass(TElementOnly, std::string name);
  static util::Ref<TRTTIClass> Create(const std::string& name, IRTTIClass* ancestor = nullptr);
  static util::Ref<TRTTIClass> Create(const std::string& name, IRTTIClass* ancestor, IRTTIClass* elementType);
  // A class made with the plain scope constructor (sorted Members list): placeholders.
  static util::Ref<TRTTIClass> CreateAsScope(const std::string& name, bool ownsMembers);
  // "Set(Patient)" gives "Patient"; a name without "(...)" gives "".
  static std::string ElementTypeNameFromName(const std::string& name);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIClass"; }

  // Overridden element and scope slots.
  void ClearReferences() override;
  bool ConformsTo(IRTTIClass* type) override;
  bool RefersTo(IRTTIClass* type, IRTTIElementList* visited) override;
  std::string AsText(std::uint8_t style, bool full, int indent) override;
  void Resolve(IRTTIScope* scope) override;
  void CollectTypes(IRTTIElementList* list) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;
  // XMI: "uml:Class" (attributes, operations, generalisation) or "uml:Enumeration" (literals).
  void LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) override;
  void SaveToXMI(xml::TXMLNode* node) override;
  // Own members first, then each ancestor's; no XMI-identifier fallback.
  util::Ref<IRTTIElement> FindMember(const std::string& name, const util::Guid& iid) override;
  util::Ref<IRTTIElementList> FindMembers(const std::string& name, const util::Guid& iid) override;

  // IRTTIClass.
  std::int32_t NextPropertyIndex() override { return nextIndex_++; }
  util::Ref<IRTTIMethod> FindMethodForArgs(const std::string& name, IRTTIElementList* arguments) override;
  util::Ref<IRTTIClass> GetAncestor() override { return ancestor_; }
  std::string GetImplementationName() override { return implementationName_; }
  const TNativeTypeInfo* GetNativeTypeInfo() override { return nativeTypeInfo_; }
  util::Ref<IRTTIClass> GetElementType() override;
  util::Ref<IRTTIElementList> GetEnums() override { return enums_; }
  util::Guid GetInterfaceID() override { return interfaceID_; }
  util::Ref<IRTTIClass> GetOwnElementType() override { return elementType_; }
  std::uint8_t GetPrimitiveKind() override { return primitiveKind_; }
  util::Ref<IRTTIProperty> GetProperty(std::int32_t index) override;
  std::int32_t GetPropertyCount() override;
  std::int32_t AssignPropertyIndices() override;
  bool IsClass(IRTTIClass* other) override;
  bool IsCollection() override;
  bool GetIsTuple() override { return isTuple_; }
  void SetAncestor(IRTTIClass* ancestor) override;
  void SetImplementationName(const std::string& name) override { implementationName_ = name; }
  void SetNativeTypeInfo(const TNativeTypeInfo* info) override { nativeTypeInfo_ = info; }
  void SetElementType(IRTTIClass* elementType) override { elementType_ = util::Ref<IRTTIClass>(elementType); }
  void SetEnums(IRTTIElementList* enums) override { enums_ = util::Ref<IRTTIElementList>(enums); }
  void SetInterfaceID(const util::Guid& iid) override { interfaceID_ = iid; }
  void SetPrimitiveKind(std::uint8_t kind) override { primitiveKind_ = kind; }
  void SetIsTuple(bool isTuple) override { isTuple_ = isTuple; }
  void CollectClassClosure(IRTTIElementList* list) override;

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  // Conformance steps after identity and the ancestor chain.
  bool ConformsAsEnumeration(IRTTIClass* other);
  bool ConformsAsCollection(IRTTIClass* other);
  bool ConformsAsTuple(IRTTIClass* other);
  // Own members supporting IRTTIProperty, in member order.
  std::int32_t OwnPropertyCount();
  util::Ref<IRTTIProperty> OwnProperty(std::int32_t index);
  // Throws when the ancestors or the element types come back to a class already on their chain,
  // after dropping the link that closes the loop.
  void RefuseLoops();

  bool indicesAssigned_ = false;
  util::Ref<IRTTIClass> ancestor_;
  std::string implementationName_;
  util::Ref<IRTTIClass> elementType_;
  util::Ref<IRTTIElementList> enums_;
  const TNativeTypeInfo* nativeTypeInfo_ = nullptr;
  util::Guid interfaceID_;
  std::uint8_t primitiveKind_ = kPrimitiveNone;
  bool isTuple_ = false;
  bool propertyCountCached_ = false;
  std::int32_t propertyCount_ = 0;
  std::int32_t nextIndex_ = 0;
};

// The type parameter of the generic collection types (the built-in T).
class TRTTIGeneric : public TRTTIClass, public virtual IRTTIGeneric {
public:
  explicit TRTTIGeneric(std::string name) : TRTTIClass(std::move(name), nullptr) {}
  TRTTIGeneric(TElementOnly tag, std::string name) : TRTTIClass(tag, std::move(name)) {}
  static util::Ref<TRTTIGeneric> Create(const std::string& name);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIGeneric"; }
};

// A second name for a class. Name, annotation, members and scope operations are the alias's
// own; every class query is answered by the actual class and the class setters do nothing.
class TRTTIClassAlias : public TRTTIScope, public virtual IRTTIClassAlias {
public:
  // A null actual class is AssertionFailure("Assertion failure").
  TRTTIClassAlias(std::string name, IRTTIClass* actualClass);
  TRTTIClassAlias(TElementOnly, std::string name);
  static util::Ref<TRTTIClassAlias> Create(const std::string& name, IRTTIClass* actualClass);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIClassAlias"; }

  void Resolve(IRTTIScope* scope) override;
  // A type reference, as a class is: adds the alias itself (not its members' types).
  void CollectTypes(IRTTIElementList* list) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  // IRTTIClassAlias.
  util::Ref<IRTTIClass> GetActualClass() override { return actualClass_; }
  void SetActualClass(IRTTIClass* actualClass) override;

  // IRTTIClass, answered by the actual class.
  std::int32_t NextPropertyIndex() override;
  util::Ref<IRTTIMethod> FindMethodForArgs(const std::string& name, IRTTIElementList* arguments) override;
  util::Ref<IRTTIClass> GetAncestor() override;
  std::string GetImplementationName() override;
  const TNativeTypeInfo* GetNativeTypeInfo() override;
  util::Ref<IRTTIClass> GetElementType() override;
  util::Ref<IRTTIElementList> GetEnums() override;
  util::Guid GetInterfaceID() override;
  util::Ref<IRTTIClass> GetOwnElementType() override;
  std::uint8_t GetPrimitiveKind() override;
  util::Ref<IRTTIProperty> GetProperty(std::int32_t index) override;
  std::int32_t GetPropertyCount() override;
  std::int32_t AssignPropertyIndices() override;
  bool IsClass(IRTTIClass* other) override;
  bool IsCollection() override;
  bool GetIsTuple() override;
  void CollectClassClosure(IRTTIElementList* list) override;
  // Class setters: inert on an alias.
  void SetAncestor(IRTTIClass*) override {}
  void SetImplementationName(const std::string&) override {}
  void SetNativeTypeInfo(const TNativeTypeInfo*) override {}
  void SetElementType(IRTTIClass*) override {}
  void SetEnums(IRTTIElementList*) override {}
  void SetInterfaceID(const util::Guid&) override {}
  void SetPrimitiveKind(std::uint8_t) override {}
  void SetIsTuple(bool) override {}

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  // The actual class; AssertionFailure when there is none.
  IRTTIClass& Actual();

  util::Ref<IRTTIClass> actualClass_;
};

}  // namespace gello
