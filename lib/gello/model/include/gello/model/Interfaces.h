// Interfaces: the model's interfaces with their fixed identities, through which every subsystem
// holds model elements and asks what kind an element is.
//
// Conventions of every operation below:
//  - interface arguments are borrowed raw pointers (null = "none"); an operation that keeps one
//    takes its own reference;
//  - interface results are util::Ref (a new reference owned by the caller), null for "none";
//  - "supports interface I" is util::Supports<I>(obj) / util::Query<I>(obj), by I::IID only.
// The operations of each interface are declared in their fixed order; code that walks them by
// position depends on it, so new operations go at the end of an interface.
#pragma once

#include "gello/model/Forward.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>

namespace gello {

// The three-valued truth of Boolean literals and run-time Booleans.
enum TRTTIExtendedBoolean : std::uint8_t { rtti_false = 0, rtti_true = 1, rtti_unknown = 2 };

// Primitive kinds of a class (IRTTIClass::GetPrimitiveKind).
enum : std::uint8_t {
  kPrimitiveNone = 0,
  kPrimitiveString = 1,
  kPrimitiveInteger = 2,
  kPrimitiveReal = 3,
  kPrimitiveBoolean = 4,
};

// ---- persistence ------------------------------------------------------------------------------
// JSON form of the model. Elements answer a JSON object, element lists a JSON array.
class IRTTIJSONPersist : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{0D90A01B-84D9-45FE-B46D-7211159FA755}");
  virtual util::Ref<json::IJSONValue> SaveToJSON() = 0;
  virtual void LoadFromJSON(json::IJSONValue* value) = 0;
};

// XMI (UML interchange) form. XML nodes belong to their document; the model never keeps one.
class IRTTIXMIPersist : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{5D79B001-C485-4985-AEE3-A92208F873CE}");
  virtual void LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) = 0;
  virtual void SaveToXMI(xml::TXMLNode* node) = 0;
};

// Compiled model file form.
class IRTTIXMLPersist : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{0EF7FA09-6C76-45B6-A09E-E040B14A9B03}");
  virtual void LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) = 0;
  virtual void SaveToXML(xml::TXMLNode* node) = 0;
};

// ---- elements, lists, scopes ------------------------------------------------------------------
// Any model element.
class IRTTIElement : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{4B726B7B-581C-4849-A107-5B50E0B06525}");
  // Drops the references this element holds to other elements (breaks the model's cycles).
  virtual void ClearReferences() = 0;
  virtual bool ConformsTo(IRTTIClass* type) = 0;
  // Whether this element refers to `type`; `visited` collects the classes already examined.
  virtual bool RefersTo(IRTTIClass* type, IRTTIElementList* visited) = 0;
  // Writes AsText(0, full, 0) to the trace log under the heading "Dump " + the class name.
  virtual void Dump() = 0;
  virtual std::string GetAnnotation() = 0;
  virtual std::string GetName() = 0;
  virtual bool GetResolved() = 0;
  // "ZB_" + the GUID's five groups joined by "_", unless an identifier was loaded from XMI.
  virtual std::string GetXMIID() = 0;
  // Style 0 is the GELLO-like display form; `full` asks for the definition, not the reference.
  virtual std::string AsText(std::uint8_t style, bool full, int indent) = 0;
  // Marks the element resolved and replaces its placeholder class references through `scope`.
  virtual void Resolve(IRTTIScope* scope) = 0;
  virtual void SetAnnotation(const std::string& annotation) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetResolved(bool resolved) = 0;
  virtual void CollectTypes(IRTTIElementList* list) = 0;
};

