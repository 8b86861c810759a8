// Values: the value nodes, the expression trees the compiler builds and the code generator walks.
//
// A node carries its static type (given by its creator) and an optional source line; it has no
// evaluation logic of its own. Ownership: a node holds its sub-nodes, variables and argument
// lists. ClearReferences drops the value type; a method call also drops its target and clears
// its arguments, keeping its method (which may be shared by many calls).
#pragma once

#include "gello/model/Element.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gello {

// The deepest value trees nest (operands inside operators, calls on calls, conditionals inside
// conditionals). The code generator and the model's walks (text, JSON, model files, clearing)
// recurse once per level; the compiler stops an expression nested deeper with "expression nested
// too deeply", and model files may nest their elements at most twice as deep.
constexpr std::int32_t kMaxValueNesting = 1000;

class TRTTIValue : public TRTTIElement, public virtual IRTTIValue {
public:
  TRTTIValue(std::string name, IRTTIClass* valueType);
  TRTTIValue(TElementOnly tag, std::string name);
  static util::Ref<TRTTIValue> Create(const std::string& name, IRTTIClass* valueType);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIValue"; }

  // Overridden element slots.
  void ClearReferences() override;
  // Value nodes render as empty text.
  std::string AsText(std::uint8_t style, bool full, int indent) override;
  // Resolved, then the value type's placeholder replaced.
  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;

  // IRTTIValue.
  util::Ref<IRTTILineInfo> GetLineInfo() override { return lineInfo_; }
  util::Ref<IRTTIClass> GetValueType() override { return valueType_; }
  void SetLineInfo(IRTTILineInfo* lineInfo) override { lineInfo_ = util::Ref<IRTTILineInfo>(lineInfo); }
  void SetValueType(IRTTIClass* valueType) override { valueType_ = util::Ref<IRTTIClass>(valueType); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTILineInfo> lineInfo_;
  util::Ref<IRTTIClass> valueType_;
};

// ---- literals ---------------------------------------------------------------------------------
// Base of the literal classes; every literal answers IRTTILiteral. The base holds no value
// (empty text; setting its text does nothing).
class TRTTILiteral : public TRTTIValue, public virtual IRTTILiteral {
public:
  explicit TRTTILiteral(IRTTIClass* valueType);
  TRTTILiteral(TElementOnly tag, std::string name);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTILiteral"; }

  // The value text travels as "value" (an attribute in model files, a string in JSON).
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;

  // Appended slots.
  std::string GetValueText() override { return {}; }
  void SetValueText(const std::string&) override {}

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;
};

class TRTTIStringLiteral : public TRTTILiteral {
public:
  TRTTIStringLiteral(IRTTIClass* valueType, std::string text);
  TRTTIStringLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTIStringLiteral> Create(IRTTIClass* valueType, const std::string& text);
  const char* ClassName() const override { return "TRTTIStringLiteral"; }

  // The text itself, without quotes.
  std::string GetValueText() override { return text_; }
  void SetValueText(const std::string& text) override { text_ = text; }

private:
  std::string text_;
};

class TRTTIIntegerLiteral : public TRTTILiteral {
public:
  TRTTIIntegerLiteral(IRTTIClass* valueType, std::int64_t value);
  TRTTIIntegerLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTIIntegerLiteral> Create(IRTTIClass* valueType, std::int64_t value);
  const char* ClassName() const override { return "TRTTIIntegerLiteral"; }

  std::string GetValueText() override;
  // Reads a signed 32-bit decimal integer; other text raises the conversion error
  // "'text' is not a valid integer value" and keeps the old value.
  void SetValueText(const std::string& text) override;
  std::int64_t GetValue() const { return value_; }

private:
  std::int64_t value_ = 0;
};

class TRTTIRealLiteral : public TRTTILiteral {
public:
  TRTTIRealLiteral(IRTTIClass* valueType, double value);
  TRTTIRealLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTIRealLiteral> Create(IRTTIClass* valueType, double value);
  const char* ClassName() const override { return "TRTTIRealLiteral"; }

