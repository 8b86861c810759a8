// ModelJSON: the model's JSON form — one object per element, each kind adding its members after its base kind's.
//
// Class references appear as class names. Enumeration lists, alias targets, annotations and the
// sub-trees of value kinds other than calls and property references are not part of the form.
#include "gello/model/Class.h"

#include "Persistence.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Values.h"

namespace gello {

using namespace persist;

// "name", "kind"
util::Ref<json::IJSONValue> TRTTIElement::SaveToJSON() {
  auto object = util::MakeRef<json::TJSONObject>();
  object->AddString("name", GetName());
  object->AddString("kind", GetKind());
  return util::Ref<json::IJSONValue>(std::move(object));
}

// An array of the elements' objects, in list order.
util::Ref<json::IJSONValue> TRTTIElementList::SaveToJSON() {
  auto array = util::MakeRef<json::TJSONArray>();
  for (const Entry& entry : Settled()) array->Add(ToJSON(entry.element.get()));
  return util::Ref<json::IJSONValue>(std::move(array));
}

// ... "members"
util::Ref<json::IJSONValue> TRTTIScope::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIElement::SaveToJSON();
  AddJSONList(*ObjectOf(value), "members", members_.get());
  return value;
}

// ... "imports" (when the package has an import list), "statements" (when it has a statement list)
util::Ref<json::IJSONValue> TRTTIPackage::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIScope::SaveToJSON();
  util::Ref<json::IJSONObject> object = ObjectOf(value);
  if (imports_) AddJSONList(*object, "imports", imports_.get());
  if (util::Ref<IRTTIElementList> statements = GetStatements()) AddJSONList(*object, "statements", statements.get());
  return value;
}

// ... "ancestor", "elementtype" (each when set)
util::Ref<json::IJSONValue> TRTTIClass::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIScope::SaveToJSON();
  util::Ref<json::IJSONObject> object = ObjectOf(value);
  AddJSONClassName(*object, "ancestor", ancestor_.get());
  AddJSONClassName(*object, "elementtype", elementType_.get());
  return value;
}

// ... "type" (when set), "params" (always), "value" (the body, when present)
util::Ref<json::IJSONValue> TRTTIMethod::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIElement::SaveToJSON();
  util::Ref<json::IJSONObject> object = ObjectOf(value);
  AddJSONClassName(*object, "type", returnType_.get());
  AddJSONList(*object, "params", params_.get());
  AddJSONElement(*object, "value", body_.get());
  return value;
}

// ... "type", "value" (the defining value), each when set
util::Ref<json::IJSONValue> TRTTIProperty::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIElement::SaveToJSON();
  util::Ref<json::IJSONObject> object = ObjectOf(value);
  AddJSONClassName(*object, "type", type_.get());
  AddJSONElement(*object, "value", value_.get());
  return value;
}

// ... "type" (when set)
util::Ref<json::IJSONValue> TRTTIValue::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIElement::SaveToJSON();
  AddJSONClassName(*ObjectOf(value), "type", valueType_.get());
  return value;
}

// ... "value": the value text
util::Ref<json::IJSONValue> TRTTILiteral::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIValue::SaveToJSON();
  ObjectOf(value)->AddString("value", GetValueText());
  return value;
}

// ... "classref" (the target, when present), "params" (when the argument list exists)
util::Ref<json::IJSONValue> TRTTIMethodCall::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIValue::SaveToJSON();
  util::Ref<json::IJSONObject> object = ObjectOf(value);
  AddJSONElement(*object, "classref", target_.get());
  if (arguments_) AddJSONList(*object, "params", arguments_.get());
  return value;
}

// ... "classref" (the target, when present)
util::Ref<json::IJSONValue> TRTTIPropertyRef::SaveToJSON() {
  util::Ref<json::IJSONValue> value = TRTTIValue::SaveToJSON();
  AddJSONElement(*ObjectOf(value), "classref", target_.get());
  return value;
}

}  // namespace gello
