// Explorers: the Model Explorer's and the Data Explorer's nodes as plain data — children by index, and the texts each node shows.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/runtime/ValueInterfaces.h"

#include <cstdint>
#include <string>

namespace gello {

// ---- Model Explorer: one model element per node ----

// The model images, in the order of the explorer's image list.
enum class TModelImage : std::int8_t {
  None = -1,
  Method = 0,
  Generic = 2,
  Class = 3,
  Property = 4,
  Enum = 5,
  Package = 6,
};

struct TModelNodeText {
  std::string name;
  std::string kind;    // "attribute", "parameter", "operation", "stereotype", "enum", "class", "package", "element"
  std::string detail;  // the element's text form; " Enum (a, b)" or " extends A" added for classes
  TModelImage image = TModelImage::None;
};

// The children of a node: a method's parameters, a scope's members, none for anything else.
std::int32_t ModelChildCount(IRTTIElement* element);
util::Ref<IRTTIElement> ModelChild(IRTTIElement* element, std::int32_t index);
// `underMethod`: the node's parent is a method (a property is then a parameter).
TModelNodeText ModelNodeTextOf(IRTTIElement& element, bool underMethod);

// ---- Data Explorer: a name, a value (or none) and a declared type (or none) per node ----

struct TDataNode {
  std::string name;
  util::Ref<IRTTIData> value;
  util::Ref<IRTTIClass> type;
};

struct TDataNodeText {
  std::string name;
  std::string className;  // the value's class, else the declared type, else "<null>"
  std::string data;       // the value's text form, or "<null>"
};

// A class instance of a class that is no collection: one child per property of its class; an OCL
// collection: one per element; anything else (none included) has no children.
std::int32_t DataChildCount(IRTTIData* value);
// Child `index` of `parent`: a property (its name with "[n]" added when it holds a collection of n
// elements), an element ("[1]", "[2]", ...), else the parent's class name with "[index]".
TDataNode DataChild(IRTTIData* parent, std::int32_t index);
TDataNodeText DataNodeTextOf(const TDataNode& node);

}  // namespace gello
