// XMLNodes: attributes, attribute and node lists, elements, text and comment nodes.
#include "XML/XMLLite.h"
#include "XML/XMLText.h"
#include "util/Convert.h"

#include <string>

namespace xml {

namespace {

// Most lists are short: one allocation of a few slots instead of growing one slot at a time.
constexpr std::size_t kInitialListCapacity = 4;

// Shared by the lists and TXMLNode::Elements; the message carries the index that was asked for.
[[noreturn]] void IndexError(int index) {
  throw util::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

// The item at `index` of a list of owning or borrowed pointers, as a plain pointer.
template <class Items>
auto ItemAt(const Items& items, int index) {
  // A negative index is rejected before the cast, where it would wrap to a huge size. &* yields a
  // plain pointer for owning and borrowed items alike.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) IndexError(index);
  return &*items[static_cast<std::size_t>(index)];
}

// The first character, upper-cased, is one of "1JYT".
bool RawToBoolean(const std::string& raw) {
  // E.g. "true", "Yes", "1" and "ja" give true; "false", "0", "no" and "" give false.
  if (raw.empty()) return false;
  char c = raw[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c == '1' || c == 'J' || c == 'Y' || c == 'T';
}

// Drops every byte below 32, such as line breaks in the base64 text GetBinary decodes, and keeps
// bytes from 128 on.
std::string WithoutControlCharacters(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw)
    if (static_cast<unsigned char>(c) >= 32) out += c;
  return out;
}

}  // namespace

// Renders through the virtual WriteTo into a fresh string writer.
std::string TXMLObj::AsXML() {
  TXMLStringWriter writer;
  WriteTo(writer);
  return writer.GetText();
}

// --- TXMLAttribute ------------------------------------------------------------------------------

std::string TXMLAttribute::GetValue() const {
  // value_ holds the text as written to the file: for a UTF-8 document it is narrowed to 8-bit
  // before entities are decoded, e.g. raw "a&amp;b" gives "a&b".
  if (document_ && document_->IsUTF8()) return DecodeEntities(UTF8ToAnsi(value_));
  return DecodeEntities(value_);
}

// The inverse of GetValue, in the opposite order: escape first, then convert to UTF-8 for a UTF-8
// document.
void TXMLAttribute::SetValue(std::string_view value) {
  value_ = EscapeEntities(value);
  if (document_ && document_->IsUTF8()) value_ = AnsiToUTF8(value_);
}

// ' name="raw"'
void TXMLAttribute::WriteTo(TXMLWriter& writer) {
  // value_ is already escaped, so it is written unchanged.
  writer.WriteChar(' ');
  writer.WriteText(name_);
  writer.WriteText("=\"");
  writer.WriteText(value_);
  writer.WriteChar('"');
}

// --- TXMLAttributeList --------------------------------------------------------------------------

TXMLAttribute* TXMLAttributeList::Add(std::unique_ptr<TXMLAttribute> attribute) {
  if (items_.empty()) items_.reserve(kInitialListCapacity);
  items_.push_back(std::move(attribute));
  return items_.back().get();
}

TXMLAttribute* TXMLAttributeList::Items(int index) const { return ItemAt(items_, index); }

// Linear and case-sensitive; with repeated names the first one wins, and Find, GetValue and
// SetValue all see that one.
TXMLAttribute* TXMLAttributeList::Find(std::string_view name) const {
  for (const auto& a : items_)
    if (a->Name() == name) return a.get();
  return nullptr;
}

// A missing attribute and an empty value both give "".
std::string TXMLAttributeList::GetValue(std::string_view name) const {
  const TXMLAttribute* a = Find(name);
  return a ? a->GetValue() : std::string();
}

// Replaces the value of the first attribute of that name, or appends a new one whose value is
// stored escaped.
void TXMLAttributeList::SetValue(std::string_view name, std::string_view value) {
  if (TXMLAttribute* a = Find(name)) a->SetValue(value);
  else Add(std::make_unique<TXMLAttribute>(std::string(name), EscapeEntities(value)));
}

void TXMLAttributeList::WriteTo(TXMLWriter& writer) {
  for (const auto& a : items_) a->WriteTo(writer);
}

// --- TXMLNodeList -------------------------------------------------------------------------------

TXMLNode* TXMLNodeList::Add(std::unique_ptr<TXMLNode> node) {
  // A null node throws. Element children also go into elements_, borrowed pointers into nodes_, so
  // Elements(i) skips text and comment nodes while Items(i) sees every child in order.
  if (!node) throw EXMLError("Adding nil node");
  if (nodes_.empty()) nodes_.reserve(kInitialListCapacity);
  nodes_.push_back(std::move(node));
  TXMLNode* added = nodes_.back().get();
  if (added->Kind() != TXMLNodeKind::Element) return added;
  if (elements_.empty()) elements_.reserve(kInitialListCapacity);
  elements_.push_back(added);
  return added;
}

TXMLNode* TXMLNodeList::Items(int index) const { return ItemAt(nodes_, index); }

TXMLNode* TXMLNodeList::Elements(int index) const { return ItemAt(elements_, index); }

// Searches from the end, so among several text children the last one is the value.
TXMLTextNode* TXMLNodeList::FindTextNode() const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if ((*it)->Kind() == TXMLNodeKind::Text) return static_cast<TXMLTextNode*>(it->get());
  return nullptr;
}

// Creates a text child only when none exists, so repeated setters overwrite one value instead of
// appending.
TXMLTextNode* TXMLNodeList::TextNode() {
  if (TXMLTextNode* text = FindTextNode()) return text;
  return static_cast<TXMLTextNode*>(Add(std::make_unique<TXMLTextNode>()));
}

// An element child counts even if it is empty; other children count only with non-empty raw text.
// So a node holding just an empty text node writes as "<name />".
bool TXMLNodeList::HasContent() const {
  if (!elements_.empty()) return true;
  for (const auto& n : nodes_)
    if (!n->GetRawText().empty()) return true;
  return false;
}

void TXMLNodeList::WriteTo(TXMLWriter& writer) {
  for (const auto& n : nodes_) n->WriteTo(writer);
}

// --- TXMLNode -----------------------------------------------------------------------------------

TXMLNode::TXMLNode(std::string name, std::optional<std::string> rawValue)
    : name_(std::move(name)),
      attributes_(std::make_unique<TXMLAttributeList>()),
      nodes_(std::make_unique<TXMLNodeList>()) {
  // The value is taken as raw text, not escaped.
  if (rawValue) nodes_->Add(std::make_unique<TXMLTextNode>(std::move(*rawValue)));
}

// Null lists are replaced by empty ones, so after either constructor attributes_ and nodes_ are
// set.
TXMLNode::TXMLNode(std::string name, std::unique_ptr<TXMLAttributeList> attributes,
                   std::unique_ptr<TXMLNodeList> nodes)
    : name_(std::move(name)),
      attributes_(attributes ? std::move(attributes) : std::make_unique<TXMLAttributeList>()),
      nodes_(nodes ? std::move(nodes) : std::make_unique<TXMLNodeList>()) {}

TXMLNode* TXMLNode::AddChild(std::string name) {
  util::Assert(nodes_ != nullptr);
  return nodes_->Add(std::make_unique<TXMLNode>(std::move(name)));
}

// Appends even when the name exists; the value is stored escaped.
TXMLAttribute* TXMLNode::AddAttribute(std::string name, std::string_view value) {
  util::Assert(attributes_ != nullptr);
  return attributes_->Add(std::make_unique<TXMLAttribute>(std::move(name), EscapeEntities(value)));
}

std::string TXMLNode::GetAttribute(std::string_view name) const {
  return attributes_ ? attributes_->GetValue(name) : std::string();
}

int TXMLNode::AttributeCount() const { return attributes_ ? attributes_->Count() : 0; }

// Only element children are searched; the first match is returned.
TXMLNode* TXMLNode::FindChild(std::string_view name) const {
  int index = IndexOfChild(name, 0);
  return index < 0 ? nullptr : nodes_->Elements(index);
}

// Indexes count element children only, matching Elements(); a negative start is treated as 0, and
// -1 means no match from start on.
int TXMLNode::IndexOfChild(std::string_view name, int start) const {
  if (!nodes_) return -1;
  for (int i = std::max(start, 0); i < nodes_->ElementCount(); ++i)
    if (nodes_->Elements(i)->Name() == name) return i;
  return -1;
}

// Without a child list every index is out of bounds.
TXMLNode* TXMLNode::Elements(int index) const {
  if (!nodes_) IndexError(index);
  return nodes_->Elements(index);
}

// Used by the numeric, boolean and date getters, which throw "No value present" when there is no
// text child, whereas GetBinary, GetString, GetWideString and GetRawText return empty.
TXMLTextNode& TXMLNode::RequireValueNode() const {
  TXMLTextNode* text = nodes_ ? nodes_->FindTextNode() : nullptr;
  if (!text) throw EXMLError("No value present");
  return *text;
}

std::string TXMLNode::GetBinary() {
  TXMLTextNode* text = nodes_->FindTextNode();
  return text ? text->GetBinary() : std::string();
}
int TXMLNode::ElementCount() { return nodes_->ElementCount(); }
bool TXMLNode::GetBoolean() { return RequireValueNode().GetBoolean(); }
util::TDateTime TXMLNode::GetDateTime() { return RequireValueNode().GetDateTime(); }
double TXMLNode::GetFloat() { return RequireValueNode().GetFloat(); }
std::int64_t TXMLNode::GetInt64() { return RequireValueNode().GetInt64(); }
std::int32_t TXMLNode::GetInteger() { return RequireValueNode().GetInteger(); }
std::string TXMLNode::GetString() {
  TXMLTextNode* text = nodes_->FindTextNode();
  return text ? text->GetString() : std::string();
}
std::u16string TXMLNode::GetWideString() {
  TXMLTextNode* text = nodes_->FindTextNode();
  return text ? text->GetWideString() : std::u16string();
}
std::string TXMLNode::GetRawText() {
  TXMLTextNode* text = nodes_->FindTextNode();
  return text ? text->GetRawText() : std::string();
}

void TXMLNode::SetName(std::string name) { name_ = std::move(name); }
void TXMLNode::SetBinary(std::string_view bytes) { nodes_->TextNode()->SetBinary(bytes); }
void TXMLNode::SetBoolean(bool value) { nodes_->TextNode()->SetBoolean(value); }
void TXMLNode::SetDateTime(util::TDateTime value) { nodes_->TextNode()->SetDateTime(value); }
void TXMLNode::SetFloat(double value) { nodes_->TextNode()->SetFloat(value); }
void TXMLNode::SetInt64(std::int64_t value) { nodes_->TextNode()->SetInt64(value); }
void TXMLNode::SetInteger(std::int32_t value) { nodes_->TextNode()->SetInteger(value); }
void TXMLNode::SetString(std::string_view value) { nodes_->TextNode()->SetString(value); }
void TXMLNode::SetWideString(std::u16string_view value) { nodes_->TextNode()->SetWideString(value); }
void TXMLNode::SetRawText(std::string rawText) { nodes_->TextNode()->SetRawText(std::move(rawText)); }

// "<name attributes>children</name>", or "<name attributes />" without content.
void TXMLNode::WriteTo(TXMLWriter& writer) {
  writer.WriteChar('<');
  writer.WriteText(name_);
  attributes_->WriteTo(writer);
  // Empty content closes the tag in place, with a space before "/>".
  if (nodes_->HasContent()) {
    writer.WriteChar('>');
    nodes_->WriteTo(writer);
    writer.WriteText("</");
    writer.WriteText(name_);
    writer.WriteChar('>');
  } else {
    writer.WriteText(" />");
  }
}

// --- TXMLCharacterNode, TXMLTextNode, TXMLCommentNode -------------------------------------------

std::string TXMLCharacterNode::GetBinary() { return Base64Decode(WithoutControlCharacters(text_)); }
bool TXMLCharacterNode::GetBoolean() { return RawToBoolean(text_); }
util::TDateTime TXMLCharacterNode::GetDateTime() { return util::XMLTextToDateTime(text_); }
double TXMLCharacterNode::GetFloat() { return static_cast<double>(util::StrToFloat(text_)); }
std::int64_t TXMLCharacterNode::GetInt64() { return util::StrToInt64(text_); }
std::int32_t TXMLCharacterNode::GetInteger() { return util::StrToInt(text_); }
// Both decode entities; GetWideString then widens each byte to its 16-bit code.
std::string TXMLCharacterNode::GetString() { return DecodeEntities(text_); }
std::u16string TXMLCharacterNode::GetWideString() { return WidenText(DecodeEntities(text_)); }

// Each setter replaces text_ with the form written to the file: base64 here, escaped entities for
// the string setters, plain digits for the integers.
void TXMLCharacterNode::SetBinary(std::string_view bytes) { text_ = Base64Encode(bytes); }
void TXMLCharacterNode::SetBoolean(bool value) { text_ = value ? "true" : "false"; }
void TXMLCharacterNode::SetDateTime(util::TDateTime value) { text_ = util::DateTimeToXMLText(value); }
void TXMLCharacterNode::SetFloat(double value) { text_ = util::FormatFloatGeneral(value, 15); }
void TXMLCharacterNode::SetInt64(std::int64_t value) { text_ = std::to_string(value); }
void TXMLCharacterNode::SetInteger(std::int32_t value) { text_ = std::to_string(value); }
void TXMLCharacterNode::SetString(std::string_view value) { text_ = EscapeEntities(value); }
void TXMLCharacterNode::SetWideString(std::u16string_view value) { text_ = EscapeEntities(NarrowText(value)); }

// Text() is written as is; the setters have already escaped it.
void TXMLTextNode::WriteTo(TXMLWriter& writer) { writer.WriteText(Text()); }

// Typed reads of a comment throw "Not Supported".
bool TXMLCommentNode::GetBoolean() { throw EXMLError("Not Supported"); }
util::TDateTime TXMLCommentNode::GetDateTime() { throw EXMLError("Not Supported"); }
double TXMLCommentNode::GetFloat() { throw EXMLError("Not Supported"); }
std::int64_t TXMLCommentNode::GetInt64() { throw EXMLError("Not Supported"); }
std::int32_t TXMLCommentNode::GetInteger() { throw EXMLError("Not Supported"); }

// The comment text is written raw between the delimiters.
void TXMLCommentNode::WriteTo(TXMLWriter& writer) {
  writer.WriteText("<!--");
  writer.WriteText(Text());
  writer.WriteText("-->");
}

}  // namespace xml
