// XMLPath: prefix-tolerant element lookups for the model importers.
#include "gello/interchange/XMLPath.h"

#include "XML/XMLLite.h"

namespace gello {

namespace {

// The part after the first ":", or "" when there is no ":".
std::string_view LocalPart(std::string_view name) {
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(colon + 1);
}

xml::TXMLNode* FindChildLocal(xml::TXMLNode* node, std::string_view name) {
  int index = IndexOfChildLocal(node, name, 0);
  return index < 0 ? nullptr : node->Elements(index);
}

}  // namespace

// Looks up the name as given, then, only for a prefixed name such as "xs:element", its part after
// the colon, so a document that leaves off the prefix still matches; -1 for a null node or no
// match.
int IndexOfChildLocal(xml::TXMLNode* node, std::string_view name, int start) {
  if (!node) return -1;
  int index = node->IndexOfChild(name, start);
  if (index < 0 && name.find(':') != std::string_view::npos) index = node->IndexOfChild(LocalPart(name), start);
  return index;
}

// Takes one child per "/"-separated step; a missing step makes the node null and ends the loop.
xml::TXMLNode* FindPath(xml::TXMLNode* node, std::string_view path) {
  while (node) {
    std::size_t slash = path.find('/');
    node = FindChildLocal(node, path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return node;
}

}  // namespace gello
