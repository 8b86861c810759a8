// Persistence: helpers the model's kinds share to write and read their model-file and JSON forms.
#pragma once

#include "gello/model/Interfaces.h"
#include "XML/XMLLite.h"
#include "json/JSON.h"

#include <string>

namespace gello::persist {

// ---- model file (element form) ----------------------------------------------------------------

// Adds the attribute when `value` is not empty.
void AddAttributeIfSet(xml::TXMLNode* node, const char* name, const std::string& value);
// Adds the attribute holding the class's name when there is a class.
void AddClassAttribute(xml::TXMLNode* node, const char* name, IRTTIClass* type);
// Adds a child named `role` holding one "element" child per entry (empty when there is no list).
void SaveListTo(xml::TXMLNode* parent, const char* role, IRTTIElementList* list);
// Adds a child named `role` that is the element form of `element` (empty when there is none).
void SaveElementTo(xml::TXMLNode* parent, const char* role, IRTTIElement* element);
// The element form of `element` in `node`.
void SaveElement(xml::TXMLNode* node, IRTTIElement* element);

// None for an empty name, otherwise the global scope's FindOrCreateClass (a placeholder when the
// name is not known yet).
util::Ref<IRTTIClass> ClassNamed(const std::string& name, IRTTIGlobals* globals);
// The class named by the attribute, as ClassNamed.
util::Ref<IRTTIClass> ClassFromAttribute(xml::TXMLNode* node, const char* name, IRTTIGlobals* globals);
// A new list read from the child `role`, or none when the child is absent.
util::Ref<IRTTIElementList> ListFromChild(xml::TXMLNode* node, const char* role, IRTTIGlobals* globals);
// The element stored in the child `role` as interface I; none when the child is absent.
util::Ref<IRTTIElement> ElementFromChild(xml::TXMLNode* node, const char* role, IRTTIGlobals* globals);
template <class I>
util::Ref<I> ElementFromChildAs(xml::TXMLNode* node, const char* role, IRTTIGlobals* globals) {
  return util::Query<I>(ElementFromChild(node, role, globals));
}
// The node a reader is given must be there ("Trying to read nil xml node in model").
void RequireNode(xml::TXMLNode* node);

// ---- JSON form --------------------------------------------------------------------------------

// The object a SaveToJSON of a base kind answered, for a kind to add its members to.
util::Ref<json::IJSONObject> ObjectOf(const util::Ref<json::IJSONValue>& value);
// The JSON form of an element or a list.
util::Ref<json::IJSONValue> ToJSON(IRTTIElement* element);
util::Ref<json::IJSONValue> ToJSON(IRTTIElementList* list);
// "name": the list's array (an empty array when there is no list).
void AddJSONList(json::IJSONObject& object, const char* name, IRTTIElementList* list);
// "name": the element's object, when there is an element.
void AddJSONElement(json::IJSONObject& object, const char* name, IRTTIElement* element);
// "name": the class's name, when there is a class.
void AddJSONClassName(json::IJSONObject& object, const char* name, IRTTIClass* type);

}  // namespace gello::persist
