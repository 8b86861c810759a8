// Persistence: helpers the model's kinds share to write and read their model-file and JSON forms.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/model/Values.h"
#include "XML/XMLLite.h"
#include "json/JSON.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gello::persist {

// ---- model file (element form) ----------------------------------------------------------------

// Adds the attribute when `value` is not empty.
void AddAttributeIfSet(xml::TXMLNode* node, const char* name, const std::string& value);
// Adds the attribute holding the class's reference name when there is a class.
void AddClassAttribute(xml::TXMLNode* node, const char* name, IRTTIClass* type);
// The name a class is referred to by in a model file: its name, except for a tuple class, which no
// package holds: its type text, "Tuple(name : Type, ...)", from which the reader makes it again.
std::string ClassReferenceName(IRTTIClass* type);
// Adds a child named `role` holding one "element" child per entry (empty when there is no list).
void SaveListTo(xml::TXMLNode* parent, const char* role, IRTTIElementList* list);
// Adds a child named `role` that is the element form of `element` (empty when there is none).
void SaveElementTo(xml::TXMLNode* parent, const char* role, IRTTIElement* element);
// The element form of `element` in `node`.
void SaveElement(xml::TXMLNode* node, IRTTIElement* element);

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

namespace gello {

// What the kinds' ReadXML share while element forms are read: the global scope their class
// references go to, and the answers it gave for the last few names.
//
// A class reference is what the global scope's FindOrCreateClass answers: the class of that name
// in its packages (FindClass), or a new unresolved placeholder added nowhere; an empty name is
// no class, and without a global scope every name is a placeholder. Placeholders are never
// shared: every reference to an unknown name gets its own, as FindOrCreateClass makes one per
// call (resolution replaces each on its own, and two of them are not the same class).
//
// When the global scope's packages cannot change while the reader is used (kFixed:
// the staging pass of LoadModelFile fills a package outside the global scope), FindClass's
// answers for the last kRecentNames names are used again instead of searching once more. The
// references of a file cluster on a few names (built-in types, the class being read and its
// neighbours); a table of every name read costs more to fill than the searches it saves. A read
// into a package of the global scope adds classes a later FindClass finds, so it searches for
// each reference (kMayChange).
class TModelFileReader {
public:
  enum class TGlobalScope { kMayChange, kFixed };

  explicit TModelFileReader(IRTTIGlobals* globals, TGlobalScope globalScope = TGlobalScope::kMayChange)
      : globals_(globals), globalScope_(globalScope) {}
  TModelFileReader(const TModelFileReader&) = delete;
  TModelFileReader& operator=(const TModelFileReader&) = delete;

  // The node read into `element` by its kind's ReadXML (an element of another implementation
  // reads it through IRTTIXMLPersist with the global scope).
  void Read(TRTTIElement& element, xml::TXMLNode* node);
  void Read(IRTTIElement* element, xml::TXMLNode* node);
  // Every element child is an entry, whatever its name. A list that merges by name reads an
  // entry into the element already listed under its name; otherwise each entry is a new element
  // of the entry's kind, added before it is read (so the entries read before a failure stay).
  void ReadList(IRTTIElementList& list, xml::TXMLNode* node);
  // One entry of such a list.
  void ReadEntry(IRTTIElementList& list, xml::TXMLNode* entry);
  // `list` unchanged for an absent node; otherwise `list` (a new list when null) read from it.
  util::Ref<IRTTIElementList> ListFrom(IRTTIElementList* list, xml::TXMLNode* node);
  // A new list read from the child `role`, or none when the child is absent.
  util::Ref<IRTTIElementList> ListFromChild(xml::TXMLNode* node, const char* role);
  // A new element of the node's registered kind read from the node; none for an absent node and
  // for an empty one (no attributes, no children).
  util::Ref<IRTTIElement> ElementFrom(xml::TXMLNode* node);
  // The element stored in the child `role` as interface I; none when the child is absent.
  template <class I>
  util::Ref<I> ElementFromChildAs(xml::TXMLNode* node, const char* role) {
    return util::Query<I>(ElementFrom(node->FindChild(role)));
  }
  // The class a reference by `name` stands for (see above); a tuple type's text gives a new tuple
  // class with those parts.
  util::Ref<IRTTIClass> ClassNamed(const std::string& name);
  // The class named by the attribute, as ClassNamed.
  util::Ref<IRTTIClass> ClassFromAttribute(xml::TXMLNode* node, const char* name);

  // The deepest elements may nest in a file (values inside values, members inside classes): twice
  // the value trees' limit, so every model the compiler writes reads back, while each level costs
  // a few frames of ReadXML and of every later walk over the model.
  static constexpr std::int32_t kMaxNesting = 2 * kMaxValueNesting;

private:
  static constexpr std::size_t kRecentNames = 16;
  struct TRecentClass {
    std::string name;  // empty: unused
    util::Ref<IRTTIClass> found;
  };

  // FindClass's answer for `name` (null: none) in a global scope that does not change.
  util::Ref<IRTTIClass> FoundClass(const std::string& name);
  // The tuple class of a type text "Tuple(name : Type, ...)".
  util::Ref<IRTTIClass> TupleClassNamed(std::string_view parts);

  IRTTIGlobals* globals_;
  TGlobalScope globalScope_;
  std::int32_t depth_ = 0;  // elements being read, one inside the other
  // The last names searched for, replaced in turn.
  std::array<TRecentClass, kRecentNames> recent_;
  std::size_t nextRecent_ = 0;
};

}  // namespace gello
