// ModelFile: the element form of elements, lists, scopes, classes, aliases, properties and methods.
//
// Every kind first writes (reads) what its base kind does, then its own attributes and children.
// Children are single roles (one child that is the element form of a sub-object) or list roles
// (one child holding an "element" child per entry).
#include "gello/model/Class.h"

#include "Persistence.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"

namespace gello {

using namespace persist;

// ---- element ----------------------------------------------------------------------------------

// kind, name (when set), annotation (when set)
void TRTTIElement::SaveToXML(xml::TXMLNode* node) {
  node->AddAttribute("kind", GetKind());
  AddAttributeIfSet(node, "name", GetName());
  AddAttributeIfSet(node, "annotation", GetAnnotation());
}

void TRTTIElement::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TModelFileReader reader(globals);
  reader.Read(*this, node);
}

void TRTTIElement::ReadXML(xml::TXMLNode* node, TModelFileReader&) {
  RequireNode(node);
  SetName(node->GetAttribute("name"));
  SetAnnotation(node->GetAttribute("annotation"));
}

util::Ref<IRTTIElement> TRTTIElement::ElementFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TModelFileReader reader(globals);
  return reader.ElementFrom(node);
}

// ---- element list -----------------------------------------------------------------------------

void TRTTIElementList::SaveToXML(xml::TXMLNode* node) {
  for (const Entry& entry : Settled()) SaveElement(node->AddChild("element"), entry.element.get());
}

util::Ref<IRTTIElementList> TRTTIElementList::LoadListFromXML(IRTTIElementList* list, xml::TXMLNode* node,
                                                              IRTTIGlobals* globals) {
  TModelFileReader reader(globals);
  return reader.ListFrom(list, node);
}

// The entries as TModelFileReader::ReadList reads them.
void TRTTIElementList::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TModelFileReader reader(globals);
  reader.ReadList(*this, node);
}

// ---- scope ------------------------------------------------------------------------------------

void TRTTIScope::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  SaveListTo(node, "members", members_.get());
  if (statements_) SaveListTo(node, "statements", statements_.get());
}

// Members are read into the scope's own list (merging when it merges by name); a scope without
// a list gets a new one, which it then owns. An absent "members" child leaves the list as it is.
void TRTTIScope::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIElement::ReadXML(node, reader);
  if (xml::TXMLNode* membersNode = node->FindChild("members")) {
    if (!members_) ownsMembers_ = true;  // the list EnsureMembers makes is the scope's own
    reader.ReadList(EnsureMembers(), membersNode);
  }
  statements_ = reader.ListFromChild(node, "statements");
}

// ---- class ------------------------------------------------------------------------------------

void TRTTIClass::SaveToXML(xml::TXMLNode* node) {
  TRTTIScope::SaveToXML(node);
  AddClassAttribute(node, "ancestor", ancestor_.get());
  AddClassAttribute(node, "elementtype", elementType_.get());
  if (enums_) SaveListTo(node, "enums", enums_.get());
}

// Class references become the classes of those names, or placeholders until the package is
// resolved. A collection instance written without "elementtype" takes it from its name
// ("Set(Patient)" -> Patient). A class read from a file is complete: it is marked resolved.
void TRTTIClass::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIScope::ReadXML(node, reader);
  SetAncestor(reader.ClassFromAttribute(node, "ancestor").get());
  std::string elementTypeName = node->GetAttribute("elementtype");
  if (elementTypeName.empty()) elementTypeName = ElementTypeNameFromName(GetName());
  SetElementType(reader.ClassNamed(elementTypeName).get());
  SetEnums(reader.ListFromChild(node, "enums").get());
  SetResolved(true);
}

// ---- class alias ------------------------------------------------------------------------------

void TRTTIClassAlias::SaveToXML(xml::TXMLNode* node) {
  TRTTIScope::SaveToXML(node);
  AddClassAttribute(node, "actualclass", actualClass_.get());
}

// An alias without "actualclass" is an assertion failure.
void TRTTIClassAlias::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIScope::ReadXML(node, reader);
  SetActualClass(reader.ClassFromAttribute(node, "actualclass").get());
}

// ---- property ---------------------------------------------------------------------------------

void TRTTIProperty::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  AddClassAttribute(node, "type", type_.get());
  if (value_) SaveElementTo(node, "value", value_.get());
}

// The defining value: the initial value of an accumulator, the expression of a let variable or
// of a tuple part, the value of an attribute.
void TRTTIProperty::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIElement::ReadXML(node, reader);
  SetType(reader.ClassFromAttribute(node, "type").get());
  SetValue(reader.ElementFromChildAs<IRTTIValue>(node, "value").get());
}

// ---- method -----------------------------------------------------------------------------------

void TRTTIMethod::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  AddClassAttribute(node, "type", returnType_.get());
  SaveListTo(node, "parameters", params_.get());
  if (body_) SaveElementTo(node, "value", body_.get());
}

void TRTTIMethod::ReadXML(xml::TXMLNode* node, TModelFileReader& reader) {
  TRTTIElement::ReadXML(node, reader);
  util::Ref<IRTTIElementList> params = reader.ListFromChild(node, "parameters");
  SetParams(params ? params.get() : TRTTIElementList::Create().get());
  SetReturnType(reader.ClassFromAttribute(node, "type").get());
  SetBody(reader.ElementFromChildAs<IRTTIValue>(node, "value").get());
}

}  // namespace gello
