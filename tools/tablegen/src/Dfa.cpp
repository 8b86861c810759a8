// Dfa: subset construction over the rule NFA, Moore minimisation, and row compression.
#include "tablegen/Dfa.h"

#include "tablegen/Error.h"
#include "tablegen/Regex.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace tablegen {

namespace {

using StateSet = std::vector<int>;            // sorted NFA state numbers
using Row = std::array<int, kCharCount>;      // next state per character bit, -1 for none

// The unminimised automaton from subset construction: next and rule are both indexed by DFA state,
// and state 0 is the epsilon closure of the NFA start.
struct RawDfa {
  std::vector<Row> next;
  std::vector<int> rule;  // accepted rule index, -1 when not final
};

// Depth-first walk over epsilon moves. A state is marked seen when it is queued, so each NFA state
// enters the result once even on epsilon cycles. The result is sorted so that equal sets compare
// equal as map keys in SubsetConstruction.
StateSet EpsilonClosure(const Nfa& nfa, const StateSet& seeds) {
  std::vector<bool> seen(nfa.states.size());
  StateSet result;
  std::vector<int> work(seeds.begin(), seeds.end());
  for (int s : seeds) seen[s] = true;
  while (!work.empty()) {
    int s = work.back();
    work.pop_back();
    result.push_back(s);
    for (int t : nfa.states[s].epsilon) {
      if (!seen[t]) {
        seen[t] = true;
        work.push_back(t);
      }
    }
  }
  std::sort(result.begin(), result.end());
  return result;
}

// The rule with the lowest index wins among the rules accepted in one set.
int AcceptedRule(const Nfa& nfa, const StateSet& set) {
  // For example, a set whose states accept rules 4 and 2 yields 2, so a rule listed earlier in the
  // .lex list wins over a later one that matches the same text.
  int best = -1;
  for (int s : set) {
    int r = nfa.states[s].acceptRule;
    if (r >= 0 && (best < 0 || r < best)) best = r;
  }
  return best;
}

// Worklist over NFA state sets. idOf numbers each new set in discovery order and records its
// accepted rule at once, so dfa.rule grows with sets, while dfa.next gets one row per processed
// set. The loop ends when every discovered set has a row.
RawDfa SubsetConstruction(const Nfa& nfa) {
  RawDfa dfa;
  std::map<StateSet, int> ids;
  std::vector<StateSet> sets;
  auto idOf = [&](const StateSet& set) {
    auto [it, added] = ids.emplace(set, static_cast<int>(sets.size()));
    if (added) {
      sets.push_back(set);
      dfa.rule.push_back(AcceptedRule(nfa, set));
    }
    return it->second;
  };
  idOf(EpsilonClosure(nfa, {nfa.start}));
  for (size_t d = 0; d < sets.size(); ++d) {
    // For each character bit, these are the NFA states reached by one labelled move from this set.
    // Each NFA state has at most one labelled move, so its target is pushed once for every bit in
    // its label.
    std::array<StateSet, kCharCount> seeds;
    for (int s : sets[d]) {
      const NfaState& st = nfa.states[s];
      if (st.next < 0) continue;
      for (int bit = 0; bit < kCharCount; ++bit) {
        if (st.chars.test(bit)) seeds[bit].push_back(st.next);
      }
    }
    std::map<StateSet, int> targetOfSeeds;  // many characters share one target
    Row row;
    for (int bit = 0; bit < kCharCount; ++bit) {
      // -1 marks a character with no move. CompressRow drops it, so Next later answers -1 for it.
      row[bit] = -1;
      if (seeds[bit].empty()) continue;
      // Sorting lets seed lists from different characters compare equal, so each distinct seed set
      // is closed only once instead of once per character.
      std::sort(seeds[bit].begin(), seeds[bit].end());
      auto found = targetOfSeeds.find(seeds[bit]);
      if (found == targetOfSeeds.end()) {
        found = targetOfSeeds.emplace(seeds[bit], idOf(EpsilonClosure(nfa, seeds[bit]))).first;
      }
      row[bit] = found->second;
    }
    dfa.next.push_back(row);
  }
  return dfa;
}

// What the scanner can observe of a state: final or not, and then token and list action.
std::tuple<int, int, std::uint32_t> Observable(const DfaState& s) {
  // RecordFor leaves non-final records default-constructed, so they all compare equal and start in
  // one block. Final records split by token, pushed list and flags.
  return {s.token, s.pushList, s.flags};
}

// An index of -1 gives the default record. Switch sets both push and pop, Push sets only push, Pop
// sets only pop, and ignore adds its own flag.
DfaState RecordFor(const std::vector<LexRule>& rules, int rule) {
  DfaState state;
  if (rule < 0) return state;
  const LexRule& r = rules[rule];
  state.token = r.token;
  state.flags = kStateFinal;
  if (r.ignore) state.flags |= kStateIgnore;
  if (r.action == ListAction::Push || r.action == ListAction::Switch) {
    state.flags |= kStatePush;
    state.pushList = r.list;
  }
  if (r.action == ListAction::Pop || r.action == ListAction::Switch) state.flags |= kStatePop;
  return state;
}

// Moore partition refinement: states stay together while their records agree and their
// moves lead into the same blocks.
std::vector<int> MinimalBlocks(const RawDfa& dfa, const std::vector<DfaState>& records) {
  // Starts from blocks of equal observable records. Each round splits states by a signature: their
  // own block plus the block of the target on every character bit. Refinement only ever splits
  // blocks, so an unchanged count means the partition is stable.
  size_t n = dfa.next.size();
  std::vector<int> block(n);
  std::map<std::tuple<int, int, std::uint32_t>, int> initial;
  for (size_t s = 0; s < n; ++s) {
    block[s] = initial.emplace(Observable(records[s]), static_cast<int>(initial.size())).first->second;
  }
  size_t blockCount = initial.size();
  for (;;) {
    std::map<std::vector<int>, int> signatures;
    std::vector<int> refined(n);
    for (size_t s = 0; s < n; ++s) {
      std::vector<int> signature{block[s]};
      for (int t : dfa.next[s]) signature.push_back(t < 0 ? -1 : block[t]);
      refined[s] = signatures.emplace(signature, static_cast<int>(signatures.size())).first->second;
    }
    block.swap(refined);
    // For example, three blocks that yield three distinct signatures split nothing, so block is
    // final.
    if (signatures.size() == blockCount) return block;
    blockCount = signatures.size();
  }
}

// Scans bits in ascending character order and merges adjacent characters with the same renumbered
// target into one range. The ranges therefore come out sorted by low, which Dfa::Next relies on.
// Example: target 5 on 'a', 'b' and 'c' gives the single range {97, 99, 5}.
std::vector<TransitionRange> CompressRow(const Row& row, const std::vector<int>& renumber) {
  std::vector<TransitionRange> ranges;
  for (int bit = 0; bit < kCharCount; ++bit) {
    if (row[bit] < 0) continue;
    // Bit b holds character b - 1: bit 0 is the beginning-of-input value and bit 1 is byte 0.
    int c = bit - 1;
    int next = renumber[row[bit]];
    // The beginning-of-input value keeps an entry of its own.
    bool extends = !ranges.empty() && c != 0 && ranges.back().high == c - 1 && ranges.back().next == next;
    if (extends) {
      ranges.back().high = c;
    } else {
      ranges.push_back({c, c, next});
    }
  }
  return ranges;
}

// One representative per block, numbered in breadth-first order from the start state.
Dfa Renumbered(const RawDfa& dfa, const std::vector<DfaState>& records, const std::vector<int>& block) {
  // MinimalBlocks numbers blocks densely by first appearance, so the largest number plus one is
  // the block count.
  int blockCount = *std::max_element(block.begin(), block.end()) + 1;
  // The first raw state of each block stands for it. All members share one record and one
  // block-level move per character, so any member would give the same row.
  std::vector<int> representative(blockCount, -1);
  for (size_t s = 0; s < block.size(); ++s) {
    if (representative[block[s]] < 0) representative[block[s]] = static_cast<int>(s);
  }
  std::vector<int> order;  // blocks in new-number order
  std::vector<int> number(blockCount, -1);
  // Raw state 0 is the start closure, so its block becomes new state 0, where Match begins.
  number[block[0]] = 0;
  order.push_back(block[0]);
  // Every raw state was found from state 0 during subset construction, so this breadth-first walk
  // gives every block a number.
  for (size_t i = 0; i < order.size(); ++i) {
    for (int t : dfa.next[representative[order[i]]]) {
      if (t >= 0 && number[block[t]] < 0) {
        number[block[t]] = static_cast<int>(order.size());
        order.push_back(block[t]);
      }
    }
  }
  std::vector<int> renumber(block.size());
  for (size_t s = 0; s < block.size(); ++s) renumber[s] = number[block[s]];
  Dfa result;
  for (int b : order) {
    int s = representative[b];
    DfaState state = records[s];
    state.row = CompressRow(dfa.next[s], renumber);
    result.states.push_back(std::move(state));
  }
  return result;
}

}  // namespace

