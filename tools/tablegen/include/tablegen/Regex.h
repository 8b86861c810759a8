// Regex: byte regular expressions of the lexical rules, compiled into a Thompson NFA.
#pragma once

#include <bitset>
#include <string_view>
#include <vector>

namespace tablegen {

// Character values run from -1 (the beginning-of-input value the scanner's character
// source delivers once before the first byte) to 255. A CharSet holds value c at bit c + 1.
constexpr int kBeginOfInput = -1;
constexpr int kMaxChar = 255;
constexpr int kCharCount = kMaxChar + 2;
using CharSet = std::bitset<kCharCount>;

inline int CharBit(int c) { return c + 1; }

// One NFA state: epsilon moves, at most one labelled move, and the rule it accepts.
struct NfaState {
  std::vector<int> epsilon;
  CharSet chars;        // labels of the move to `next`; empty when the state has none
  int next = -1;
  int acceptRule = -1;  // index of the rule whose match ends here, -1 if none
};

// The NFA of one expression list: every rule hangs off `start` by an epsilon move.
struct Nfa {
  std::vector<NfaState> states;
  int start = -1;

  Nfa();
  int AddState();
};

// Compiles `regex` (syntax in the header of every .lex file) into `nfa` as rule number
// `rule`, reachable from nfa.start. Throws tablegen::Error on a syntax error or when the
// expression matches the empty text (it would make state 0 final and yield empty tokens).
void AddRegex(Nfa& nfa, std::string_view regex, int rule);

}  // namespace tablegen
