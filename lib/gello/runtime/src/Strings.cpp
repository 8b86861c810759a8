// Strings: TOCLString, its token form, padding, trimming, replacing, substring clamping, the
// comparisons by code point, searching and the conversions to numbers.
#include "gello/runtime/Values.h"

#include "gello/model/Element.h"
#include "gello/runtime/Collections.h"
#include "gello/runtime/NumberText.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace gello {

namespace {

// Wraps a new TOCLString as an IOCLString reference.
util::Ref<IOCLString> NewString(std::string text) { return util::Ref<IOCLString>(TOCLString::Create(std::move(text))); }

// A count argument: the 64-bit view cut to 32 bits.
std::int32_t Count32(IOCLInteger* value) { return static_cast<std::int32_t>(value->GetasInt64()); }

// A count of zero or below gives "". lpad and rpad repeat the pad text this many times rather than
// pad to a width: 'ab'.lpad(3, 'x') gives 'xxxab'.
std::string Repeated(const std::string& text, std::int32_t times) {
  std::string result;
  for (std::int32_t i = 0; i < times; ++i) result += text;
  return result;
}

// The characters a trim removes: those of trimChars, or blanks and control characters when it is empty.
bool Trimmed(char c, const std::string& trimChars) {
  // The unsigned cast keeps bytes 128 and above out of the default set, which trims only bytes up
  // to the space.
  return trimChars.empty() ? static_cast<unsigned char>(c) <= ' ' : trimChars.find(c) != std::string::npos;
}

// count = upper - lower + 1 characters from lower (1-based): an empty text gives ""; a start
// below 1 is taken as 1 with the count unchanged; a start beyond the end or a negative count
// gives ""; a count reaching past the end is cut there.
std::string Substring(const std::string& text, std::int32_t lower, std::int32_t upper) {
  // The count is computed in 64 bits so upper - lower + 1 cannot overflow. Example with "hello":
  // lower 0, upper 2 gives count 3 from start 1, "hel"; lower 2, upper 10 gives count 9 cut to 4,
  // "ello".
  std::int64_t length = static_cast<std::int64_t>(text.size());
  if (length == 0) return {};
  std::int64_t count = std::int64_t(upper) - std::int64_t(lower) + 1;
  std::int64_t start = lower < 1 ? 1 : lower;
  if (start > length || count < 0) return {};
  count = std::min(count, length - start + 1);
  return text.substr(std::size_t(start - 1), std::size_t(count));
}

// `test`(the order of text against rhs, 0), the order by code point (string_view compares the
// bytes as unsigned numbers; a text sorts after its own beginning); no value for a comparison
// with no value.
template <class Test>
util::Ref<IOCLBoolean> Compared(std::string_view text, IOCLString* rhs, Test test) {
  // A missing right operand yields no Boolean at all rather than false.
  if (!rhs) return {};
  return OCLBoolean(test(text.compare(rhs->GetasString()), 0));
}

// Only ASCII letters are folded; every other byte is kept.
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The factory ignores the type and always makes an empty string.
constinit const TOCLAnyClass TOCLString::kClass{
    "TOCLString", &TOCLAny::kClass, [](IRTTIClass*) { return util::Ref<IOCLAny>(TOCLString::Create({})); }};

util::Ref<TOCLString> TOCLString::Create(std::string text) { return util::MakeRef<TOCLString>(std::move(text)); }

// Answers IOCLString itself and leaves every other identity to TOCLAny.
bool TOCLString::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLString>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
}

// Each quote is doubled inside the outer quotes, so it's becomes 'it''s'.
std::string TOCLString::GetasToken() {
  std::string token = "'";
  for (char c : text_.view()) {
    token += c;
    if (c == '\'') token += c;
  }
  return token + "'";
}

// Text that does not start with a quote is taken literally. The trailing quote is removed only
// when there are at least two characters and the last is a quote; a lone "'" leaves "". Each
// doubled quote collapses to one, so 'it''s' gives it's. A single inner quote is kept as is.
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

// The typed object carries the compact JSON under ".value".
util::Ref<json::IJSONObject> TOCLString::GetasJSON() {
  auto object = TypedJSONObject();
  object->Add(".value", GetasCompactJSON());
  return object;
}

// A missing operand yields no value.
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

// An empty trimChars falls back to blanks and control characters, as Trimmed defines.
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

// Matches are replaced left to right without overlap, so "aaa" with "aa" replaced by "b" gives
// "ba". An empty search text returns an unchanged copy, avoiding an endless loop.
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

// The length is counted in bytes.
util::Ref<IOCLInteger> TOCLString::size() {
  return util::Ref<IOCLInteger>(TOCLInteger::Create(static_cast<std::int64_t>(text_.size())));
}

