// Lalr: LR(0) item sets, DeRemer-Pennello look-ahead sets, and the action/goto rows.
#include "tablegen/Lalr.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace tablegen {

namespace {

// An LR(0) item, where dot counts the right-side symbols already read. The defaulted <=> orders by
// production and then dot, so sorted kernels have one form and work as map keys.
struct Item {
  int production;
  int dot;
  auto operator<=>(const Item&) const = default;
};

// A set of terminals (dense numbers).
class TerminalSet {
 public:
  // Fixed size set at construction: 70 terminals take two 64-bit words. Merge requires both sets
  // to have the same size, and every set here is sized to TerminalCount().
  explicit TerminalSet(int size = 0) : words_((size + 63) / 64) {}
  void Add(int t) { words_[t / 64] |= std::uint64_t{1} << (t % 64); }
  bool Has(int t) const { return (words_[t / 64] >> (t % 64)) & 1; }
  void Merge(const TerminalSet& other) {
    for (size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
  }

 private:
  std::vector<std::uint64_t> words_;
};

struct LrState {
  std::vector<Item> kernel;
  std::vector<Item> items;   // closure, kernel first
  std::map<int, int> next;   // symbol -> state (no entry for eof)
  bool accepts = false;      // holds "$accept -> START . eof"
};

// Relation graph over nonterminal transitions: F(x) = F'(x) united with F(y) for x R y.
// DeRemer and Pennello's digraph traversal; strongly connected components share one set.
class Digraph {
 public:
  // sets_ is updated in place. After Run, each set holds its own initial terminals united with the
  // sets of every node reachable through the relation.
  Digraph(const std::vector<std::vector<int>>& relation, std::vector<TerminalSet>& sets)
      : relation_(relation), sets_(sets), depth_(relation.size(), 0) {}

  void Run() {
    for (size_t x = 0; x < relation_.size(); ++x) {
      if (depth_[x] == 0) Traverse(static_cast<int>(x));
    }
  }

 private:
  static constexpr int kDone = std::numeric_limits<int>::max();
  const std::vector<std::vector<int>>& relation_;
  std::vector<TerminalSet>& sets_;
  std::vector<int> depth_;
  std::vector<int> stack_;

  // Tarjan-style traversal. depth_ starts at the node's stack depth and is lowered to the smallest
  // depth reachable from it. A node whose depth is unchanged after its successors is the root of a
  // component, and every member popped above it gets the root's set.
  void Traverse(int x) {
    stack_.push_back(x);
    int d = static_cast<int>(stack_.size());
    depth_[x] = d;
    for (int y : relation_[x]) {
      if (depth_[y] == 0) Traverse(y);
      // A finished y has depth kDone, so min leaves depth_[x] unchanged, while the merge still
      // takes y's completed set.
      depth_[x] = std::min(depth_[x], depth_[y]);
      sets_[x].Merge(sets_[y]);
    }
    if (depth_[x] != d) return;
    for (;;) {
      int top = stack_.back();
      stack_.pop_back();
      depth_[top] = kDone;
      if (top == x) break;
      sets_[top] = sets_[x];
    }
  }
};

class LalrBuilder {
 public:
  // byLhs_ lists each nonterminal's productions in production order. Nullability depends only on
  // the grammar, so it is computed once here.
  explicit LalrBuilder(const Grammar& grammar) : g_(grammar) {
    byLhs_.resize(g_.SymbolCount());
    for (size_t p = 0; p < g_.productions.size(); ++p) byLhs_[g_.productions[p].lhs].push_back(static_cast<int>(p));
    ComputeNullable();
  }

  ParserTables Build() {
    BuildStates();
    ComputeLookaheads();
    return MakeTables();
  }

 private:
  const Grammar& g_;
  std::vector<std::vector<int>> byLhs_;
  std::vector<bool> nullable_;
  std::vector<LrState> states_;
  // Nonterminal transitions (state, nonterminal) and their follow sets.
  std::vector<std::pair<int, int>> transitions_;
  std::map<std::pair<int, int>, int> transitionIndex_;
  std::vector<TerminalSet> follow_;
  std::map<std::pair<int, int>, TerminalSet> lookahead_;  // (state, production)

  int NextSymbol(const Item& item) const {
    const Production& p = g_.productions[item.production];
    return item.dot < static_cast<int>(p.rhs.size()) ? p.rhs[item.dot] : -1;
  }

