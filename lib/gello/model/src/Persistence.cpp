// Persistence: the shared steps of the model-file and JSON forms (roles, class names, lists).
#include "Persistence.h"

#include "gello/model/Class.h"
#include "gello/model/Element.h"
#include "gello/model/ElementList.h"
#include "util/Exception.h"

namespace gello::persist {

namespace {

IRTTIXMLPersist& XMLPersistOf(util::IInterface* object) {
  void* persist = nullptr;
  util::Assert(object && object->QueryInterface(IRTTIXMLPersist::IID, &persist));
  return *static_cast<IRTTIXMLPersist*>(persist);
}

IRTTIJSONPersist& JSONPersistOf(util::IInterface* object) {
  void* persist = nullptr;
  util::Assert(object && object->QueryInterface(IRTTIJSONPersist::IID, &persist));
  return *static_cast<IRTTIJSONPersist*>(persist);
}

}  // namespace

void AddAttributeIfSet(xml::TXMLNode* node, const char* name, const std::string& value) {
  if (!value.empty()) node->AddAttribute(name, value);
}

void AddClassAttribute(xml::TXMLNode* node, const char* name, IRTTIClass* type) {
  if (type) node->AddAttribute(name, type->GetName());
}

void SaveListTo(xml::TXMLNode* parent, const char* role, IRTTIElementList* list) {
  xml::TXMLNode* child = parent->AddChild(role);
  if (list) XMLPersistOf(list).SaveToXML(child);
}

void SaveElementTo(xml::TXMLNode* parent, const char* role, IRTTIElement* element) {
  xml::TXMLNode* child = parent->AddChild(role);
  if (element) SaveElement(child, element);
}

void SaveElement(xml::TXMLNode* node, IRTTIElement* element) { XMLPersistOf(element).SaveToXML(node); }

util::Ref<IRTTIClass> ClassNamed(const std::string& name, IRTTIGlobals* globals) {
  if (name.empty()) return {};
  // Without a global scope there is nothing to find: the name becomes a placeholder.
  if (!globals) return TRTTIClass::CreateAsScope(name, true);
  return globals->FindOrCreateClass(name);
}

util::Ref<IRTTIClass> ClassFromAttribute(xml::TXMLNode* node, const char* name, IRTTIGlobals* globals) {
  return ClassNamed(node->GetAttribute(name), globals);
}

util::Ref<IRTTIElementList> ListFromChild(xml::TXMLNode* node, const char* role, IRTTIGlobals* globals) {
  return TRTTIElementList::LoadListFromXML(nullptr, node->FindChild(role), globals);
}

util::Ref<IRTTIElement> ElementFromChild(xml::TXMLNode* node, const char* role, IRTTIGlobals* globals) {
  return TRTTIElement::ElementFromXML(node->FindChild(role), globals);
}

void RequireNode(xml::TXMLNode* node) { util::Assert(node != nullptr, "Trying to read nil xml node in model"); }

util::Ref<json::IJSONObject> ObjectOf(const util::Ref<json::IJSONValue>& value) {
  util::Ref<json::IJSONObject> object = util::Query<json::IJSONObject>(value);
  util::Assert(object != nullptr);
  return object;
}

util::Ref<json::IJSONValue> ToJSON(IRTTIElement* element) { return JSONPersistOf(element).SaveToJSON(); }

util::Ref<json::IJSONValue> ToJSON(IRTTIElementList* list) { return JSONPersistOf(list).SaveToJSON(); }

void AddJSONList(json::IJSONObject& object, const char* name, IRTTIElementList* list) {
  object.Add(name, list ? ToJSON(list) : util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONArray>()));
}

void AddJSONElement(json::IJSONObject& object, const char* name, IRTTIElement* element) {
  if (element) object.Add(name, ToJSON(element));
}

void AddJSONClassName(json::IJSONObject& object, const char* name, IRTTIClass* type) {
  if (type) object.AddString(name, type->GetName());
}

}  // namespace gello::persist
