// Gello_rev2a_norwLex: the scanner's TokenName and the registration of the GELLO tables.
#include "gello/compiler/Gello_rev2a_norwLex.h"

#include "parser/BuiltinResources.h"

namespace gello {

const char* RegisterGelloTables() {
  parser::RegisterBuiltinResources(grammar::Gello_rev2a_norw::Resources());
  return kGelloLanguageName;
}

std::string Gello_rev2a_norwLexClass::TokenName(std::int32_t token) const {
  return parser::TokenNameIn(GelloTokenNames(), token);
}

}  // namespace gello
