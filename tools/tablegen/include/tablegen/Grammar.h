// Grammar: the terminals, nonterminals and numbered productions read from a .grm file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parser/TableFormat.h"

namespace tablegen {

// Symbols are numbered densely inside the generator: 0 .. TerminalCount()-1 are terminals
// (0 is eof), the rest nonterminals (TerminalCount() is $accept). The stored table uses
// other numbers: a terminal's token number, 0x4000 + n for the n-th declared nonterminal,
// 0 for $accept; SymbolCode translates.
constexpr int kNonterminalBase = parser::format::kNonterminalBase;
constexpr int kEofToken = parser::format::kEofSymbol;

struct Terminal {
  int token;
  std::string name;
};

struct Production {
  int lhs;               // a nonterminal symbol
  std::vector<int> rhs;  // symbols
  int line = 0;          // source line, for messages
};

struct Grammar {
  std::vector<Terminal> terminals;        // [0] is eof
  std::vector<std::string> nonterminals;  // [0] is $accept, then in declared order
  std::vector<Production> productions;    // index = production number

  int TerminalCount() const { return static_cast<int>(terminals.size()); }
  int SymbolCount() const { return TerminalCount() + static_cast<int>(nonterminals.size()); }
  bool IsTerminal(int symbol) const { return symbol < TerminalCount(); }
  int AcceptSymbol() const { return TerminalCount(); }
  int StartSymbol() const { return productions[0].rhs[0]; }
  int SymbolCode(int symbol) const;
  const std::string& SymbolName(int symbol) const;
  std::string ProductionText(int production) const;
};

// Parses the text of a .grm file; `fileName` is used in messages. Checks numbering,
// undeclared or duplicate symbols, the form of production 0, and that every nonterminal
// has a production. Throws tablegen::Error.
Grammar ParseGrammar(std::string_view text, const std::string& fileName);

}  // namespace tablegen
