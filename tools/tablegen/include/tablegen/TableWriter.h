// TableWriter: the binary scanner and parser table layouts, and the C++ source that
// embeds the tables as named byte blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tablegen/Dfa.h"
#include "tablegen/Grammar.h"
#include "tablegen/Lalr.h"

namespace tablegen {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kLexerMagic = 0x53534C58;   // "XLSS" on disk
constexpr std::uint32_t kParserMagic = 0x53535943;  // "CYSS" on disk
constexpr std::uint32_t kLexerHeaderSize = 36;
constexpr std::uint32_t kListHeaderSize = 88;
constexpr std::uint32_t kStateRecordSize = 28;
constexpr std::uint32_t kTransitionSize = 12;
constexpr std::uint32_t kParserHeaderSize = 20;
// The parser loader refuses tables whose header, row offsets and production table
// (20 + 4N + 8P bytes) exceed this.
constexpr std::uint32_t kParserSizeLimit = 65528;

constexpr std::uint32_t kActionShift = 0x40000000;
constexpr std::uint32_t kActionReduce = 0x20000000;
constexpr std::uint32_t kActionAccept = 0x10000000;

// The lexer table: a 36-byte header, then each list (88-byte header, 28-byte state
// records, row offsets, rows), all little-endian.
Bytes EncodeLexerTable(const std::vector<Dfa>& lists);

// The parser table: header, row offsets, production table, rows. Throws tablegen::Error
// when the size rule is broken.
Bytes EncodeParserTable(const Grammar& grammar, const ParserTables& tables);

struct NamedBlock {
  std::string name;  // resource name, e.g. "GELLO_REV2A_NORW_LEX"
  Bytes bytes;
};

// A C++ source defining parser::kBuiltinResources (type "BIN") and kBuiltinResourceCount.
std::string BuiltinResourcesSource(const std::vector<NamedBlock>& blocks);

}  // namespace tablegen
