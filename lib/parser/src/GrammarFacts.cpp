// GrammarFacts: the token-name lookup shared by the lexer classes.
#include "parser/GrammarFacts.h"

namespace parser {

std::string TokenNameIn(std::span<const TokenNameEntry> names, std::int32_t token) {
  for (const TokenNameEntry& entry : names)
    if (entry.token == token) return entry.name;
  return "Token Not Found";
}

}  // namespace parser