  // Fixed-point loop; terminals never become nullable. With A -> B listed before B -> (empty), the
  // first pass marks only B and the second marks A, then a pass with no change ends the loop.
  void ComputeNullable() {
    nullable_.assign(g_.SymbolCount(), false);
    for (bool changed = true; changed;) {
      changed = false;
      for (const Production& p : g_.productions) {
        if (nullable_[p.lhs]) continue;
        bool all = std::all_of(p.rhs.begin(), p.rhs.end(), [&](int s) { return nullable_[s]; });
        if (all) nullable_[p.lhs] = changed = true;
      }
    }
  }

  // The productions of each nonterminal after a dot are appended once, guarded by expanded. The
  // kernel stays at the front.
  std::vector<Item> Closure(const std::vector<Item>& kernel) const {
    std::vector<Item> items = kernel;
    std::vector<bool> expanded(g_.SymbolCount());
    for (size_t i = 0; i < items.size(); ++i) {
      int s = NextSymbol(items[i]);
      if (s < 0 || g_.IsTerminal(s) || expanded[s]) continue;
      expanded[s] = true;
      for (int p : byLhs_[s]) items.push_back({p, 0});
    }
    return items;
  }

  // States are numbered in the order they are found; successors by ascending symbol.
  void BuildStates() {
    // State 0's kernel is production 0 with the dot at 0. Kernels are sorted before lookup, so one
    // item set reached along different paths maps to one state, and successors is a map, so they
    // are taken by ascending dense symbol.
    std::map<std::vector<Item>, int> ids;
    states_.push_back({{{0, 0}}, {}, {}, false});
    ids.emplace(states_[0].kernel, 0);
    for (size_t s = 0; s < states_.size(); ++s) {
      states_[s].items = Closure(states_[s].kernel);
      std::map<int, std::vector<Item>> successors;
      for (const Item& item : states_[s].items) {
        int symbol = NextSymbol(item);
        if (symbol >= 0) successors[symbol].push_back({item.production, item.dot + 1});
      }
      for (auto& [symbol, kernel] : successors) {
        if (symbol == 0) {  // eof follows only START in production 0: accept, no state
          states_[s].accepts = true;
          continue;
        }
        std::sort(kernel.begin(), kernel.end());
        auto [it, added] = ids.emplace(kernel, static_cast<int>(states_.size()));
        if (added) states_.push_back({kernel, {}, {}, false});
        states_[s].next[symbol] = it->second;
      }
    }
  }

  // Follows count transitions from state; it is used to find the state where a production's right
  // side ends.
  int Walk(int state, const std::vector<int>& symbols, size_t count) const {
    for (size_t i = 0; i < count; ++i) state = states_[state].next.at(symbols[i]);
    return state;
  }

  bool NullableFrom(const std::vector<int>& symbols, size_t from) const {
    for (size_t i = from; i < symbols.size(); ++i) {
      if (!nullable_[symbols[i]]) return false;
    }
    return true;
  }

  // First every nonterminal transition is indexed. Then read sets are formed through the reads
  // relation, and follow sets grow from them through the includes relation. Finally LA(q, p) is
  // the union of the follow sets of transitions on p's left side whose walk along p's right side
  // ends in q. Production 0 is skipped because accept is handled by the accepts flag.
  void ComputeLookaheads() {
    for (size_t s = 0; s < states_.size(); ++s) {
      for (auto [symbol, target] : states_[s].next) {
        if (g_.IsTerminal(symbol)) continue;
        transitionIndex_.emplace(std::make_pair(static_cast<int>(s), symbol), static_cast<int>(transitions_.size()));
        transitions_.emplace_back(static_cast<int>(s), symbol);
      }
    }
    follow_ = ReadSets();
    Digraph(IncludesRelation(), follow_).Run();
    for (size_t p = 1; p < g_.productions.size(); ++p) {
      const Production& production = g_.productions[p];
      for (size_t t = 0; t < transitions_.size(); ++t) {
        if (transitions_[t].second != production.lhs) continue;
        int q = Walk(transitions_[t].first, production.rhs, production.rhs.size());
        auto key = std::make_pair(q, static_cast<int>(p));
        // try_emplace creates an empty set sized to the terminal count on first use. Several
        // transitions can lead to the same (state, production), and their follow sets are merged.
        lookahead_.try_emplace(key, g_.TerminalCount()).first->second.Merge(follow_[t]);
      }
    }
  }

  // Read(p, A): the terminals that can be read after the transition, through nullable
  // nonterminals (the "reads" relation over the direct-read sets).
  std::vector<TerminalSet> ReadSets() const {
    // The direct-read set of a transition holds the terminals shifted from its target state. The
    // reads edges go to nullable nonterminal transitions out of that target.
    std::vector<TerminalSet> sets(transitions_.size(), TerminalSet(g_.TerminalCount()));
    std::vector<std::vector<int>> reads(transitions_.size());
    for (size_t t = 0; t < transitions_.size(); ++t) {
      auto [from, symbol] = transitions_[t];
      int r = states_[from].next.at(symbol);
      // eof has no entry in next, so it is added here explicitly when the target holds the accept
      // item.
      if (states_[r].accepts) sets[t].Add(0);
      for (auto [next, target] : states_[r].next) {
        if (g_.IsTerminal(next)) {
          sets[t].Add(next);
        } else if (nullable_[next]) {
          reads[t].push_back(transitionIndex_.at({r, next}));
        }
      }
    }
    Digraph(reads, sets).Run();
    return sets;
  }

