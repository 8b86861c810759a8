// Persistence: the shared steps of the model-file and JSON forms (roles, class names, lists).
#include "Persistence.h"

#include "gello/model/Class.h"
#include "gello/model/Element.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "util/Exception.h"

#include <string>
#include <string_view>
#include <vector>

namespace gello::persist {

namespace {

// The prefix that marks a tuple's type text: ClassReferenceName writes it and ClassNamed
// recognises it, so a tuple class, which no package holds, can be made again from its reference.
constexpr std::string_view kTupleTypePrefix = "Tuple(";

// Asserts instead of answering null when the object is absent or does not answer IRTTIXMLPersist,
// so callers use the reference directly; JSONPersistOf below does the same for IRTTIJSONPersist.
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
  if (type) node->AddAttribute(name, ClassReferenceName(type));
}

// Example: an unnamed tuple with part a of class Integer and part b of an unnamed tuple with part
// c of class String gives "Tuple(a : Integer, b : Tuple(c : String))"; nested tuples recurse, and
// a part without a type is written "Any".
std::string ClassReferenceName(IRTTIClass* type) {
  std::string name = type->GetName();
  if (!type->GetIsTuple() || name != "Tuple") return name;  // an alias of a tuple type has a name
  std::string text = std::string(kTupleTypePrefix);
  for (std::int32_t i = 0, count = type->GetPropertyCount(); i < count; ++i) {
    util::Ref<IRTTIProperty> part = type->GetProperty(i);
    util::Ref<IRTTIClass> partType = part ? part->GetType() : nullptr;
    text += (i ? ", " : "") + (part ? part->GetName() : std::string()) + " : " +
            (partType ? ClassReferenceName(partType.get()) : std::string("Any"));
  }
  return text + ")";
}

// The role child is added even without a list, so ListFromChild later finds it and reads an empty
// list rather than none.
void SaveListTo(xml::TXMLNode* parent, const char* role, IRTTIElementList* list) {
  xml::TXMLNode* child = parent->AddChild(role);
  if (list) XMLPersistOf(list).SaveToXML(child);
}

// The child is added even without an element; ElementFrom reads a child with no attributes and no
// children back as no element.
void SaveElementTo(xml::TXMLNode* parent, const char* role, IRTTIElement* element) {
  xml::TXMLNode* child = parent->AddChild(role);
  if (element) SaveElement(child, element);
}

void SaveElement(xml::TXMLNode* node, IRTTIElement* element) { XMLPersistOf(element).SaveToXML(node); }

void RequireNode(xml::TXMLNode* node) { util::Assert(node != nullptr, "Trying to read nil xml node in model"); }

util::Ref<json::IJSONObject> ObjectOf(const util::Ref<json::IJSONValue>& value) {
  util::Ref<json::IJSONObject> object = util::Query<json::IJSONObject>(value);
  util::Assert(object != nullptr);
  return object;
}

util::Ref<json::IJSONValue> ToJSON(IRTTIElement* element) { return JSONPersistOf(element).SaveToJSON(); }

util::Ref<json::IJSONValue> ToJSON(IRTTIElementList* list) { return JSONPersistOf(list).SaveToJSON(); }

// A missing list still writes the key, as an empty array.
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

namespace gello {

using persist::RequireNode;

// The guard raises depth_ only after the limit check, and TNesting's destructor lowers it again
// even when ReadXML throws, so a failed read leaves the depth as it found it.
void TModelFileReader::Read(TRTTIElement& element, xml::TXMLNode* node) {
  if (depth_ >= kMaxNesting)
    throw util::Exception("model elements nested too deeply (limit " + std::to_string(kMaxNesting) + ")");
  struct TNesting {
    std::int32_t& depth;
    ~TNesting() { --depth; }
  } nesting{++depth_};
  element.ReadXML(node, *this);
}

// Elements of another implementation are read through their own LoadFromXML and do not count
// toward kMaxNesting.
void TModelFileReader::Read(IRTTIElement* element, xml::TXMLNode* node) {
  if (util::Ref<TRTTIElement> impl = util::Query<TRTTIElement>(element))
    Read(*impl, node);
  else
    persist::XMLPersistOf(element).LoadFromXML(node, globals_);
}

// The entry count is every element child of the node; reserving happens only for this model's own
// list class.
void TModelFileReader::ReadList(IRTTIElementList& list, xml::TXMLNode* node) {
  RequireNode(node);
  const int count = node->Nodes()->ElementCount();
  if (auto* entries = dynamic_cast<TRTTIElementList*>(&list)) entries->Reserve(entries->Count() + count);
  for (int i = 0; i < count; ++i) ReadEntry(list, node->Elements(i));
}

void TModelFileReader::ReadEntry(IRTTIElementList& list, xml::TXMLNode* entry) {
  std::string name = entry->GetAttribute("name");
  // Only a merging list reuses an element; a name it does not find falls through to a new element,
  // as does every entry of a non-merging list, duplicates included.
  if (util::Ref<IRTTIElement> existing = list.GetMergeByName() ? list.Find(name) : nullptr) {
    Read(existing.get(), entry);
    return;
  }
  // The element joins the list before it is read, so the entries read before a failure stay
  // listed.
  util::Ref<TRTTIElement> element = TRTTIElement::CreateElement(name, entry->GetAttribute("kind"));
  list.Add(element.get());
  Read(*element, entry);
}

util::Ref<IRTTIElementList> TModelFileReader::ListFrom(IRTTIElementList* list, xml::TXMLNode* node) {
  util::Ref<IRTTIElementList> result(list);
  // An absent node leaves `list` as it came, null included; a present but childless node still
  // gives a list, new if needed.
  if (!node) return result;
  if (!result) result = TRTTIElementList::Create();
  ReadList(*result, node);
  return result;
}

util::Ref<IRTTIElementList> TModelFileReader::ListFromChild(xml::TXMLNode* node, const char* role) {
  return ListFrom(nullptr, node->FindChild(role));
}

util::Ref<IRTTIElement> TModelFileReader::ElementFrom(xml::TXMLNode* node) {
  // a role written empty (a call without target) holds nothing
  if (!node || (node->AttributeCount() == 0 && (!node->Nodes() || node->Nodes()->ElementCount() == 0))) return {};
  util::Ref<TRTTIElement> element =
      TRTTIElement::CreateElement(node->GetAttribute("name"), node->GetAttribute("kind"));
  Read(*element, node);
  return element;
}

util::Ref<IRTTIClass> TModelFileReader::ClassNamed(const std::string& name) {
  if (name.empty()) return {};
  // Example: "Tuple(a : Integer)" passes "a : Integer" to TupleClassNamed, stripping the prefix
  // and the final parenthesis.
  if (name.starts_with(persist::kTupleTypePrefix) && name.ends_with(')'))
    return TupleClassNamed(std::string_view(name).substr(persist::kTupleTypePrefix.size(),
                                                         name.size() - persist::kTupleTypePrefix.size() - 1));
  // While the packages may change, every reference is searched afresh, since an earlier read may
  // have added the class.
  if (globals_ && globalScope_ == TGlobalScope::kMayChange) return globals_->FindOrCreateClass(name);
  if (util::Ref<IRTTIClass> found = FoundClass(name)) return found;
  // No class of that name in a fixed scope, or no global scope: a new placeholder for this
  // reference alone.
  return TRTTIClass::CreateAsScope(name, true);
}

util::Ref<IRTTIClass> TModelFileReader::ClassFromAttribute(xml::TXMLNode* node, const char* name) {
  return ClassNamed(node->GetAttribute(name));
}

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The parts of "a : T, b : Set(U)" at the commas outside parentheses.
std::vector<std::string_view> TopLevelParts(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  // Example: "a : T, b : Set(U, V)" splits into "a : T" and "b : Set(U, V)"; the comma inside
  // Set's parentheses is at depth 1 and does not split.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    if (text[i] == ',' && depth == 0) {
      parts.push_back(Trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  // An empty or blank last part is dropped, so "" gives no parts, while an empty part between two
  // commas is kept.
  if (!Trimmed(text.substr(start)).empty()) parts.push_back(Trimmed(text.substr(start)));
  return parts;
}

}  // namespace

// As the compiler makes a tuple type: a class named after the System Tuple that it extends,
// marked as a tuple, with one property per part. It is no member of any package; resolving a
// reference to it resolves its parts.
util::Ref<IRTTIClass> TModelFileReader::TupleClassNamed(std::string_view parts) {
  // The ancestor goes through ClassNamed, so it follows the same global-scope rules as every other
  // reference.
  util::Ref<IRTTIClass> ancestor = ClassNamed("Tuple");
  util::Ref<TRTTIClass> tuple = TRTTIClass::Create("Tuple", ancestor.get());
  tuple->SetIsTuple(true);
  tuple->SetResolved(true);
  for (std::string_view part : TopLevelParts(parts)) {
    std::size_t colon = part.find(':');
    std::string name(Trimmed(part.substr(0, colon)));
    // A part without a colon is all name and has an empty type, which ClassNamed answers with no
    // class, written back later as "Any".
    std::string type(colon == std::string_view::npos ? std::string_view() : Trimmed(part.substr(colon + 1)));
    tuple->AddMember(TRTTIProperty::Create(name, ClassNamed(type).get()).get());
  }
  return tuple;
}

util::Ref<IRTTIClass> TModelFileReader::FoundClass(const std::string& name) {
  if (!globals_) return {};
  // Recent answers are matched first, null answers too, so a name found in no package is not
  // searched again while it stays in the table.
  for (const TRecentClass& recent : recent_)
    if (recent.name == name) return recent.found;
  util::Ref<IRTTIClass> found = globals_->FindClass(name);
  // Slots are replaced in turn: with 16 slots the seventeenth new name overwrites the first,
  // whether or not it was used since.
  TRecentClass& slot = recent_[nextRecent_];
  nextRecent_ = (nextRecent_ + 1) % kRecentNames;
  slot.name = name;
  slot.found = found;
  return found;
}

}  // namespace gello
