// XMLText: the XML library's text conversions (entities, UTF-8, base64, 16-bit text).
#pragma once

#include <string>
#include <string_view>

namespace xml {

// '"' -> "&quot;", '&' -> "&amp;", '\'' -> "&apos;", '<' -> "&lt;", '>' -> "&gt;"; the characters
// 1 to 8, 11 and 14 to 31 -> "&#n;"; everything else (TAB, LF, FF, CR, 128..255) unchanged.
std::string EscapeEntities(std::string_view text);

// The five named entities; "&#" and the decimal digits up to the next ";" (other characters
// skipped, "?" from 256 on); "&" before "a", "g", "l" or "q" that starts no named entity is
// dropped; any other "&" is kept with the character after it.
std::string DecodeEntities(std::string_view text);

// UTF-8 to 8-bit: two-byte sequences give their code ("?" above 255), three-byte sequences give
// "?", other lead bytes and stray continuation bytes are dropped, a cut-off sequence ends the text.
std::string UTF8ToAnsi(std::string_view text);
// 8-bit to UTF-8: bytes from 128 on become C0+(b div 64), 80+(b mod 64).
std::string AnsiToUTF8(std::string_view text);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// The length must be a multiple of 4 ("bad base64 length"); characters outside the alphabet
// count as 0; each "=" among the last two characters shortens the result by one.
std::string Base64Decode(std::string_view text);

// Each 8-bit character as its 16-bit code, and back (codes above 255 become "?").
std::u16string WidenText(std::string_view text);
std::string NarrowText(std::u16string_view text);

}  // namespace xml
