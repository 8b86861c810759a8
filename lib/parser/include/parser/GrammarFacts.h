// GrammarFacts: the entries in which a generated grammar header lists its tokens and productions, and the token-name lookup of the lexer classes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace parser {

// A token number and the name the parser reports it by ("ID", ":", "eof").
struct TokenNameEntry {
  std::int32_t token;
  const char* name;
};

// A production: its left-side symbol as stored (0x4000 + n), the number of right-side symbols
// and the rule as the grammar writes it ("postfix -> postfix \".\" ID").
struct ProductionEntry {
  std::int32_t leftSide;
  std::int32_t length;
  const char* rule;
};

// The name of `token` among `names`; "Token Not Found" when it has none.
std::string TokenNameIn(std::span<const TokenNameEntry> names, std::int32_t token);

}  // namespace parser