// A list of elements keyed by their names (case-sensitive, duplicates accepted, optionally
// sorted). Each entry holds one reference to its element.
class IRTTIElementList : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{215E81A0-1385-420B-8214-AD2310FB4B1E}");
  // Adds with the element's current name as key; null is AssertionFailure("Adding null element to list").
  virtual int Add(IRTTIElement* element) = 0;
  // ClearReferences on every element in order, releasing each, then empties the list.
  virtual void Clear() = 0;
  // Releases and removes one entry (no ClearReferences).
  virtual void Delete(int index) = 0;
  virtual bool Contains(IRTTIElement* element) = 0;
  virtual int Count() = 0;
  // The entry with the lowest index whose key equals `name`, or null.
  virtual util::Ref<IRTTIElement> Find(const std::string& name) = 0;
  virtual util::Ref<IRTTIElement> FindByXMIID(const std::string& id) = 0;
  virtual util::Ref<IRTTIElement> GetItem(int index) = 0;
  virtual bool GetMergeByName() = 0;
  virtual bool GetSorted() = 0;
  // Adds each element of `list` not yet contained (by identity), in `list`'s order.
  virtual void AddAll(IRTTIElementList* list) = 0;
  virtual void AddUnique(IRTTIElement* element) = 0;
  virtual int IndexOfName(const std::string& name) = 0;
  virtual int IndexOf(IRTTIElement* element) = 0;
  // Not allowed on a sorted list.
  virtual void Insert(int index, IRTTIElement* element) = 0;
  // A new unsorted list of the elements named `name` (all elements when `name` is empty).
  virtual util::Ref<IRTTIElementList> Filter(const std::string& name) = 0;
  virtual std::string AsText(std::uint8_t style, bool full, const std::string& separator, int indent) = 0;
  virtual void ResolveAll(IRTTIScope* scope) = 0;
  // Adds `element` when no key equals `name`, else SetItem at IndexOfName(name).
  virtual void Put(const std::string& name, IRTTIElement* element) = 0;
  // Replaces the element of an entry; the entry keeps its key.
  virtual void SetItem(int index, IRTTIElement* element) = 0;
  virtual void SetMergeByName(bool mergeByName) = 0;
  virtual void SetSorted(bool sorted) = 0;
  // Orders an unsorted list by element name (ordinal comparison); the Sorted flag is unchanged.
  virtual void Sort() = 0;
};

// An element list used as a stack; the top is the last entry.
class IRTTIElementStack : public virtual IRTTIElementList {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B87401CE-29AB-4BB3-8EEF-6FD2965C4732}");
  virtual bool IsEmpty() = 0;
  virtual util::Ref<IRTTIElement> Pop() = 0;
  virtual void Push(IRTTIElement* element) = 0;
  virtual util::Ref<IRTTIElement> Top() = 0;
  virtual void SetTop(IRTTIElement* element) = 0;
};

// The source line of a value node.
class IRTTILineInfo : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{FBEB0145-D7E0-488C-BBD0-EF9EA2016EAD}");
  virtual std::int32_t GetLine() = 0;
  virtual void SetLine(std::int32_t line) = 0;
};

// An element with members: class, package, alias.
class IRTTIScope : public virtual IRTTIElement {
public:
  static constexpr util::Guid IID = util::MakeGuid("{56BB5EB5-1BA3-4883-B868-09A2D82CB9D4}");
  // Adds `element` unless FindMember(its name, IRTTIElement) finds something; true when added.
  virtual bool AddMember(IRTTIElement* element) = 0;
  virtual util::Ref<IRTTIElementList> GetMembers() = 0;
  // The member named `name` that supports interface `iid` (kind-specific lookup).
  virtual util::Ref<IRTTIElement> FindMember(const std::string& name, const util::Guid& iid) = 0;
  virtual util::Ref<IRTTIElement> FindLocalMember(const std::string& name, const util::Guid& iid) = 0;
  virtual util::Ref<IRTTIElementList> FindLocalMembers(const std::string& name, const util::Guid& iid) = 0;
  virtual util::Ref<IRTTIClass> FindClass(const std::string& name) = 0;
  virtual bool GetOwnsMembers() = 0;
  virtual util::Ref<IRTTIElementList> FindMembers(const std::string& name, const util::Guid& iid) = 0;
  virtual void SetOwnsMembers(bool ownsMembers) = 0;
  virtual void SetMembers(IRTTIElementList* members) = 0;
};

