// Explorers: children and texts of the Model Explorer's and the Data Explorer's nodes.
#include "gello/session/Explorers.h"

namespace gello {

namespace {

// Shown as the class or data text when a node has no class or no value.
constexpr const char* kNull = "<null>";

// A method's children are its parameters and a scope's children are its members. The method test
// runs first, so an element that is both shows its parameters.
util::Ref<IRTTIElementList> ChildList(IRTTIElement* element) {
  if (util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(element)) return method->GetParams();
  if (util::Ref<IRTTIScope> scope = util::Query<IRTTIScope>(element)) return scope->GetMembers();
  return nullptr;
}

// A null list counts as 0, so elements with no children need no special case.
std::int32_t CountOf(IRTTIElementList* list) { return list ? list->Count() : 0; }

// " Enum (a, b)" for a class with enumeration literals, " extends A" for one with an ancestor.
std::string ClassDetail(IRTTIClass& type) {
  // Enumeration literals take precedence over the ancestor. Literals red and green give " Enum
  // (red, green)". A null literal leaves an empty name between the commas.
  util::Ref<IRTTIElementList> enums = type.GetEnums();
  if (CountOf(enums.get()) > 0) {
    std::string names;
    for (std::int32_t i = 0; i < enums->Count(); ++i) {
      if (i > 0) names += ", ";
      if (util::Ref<IRTTIElement> literal = enums->GetItem(i)) names += literal->GetName();
    }
    return " Enum (" + names + ")";
  }
  if (util::Ref<IRTTIClass> ancestor = type.GetAncestor()) return " extends " + ancestor->GetName();
  return "";
}

// A null value has no class, so callers can chain ClassOf without checking the value first.
util::Ref<IRTTIClass> ClassOf(IRTTIData* value) { return value ? value->GetInstanceType() : nullptr; }

bool IsCollectionClass(IRTTIClass* type) { return type && type->IsCollection(); }

// A class instance whose class is no collection: its children are its class's properties.
util::Ref<IRTTIClassInstance> AsObject(IRTTIData* value) {
  // Answers null when the value is not a class instance, has no class, or has a collection class.
  // Collections are handled as IOCLCollection instead.
  util::Ref<IRTTIClassInstance> instance = util::Query<IRTTIClassInstance>(value);
  util::Ref<IRTTIClass> type = ClassOf(value);
  return instance && type && !type->IsCollection() ? instance : nullptr;
}

}  // namespace

// ---- Model Explorer ----

std::int32_t ModelChildCount(IRTTIElement* element) { return CountOf(ChildList(element).get()); }

util::Ref<IRTTIElement> ModelChild(IRTTIElement* element, std::int32_t index) {
  util::Ref<IRTTIElementList> list = ChildList(element);
  // An out-of-range or negative index answers null instead of reaching GetItem.
  return list && index >= 0 && index < list->Count() ? list->GetItem(index) : nullptr;
}

TModelNodeText ModelNodeTextOf(IRTTIElement& element, bool underMethod) {
  // The defaults cover an element that matches none of the tests. Only the first matching test
  // applies, in the order property, method, generic, class, package.
  TModelNodeText text{.name = element.GetName(), .kind = "element", .detail = element.AsText(0, false, 0)};
  if (util::Supports<IRTTIProperty>(&element)) {
    text.kind = underMethod ? "parameter" : "attribute";
    text.image = TModelImage::Property;
  } else if (util::Supports<IRTTIMethod>(&element)) {
    text.kind = "operation";
    text.image = TModelImage::Method;
  } else if (util::Supports<IRTTIGeneric>(&element)) {
    text.kind = "stereotype";
    text.image = TModelImage::Generic;
  } else if (util::Ref<IRTTIClass> type = util::Query<IRTTIClass>(&element)) {
    const bool isEnum = CountOf(type->GetEnums().get()) > 0;
    text.kind = isEnum ? "enum" : "class";
    text.image = isEnum ? TModelImage::Enum : TModelImage::Class;
    // Only classes get extra detail: their enumeration literals or their ancestor.
    text.detail += ClassDetail(*type);
  } else if (util::Supports<IRTTIPackage>(&element)) {
    text.kind = "package";
    text.image = TModelImage::Package;
  }
  return text;
}

// ---- Data Explorer ----

std::int32_t DataChildCount(IRTTIData* value) {
  // The object test runs first, so a non-collection class instance counts its class's properties.
  // Collections count their items, and anything else has no children.
  if (AsObject(value)) return ClassOf(value)->GetPropertyCount();
  if (util::Ref<IOCLCollection> collection = util::Query<IOCLCollection>(value)) return collection->GetCount();
  return 0;
}

TDataNode DataChild(IRTTIData* parent, std::int32_t index) {
  // Collection items are numbered from 1: index 0 gives "[1]".
  const std::string position = "[" + std::to_string(index + 1) + "]";
  if (util::Ref<IRTTIClassInstance> object = AsObject(parent)) {
    util::Ref<IRTTIClass> type = ClassOf(parent);
    util::Ref<IRTTIProperty> property = type->GetProperty(index);
    // The name and value come from the object, and the declared type from the class's property at
    // the same index. Without that property the type is null.
    TDataNode node{.name = object->GetPropertyName(index),
                   .value = object->GetPropertyValue(index),
                   .type = property ? property->GetType() : nullptr};
    // A property whose value is a collection with a collection class gets its item count appended.
    // A property "items" holding 3 items shows as "items[3]".
    if (util::Ref<IOCLCollection> collection = util::Query<IOCLCollection>(node.value.get());
        collection && IsCollectionClass(ClassOf(node.value.get()).get()))
      node.name += "[" + std::to_string(collection->GetCount()) + "]";
    return node;
  }
  if (util::Ref<IOCLCollection> collection = util::Query<IOCLCollection>(parent)) {
    util::Ref<IRTTIClass> type = ClassOf(parent);
    return {.name = position,
            .value = util::Ref<IRTTIData>(collection->GetItems(index)),
            .type = type ? type->GetElementType() : nullptr};
  }
  util::Ref<IRTTIClass> type = ClassOf(parent);
  // The fallback numbers from 0, unlike collection items: class Foo at index 0 gives "Foo[0]",
  // with no value and no type.
  return {.name = (type ? type->GetName() : std::string()) + "[" + std::to_string(index) + "]", .value = {}, .type = {}};
}

TDataNodeText DataNodeTextOf(const TDataNode& node) {
  TDataNodeText text{.name = node.name, .className = kNull, .data = kNull};
  // The value's own class is preferred over the declared type. With neither, className stays
  // "<null>", and data stays "<null>" when there is no value.
  if (util::Ref<IRTTIClass> type = ClassOf(node.value.get()))
    text.className = type->GetName();
  else if (node.type)
    text.className = node.type->GetName();
  if (node.value) text.data = node.value->GetasString();
  return text;
}

}  // namespace gello