  // The shortest general form, up to 15 significant digits.
  std::string GetValueText() override;
  // Reads a decimal number; other text raises "'text' is not a valid floating point value".
  void SetValueText(const std::string& text) override;
  double GetValue() const { return value_; }

private:
  double value_ = 0;
};

class TRTTIBooleanLiteral : public TRTTILiteral {
public:
  TRTTIBooleanLiteral(IRTTIClass* valueType, TRTTIExtendedBoolean value);
  TRTTIBooleanLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTIBooleanLiteral> Create(IRTTIClass* valueType, TRTTIExtendedBoolean value);
  const char* ClassName() const override { return "TRTTIBooleanLiteral"; }

  // "false", "true" or "unknown".
  std::string GetValueText() override;
  // "false" / "true" in any letter case; any other text means unknown.
  void SetValueText(const std::string& text) override;
  TRTTIExtendedBoolean GetValue() const { return value_; }

private:
  TRTTIExtendedBoolean value_ = rtti_unknown;
};

class TRTTINullLiteral : public TRTTILiteral {
public:
  explicit TRTTINullLiteral(IRTTIClass* valueType) : TRTTILiteral(valueType) {}
  TRTTINullLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTINullLiteral> Create(IRTTIClass* valueType);
  const char* ClassName() const override { return "TRTTINullLiteral"; }

  std::string GetValueText() override { return "null"; }
  void SetValueText(const std::string&) override {}
};

// A class named in an expression.
class TRTTIClassLiteral : public TRTTILiteral {
public:
  TRTTIClassLiteral(IRTTIClass* valueType, std::string className);
  TRTTIClassLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTIClassLiteral> Create(IRTTIClass* valueType, const std::string& className);
  const char* ClassName() const override { return "TRTTIClassLiteral"; }

  std::string GetValueText() override { return className_; }
  void SetValueText(const std::string& text) override { className_ = text; }

private:
  std::string className_;
};

// An enumeration literal: an item of a class's Enums list, or a literal in an expression.
// Its text is its name.
class TRTTIEnumLiteral : public TRTTILiteral {
public:
  TRTTIEnumLiteral(std::string name, std::int32_t ordinal, IRTTIClass* valueType);
  TRTTIEnumLiteral(TElementOnly tag, std::string name) : TRTTILiteral(tag, std::move(name)) {}
  static util::Ref<TRTTIEnumLiteral> Create(const std::string& name, std::int32_t ordinal, IRTTIClass* valueType);
  const char* ClassName() const override { return "TRTTIEnumLiteral"; }