// ---- classes and members ----------------------------------------------------------------------
// A class or type: model class, primitive OCL type, collection type, tuple type.
class IRTTIClass : public virtual IRTTIScope {
public:
  static constexpr util::Guid IID = util::MakeGuid("{F067FA63-3340-4037-8E0E-311CA1CD6FD8}");
  virtual std::int32_t NextPropertyIndex() = 0;
  // The first method `name` (own members first, then the ancestors') whose parameter types
  // accept the value types of `arguments` (a list of IRTTIValue), or null.
  virtual util::Ref<IRTTIMethod> FindMethodForArgs(const std::string& name, IRTTIElementList* arguments) = 0;
  virtual util::Ref<IRTTIClass> GetAncestor() = 0;
  virtual std::string GetImplementationName() = 0;
  virtual const TNativeTypeInfo* GetNativeTypeInfo() = 0;
  // Own element type, else the ancestor's.
  virtual util::Ref<IRTTIClass> GetElementType() = 0;
  virtual util::Ref<IRTTIElementList> GetEnums() = 0;
  virtual util::Guid GetInterfaceID() = 0;
  virtual util::Ref<IRTTIClass> GetOwnElementType() = 0;
  virtual std::uint8_t GetPrimitiveKind() = 0;
  // Property slot `index`; inherited properties come first.
  virtual util::Ref<IRTTIProperty> GetProperty(std::int32_t index) = 0;
  virtual std::int32_t GetPropertyCount() = 0;
  // Numbers the property slots (first call only); answers the number of slots.
  virtual std::int32_t AssignPropertyIndices() = 0;
  // Conformance: may a value of this type be used where `other` is expected.
  virtual bool IsClass(IRTTIClass* other) = 0;
  virtual bool IsCollection() = 0;
  virtual bool GetIsTuple() = 0;
  virtual void SetAncestor(IRTTIClass* ancestor) = 0;
  virtual void SetImplementationName(const std::string& name) = 0;
  virtual void SetNativeTypeInfo(const TNativeTypeInfo* info) = 0;
  virtual void SetElementType(IRTTIClass* elementType) = 0;
  virtual void SetEnums(IRTTIElementList* enums) = 0;
  virtual void SetInterfaceID(const util::Guid& iid) = 0;
  virtual void SetPrimitiveKind(std::uint8_t kind) = 0;
  virtual void SetIsTuple(bool isTuple) = 0;
  // Adds this class, its element types and its ancestors (each before what it refers to).
  virtual void CollectClassClosure(IRTTIElementList* list) = 0;
};

// A second name for a class; every class query is answered by the actual class.
class IRTTIClassAlias : public virtual IRTTIClass {
public:
  static constexpr util::Guid IID = util::MakeGuid("{413693BF-483E-4604-95CB-150A2ACB2C55}");
  virtual util::Ref<IRTTIClass> GetActualClass() = 0;
  virtual void SetActualClass(IRTTIClass* actualClass) = 0;
};

// The type parameter T of the generic collection types.
class IRTTIGeneric : public virtual IRTTIClass {
public:
  static constexpr util::Guid IID = util::MakeGuid("{E26341F0-917E-4F9B-859B-6B015B865795}");
};

// An operation.
class IRTTIMethod : public virtual IRTTIElement {
public:
  static constexpr util::Guid IID = util::MakeGuid("{8EEE1755-EF04-4E36-AAB4-7570D115D7E5}");
  virtual bool GetIsCollectionOp() = 0;
  virtual util::Ref<IRTTIElementList> GetParams() = 0;
  virtual util::Ref<IRTTIClass> GetReturnType() = 0;
  virtual util::Ref<IRTTIValue> GetBody() = 0;
  virtual std::int32_t GetNativeIndex() = 0;
  virtual void SetIsCollectionOp(bool isCollectionOp) = 0;
  virtual void SetParams(IRTTIElementList* params) = 0;
  virtual void SetReturnType(IRTTIClass* returnType) = 0;
  virtual void SetBody(IRTTIValue* body) = 0;
  virtual void SetNativeIndex(std::int32_t index) = 0;
};

// An attribute, parameter, local variable, iterator or tuple part.
class IRTTIProperty : public virtual IRTTIElement {
public:
  static constexpr util::Guid IID = util::MakeGuid("{A77D55F0-2B38-44C7-9342-7747939DCC81}");
  virtual std::int32_t GetNativeGetterIndex() = 0;
  virtual std::int32_t GetIndex() = 0;
  virtual util::Ref<IRTTIClass> GetType() = 0;
  virtual util::Ref<IRTTIValue> GetValue() = 0;
  virtual const TReflectiveHandle* GetReflectiveHandle() = 0;
  virtual std::int32_t GetNativeSetterIndex() = 0;
  virtual void SetNativeGetterIndex(std::int32_t index) = 0;
  virtual void SetIndex(std::int32_t index) = 0;
  virtual void SetType(IRTTIClass* type) = 0;
  virtual void SetValue(IRTTIValue* value) = 0;
  virtual void SetReflectiveHandle(const TReflectiveHandle* handle) = 0;
  virtual void SetNativeSetterIndex(std::int32_t index) = 0;
};

