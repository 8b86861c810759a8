// Gello_rev2a_norwLex: the GELLO scanner class and the table of GELLO token numbers and names.
#pragma once

#include "parser/SSLex.h"

#include <cstdint>
#include <span>
#include <string>

namespace gello {

// The language name of the GELLO tables ("<name>.dfa"/".llr" files, "<NAME>_LEX"/"_YACC" resources).
inline constexpr const char* kGelloLanguageName = "Gello_rev2a_norw";

struct GelloTokenName {
  std::int32_t token;
  const char* name;
};

// Every GELLO token number with its name, the end of input (-1) and the error token (-2) included.
std::span<const GelloTokenName> GelloTokenNames();

// The GELLO scanner: SSLex over the GELLO lexer table, naming tokens from GelloTokenNames.
class Gello_rev2a_norwLexClass : public parser::SSLex {
public:
  using parser::SSLex::SSLex;

  // The token's name; "Token Not Found" for a number that is not a GELLO token.
  std::string TokenName(std::int32_t token) const override;
};

}  // namespace gello
