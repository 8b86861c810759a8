// Members: TRTTIProperty (attribute, parameter, variable, tuple part) and TRTTIMethod (operation).
//
// Ownership: a property holds its type and defining value; a method its parameter list, return
// type and body. A body may call its own method (a cycle); ClearReferences drops type and value
// of a property, and return type and body of a method after clearing its parameter list.
#pragma once

#include "gello/model/Element.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gello {

class TRTTIProperty : public TRTTIElement, public virtual IRTTIProperty {
public:
  TRTTIProperty(std::string name, IRTTIClass* type);
  TRTTIProperty(TElementOnly tag, std::string name) : TRTTIElement(tag, std::move(name)) {}
  static util::Ref<TRTTIProperty> Create(const std::string& name, IRTTIClass* type);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIProperty"; }

  // Overridden element slots.
  void ClearReferences() override;
  bool ConformsTo(IRTTIClass* type) override;
  bool RefersTo(IRTTIClass* type, IRTTIElementList* visited) override;
  // name + ": " + the type's name, or name + ": _NULL_" without a type.
  std::string AsText(std::uint8_t style, bool full, int indent) override;
  void Resolve(IRTTIScope* scope) override;
  void CollectTypes(IRTTIElementList* list) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;
  // XMI: "ownedAttribute" with its type and multiplicity.
  void LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) override;
  void SaveToXMI(xml::TXMLNode* node) override;

  // IRTTIProperty.
  std::int32_t GetNativeGetterIndex() override { return nativeGetterIndex_; }
  std::int32_t GetIndex() override { return index_; }
  util::Ref<IRTTIClass> GetType() override { return type_; }
  util::Ref<IRTTIValue> GetValue() override { return value_; }
  const TReflectiveHandle* GetReflectiveHandle() override { return reflectiveHandle_; }
  std::int32_t GetNativeSetterIndex() override { return nativeSetterIndex_; }
  void SetNativeGetterIndex(std::int32_t index) override { nativeGetterIndex_ = index; }
  void SetIndex(std::int32_t index) override { index_ = index; }
  void SetType(IRTTIClass* type) override { type_ = util::Ref<IRTTIClass>(type); }
  void SetValue(IRTTIValue* value) override { value_ = util::Ref<IRTTIValue>(value); }
  void SetReflectiveHandle(const TReflectiveHandle* handle) override { reflectiveHandle_ = handle; }
  void SetNativeSetterIndex(std::int32_t index) override { nativeSetterIndex_ = index; }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  std::int32_t nativeGetterIndex_ = 0;
  std::int32_t index_ = 0;
  util::Ref<IRTTIClass> type_;
  util::Ref<IRTTIValue> value_;
  const TReflectiveHandle* reflectiveHandle_ = nullptr;
  std::int32_t nativeSetterIndex_ = 0;
};

class TRTTIMethod : public TRTTIElement, public virtual IRTTIMethod {
public:
  // A null return type is AssertionFailure("Assertion failure"); null params become a new empty list.
  TRTTIMethod(std::string name, IRTTIElementList* params, IRTTIClass* returnType);
  TRTTIMethod(TElementOnly tag, std::string name) : TRTTIElement(tag, std::move(name)) {}
  static util::Ref<TRTTIMethod> Create(const std::string& name, IRTTIElementList* params, IRTTIClass* returnType);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIMethod"; }

  // Overridden element slots.
  void ClearReferences() override;
  bool ConformsTo(IRTTIClass* type) override;
  bool RefersTo(IRTTIClass* type, IRTTIElementList* visited) override;
  // name(p1: T1, p2: T2): R
  std::string AsText(std::uint8_t style, bool full, int indent) override;
  void Resolve(IRTTIScope* scope) override;
  void CollectTypes(IRTTIElementList* list) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;
  // XMI: "ownedOperation" with its return type and parameters.
  void LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) override;
  void SaveToXMI(xml::TXMLNode* node) override;

  // IRTTIMethod.
  bool GetIsCollectionOp() override { return isCollectionOp_; }
  util::Ref<IRTTIElementList> GetParams() override { return params_; }
  util::Ref<IRTTIClass> GetReturnType() override { return returnType_; }
  util::Ref<IRTTIValue> GetBody() override { return body_; }
  std::int32_t GetNativeIndex() override { return nativeIndex_; }
  void SetIsCollectionOp(bool isCollectionOp) override { isCollectionOp_ = isCollectionOp; }
  void SetParams(IRTTIElementList* params) override { params_ = util::Ref<IRTTIElementList>(params); }
  void SetReturnType(IRTTIClass* returnType) override { returnType_ = util::Ref<IRTTIClass>(returnType); }
  void SetBody(IRTTIValue* body) override { body_ = util::Ref<IRTTIValue>(body); }
  void SetNativeIndex(std::int32_t index) override { nativeIndex_ = index; }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  bool isCollectionOp_ = false;
  util::Ref<IRTTIElementList> params_;
  util::Ref<IRTTIClass> returnType_;
  util::Ref<IRTTIValue> body_;
  std::int32_t nativeIndex_ = 0;
  // A body that calls its own method reaches Resolve again while it runs.
  bool resolving_ = false;
};

}  // namespace gello