util::Ref<IOCLString> TOCLString::substring(IOCLInteger* lower, IOCLInteger* upper) {
  if (!lower || !upper) return {};
  // Bounds are cut to 32 bits before Substring clamps them.
  return NewString(Substring(text_.str(), Count32(lower), Count32(upper)));
}

util::Ref<IOCLInteger> TOCLString::toInteger() {
  return util::Ref<IOCLInteger>(TOCLInteger::Create(ParseInteger(text_)));
}

util::Ref<IOCLReal> TOCLString::toReal() { return util::Ref<IOCLReal>(TOCLReal::Create(ParseReal(text_))); }

util::Ref<IOCLString> TOCLString::toLower() {
  std::string text = text_.str();
  for (char& c : text) c = LowerCase(c);
  return NewString(text);
}

util::Ref<IOCLString> TOCLString::toUpper() {
  std::string text = text_.str();
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return NewString(text);
}

util::Ref<IOCLBoolean> TOCLString::_LT_(IOCLString* rhs) { return Compared(text_.view(), rhs, std::less<>()); }
util::Ref<IOCLBoolean> TOCLString::_LE_(IOCLString* rhs) { return Compared(text_.view(), rhs, std::less_equal<>()); }
util::Ref<IOCLBoolean> TOCLString::_GT_(IOCLString* rhs) { return Compared(text_.view(), rhs, std::greater<>()); }
util::Ref<IOCLBoolean> TOCLString::_GE_(IOCLString* rhs) { return Compared(text_.view(), rhs, std::greater_equal<>()); }

util::Ref<IOCLInteger> TOCLString::indexOf(IOCLString* s) {
  if (!s) return {};
  std::size_t at = text_.view().find(s->GetasString());
  // Gives the 1-based byte position of the first match and 0 when there is none. An empty search
  // text matches at once, giving 1.
  std::int64_t position = at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
  return util::Ref<IOCLInteger>(TOCLInteger::Create(position));
}

util::Ref<IOCLString> TOCLString::at(IOCLInteger* i) {
  if (!i) return {};
  std::int64_t position = i->GetasInt64();
  // Positions run from 1 to size; anything outside yields no value.
  if (position < 1 || static_cast<std::uint64_t>(position) > text_.size()) return {};
  return NewString(std::string(1, text_.view()[static_cast<std::size_t>(position - 1)]));
}

util::Ref<IOCLSequence> TOCLString::characters() {
  auto sequence = TOCLCollection::CreateOfKind(TOCLCollectionKind::Sequence, nullptr);
  // Each byte becomes its own one-character String, in order.
  for (char c : text_.view()) sequence->Add(TOCLString::Create(std::string(1, c)).get());
  return util::Query<IOCLSequence>(util::Ref<IOCLAny>(sequence));
}

util::Ref<IOCLBoolean> TOCLString::startsWith(IOCLString* s) {
  if (!s) return {};
  return OCLBoolean(text_.view().starts_with(s->GetasString()));
}

util::Ref<IOCLBoolean> TOCLString::endsWith(IOCLString* s) {
  if (!s) return {};
  return OCLBoolean(text_.view().ends_with(s->GetasString()));
}

// Always trims the default set, blanks and control characters, from both ends.
util::Ref<IOCLString> TOCLString::trim() {
  std::string_view text = text_.view();
  std::size_t first = 0, end = text.size();
  while (first < end && Trimmed(text[first], {})) ++first;
  while (end > first && Trimmed(text[end - 1], {})) --end;
  return NewString(std::string(text.substr(first, end - first)));
}

util::Ref<IOCLBoolean> TOCLString::equalsIgnoreCase(IOCLString* s) {
  if (!s) return {};
  std::string other = s->GetasString();
  std::string_view text = text_.view();
  // Texts of unequal byte length are never equal; the rest compares with ASCII-only case folding.
  return OCLBoolean(text.size() == other.size() &&
                    std::equal(text.begin(), text.end(), other.begin(),
                               [](char a, char b) { return LowerCase(a) == LowerCase(b); }));
}

// Unlike the ordering comparisons, a missing operand gives false here, and true for _NE_, rather
// than no value.
util::Ref<IOCLBoolean> TOCLString::_EQ_(IOCLString* rhs) { return OCLBoolean(rhs && text_.view() == rhs->GetasString()); }

util::Ref<IOCLBoolean> TOCLString::_NE_(IOCLString* rhs) { return OCLBoolean(!(rhs && text_.view() == rhs->GetasString())); }

}  // namespace gello
