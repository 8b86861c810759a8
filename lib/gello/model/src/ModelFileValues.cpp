// ModelFileValues: the element form of value nodes (literals, calls, references and the structured nodes).
//
// A value writes its type; a literal also its value text. Sub-nodes go into single roles, argument
// and part lists into list roles. A call or collection operation without a target writes an empty
// "classref", which reads back as no target.
#include "gello/model/Values.h"

#include "Persistence.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"

namespace gello {

using namespace persist;

// ---- value and literals -----------------------------------------------------------------------

void TRTTIValue::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  AddClassAttribute(node, "type", valueType_.get());
}

void TRTTIValue::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIElement::ReadXML(node, reader);
  SetValueType(reader.ClassFromAttribute(node, "type").get());
}

void TRTTILiteral::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  node->AddAttribute("value", GetValueText());
}

// Each literal class reads its own text (an integer as a 32-bit decimal, a Boolean without
// regard to case, an enumeration literal as its name; a null literal ignores it).
void TRTTILiteral::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetValueText(node->GetAttribute("value"));
}

// ---- calls and references ---------------------------------------------------------------------

void TRTTIMethodCall::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveElementTo(node, "classref", target_.get());
  if (arguments_) SaveListTo(node, "params", arguments_.get());
}

void TRTTIMethodCall::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetTarget(reader.ElementFromChildAs<IRTTIValue>(node, "classref").get());
  SetArguments(reader.ListFromChild(node, "params").get());
}

void TRTTIPropertyRef::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  if (target_) SaveElementTo(node, "classref", target_.get());
}

void TRTTIPropertyRef::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetTarget(reader.ElementFromChildAs<IRTTIValue>(node, "classref").get());
}

void TRTTICollectionMethod::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  if (iterator_) SaveElementTo(node, "iterator", iterator_.get());
  if (accumulator_) SaveElementTo(node, "accum", accumulator_.get());
  SaveElementTo(node, "classref", target_.get());
  if (arguments_) SaveListTo(node, "params", arguments_.get());
}

void TRTTICollectionMethod::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetIterator(reader.ElementFromChildAs<IRTTIProperty>(node, "iterator").get());
  SetAccumulator(reader.ElementFromChildAs<IRTTIProperty>(node, "accum").get());
  SetTarget(reader.ElementFromChildAs<IRTTIValue>(node, "classref").get());
  SetArguments(reader.ListFromChild(node, "params").get());
}

// ---- structured nodes -------------------------------------------------------------------------

void TRTTIConditional::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveElementTo(node, "condition", condition_.get());
  SaveElementTo(node, "thenpart", then_.get());
  SaveElementTo(node, "elsepart", else_.get());
}

void TRTTIConditional::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetCondition(reader.ElementFromChildAs<IRTTIValue>(node, "condition").get());
  SetThen(reader.ElementFromChildAs<IRTTIValue>(node, "thenpart").get());
  SetElse(reader.ElementFromChildAs<IRTTIValue>(node, "elsepart").get());
}

void TRTTIStatements::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveListTo(node, "declaratives", declaratives_.get());
  if (returnValue_) SaveElementTo(node, "returnvalue", returnValue_.get());
}

void TRTTIStatements::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetDeclaratives(reader.ListFromChild(node, "declaratives").get());
  SetReturnValue(reader.ElementFromChildAs<IRTTIValue>(node, "returnvalue").get());
}

void TRTTITupleValue::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveListTo(node, "values", values_.get());
}

namespace {

// The tuple class of a literal read from a model file. Its type text gives it; a file that names
// the type only as "Tuple" gets a tuple class with the literal's parts as its members, as the
// compiler made it.
util::Ref<IRTTIClass> TupleClassOf(IRTTIClass* namedType, IRTTIElementList* parts) {
  if (namedType && namedType->GetIsTuple()) return util::Ref<IRTTIClass>(namedType);
  util::Ref<TRTTIClass> tuple = TRTTIClass::Create(namedType ? namedType->GetName() : "Tuple", namedType);
  tuple->SetIsTuple(true);
  tuple->SetResolved(true);
  for (std::int32_t i = 0; parts && i < parts->Count(); ++i) tuple->AddMember(parts->GetItem(i).get());
  return tuple;
}

}  // namespace

void TRTTITupleValue::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetValues(reader.ListFromChild(node, "values").get());
  SetValueType(TupleClassOf(GetValueType().get(), values_.get()).get());
}

void TRTTICollectionValue::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveListTo(node, "elements", elements_.get());
}

void TRTTICollectionValue::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetElements(reader.ListFromChild(node, "elements").get());
}

void TRTTICollectionRange::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveElementTo(node, "first", first_.get());
  SaveElementTo(node, "last", last_.get());
}

void TRTTICollectionRange::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIValue::ReadXML(node, reader);
  SetFirst(reader.ElementFromChildAs<IRTTIValue>(node, "first").get());
  SetLast(reader.ElementFromChildAs<IRTTIValue>(node, "last").get());
}

}  // namespace gello
