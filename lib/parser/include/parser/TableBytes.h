// TableBytes: reading the little-endian 32- and 16-bit numbers of the stored scanner and parser tables.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace parser::bytes {

// The tables are little-endian whatever the host; nothing else is ever byte-swapped.
inline std::uint32_t U32(const unsigned char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  } else {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
  }
}
inline std::int32_t I32(const unsigned char* p) { return std::int32_t(U32(p)); }
inline std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace parser::bytes
