// LibXMLIO: TXMLTextReader over libxml2's text reader, with the open-element path.
#include "gello/runtime/LibXMLIO.h"

#include <libxml/entities.h>
#include <libxml/xmlreader.h>

#include <algorithm>

namespace gello {

namespace {

// No network access; external DTDs are not loaded and entities are not substituted (neither
// XML_PARSE_DTDLOAD nor XML_PARSE_NOENT is given). Parse errors are raised, not printed.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The library's strings of the current node stay valid until the reader moves.
std::string_view LibraryString(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Parse errors become exceptions at the call that met them; the library's own report is dropped.
void IgnoreStructuredError(void*, xmlErrorPtr) {}

xmlTextReaderPtr Silenced(xmlTextReaderPtr reader) {
  if (reader) xmlTextReaderSetStructuredErrorHandler(reader, IgnoreStructuredError, nullptr);
  return reader;
}

constexpr int kEntityNestingLimit = 16;

// Appends the text of the entity `name` of `doc` to `out`, entity references in it replaced;
// false when the entity is unknown, external, holds markup, nests too deep or `out` passes `limit`.
bool AppendEntityText(xmlDocPtr doc, const std::string& name, int depth, std::size_t limit, std::string& out) {
  if (depth > kEntityNestingLimit) return false;
  xmlEntityPtr entity = xmlGetDocEntity(doc, reinterpret_cast<const xmlChar*>(name.c_str()));
  if (!entity || !entity->content) return false;
  std::string_view content = LibraryString(entity->content);
  if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
    out.append(content);
    return out.size() <= limit;
  }
  if (entity->etype != XML_INTERNAL_GENERAL_ENTITY) return false;
  for (std::size_t i = 0; i < content.size();) {
    if (content[i] == '<') return false;
    if (content[i] != '&') {
      std::size_t plain = std::min(content.find_first_of("<&", i), content.size());
      out.append(content.substr(i, plain - i));
      i = plain;
    } else {
      std::size_t end = content.find(';', i);
      if (end == std::string_view::npos ||
          !AppendEntityText(doc, std::string(content.substr(i + 1, end - i - 1)), depth + 1, limit, out))
        return false;
      i = end + 1;
    }
    if (out.size() > limit) return false;
  }
  return true;
}

}  // namespace

TXMLTextReader::TXMLTextReader(_xmlTextReader* handle, std::string text, std::string fileName)
    : handle_(handle), text_(std::move(text)), fileName_(std::move(fileName)) {}

TXMLTextReader::~TXMLTextReader() {
  ReleaseCache();
  xmlFreeTextReader(handle_);
  if (heldDocument_) xmlFreeDoc(heldDocument_);
}

util::Ref<TXMLTextReader> TXMLTextReader::Create(const std::string& fileName) {
  xmlTextReaderPtr reader = Silenced(xmlReaderForFile(fileName.c_str(), nullptr, kReaderOptions));
  if (!reader) throw util::Exception("unable to open " + fileName);
  return util::Ref<TXMLTextReader>::Adopt(new TXMLTextReader(reader, {}, fileName));
}

util::Ref<TXMLTextReader> TXMLTextReader::CreateFromText(std::string text, const std::string& name) {
  // The library reads the buffer in place: the reader keeps the text, whose storage does not
  // move when the string object is moved into the reader (the moved-from copy is never read).
  auto result = util::Ref<TXMLTextReader>::Adopt(new TXMLTextReader(nullptr, std::move(text), name));
  const std::string& kept = result->text_;
  result->handle_ = Silenced(xmlReaderForMemory(kept.data(), static_cast<int>(kept.size()), name.c_str(), nullptr,
                                                kReaderOptions));
  if (!result->handle_) throw util::Exception("unable to open " + name);
  return result;
}

void TXMLTextReader::ReleaseCache() {
  name_.reset();
  value_.reset();
  nodeType_ = -1;
  isEmpty_ = -1;
}

void TXMLTextReader::PopPath() {
  std::size_t slash = path_.rfind('/');
  path_.erase(slash == std::string::npos ? 0 : slash);
}

int TXMLTextReader::Read() {
  if (pendingPop_) {
    PopPath();
    pendingPop_ = false;
  }
  ReleaseCache();
  int result = xmlTextReaderRead(handle_);
  if (result < 0) throw EXMLTextReader("parse error on Read");
  if (result == 0) return 0;
  switch (NodeType()) {
    case kXMLReaderElement:
      path_ += '/';
      path_ += NameView();
      pendingPop_ = IsEmptyElement();
      break;
    case kXMLReaderEndElement:
      PopPath();
      break;
    default:
      break;
  }
  return result;
}

int TXMLTextReader::MoveToNextAttribute() {
  ReleaseCache();
  int result = xmlTextReaderMoveToNextAttribute(handle_);
  if (result < 0) throw EXMLTextReader("parse error on MoveToNextAttribute");
  return result;
}

int TXMLTextReader::NodeType() {
  if (nodeType_ < 0) nodeType_ = xmlTextReaderNodeType(handle_);
  return nodeType_;
}

// Name and Value copy the library's string once, when first asked for.
const std::string& TXMLTextReader::Name() {
  if (!name_) name_.emplace(NameView());
  return *name_;
}

const std::string& TXMLTextReader::Value() {
  if (!value_) value_.emplace(ValueView());
  return *value_;
}

std::string_view TXMLTextReader::NameView() { return LibraryString(xmlTextReaderConstName(handle_)); }

std::string_view TXMLTextReader::ValueView() { return LibraryString(xmlTextReaderConstValue(handle_)); }

bool TXMLTextReader::IsEmptyElement() {
  if (isEmpty_ < 0) isEmpty_ = xmlTextReaderIsEmptyElement(handle_) == 1;
  return isEmpty_ == 1;
}

std::optional<std::string> TXMLTextReader::EntityText() {
  xmlDocPtr doc = xmlTextReaderCurrentDoc(handle_);
  if (doc) heldDocument_ = doc;
  if (!doc || NodeType() != kXMLReaderEntityReference || entityBytes_ >= kEntityTextBudget) return std::nullopt;
  std::string text;
  if (!AppendEntityText(doc, std::string(NameView()), 0, kEntityTextBudget - entityBytes_, text)) return std::nullopt;
  entityBytes_ += text.size();
  return text;
}

int TXMLTextReader::Depth() { return xmlTextReaderDepth(handle_); }

int TXMLTextReader::Line() {
  xmlNodePtr node = xmlTextReaderCurrentNode(handle_);
  if (node && node->type != XML_ELEMENT_NODE) node = node->parent;
  return node ? static_cast<int>(xmlGetLineNo(node)) : xmlTextReaderGetParserLineNumber(handle_);
}

}  // namespace gello
