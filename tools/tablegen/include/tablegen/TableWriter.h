// TableWriter: encoding the scanner and parser tables in their binary layouts (parser/TableFormat.h).
#pragma once

#include <cstdint>
#include <vector>

#include "tablegen/Dfa.h"
#include "tablegen/Grammar.h"
#include "tablegen/Lalr.h"

namespace tablegen {

using Bytes = std::vector<std::uint8_t>;

// The lexer table: its header, then each expression list (header, state records, row offsets,
// rows).
Bytes EncodeLexerTable(const std::vector<Dfa>& lists);

// The parser table: header, row offsets, production table, rows. Throws tablegen::Error when the
// size rule is broken.
Bytes EncodeParserTable(const Grammar& grammar, const ParserTables& tables);

}  // namespace tablegen
