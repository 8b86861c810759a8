// Guid: text form and random creation.
#include "util/Guid.h"

#include <cstdio>
#include <random>

#include "util/Exception.h"

namespace util {

// The form is braces, uppercase hex, and groups of 8-4-4-4-12 digits. The first two bytes of d4
// make the fourth group and the other six make the last.
std::string Guid::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", d1, d2, d3, d4[0], d4[1],
                d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]);
  return buf;
}

namespace {
// Any non-hex character gives -1 so Parse can reject the text. Both cases of a-f are accepted.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Guid Guid::Parse(std::string_view text) {
  // Braces are optional: a 38-character braced form is reduced to its 36 inner characters before
  // the dash positions are checked.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    throw Exception("'" + std::string(text) + "' is not a valid GUID value");
  std::uint8_t bytes[16];
  int n = 0;
  // The dashes sit at 8, 13, 18 and 23, so stepping over them keeps the hex digits in pairs. Each
  // pair fills one of the 16 bytes, and the extra ++i skips the pair's second digit.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '-') continue;
    int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) throw Exception("'" + std::string(text) + "' is not a valid GUID value");
    bytes[n++] = std::uint8_t(hi * 16 + lo);
    ++i;
  }
  Guid g;
  // The first eight hex digits become d1 in the order written (big-endian), so ToString reproduces
  // the parsed text in uppercase with braces.
  g.d1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
  g.d2 = std::uint16_t((bytes[4] << 8) | bytes[5]);
  g.d3 = std::uint16_t((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.d4[i] = bytes[8 + i];
  return g;
}

Guid Guid::Create() {
  // One generator per thread: the system runs on one thread, and each GUID asks for fresh randomness.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t a = engine(), b = engine();
  Guid g;
  g.d1 = std::uint32_t(a >> 32);
  g.d2 = std::uint16_t(a >> 16);
  // The top four bits of d3 are set to 4, the random-version number of RFC 4122.
  g.d3 = std::uint16_t((a & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) g.d4[i] = std::uint8_t(b >> (8 * i));
  // The top two bits of d4[0] are set to binary 10, the RFC 4122 variant.
  g.d4[0] = std::uint8_t((g.d4[0] & 0x3F) | 0x80);
  return g;
}

}  // namespace util
