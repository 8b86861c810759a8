// XMLPath: element lookups by name and by "/"-separated path that accept a name with or without
// its namespace prefix, as the model importers meet them.
#pragma once

#include <string_view>

namespace xml {
class TXMLNode;
}

namespace gello {

// Follows `path` step by step: each step takes the first element child with exactly that name,
// or, when there is none and the step contains ":", the first one named by the part after the
// first ":". Null as soon as a step finds nothing (also for a null node).
xml::TXMLNode* FindPath(xml::TXMLNode* node, std::string_view path);

// The element-view index of the first child named `name` at or after `start`; when there is none
// and `name` contains ":", the same for the part after the first ":". -1 when nothing is found.
int IndexOfChildLocal(xml::TXMLNode* node, std::string_view name, int start);

}  // namespace gello
