// TableBuilder: hand-built scanner and parser tables in the stored byte layouts, for the engine tests.
#pragma once

#include "parser/BuiltinResources.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace parser::testing {

using Bytes = std::vector<unsigned char>;

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline void Append32(Bytes& b, std::uint32_t v) { Put32(b, b.size(), v); }

// ---- scanner tables ----

struct LexTransition {
  std::int32_t low;
  std::int32_t high;
  std::int32_t next;
};

struct LexState {
  LexState() = default;
  LexState(std::int32_t token, std::uint32_t flags, std::vector<LexTransition> transitions,
           std::int32_t listIndex = 0)
      : token(token), flags(flags), transitions(std::move(transitions)), listIndex(listIndex) {}

  std::int32_t token = 0;
  std::uint32_t flags = 0;
  std::vector<LexTransition> transitions;  // ascending low bounds
  std::int32_t listIndex = 0;
};

using LexList = std::vector<LexState>;

// One expression list: 88-byte header, records, row offsets, rows.
inline Bytes BuildExpressionList(const LexList& states, std::uint32_t magic = 0x53534C58) {
  Bytes b(88, 0);
  std::size_t n = states.size();
  std::size_t records = 88;
  std::size_t rowOffsets = records + 28 * n;
  std::size_t rows = rowOffsets + 4 * n;
  b.resize(rows, 0);
  for (std::size_t s = 0; s < n; ++s) {
    Put32(b, records + 28 * s, std::uint32_t(states[s].token));
    Put32(b, records + 28 * s + 4, std::uint32_t(states[s].listIndex));
    Put32(b, records + 28 * s + 8, states[s].flags);
  }
  for (std::size_t s = 0; s < n; ++s) {
    Put32(b, rowOffsets + 4 * s, std::uint32_t(b.size()));
    Append32(b, std::uint32_t(states[s].transitions.size()));
    for (const LexTransition& t : states[s].transitions) {
      Append32(b, std::uint32_t(t.low));
      Append32(b, std::uint32_t(t.high));
      Append32(b, std::uint32_t(t.next));
    }
  }
  Put32(b, 0, magic);
  Put32(b, 4, std::uint32_t(b.size()));
  Put32(b, 40, std::uint32_t(n));
  Put32(b, 44, std::uint32_t(b.size()));
  Put32(b, 48, std::uint32_t(rowOffsets));
  Put32(b, 52, std::uint32_t(records));
  return b;
}

inline Bytes BuildLexTable(const std::vector<LexList>& lists) {
  Bytes b(36, 0);
  Put32(b, 0, std::uint32_t(lists.size()));
  Put32(b, 4, 0x53534C58);
  for (const LexList& list : lists) {
    Bytes l = BuildExpressionList(list);
    b.insert(b.end(), l.begin(), l.end());
  }
  return b;
}

// ---- parser tables ----

struct YaccEntry {
  std::uint32_t value;
  std::int32_t symbol;
};
inline YaccEntry Shift(std::int32_t symbol, std::uint32_t state) { return {0x40000000u | state, symbol}; }
inline YaccEntry Reduce(std::int32_t symbol, std::uint32_t production) { return {0x20000000u | production, symbol}; }
inline YaccEntry AcceptOn(std::int32_t symbol) { return {0x10000000u, symbol}; }
inline YaccEntry LookaheadOn(std::int32_t symbol, std::uint32_t list) { return {0x08000000u | list, symbol}; }
inline YaccEntry Goto(std::int32_t nonterminal, std::uint32_t state) { return {state, nonterminal}; }

struct YaccState {
  YaccState() = default;
  YaccState(std::vector<YaccEntry> actions, std::vector<YaccEntry> gotos, std::uint32_t flags = 0,
            std::optional<std::uint32_t> errorState = std::nullopt)
      : actions(std::move(actions)), gotos(std::move(gotos)), flags(flags), errorState(errorState) {}

  std::vector<YaccEntry> actions;
  std::vector<YaccEntry> gotos;
  std::uint32_t flags = 0;
  std::optional<std::uint32_t> errorState;  // sets row flag 0x02
};

struct YaccProductionRow {
  std::uint32_t length;
  std::uint32_t leftSide;
};

struct YaccGrammar {
  std::vector<YaccProductionRow> productions;
  std::vector<YaccState> states;
  std::vector<LexList> lookaheadLists;
};

inline Bytes BuildYaccTable(const YaccGrammar& grammar) {
  std::size_t n = grammar.states.size();
  std::size_t p = grammar.productions.size();
  Bytes b(20 + 4 * n + 8 * p, 0);
  Put32(b, 0, 0x53535943);
  Put16(b, 4, std::uint16_t(p));
  Put16(b, 6, std::uint16_t(grammar.lookaheadLists.size()));
  Put32(b, 8, std::uint32_t(n));
  Put32(b, 12, std::uint32_t(20 + 4 * n + 8 * p));
  Put32(b, 16, std::uint32_t(20 + 4 * n));
  for (std::size_t i = 0; i < p; ++i) {
    Put32(b, 20 + 4 * n + 8 * i, grammar.productions[i].length);
    Put32(b, 20 + 4 * n + 8 * i + 4, grammar.productions[i].leftSide);
  }
  for (std::size_t s = 0; s < n; ++s) {
    const YaccState& st = grammar.states[s];
    Put32(b, 20 + 4 * s, std::uint32_t(b.size()));
    Append32(b, st.flags | (st.errorState ? 0x02u : 0u));
    Append32(b, std::uint32_t(st.gotos.size()));
    Append32(b, std::uint32_t(st.actions.size()));
    for (const YaccEntry& e : st.actions) {
      Append32(b, e.value);
      Append32(b, std::uint32_t(e.symbol));
    }
    for (const YaccEntry& e : st.gotos) {
      Append32(b, e.value);
      Append32(b, std::uint32_t(e.symbol));
    }
    if (st.errorState) {
      Append32(b, *st.errorState);
      Append32(b, std::uint32_t(-2));
    }
  }
  for (const LexList& list : grammar.lookaheadLists) {
    Bytes l = BuildExpressionList(list);
    b.insert(b.end(), l.begin(), l.end());
  }
  return b;
}

inline BuiltinResource AsResource(const Bytes& bytes, const char* name = "TEST") {
  return BuiltinResource{name, "BIN", bytes.data(), bytes.size()};
}

}  // namespace parser::testing
