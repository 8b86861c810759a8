// Guid: 128-bit identities of interfaces and elements, their text form and random creation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

struct Guid {
  std::uint32_t d1 = 0;
  std::uint16_t d2 = 0;
  std::uint16_t d3 = 0;
  std::uint8_t d4[8] = {};

  friend constexpr bool operator==(const Guid& a, const Guid& b) {
    if (a.d1 != b.d1 || a.d2 != b.d2 || a.d3 != b.d3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.d4[i] != b.d4[i]) return false;
    return true;
  }
  constexpr bool IsNull() const { return *this == Guid{}; }

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
  std::string ToString() const;
  // Parses the braced form (braces optional); throws util::Exception on bad text.
  static Guid Parse(std::string_view text);
  // A new random (version 4) identity.
  static Guid Create();
};

namespace detail {
constexpr std::uint32_t HexDigit(char c) {
  return (c >= '0' && c <= '9') ? std::uint32_t(c - '0')
         : (c >= 'a' && c <= 'f') ? std::uint32_t(c - 'a' + 10)
         : (c >= 'A' && c <= 'F') ? std::uint32_t(c - 'A' + 10)
                                  : throw "bad hex digit in GUID literal";
}
constexpr std::uint32_t HexAt(const char* s, int pos, int count) {
  std::uint32_t v = 0;
  for (int i = 0; i < count; ++i) v = v * 16 + HexDigit(s[pos + i]);
  return v;
}
}  // namespace detail

// Compile-time GUID from its braced text: MakeGuid("{00000000-0000-0000-C000-000000000046}").
constexpr Guid MakeGuid(const char (&s)[39]) {
  Guid g;
  g.d1 = detail::HexAt(s, 1, 8);
  g.d2 = std::uint16_t(detail::HexAt(s, 10, 4));
  g.d3 = std::uint16_t(detail::HexAt(s, 15, 4));
  g.d4[0] = std::uint8_t(detail::HexAt(s, 20, 2));
  g.d4[1] = std::uint8_t(detail::HexAt(s, 22, 2));
  for (int i = 0; i < 6; ++i) g.d4[2 + i] = std::uint8_t(detail::HexAt(s, 25 + 2 * i, 2));
  return g;
}

}  // namespace util
