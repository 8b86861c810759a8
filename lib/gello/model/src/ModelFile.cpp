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

void TRTTIElement::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals*) {
  RequireNode(node);
  SetName(node->GetAttribute("name"));
  SetAnnotation(node->GetAttribute("annotation"));
}

util::Ref<IRTTIElement> TRTTIElement::ElementFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  if (!node) return {};
  util::Ref<TRTTIElement> element = CreateElement(node->GetAttribute("name"), node->GetAttribute("kind"));
  element->LoadFromXML(node, globals);
  return element;
}

// ---- element list -----------------------------------------------------------------------------

void TRTTIElementList::SaveToXML(xml::TXMLNode* node) {
  for (const Entry& entry : entries_) SaveElement(node->AddChild("element"), entry.element.get());
}

util::Ref<IRTTIElementList> TRTTIElementList::LoadListFromXML(IRTTIElementList* list, xml::TXMLNode* node,
                                                              IRTTIGlobals* globals) {
  util::Ref<IRTTIElementList> result(list);
  if (!node) return result;
  if (!result) result = TRTTIElementList::Create();
  util::Query<IRTTIXMLPersist>(result)->LoadFromXML(node, globals);
  return result;
}

// Every element child is an entry, whatever its name. A list that merges by name loads an entry
// into the element already listed under its name; otherwise each entry is a new element, added
// before it is loaded (so the entries read before a failure stay in the list).
void TRTTIElementList::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  RequireNode(node);
  for (int i = 0; i < node->Nodes()->ElementCount(); ++i) {
    xml::TXMLNode* child = node->Elements(i);
    std::string name = child->GetAttribute("name");
    int index = mergeByName_ ? IndexOfName(name) : -1;
    if (index >= 0) {
      util::Query<IRTTIXMLPersist>(entries_[std::size_t(index)].element)->LoadFromXML(child, globals);
      continue;
    }
    util::Ref<TRTTIElement> element = TRTTIElement::CreateElement(name, child->GetAttribute("kind"));
    Add(element.get());
    element->LoadFromXML(child, globals);
  }
}

// ---- scope ------------------------------------------------------------------------------------

void TRTTIScope::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  SaveListTo(node, "members", members_.get());
  if (statements_) SaveListTo(node, "statements", statements_.get());
}

// Members are read into the scope's own list (merging when it merges by name); a scope without
// a list gets a new one, which it then owns. An absent "members" child leaves the list as it is.
void TRTTIScope::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXML(node, globals);
  if (xml::TXMLNode* membersNode = node->FindChild("members")) {
    if (!members_) {
      members_ = TRTTIElementList::Create();
      ownsMembers_ = true;
    }
    TRTTIElementList::LoadListFromXML(members_.get(), membersNode, globals);
  }
  statements_ = ListFromChild(node, "statements", globals);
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
void TRTTIClass::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIScope::LoadFromXML(node, globals);
  SetAncestor(ClassFromAttribute(node, "ancestor", globals).get());
  std::string elementTypeName = node->GetAttribute("elementtype");
  if (elementTypeName.empty()) elementTypeName = ElementTypeNameFromName(GetName());
  SetElementType(ClassNamed(elementTypeName, globals).get());
  SetEnums(ListFromChild(node, "enums", globals).get());
  SetResolved(true);
}

// ---- class alias ------------------------------------------------------------------------------

void TRTTIClassAlias::SaveToXML(xml::TXMLNode* node) {
  TRTTIScope::SaveToXML(node);
  AddClassAttribute(node, "actualclass", actualClass_.get());
}

// An alias without "actualclass" is an assertion failure.
void TRTTIClassAlias::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIScope::LoadFromXML(node, globals);
  SetActualClass(ClassFromAttribute(node, "actualclass", globals).get());
}

// ---- property ---------------------------------------------------------------------------------

void TRTTIProperty::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  AddClassAttribute(node, "type", type_.get());
  if (value_) SaveElementTo(node, "value", value_.get());
}

// The defining value is written but not read back.
void TRTTIProperty::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXML(node, globals);
  SetType(ClassFromAttribute(node, "type", globals).get());
}

// ---- method -----------------------------------------------------------------------------------

void TRTTIMethod::SaveToXML(xml::TXMLNode* node) {
  TRTTIElement::SaveToXML(node);
  AddClassAttribute(node, "type", returnType_.get());
  SaveListTo(node, "parameters", params_.get());
  if (body_) SaveElementTo(node, "value", body_.get());
}

void TRTTIMethod::LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXML(node, globals);
  util::Ref<IRTTIElementList> params = ListFromChild(node, "parameters", globals);
  SetParams(params ? params.get() : TRTTIElementList::Create().get());
  SetReturnType(ClassFromAttribute(node, "type", globals).get());
  SetBody(ElementFromChildAs<IRTTIValue>(node, "value", globals).get());
}

}  // namespace gello