  // (p, A) includes (p', B) when B -> beta A gamma, gamma nullable, and p' --beta--> p.
  std::vector<std::vector<int>> IncludesRelation() const {
    std::vector<std::vector<int>> includes(transitions_.size());
    for (size_t t = 0; t < transitions_.size(); ++t) {
      auto [from, lhs] = transitions_[t];
      for (int p : byLhs_[lhs]) {
        const std::vector<int>& rhs = g_.productions[p].rhs;
        int state = from;
        for (size_t i = 0; i < rhs.size(); ++i) {
          if (!g_.IsTerminal(rhs[i]) && NullableFrom(rhs, i + 1)) {
            includes[transitionIndex_.at({state, rhs[i]})].push_back(static_cast<int>(t));
          }
          // Every production of A has its initial item in the closure of from, so each step of the
          // walk exists. eof appears only in production 0, whose $accept never labels a
          // transition.
          state = states_[state].next.at(rhs[i]);
        }
      }
    }
    return includes;
  }

  // Text for conflict messages, such as "reduce by production 5 (R -> L)".
  std::string ActionText(const ParserAction& a) const {
    switch (a.kind) {
      case ActionKind::Shift: return "shift to state " + std::to_string(a.argument);
      case ActionKind::Accept: return "accept";
      case ActionKind::Reduce: break;
    }
    return "reduce by production " + std::to_string(a.argument) + " (" + g_.ProductionText(a.argument) + ")";
  }

  // Actions are keyed by stored token code, so the row comes out sorted by code. The first action
  // for a code is kept, and each later one is recorded as a conflict naming the kept action first.
  ParserState MakeRow(int s, std::vector<Conflict>& conflicts) const {
    const LrState& state = states_[s];
    std::map<int, ParserAction> actions;  // by stored token number
    auto add = [&](ParserAction action) {
      auto [it, added] = actions.emplace(g_.SymbolCode(action.symbol), action);
      if (!added) {
        conflicts.push_back({s, action.symbol,
                             "state " + std::to_string(s) + " on " + g_.SymbolName(action.symbol) + ": " +
                                 ActionText(it->second) + ", " + ActionText(action)});
      }
    };
    ParserState row;
    for (auto [symbol, target] : state.next) {
      if (g_.IsTerminal(symbol)) {
        add({symbol, ActionKind::Shift, target});
      } else {
        row.gotos.push_back({symbol, target});
      }
    }
    // Accept is added after the shifts. eof never gets a shift because BuildStates gives it no
    // transition, so only a reduction on eof can clash with accept.
    if (state.accepts) add({0, ActionKind::Accept, 0});
    // Shifts first, then reductions by ascending production: a conflict report names
    // the shift or the lower production first.
    for (int production : CompletedProductions(state)) {
      auto la = lookahead_.find({s, production});
      // A completed production without a lookahead entry in this state contributes no reductions.
      if (la == lookahead_.end()) continue;
      for (int t = 0; t < g_.TerminalCount(); ++t) {
        if (la->second.Has(t)) add({t, ActionKind::Reduce, production});
      }
    }
    for (auto& [code, action] : actions) row.actions.push_back(action);
    // Nonterminal codes grow with the dense numbers, so the gotos are already in order.
    return row;
  }

  // Production 0 is excluded because its item never completes: the dot before eof leads to accept
  // rather than to a state.
  std::vector<int> CompletedProductions(const LrState& state) const {
    std::vector<int> productions;
    for (const Item& item : state.items) {
      if (item.production != 0 && NextSymbol(item) < 0) productions.push_back(item.production);
    }
    std::sort(productions.begin(), productions.end());
    return productions;
  }

  // Rows are built in state order, so conflicts are listed by state and, within a state, in the
  // order add met them.
  ParserTables MakeTables() const {
    ParserTables tables;
    for (size_t s = 0; s < states_.size(); ++s) {
      tables.states.push_back(MakeRow(static_cast<int>(s), tables.conflicts));
    }
    return tables;
  }
};

}  // namespace

ParserTables BuildLalrTables(const Grammar& grammar) { return LalrBuilder(grammar).Build(); }

}  // namespace tablegen
