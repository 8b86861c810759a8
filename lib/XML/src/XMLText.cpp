// XMLText: entity escaping and decoding, UTF-8 conversion, base64 and 16-bit text.
#include "XML/XMLText.h"

#include "XML/XMLError.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace xml {

namespace {

// The named entities, as escaping writes them and decoding reads them.
struct NamedEntity {
  // The single character that decoding produces and escaping replaces.
  char character;
  std::string_view text;
};
// Each entry is matched by prefix at an "&" when decoding; each character in it is replaced when
// escaping.
constexpr NamedEntity kNamedEntities[] = {
    {'"', "&quot;"}, {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"},
};

// NUL, tab (9), LF (10), form feed (12) and CR (13) are not in this set, so escaping leaves them
// as they are.
bool IsEscapedControl(unsigned char c) { return (c >= 1 && c <= 8) || c == 11 || (c >= 14 && c <= 31); }

const NamedEntity* EntityOfChar(char c) {
  for (const NamedEntity& e : kNamedEntities)
    if (e.character == c) return &e;
  return nullptr;
}

// substr clamps at the end of the text, so a tail shorter than an entity fails to match instead of
// reading past it.
const NamedEntity* EntityAt(std::string_view text) {
  for (const NamedEntity& e : kNamedEntities)
    if (text.substr(0, e.text.size()) == e.text) return &e;
  return nullptr;
}

// "&#" digits ... ";" starting at text[pos] == '&': appends the character, answers the position after.
std::size_t DecodeCharacterReference(std::string_view text, std::size_t pos, std::string& out) {
  int code = 0;
  // Starts after the "&#" and runs to ";" or the end of the text; characters other than decimal
  // digits are passed over.
  for (pos += 2; pos < text.size() && text[pos] != ';'; ++pos) {
    char c = text[pos];
    // The cap at 256 keeps a long digit run from overflowing int: "&#99999;" stops growing at 256
    // and yields '?'.
    if (c >= '0' && c <= '9') code = std::min(code * 10 + (c - '0'), 256);
  }
  // Without a ";" the position stays at the end of the text.
  if (pos < text.size()) ++pos;  // the ";"
  // "&#65;" gives 65, appended as the char 'A'; any code from 256 on becomes '?'.
  out += code >= 256 ? '?' : static_cast<char>(code);
  return pos;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::uint8_t, 256> MakeBase64Values() {
  std::array<std::uint8_t, 256> values{};
  // Characters outside the alphabet, '=' among them, stay 0 in this table.
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::uint8_t>(i);
  return values;
}
constexpr std::array<std::uint8_t, 256> kBase64Values = MakeBase64Values();

bool NeedsEscape(char c) { return EntityOfChar(c) || IsEscapedControl(static_cast<unsigned char>(c)); }

}  // namespace

std::string EscapeEntities(std::string_view text) {
  // Most texts (names, types) need no escape: one copy, no scan per character afterwards.
  auto first = std::find_if(text.begin(), text.end(), NeedsEscape);
  if (first == text.end()) return std::string(text);
  // The part before the first character needing an escape is copied unchanged; only the rest is
  // scanned.
  std::string out(text.begin(), first);
  out.reserve(text.size() + 16);
  for (char c : text.substr(std::size_t(first - text.begin()))) {
    auto u = static_cast<unsigned char>(c);
    if (const NamedEntity* e = EntityOfChar(c)) out += e->text;
    else if (IsEscapedControl(u)) out += "&#" + std::to_string(u) + ";";
    else out += c;
  }
  return out;
}

std::string DecodeEntities(std::string_view text) {
  std::size_t pos = text.find('&');
  // A text without any "&" is returned as a copy with no further scan.
  if (pos == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, pos));
  out.reserve(text.size());
  while (pos < text.size()) {
    if (text[pos] != '&') {
      // The run up to the next "&" is copied as it stands.
      std::size_t amp = std::min(text.find('&', pos), text.size());
      out.append(text.substr(pos, amp - pos));
      pos = amp;
      continue;
    }
    // At the last character there is no next one, so '\0' stands in for it and no branch below
    // reads past the end.
    char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
    if (const NamedEntity* e = EntityAt(text.substr(pos))) {
      out += e->character;
      pos += e->text.size();
    } else if (next == '#') {
      pos = DecodeCharacterReference(text, pos, out);
    } else if (next == 'a' || next == 'g' || next == 'l' || next == 'q') {
      ++pos;  // a broken named entity: the "&" goes, the rest is read as text
    } else {
      // The "&" and the character after it are copied together, so that character is never
      // examined as the start of a reference.
      out += '&';
      if (pos + 1 < text.size()) out += next;
      pos += 2;
    }
  }
  return out;
}

std::string UTF8ToAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      pos += 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      // A sequence cut off by the end of the text stops the conversion; bytes already converted
      // are kept.
      if (pos + 1 >= text.size()) break;
      // Only leads C2 and C3 give codes up to 255: C3 A9 gives (3 << 6) | 0x29 = 233.
      int code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3F);
      out += code <= 255 ? static_cast<char>(code) : '?';
      pos += 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      if (pos + 2 >= text.size()) break;
      out += '?';
      pos += 3;
    } else {
      // A four-byte sequence yields nothing, because its continuation bytes then land here one at
      // a time.
      pos += 1;  // F0..FD, C0, C1, FE, FF and stray continuation bytes
    }
  }
  return out;
}

std::string AnsiToUTF8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      // 233 (0xE9) becomes 0xC0 + 3 and 0x80 + 41, that is C3 A9.
      out += static_cast<char>(0xC0 + b / 64);
      out += static_cast<char>(0x80 + b % 64);
    }
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? kBase64Alphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw EXMLError("bad base64 length");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    // '=' counts as 0 here, and its bytes are removed afterwards by the trailing check.
    for (std::size_t k = 0; k < 4; ++k) group = group << 6 | kBase64Values[static_cast<unsigned char>(text[i + k])];
    out += static_cast<char>(group >> 16);
    out += static_cast<char>(group >> 8 & 0xFF);
    out += static_cast<char>(group & 0xFF);
  }
  // One byte is dropped for each trailing '=', at most two. The size check keeps an empty text
  // from being indexed.
  for (std::size_t k = 1; k <= 2 && k <= text.size(); ++k)
    if (text[text.size() - k] == '=') out.pop_back();
  return out;
}

std::u16string WidenText(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Each byte becomes one code unit from 0 to 255; UTF-8 sequences are not combined.
  for (char c : text) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

std::string NarrowText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  // NarrowText undoes WidenText; code units above 255 become '?'.
  for (char16_t c : text) out += c <= 255 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace xml
