// ModelFileValues: the element form of value nodes (literals, calls, references and the structured nodes).
//
// A value writes its type; a literal also its value text. Sub-nodes go into single roles, argument
// and part lists into list roles. A call or collection operation without a target still writes
// an empty "classref", which cannot be read back (its kind is empty).
#include "gello/model/Values.h"

#include "Persistence.h"
#include "gello/model/ElementList.h"

namespace gello {

using namespace persist;

// ---- value and literals -----------------------------------------------------------------------

void TRTTIValue::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  AddClassAttribute(node, "type", valueType_.get());
}

void TRTTIValue::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXML(node, globals);
  SetValueType(ClassFromAttribute(node, "type", globals).get());
}

void TRTTILiteral::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  node->AddAttribute("value", GetValueText());
}

// Each literal class reads its own text (an integer as a 32-bit decimal, a Boolean without
// regard to case, an enumeration literal as its name; a null literal ignores it).
void TRTTILiteral::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetValueText(node->GetAttribute("value"));
}

// ---- calls and references ---------------------------------------------------------------------

void TRTTIMethodCall::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveElementTo(node, "classref", target_.get());
  if (arguments_) SaveListTo(node, "params", arguments_.get());
}

void TRTTIMethodCall::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetTarget(ElementFromChildAs<IRTTIValue>(node, "classref", globals).get());
  SetArguments(ListFromChild(node, "params", globals).get());
}

void TRTTIPropertyRef::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  if (target_) SaveElementTo(node, "classref", target_.get());
}

void TRTTIPropertyRef::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetTarget(ElementFromChildAs<IRTTIValue>(node, "classref", globals).get());
}

void TRTTICollectionMethod::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  if (iterator_) SaveElementTo(node, "iterator", iterator_.get());
  if (accumulator_) SaveElementTo(node, "accum", accumulator_.get());
  SaveElementTo(node, "classref", target_.get());
  if (arguments_) SaveListTo(node, "params", arguments_.get());
}

void TRTTICollectionMethod::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetIterator(ElementFromChildAs<IRTTIProperty>(node, "iterator", globals).get());
  SetAccumulator(ElementFromChildAs<IRTTIProperty>(node, "accum", globals).get());
  SetTarget(ElementFromChildAs<IRTTIValue>(node, "classref", globals).get());
  SetArguments(ListFromChild(node, "params", globals).get());
}

// ---- structured nodes -------------------------------------------------------------------------

void TRTTIConditional::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveElementTo(node, "condition", condition_.get());
  SaveElementTo(node, "thenpart", then_.get());
  SaveElementTo(node, "elsepart", else_.get());
}

void TRTTIConditional::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetCondition(ElementFromChildAs<IRTTIValue>(node, "condition", globals).get());
  SetThen(ElementFromChildAs<IRTTIValue>(node, "thenpart", globals).get());
  SetElse(ElementFromChildAs<IRTTIValue>(node, "elsepart", globals).get());
}

void TRTTIStatements::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveListTo(node, "declaratives", declaratives_.get());
  if (returnValue_) SaveElementTo(node, "returnvalue", returnValue_.get());
}

void TRTTIStatements::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetDeclaratives(ListFromChild(node, "declaratives", globals).get());
  SetReturnValue(ElementFromChildAs<IRTTIValue>(node, "returnvalue", globals).get());
}

void TRTTITupleValue::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveListTo(node, "values", values_.get());
}

void TRTTITupleValue::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetValues(ListFromChild(node, "values", globals).get());
}

void TRTTICollectionValue::SaveToXML(xml::TXMLNode* node) {
  TRTTIValue::SaveToXML(node);
  SaveListTo(node, "elements", elements_.get());
}

void TRTTICollectionValue::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIValue::LoadFromXML(node, globals);
  SetElements(ListFromChild(node, "elements", globals).get());
}

}  // namespace gello
