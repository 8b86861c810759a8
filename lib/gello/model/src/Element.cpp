// Element: identity, names, GUID and XMI identifier of model elements; the line record of value nodes.
#include "gello/model/Element.h"

#include "ModelText.h"
#include "util/Exception.h"
#include "util/Trace.h"

#include <sstream>

namespace gello {

// Throws for a persistence format this model cannot read, with the format's name in the message.
void FormatNotAvailable(const std::string& format) { throw util::Exception(format + " not available"); }

TRTTIElement::TRTTIElement(std::string name) : name_(std::move(name)) {}

TRTTIElement::TRTTIElement(TElementOnly, std::string name) : name_(std::move(name)) {}

util::Ref<TRTTIElement> TRTTIElement::Create(const std::string& name) { return util::MakeRef<TRTTIElement>(name); }

bool TRTTIElement::QueryInterface(const util::Guid& iid, void** object) {
  // Answers the element's own interfaces and the three persistence interfaces itself; any other
  // IID goes to RefCounted.
  return AnswerInterface<TRTTIElement, IRTTIElement, IRTTIJSONPersist, IRTTIXMIPersist, IRTTIXMLPersist>(this, iid,
                                                                                                          object) ||
         RefCounted::QueryInterface(iid, object);
}

int TRTTIElement::Release() {
  // The last reference: drop what this element holds while it is still whole (virtual calls
  // reach the most derived class here, unlike in a destructor).
  if (RefCount() == 1 && !releasing_) {
    // Set before ClearReferences and never reset, so the clearing runs at most once per element,
    // even if the count comes back to one while references are being dropped.
    releasing_ = true;
    ClearReferences();
  }
  return RefCounted::Release();
}

std::string TRTTIElement::GetName() { return name_; }
void TRTTIElement::SetName(const std::string& name) { name_ = name; }
// The annotation, GUID and XMI identifier live in a separately allocated record, so elements that
// use none of them carry only a null pointer.
std::string TRTTIElement::GetAnnotation() { return rare_ ? rare_->annotation : std::string(); }

void TRTTIElement::SetAnnotation(const std::string& annotation) {
  // An empty annotation on an element without the record allocates nothing.
  if (rare_ || !annotation.empty()) Rare().annotation = annotation;
}

TRTTIElement::TRarelySet& TRTTIElement::Rare() {
  if (!rare_) rare_ = std::make_unique<TRarelySet>();
  return *rare_;
}
bool TRTTIElement::GetResolved() { return resolved_; }
void TRTTIElement::SetResolved(bool resolved) { resolved_ = resolved; }

void TRTTIElement::ClearReferences() {}
bool TRTTIElement::ConformsTo(IRTTIClass*) { return false; }
bool TRTTIElement::RefersTo(IRTTIClass*, IRTTIElementList*) { return false; }
std::string TRTTIElement::AsText(std::uint8_t, bool, int) { return name_; }
void TRTTIElement::Resolve(IRTTIScope*) { resolved_ = true; }
void TRTTIElement::CollectTypes(IRTTIElementList*) {}

// Writes nothing unless tracing is on; the full text is traced line by line, with a trailing '\r'
// removed so CRLF breaks leave no stray character.
void TRTTIElement::Dump() {
  if (!util::TraceEnabled()) return;
  util::Trace(std::string("Dump ") + ClassName());
  std::istringstream lines(AsText(0, true, 0));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    util::Trace(line);
  }
}

util::Guid TRTTIElement::GetGUID() {
  util::Guid& guid = Rare().guid;
  // The GUID is made on first request and then kept, so the XMI identifier derived from it stays
  // the same for the element's lifetime.
  if (guid.IsNull()) guid = util::Guid::Create();
  return guid;
}

std::string TRTTIElement::GetXMIID() {
  if (Rare().xmiid.empty()) {
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" -> "ZB_XXXXXXXX_XXXX_XXXX_XXXX_XXXXXXXXXXXX"
    std::string text = GetGUID().ToString();
    // substr(1, size - 2) strips the surrounding braces; Rare() above has already allocated rare_,
    // so the writes below are valid.
    std::string id = "ZB_" + text.substr(1, text.size() - 2);
    for (char& c : id)
      if (c == '-') c = '_';
    rare_->xmiid = id;
  }
  return rare_->xmiid;
}

// Drops the first five characters of the class name, so "TRTTIClass" gives "Class".
std::string TRTTIElement::GetKind() const { return std::string(ClassName()).substr(5); }

// The model is written as JSON but not read back from it.
void TRTTIElement::LoadFromJSON(json::IJSONValue*) { FormatNotAvailable(kJSONFormat); }

util::Ref<TRTTILineInfo> TRTTILineInfo::Create(std::int32_t line) { return util::MakeRef<TRTTILineInfo>(line); }

bool TRTTILineInfo::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTILineInfo>(this, iid, object) || RefCounted::QueryInterface(iid, object);
}

}  // namespace gello