  std::string AsText(std::uint8_t style, bool full, int indent) override { return GetName(); }
  std::string GetValueText() override { return GetName(); }
  void SetValueText(const std::string& text) override { SetName(text); }
  std::int32_t GetOrdinal() const { return ordinal_; }
  void SetOrdinal(std::int32_t ordinal) { ordinal_ = ordinal; }

private:
  std::int32_t ordinal_ = 0;
};

// ---- structured nodes -------------------------------------------------------------------------
// A call of a method (or operator) `name` on an optional target. A null method is chosen at
// code generation.
class TRTTIMethodCall : public TRTTIValue, public virtual IRTTIMethodCall {
public:
  TRTTIMethodCall(std::string name, IRTTIMethod* method, IRTTIElementList* arguments, IRTTIValue* target,
                  IRTTIClass* valueType);
  TRTTIMethodCall(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTIMethodCall> Create(const std::string& name, IRTTIMethod* method, IRTTIElementList* arguments,
                                           IRTTIValue* target, IRTTIClass* valueType);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIMethodCall"; }

  void ClearReferences() override;
  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIValue> GetTarget() override { return target_; }
  util::Ref<IRTTIMethod> GetMethod() override { return method_; }
  util::Ref<IRTTIElementList> GetArguments() override { return arguments_; }
  void SetTarget(IRTTIValue* target) override { target_ = util::Ref<IRTTIValue>(target); }
  void SetMethod(IRTTIMethod* method) override { method_ = util::Ref<IRTTIMethod>(method); }
  void SetArguments(IRTTIElementList* arguments) override { arguments_ = util::Ref<IRTTIElementList>(arguments); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIValue> target_;
  util::Ref<IRTTIMethod> method_;
  util::Ref<IRTTIElementList> arguments_;
};

// A property of a target, or (no target) a variable or property of the implicit object, by name.
class TRTTIPropertyRef : public TRTTIValue, public virtual IRTTIPropertyRef {
public:
  TRTTIPropertyRef(std::string name, IRTTIValue* target, IRTTIClass* valueType);
  TRTTIPropertyRef(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTIPropertyRef> Create(const std::string& name, IRTTIValue* target, IRTTIClass* valueType);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIPropertyRef"; }

  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files and the model JSON form.
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIValue> GetTarget() override { return target_; }
  void SetTarget(IRTTIValue* target) override { target_ = util::Ref<IRTTIValue>(target); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIValue> target_;
};

// A collection iterator operation ("select", "reject", "exists", "forAll", "collect", "iterate").
class TRTTICollectionMethod : public TRTTIValue, public virtual IRTTICollectionMethod {
public:
  TRTTICollectionMethod(std::string name, IRTTIElementList* arguments, IRTTIProperty* accumulator,
                        IRTTIProperty* iterator, IRTTIValue* target, IRTTIClass* valueType);
  TRTTICollectionMethod(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTICollectionMethod> Create(const std::string& name, IRTTIElementList* arguments,
                                                 IRTTIProperty* accumulator, IRTTIProperty* iterator,
                                                 IRTTIValue* target, IRTTIClass* valueType);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTICollectionMethod"; }

  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIProperty> GetAccumulator() override { return accumulator_; }
  util::Ref<IRTTIValue> GetTarget() override { return target_; }
  util::Ref<IRTTIProperty> GetIterator() override { return iterator_; }
  util::Ref<IRTTIElementList> GetArguments() override { return arguments_; }
  void SetAccumulator(IRTTIProperty* accumulator) override { accumulator_ = util::Ref<IRTTIProperty>(accumulator); }
  void SetTarget(IRTTIValue* target) override { target_ = util::Ref<IRTTIValue>(target); }
  void SetIterator(IRTTIProperty* iterator) override { iterator_ = util::Ref<IRTTIProperty>(iterator); }
  void SetArguments(IRTTIElementList* arguments) override { arguments_ = util::Ref<IRTTIElementList>(arguments); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIProperty> accumulator_;
  util::Ref<IRTTIValue> target_;
  util::Ref<IRTTIProperty> iterator_;
  util::Ref<IRTTIElementList> arguments_;
};

// if Condition then Then else Else endif.
class TRTTIConditional : public TRTTIValue, public virtual IRTTIConditional {
public:
  TRTTIConditional(IRTTIClass* valueType, IRTTIValue* condition, IRTTIValue* thenPart, IRTTIValue* elsePart);
  TRTTIConditional(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTIConditional> Create(IRTTIClass* valueType, IRTTIValue* condition, IRTTIValue* thenPart,
                                            IRTTIValue* elsePart);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIConditional"; }

  // Resolves the condition and both parts as well.
  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIValue> GetCondition() override { return condition_; }
  util::Ref<IRTTIValue> GetElse() override { return else_; }
  util::Ref<IRTTIValue> GetThen() override { return then_; }
  void SetCondition(IRTTIValue* condition) override { condition_ = util::Ref<IRTTIValue>(condition); }
  void SetElse(IRTTIValue* elsePart) override { else_ = util::Ref<IRTTIValue>(elsePart); }
  void SetThen(IRTTIValue* thenPart) override { then_ = util::Ref<IRTTIValue>(thenPart); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIValue> condition_;
  util::Ref<IRTTIValue> else_;
  util::Ref<IRTTIValue> then_;
};

// A let block: declared variables (properties with Value) and a result expression.
class TRTTIStatements : public TRTTIValue, public virtual IRTTIStatements {
public:
  TRTTIStatements(IRTTIClass* valueType, IRTTIElementList* declaratives, IRTTIValue* returnValue);
  TRTTIStatements(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTIStatements> Create(IRTTIClass* valueType, IRTTIElementList* declaratives,
                                           IRTTIValue* returnValue);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTIStatements"; }

  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIElementList> GetDeclaratives() override { return declaratives_; }
  util::Ref<IRTTIValue> GetReturnValue() override { return returnValue_; }
  void SetDeclaratives(IRTTIElementList* declaratives) override {
    declaratives_ = util::Ref<IRTTIElementList>(declaratives);
  }
  void SetReturnValue(IRTTIValue* returnValue) override { returnValue_ = util::Ref<IRTTIValue>(returnValue); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIElementList> declaratives_;
  util::Ref<IRTTIValue> returnValue_;
};

// A tuple literal: parts as properties with Name, Type and Value. Its type is a tuple class
// whose members are the parts (the model file names it only as "Tuple": reading makes such a
// class again from the parts).
class TRTTITupleValue : public TRTTIValue, public virtual IRTTITupleValue {
public:
  TRTTITupleValue(IRTTIClass* valueType, IRTTIElementList* values);
  TRTTITupleValue(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTITupleValue> Create(IRTTIClass* valueType, IRTTIElementList* values);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTITupleValue"; }

  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIElementList> GetValues() override { return values_; }
  void SetValues(IRTTIElementList* values) override { values_ = util::Ref<IRTTIElementList>(values); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIElementList> values_;
};

// A collection literal typed with a collection type; its elements are values and ranges.
class TRTTICollectionValue : public TRTTIValue, public virtual IRTTICollectionValue {
public:
  TRTTICollectionValue(IRTTIClass* valueType, IRTTIElementList* elements);
  TRTTICollectionValue(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTICollectionValue> Create(IRTTIClass* valueType, IRTTIElementList* elements);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTICollectionValue"; }

  // Resolves the elements as well.
  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIElementList> GetElements() override { return elements_; }
  void SetElements(IRTTIElementList* elements) override { elements_ = util::Ref<IRTTIElementList>(elements); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIElementList> elements_;
};

// A range item of a collection literal, "first .. last": the Integers from First up to Last (none
// when Last is below First). Its type is the element type, Integer.
class TRTTICollectionRange : public TRTTIValue, public virtual IRTTICollectionRange {
public:
  TRTTICollectionRange(IRTTIClass* valueType, IRTTIValue* first, IRTTIValue* last);
  TRTTICollectionRange(TElementOnly tag, std::string name) : TRTTIValue(tag, std::move(name)) {}
  static util::Ref<TRTTICollectionRange> Create(IRTTIClass* valueType, IRTTIValue* first, IRTTIValue* last);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const char* ClassName() const override { return "TRTTICollectionRange"; }

  // Resolves both bounds as well.
  void Resolve(IRTTIScope* scope) override;
  // Persistence: the element form in model files.
  void SaveToXML(xml::TXMLNode* node) override;

  util::Ref<IRTTIValue> GetFirst() override { return first_; }
  util::Ref<IRTTIValue> GetLast() override { return last_; }
  void SetFirst(IRTTIValue* first) override { first_ = util::Ref<IRTTIValue>(first); }
  void SetLast(IRTTIValue* last) override { last_ = util::Ref<IRTTIValue>(last); }

protected:
  void ReadXML(xml::TXMLNode* node, TModelFileReader& reader) override;

private:
  util::Ref<IRTTIValue> first_;
  util::Ref<IRTTIValue> last_;
};

}  // namespace gello