// ---- packages ---------------------------------------------------------------------------------
class IRTTIPackage : public virtual IRTTIScope {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B02B53CA-BEFF-48F1-A78B-A1DB5D15086E}");
  // The package as GELLO package text (AsText style 0, full).
  virtual std::string PackageText() = 0;
  // A class "Factory" with one constructor-like method per plain class, as text.
  virtual std::string FactoryText() = 0;
  // Finds a class by (possibly "::"-qualified) name, or creates it as a member of this package.
  virtual util::Ref<IRTTIClass> ResolveClassName(const std::string& name, IRTTIGlobals* globals) = 0;
  virtual util::Ref<IRTTIElementList> GetImports() = 0;
  virtual util::Ref<IRTTIValue> GetMainBlock() = 0;
  // File formats: read or write this package in place.
  virtual void LoadModelFile(const std::string& fileName, IRTTIGlobals* globals) = 0;
  virtual void ImportMIFFile(const std::string& fileName) = 0;
  virtual void ImportXSDFile(const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes) = 0;
  virtual void ImportXMIFile(const std::string& fileName, IRTTIGlobals* globals) = 0;
  virtual void SaveModelFile(const std::string& fileName) = 0;
  virtual void SaveXMIFile(const std::string& fileName) = 0;
  virtual void SetImports(IRTTIElementList* imports) = 0;
  virtual void SetMainBlock(IRTTIValue* mainBlock) = 0;
};

// The global scope: the packages Main and System and the built-in types.
class IRTTIGlobals : public virtual IRTTIPackage {
public:
  static constexpr util::Guid IID = util::MakeGuid("{7F12EE9A-3A1F-440D-A8CB-5A7D90AC756F}");
  // The class `name` anywhere in the packages, or a new unresolved placeholder (added nowhere).
  virtual util::Ref<IRTTIClass> FindOrCreateClass(const std::string& name) = 0;
  // base(element), with FindOrCreateClass(base) as ancestor and FindOrCreateClass(element) as element type.
  virtual util::Ref<IRTTIClass> GetGenericInstance(const std::string& baseName, const std::string& elementName) = 0;
  virtual util::Ref<IRTTIPackage> GetCurrentPackage() = 0;
  virtual util::Ref<IRTTIClass> GetAny() = 0;
  virtual util::Ref<IRTTIClass> GetBag() = 0;
  virtual util::Ref<IRTTIClass> GetBoolean() = 0;
  virtual util::Ref<IRTTIClass> GetCollection() = 0;
  virtual util::Ref<IRTTIClass> GetInteger() = 0;
  virtual util::Ref<IRTTIPackage> GetMain() = 0;
  virtual util::Ref<IRTTIClass> GetReal() = 0;
  virtual util::Ref<IRTTIClass> GetSequence() = 0;
  virtual util::Ref<IRTTIClass> GetSet() = 0;
  virtual util::Ref<IRTTIClass> GetString() = 0;
  virtual util::Ref<IRTTIPackage> GetSystem() = 0;
  virtual util::Ref<IRTTIClass> GetT() = 0;
  virtual util::Ref<IRTTIClass> GetTuple() = 0;
  virtual util::Ref<IRTTIClass> GetUndefined() = 0;
  virtual util::Ref<IRTTIClass> GetUntyped() = 0;
  virtual void SetCurrentPackage(IRTTIPackage* package) = 0;
};

// ---- value nodes ------------------------------------------------------------------------------
// An expression node with its static type and source line.
class IRTTIValue : public virtual IRTTIElement {
public:
  static constexpr util::Guid IID = util::MakeGuid("{2A0B0B49-98D8-4BF5-BD9F-9AC3E30698C5}");
  virtual util::Ref<IRTTILineInfo> GetLineInfo() = 0;
  virtual util::Ref<IRTTIClass> GetValueType() = 0;
  virtual void SetLineInfo(IRTTILineInfo* lineInfo) = 0;
  virtual void SetValueType(IRTTIClass* valueType) = 0;
};

// Every literal class answers this one identity.
class IRTTILiteral : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{01C0B5B2-A657-44A7-948F-DB0FF07343C3}");
  virtual std::string GetValueText() = 0;
  virtual void SetValueText(const std::string& text) = 0;
};

class IRTTIMethodCall : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{584B66A8-95DE-4299-B99D-CBEAEF7EC4B4}");
  virtual util::Ref<IRTTIValue> GetTarget() = 0;
  virtual util::Ref<IRTTIMethod> GetMethod() = 0;
  virtual util::Ref<IRTTIElementList> GetArguments() = 0;
  virtual void SetTarget(IRTTIValue* target) = 0;
  virtual void SetMethod(IRTTIMethod* method) = 0;
  virtual void SetArguments(IRTTIElementList* arguments) = 0;
};

