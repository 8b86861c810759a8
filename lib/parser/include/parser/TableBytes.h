// TableBytes: reading and writing the little-endian 32- and 16-bit numbers of the stored scanner and parser tables.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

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

// Writing, for the table generator and the tests' table builder: the number at byte `at`, the
// block grown (with zeros) as far as needed.
inline void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Put16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline void Append32(std::vector<unsigned char>& b, std::uint32_t v) { Put32(b, b.size(), v); }

}  // namespace parser::bytes