// Linear scan of ranges sorted by low. Once c is below a range's low, no later range can hold c,
// so the search stops with -1.
int Dfa::Next(int state, int c) const {
  for (const TransitionRange& r : states[state].row) {
    if (c < r.low) return -1;
    if (c <= r.high) return r.next;
  }
  return -1;
}

// best is overwritten at each final state reached, so the longest prefix that ends in a final
// state wins, and a byte with no move ends the scan. With rules "a" and "ab", the text "abc" gives
// length 2.
DfaMatch Dfa::Match(std::string_view text) const {
  DfaMatch best;
  int state = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    state = Next(state, static_cast<unsigned char>(text[i]));
    if (state < 0) break;
    if (states[state].flags & kStateFinal) best = {static_cast<int>(i) + 1, states[state].token};
  }
  return best;
}

// Every rule's expression goes into one shared NFA under its index, which later decides ties in
// AcceptedRule. Expression errors are prefixed with the rule's line. Then come subset
// construction, records, minimisation and renumbering, in that order.
Dfa BuildDfa(const std::vector<LexRule>& rules) {
  Nfa nfa;
  for (size_t i = 0; i < rules.size(); ++i) {
    try {
      AddRegex(nfa, rules[i].regex, static_cast<int>(i));
    } catch (const Error& e) {
      throw Error("line " + std::to_string(rules[i].line) + ": " + e.what());
    }
  }
  RawDfa raw = SubsetConstruction(nfa);
  std::vector<DfaState> records;
  for (int rule : raw.rule) records.push_back(RecordFor(rules, rule));
  return Renumbered(raw, records, MinimalBlocks(raw, records));
}

}  // namespace tablegen
