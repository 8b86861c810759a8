// Gello_rev2a_norwLex: the GELLO scanner class, the GELLO language name and token names, and the registration of the GELLO tables.
#pragma once

#include "grammar/Gello_rev2a_norw.h"
#include "parser/GrammarFacts.h"
#include "parser/SSLex.h"

#include <cstdint>
#include <span>
#include <string>

namespace gello {

// The language name of the GELLO tables ("<name>.dfa"/".llr" files, "<NAME>_LEX"/"_YACC" resources).
inline constexpr const char* kGelloLanguageName = grammar::Gello_rev2a_norw::kLanguageName;

using GelloTokenName = parser::TokenNameEntry;

// Every GELLO token number with its name, the end of input (-1) and the error token (-2) included.
inline std::span<const GelloTokenName> GelloTokenNames() { return grammar::Gello_rev2a_norw::kTokenNames; }

// Registers the built-in GELLO tables with the resource registry (later calls change nothing) and
// answers kGelloLanguageName, so that a front registers them where it names its language. Every
// GELLO front does; code that loads the tables by their resource names calls it first.
const char* RegisterGelloTables();

// The GELLO scanner: SSLex over the GELLO lexer table, naming tokens from GelloTokenNames.
class Gello_rev2a_norwLexClass : public parser::SSLex {
public:
  using parser::SSLex::SSLex;

  // The token's name; "Token Not Found" for a number that is not a GELLO token.
  std::string TokenName(std::int32_t token) const override;
};

}  // namespace gello
