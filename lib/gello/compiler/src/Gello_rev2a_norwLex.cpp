// Gello_rev2a_norwLex: GELLO token names and the scanner's TokenName.
#include "gello/compiler/Gello_rev2a_norwLex.h"

#include <array>

namespace gello {
namespace {

constexpr std::array<GelloTokenName, 67> kTokenNames{{
    {-1, "eof"},
    {-2, "%error"},
    {54, ":"},
    {55, ","},
    {56, "#"},
    {57, "{"},
    {58, "}"},
    {59, ".."},
    {60, "("},
    {61, ")"},
    {62, "::"},
    {63, "."},
    {64, "["},
    {65, "]"},
    {66, "|"},
    {67, ";"},
    {68, "DECIMAL_LITERAL"},
    {69, "EXPONENT"},
    {70, "INTEGER_LITERAL"},
    {71, "REAL_LITERAL"},
    {72, "STRING_LITERAL"},
    {73, "ID"},
    {74, "BAG"},
    {75, "ENUM"},
    {76, "SEQUENCE"},
    {77, "SET"},
    {78, "SELF"},
    {79, "TUPLE"},
    {80, "AND"},
    {81, "ARROW"},
    {82, "DEF"},
    {83, "DIVIDE"},
    {84, "FACTORY"},
    {85, "FALSE"},
    {86, "EQUAL"},
    {87, "GEQ"},
    {88, "GT"},
    {89, "INTDIV"},
    {90, "ITERATE"},
    {91, "JOIN"},
    {92, "LEQ"},
    {93, "LT"},
    {94, "MAX"},
    {95, "MIN"},
    {96, "MINUS"},
    {97, "MOD"},
    {98, "NEQ"},
    {99, "NOT"},
    {100, "OR"},
    {101, "PLUS"},
    {102, "TIMES"},
    {103, "TRUE"},
    {104, "UNKNOWN"},
    {105, "XOR"},
    {106, "CONTEXT"},
    {107, "ELSE"},
    {108, "ENDPACKAGE"},
    {109, "CLASS"},
    {110, "EXTENDS"},
    {111, "ENDIF"},
    {112, "IMPORTS"},
    {113, "IF"},
    {114, "LET"},
    {115, "PACKAGE"},
    {116, "THEN"},
    {117, "IN"},
    {118, "NULL"},
}};

}  // namespace

std::span<const GelloTokenName> GelloTokenNames() { return kTokenNames; }

std::string Gello_rev2a_norwLexClass::TokenName(std::int32_t token) const {
  for (const GelloTokenName& entry : kTokenNames)
    if (entry.token == token) return entry.name;
  return "Token Not Found";
}

}  // namespace gello
