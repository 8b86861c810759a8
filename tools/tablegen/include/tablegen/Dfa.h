// Dfa: the deterministic automaton of one expression list (subset construction, minimised).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parser/TableFormat.h"

namespace tablegen {

// Bits of a state's flags word, as the scanner reads them.
constexpr std::uint32_t kStatePop = parser::kLexPop;
constexpr std::uint32_t kStateFinal = parser::kLexFinal;
constexpr std::uint32_t kStatePush = parser::kLexPush;
constexpr std::uint32_t kStateIgnore = parser::kLexIgnore;

enum class ListAction { None, Push, Pop, Switch };

// One lexical rule; its position in the list is its priority (first wins at equal length).
struct LexRule {
  std::string regex;
  int token = 0;
  bool ignore = false;
  ListAction action = ListAction::None;
  int list = 0;   // target of push and switch
  int line = 0;   // source line, for messages
};

// Characters low..high (inclusive, -1..255) lead to state `next`.
struct TransitionRange {
  int low;
  int high;
  int next;
};

struct DfaState {
  int token = 0;            // token of the accepted rule; 0 in non-final states
  int pushList = 0;         // list pushed by push or switch
  std::uint32_t flags = 0;  // kState* bits; 0 in non-final states
  std::vector<TransitionRange> row;  // ascending, non-overlapping
};

// Longest-match result of Dfa::Match: length -1 when no final state was reached.
struct DfaMatch {
  int length = -1;
  int token = 0;
};

struct Dfa {
  std::vector<DfaState> states;  // state 0 is the start state

  // The next state from `state` on character c (-1..255), or -1.
  int Next(int state, int c) const;
  // The longest prefix of `text` (bytes, from state 0) that reaches a final state.
  DfaMatch Match(std::string_view text) const;
};

// Builds the minimal DFA of a rule list. Throws tablegen::Error for bad expressions.
Dfa BuildDfa(const std::vector<LexRule>& rules);

}  // namespace tablegen
