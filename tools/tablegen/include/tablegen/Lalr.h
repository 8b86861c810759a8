// Lalr: the LR(0) automaton of a grammar and its exact LALR(1) look-ahead sets
// (DeRemer and Pennello), turned into action and goto rows without default reductions.
#pragma once

#include <string>
#include <vector>

#include "tablegen/Grammar.h"

namespace tablegen {

enum class ActionKind { Shift, Reduce, Accept };

// On terminal `symbol` (dense number): shift to state, reduce by production, or accept.
struct ParserAction {
  int symbol;
  ActionKind kind;
  int argument;
};

struct ParserGoto {
  int symbol;  // a nonterminal (dense number)
  int state;
};

// Actions are sorted by stored token number, gotos by stored nonterminal number.
struct ParserState {
  std::vector<ParserAction> actions;
  std::vector<ParserGoto> gotos;
};

struct Conflict {
  int state;
  int symbol;
  std::string text;  // e.g. "state 7 on \"=\": shift to state 9, reduce by production 5 (R -> L)"
};

struct ParserTables {
  std::vector<ParserState> states;
  std::vector<Conflict> conflicts;  // empty for an LALR(1) grammar
};

// Builds the tables. A conflicting symbol keeps the first action found (shift before
// reduce, the lower production first) and is listed in `conflicts`.
ParserTables BuildLalrTables(const Grammar& grammar);

}  // namespace tablegen