class IRTTIPropertyRef : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{37BFEC7F-BD60-4C30-824F-E87AEE3DC978}");
  virtual util::Ref<IRTTIValue> GetTarget() = 0;
  virtual void SetTarget(IRTTIValue* target) = 0;
};

class IRTTICollectionMethod : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B400DD58-DA87-441E-B50C-97FDC99A531F}");
  virtual util::Ref<IRTTIProperty> GetAccumulator() = 0;
  virtual util::Ref<IRTTIValue> GetTarget() = 0;
  virtual util::Ref<IRTTIProperty> GetIterator() = 0;
  virtual util::Ref<IRTTIElementList> GetArguments() = 0;
  virtual void SetAccumulator(IRTTIProperty* accumulator) = 0;
  virtual void SetTarget(IRTTIValue* target) = 0;
  virtual void SetIterator(IRTTIProperty* iterator) = 0;
  virtual void SetArguments(IRTTIElementList* arguments) = 0;
};

class IRTTIConditional : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{A7C7F7F5-387B-46D6-B6C5-91AF95C6A1D1}");
  virtual util::Ref<IRTTIValue> GetCondition() = 0;
  virtual util::Ref<IRTTIValue> GetElse() = 0;
  virtual util::Ref<IRTTIValue> GetThen() = 0;
  virtual void SetCondition(IRTTIValue* condition) = 0;
  virtual void SetElse(IRTTIValue* elsePart) = 0;
  virtual void SetThen(IRTTIValue* thenPart) = 0;
};

class IRTTIStatements : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{ACACA61E-3367-4896-AB57-9063D4040973}");
  virtual util::Ref<IRTTIElementList> GetDeclaratives() = 0;
  virtual util::Ref<IRTTIValue> GetReturnValue() = 0;
  virtual void SetDeclaratives(IRTTIElementList* declaratives) = 0;
  virtual void SetReturnValue(IRTTIValue* returnValue) = 0;
};

class IRTTITupleValue : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{92EA4767-671D-4419-B4E1-076B81AC11C3}");
  virtual util::Ref<IRTTIElementList> GetValues() = 0;
  virtual void SetValues(IRTTIElementList* values) = 0;
};

class IRTTICollectionValue : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{4A75C5D7-621A-4FD8-A984-3E12F509C1D8}");
  virtual util::Ref<IRTTIElementList> GetElements() = 0;
  virtual void SetElements(IRTTIElementList* elements) = 0;
};

// A range item of a collection literal ("first .. last"): the Integers from First to Last.
class IRTTICollectionRange : public virtual IRTTIValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{0FBB50D4-478A-4009-9CB3-73D7871DF785}");
  virtual util::Ref<IRTTIValue> GetFirst() = 0;
  virtual util::Ref<IRTTIValue> GetLast() = 0;
  virtual void SetFirst(IRTTIValue* first) = 0;
  virtual void SetLast(IRTTIValue* last) = 0;
};

// ---- helpers ----------------------------------------------------------------------------------
// Identity of two objects seen through any of their interfaces.
inline bool SameObject(util::IInterface* a, util::IInterface* b) { return a == b; }

// "Supports the interface of identity `iid`" for an identity known only at run time.
inline bool SupportsInterface(util::IInterface* object, const util::Guid& iid) {
  void* p = nullptr;
  return object && object->QueryInterface(iid, &p);
}

// For implementations — QueryInterface bodies as data: answers `iid` with the first of
// `Interfaces` whose IID it is. Usage:
//   return AnswerInterface<IRTTIClass>(this, iid, object) || Base::QueryInterface(iid, object);
template <class... Interfaces, class Self>
bool AnswerInterface(Self* self, const util::Guid& iid, void** object) {
  return ((iid == Interfaces::IID && (*object = static_cast<Interfaces*>(self), true)) || ...);
}

// Typed lookups: the member as interface I, or null (also when FindMember's identifier
// fallback found an element that does not support I).
template <class I>
util::Ref<I> FindMemberAs(IRTTIScope* scope, const std::string& name) {
  return scope ? util::Query<I>(scope->FindMember(name, I::IID)) : util::Ref<I>();
}
template <class I>
util::Ref<I> FindLocalMemberAs(IRTTIScope* scope, const std::string& name) {
  return scope ? util::Query<I>(scope->FindLocalMember(name, I::IID)) : util::Ref<I>();
}
// The list entry `index` as interface I, or null.
template <class I>
util::Ref<I> ItemAs(IRTTIElementList* list, int index) {
  return util::Query<I>(list->GetItem(index));
}

}  // namespace gello
