// Strings: TOCLString, its token form, padding, trimming, replacing, substring clamping and the
// conversions to numbers.
#include "gello/runtime/Values.h"

#include "gello/model/Element.h"
#include "gello/runtime/NumberText.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

#include <algorithm>
#include <cctype>

namespace gello {

namespace {

util::Ref<IOCLString> NewString(std::string text) { return util::Ref<IOCLString>(TOCLString::Create(std::move(text))); }

// A count argument: the 64-bit view cut to 32 bits.
std::int32_t Count32(IOCLInteger* value) { return static_cast<std::int32_t>(value->GetasInt64()); }

std::string Repeated(const std::string& text, std::int32_t times) {
  std::string result;
  for (std::int32_t i = 0; i < times; ++i) result += text;
  return result;
}

// The characters a trim removes: those of trimChars, or blanks and control characters when it is empty.
bool Trimmed(char c, const std::string& trimChars) {
  return trimChars.empty() ? static_cast<unsigned char>(c) <= ' ' : trimChars.find(c) != std::string::npos;
}

// count = upper - lower + 1 characters from lower (1-based): an empty text gives ""; a start
// below 1 is taken as 1 with the count unchanged; a start beyond the end or a negative count
// gives ""; a count reaching past the end is cut there.
std::string Substring(const std::string& text, std::int32_t lower, std::int32_t upper) {
  std::int64_t length = static_cast<std::int64_t>(text.size());
  if (length == 0) return {};
  std::int64_t count = std::int64_t(upper) - std::int64_t(lower) + 1;
  std::int64_t start = lower < 1 ? 1 : lower;
  if (start > length || count < 0) return {};
  count = std::min(count, length - start + 1);
  return text.substr(std::size_t(start - 1), std::size_t(count));
}

}  // namespace

constinit const TOCLAnyClass TOCLString::kClass{
    "TOCLString", &TOCLAny::kClass, [](IRTTIClass*) { return util::Ref<IOCLAny>(TOCLString::Create({})); }};

util::Ref<TOCLString> TOCLString::Create(std::string text) { return util::MakeRef<TOCLString>(std::move(text)); }

bool TOCLString::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLString>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
}

std::string TOCLString::GetasToken() {
  std::string token = "'";
  for (char c : text_.view()) {
    token += c;
    if (c == '\'') token += c;
  }
  return token + "'";
}

void TOCLString::SetasToken(const std::string& value) {
  if (value.empty() || value.front() != '\'') {
    text_.assign(value);
    return;
  }
  std::string inner = value.substr(1, value.size() >= 2 && value.back() == '\'' ? value.size() - 2 : std::string::npos);
  std::string text;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    text += inner[i];
    if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
  }
  text_.assign(text);
}

util::Ref<IRTTIClass> TOCLString::GetInstanceType() { return util::Ref<IRTTIClass>(OCLRegistry().StringClass()); }

util::Ref<json::IJSONValue> TOCLString::GetasCompactJSON() {
  return util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONString>(text_.str()));
}

util::Ref<json::IJSONObject> TOCLString::GetasJSON() {
  auto object = TypedJSONObject();
  object->Add(".value", GetasCompactJSON());
  return object;
}

util::Ref<IOCLString> TOCLString::concat(IOCLString* rhs) {
  return rhs ? NewString(text_.str() + rhs->GetasString()) : util::Ref<IOCLString>();
}

util::Ref<IOCLString> TOCLString::lpad(IOCLInteger* size, IOCLString* padChar) {
  if (!size || !padChar) return {};
  return NewString(Repeated(padChar->GetasString(), Count32(size)) + text_.str());
}

util::Ref<IOCLString> TOCLString::rpad(IOCLInteger* size, IOCLString* padChar) {
  if (!size || !padChar) return {};
  return NewString(text_.str() + Repeated(padChar->GetasString(), Count32(size)));
}

util::Ref<IOCLString> TOCLString::ltrim(IOCLString* trimChars) {
  if (!trimChars) return {};
  std::string chars = trimChars->GetasString();
  std::string_view text = text_.view();
  std::size_t first = 0;
  while (first < text.size() && Trimmed(text[first], chars)) ++first;
  return NewString(std::string(text.substr(first)));
}

util::Ref<IOCLString> TOCLString::rtrim(IOCLString* trimChars) {
  if (!trimChars) return {};
  std::string chars = trimChars->GetasString();
  std::string_view text = text_.view();
  std::size_t end = text.size();
  while (end > 0 && Trimmed(text[end - 1], chars)) --end;
  return NewString(std::string(text.substr(0, end)));
}

util::Ref<IOCLString> TOCLString::replace(IOCLString* replaceThis, IOCLString* withThis) {
  if (!replaceThis || !withThis) return {};
  std::string from = replaceThis->GetasString(), to = withThis->GetasString();
  std::string text = text_.str();
  if (from.empty()) return NewString(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t hit; (hit = text.find(from, start)) != std::string::npos; start = hit + from.size())
    result += text.substr(start, hit - start) + to;
  return NewString(result + text.substr(start));
}

util::Ref<IOCLInteger> TOCLString::size() {
  return util::Ref<IOCLInteger>(TOCLInteger::Create(static_cast<std::int64_t>(text_.size())));
}

util::Ref<IOCLString> TOCLString::substring(IOCLInteger* lower, IOCLInteger* upper) {
  if (!lower || !upper) return {};
  return NewString(Substring(text_.str(), Count32(lower), Count32(upper)));
}

util::Ref<IOCLInteger> TOCLString::toInteger() {
  return util::Ref<IOCLInteger>(TOCLInteger::Create(ParseInteger(text_)));
}

util::Ref<IOCLReal> TOCLString::toReal() { return util::Ref<IOCLReal>(TOCLReal::Create(ParseReal(text_))); }

util::Ref<IOCLString> TOCLString::toLower() {
  std::string text = text_.str();
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return NewString(text);
}

util::Ref<IOCLString> TOCLString::toUpper() {
  std::string text = text_.str();
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return NewString(text);
}

util::Ref<IOCLBoolean> TOCLString::_EQ_(IOCLString* rhs) { return OCLBoolean(rhs && text_.view() == rhs->GetasString()); }

util::Ref<IOCLBoolean> TOCLString::_NE_(IOCLString* rhs) { return OCLBoolean(!(rhs && text_.view() == rhs->GetasString())); }

}  // namespace gello
