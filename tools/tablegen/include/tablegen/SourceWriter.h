// SourceWriter: the C++ files generated for each language: the header of its grammar facts and the source embedding its tables.
#pragma once

#include <cstddef>
#include <string>

#include "tablegen/Grammar.h"
#include "tablegen/TableWriter.h"

namespace tablegen {

// One language as built: its name (a C++ identifier: the namespace grammar::NAME and the table
// files NAME.dfa and NAME.llr), the names of its built-in tables, its sources and what was built.
struct LanguageTables {
  std::string name;
  std::string lexResource;    // e.g. "GELLO_REV2A_NORW_LEX"
  std::string yaccResource;   // e.g. "GELLO_REV2A_NORW_YACC"
  std::string lexSource;      // file names, for the generated files' description line
  std::string grammarSource;
  const Grammar* grammar = nullptr;
  std::size_t expressionLists = 0;
  std::size_t states = 0;
  Bytes lexer;
  Bytes parser;
};

// "grammar/NAME.h": the language and resource names, the counts, the token names (eof and %error
// first, then the terminals by number) and the productions by number, as constexpr tables; and
// the declaration of Resources(), the built-in tables to register with the resource registry.
std::string GrammarHeader(const LanguageTables& language);

// NAME + "Tables.cpp": the two tables as byte blocks and Resources().
std::string TablesSource(const LanguageTables& language);

// The header's path under an include folder: "grammar/NAME.h".
std::string GrammarHeaderPath(const std::string& name);

}  // namespace tablegen
