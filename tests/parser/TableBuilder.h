// TableBuilder: hand-built scanner and parser tables in the stored byte layouts, for the engine tests.
#pragma once

#include "parser/BuiltinResources.h"
#include "parser/TableBytes.h"
#include "parser/TableFormat.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace parser::testing {

using Bytes = std::vector<unsigned char>;
using bytes::Append32;
using bytes::Put16;
using bytes::Put32;

// ---- scanner tables ----

struct LexTransition {
  // An inclusive range: MiniLanguage's {48, 57, 8} sends every digit to state 8.
  std::int32_t low;
  std::int32_t high;
  std::int32_t next;
};

struct LexState {
  LexState() = default;
  LexState(std::int32_t tokenId, std::uint32_t stateFlags, std::vector<LexTransition> edges,
           std::int32_t list = 0)
      : token(tokenId), flags(stateFlags), transitions(std::move(edges)), listIndex(list) {}

  std::int32_t token = 0;
  std::uint32_t flags = 0;
  std::vector<LexTransition> transitions;  // ascending low bounds
  // Written into the state's record; in MiniLanguage the comment-start state carries 1 together
  // with its push flag.
  std::int32_t listIndex = 0;
};

using LexList = std::vector<LexState>;

// One expression list: header, records, row offsets, rows.
inline Bytes BuildExpressionList(const LexList& states, std::uint32_t magic = format::kLexMagic) {
  using namespace format;
  // Layout is the header, then n fixed-size records, then n row offsets, then rows appended one by
  // one; the vector starts zero-filled up to the end of the row offsets.
  std::size_t n = states.size();
  std::size_t records = kListHeaderSize;
  std::size_t rowOffsets = records + kRecordSize * n;
  Bytes b(rowOffsets + kRowOffsetSize * n, 0);
  for (std::size_t s = 0; s < n; ++s) {
    std::size_t record = records + kRecordSize * s;
    Put32(b, record + kRecordTokenAt, std::uint32_t(states[s].token));
    Put32(b, record + kRecordListAt, std::uint32_t(states[s].listIndex));
    Put32(b, record + kRecordFlagsAt, states[s].flags);
  }
  for (std::size_t s = 0; s < n; ++s) {
    // Each row offset is the vector's size just before that row is appended, so offsets count from
    // the start of this list.
    Put32(b, rowOffsets + kRowOffsetSize * s, std::uint32_t(b.size()));
    // A row is its transition count followed by its transitions; entries are written at the
    // current end, so this relies on Put32 growing the vector when it writes past its end.
    Append32(b, std::uint32_t(states[s].transitions.size()));
    for (const LexTransition& t : states[s].transitions) {
      std::size_t entry = b.size();
      Put32(b, entry + kTransitionLowAt, std::uint32_t(t.low));
      Put32(b, entry + kTransitionHighAt, std::uint32_t(t.high));
      Put32(b, entry + kTransitionNextAt, std::uint32_t(t.next));
    }
  }
  // The header is written last because the total size is known only once every row is in; the size
  // goes into two header fields.
  Put32(b, kListMagicAt, magic);
  Put32(b, kListSizeAt, std::uint32_t(b.size()));
  Put32(b, kListStateCountAt, std::uint32_t(n));
  Put32(b, kListSizeAgainAt, std::uint32_t(b.size()));
  Put32(b, kListRowOffsetsAt, std::uint32_t(rowOffsets));
  Put32(b, kListRecordsAt, std::uint32_t(records));
  return b;
}

inline Bytes BuildLexTable(const std::vector<LexList>& lists) {
  // A file header with the list count and magic, then each list's bytes in order with nothing
  // between them.
  Bytes b(format::kLexHeaderSize, 0);
  Put32(b, format::kLexListCountAt, std::uint32_t(lists.size()));
  Put32(b, format::kLexMagicAt, format::kLexMagic);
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
// An action value is a kind flag OR'd with a state or production number; a goto entry is just the
// bare state.
inline YaccEntry Shift(std::int32_t symbol, std::uint32_t state) { return {kYaccShift | state, symbol}; }
inline YaccEntry Reduce(std::int32_t symbol, std::uint32_t production) { return {kYaccReduce | production, symbol}; }
inline YaccEntry AcceptOn(std::int32_t symbol) { return {kYaccAccept, symbol}; }
inline YaccEntry LookaheadOn(std::int32_t symbol, std::uint32_t list) { return {kYaccLookahead | list, symbol}; }
inline YaccEntry Goto(std::int32_t nonterminal, std::uint32_t state) { return {state, nonterminal}; }

struct YaccState {
  YaccState() = default;
  YaccState(std::vector<YaccEntry> actions, std::vector<YaccEntry> gotos, std::uint32_t flags = 0,
            std::optional<std::uint32_t> errorState = std::nullopt)
      : actions(std::move(actions)), gotos(std::move(gotos)), flags(flags), errorState(errorState) {}

  std::vector<YaccEntry> actions;
  std::vector<YaccEntry> gotos;
  std::uint32_t flags = 0;
  std::optional<std::uint32_t> errorState;  // sets kYaccRowErrorEntry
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

// Writes at the current end, so Put32 has to extend the vector, as in the lexer rows.
inline void AppendYaccEntry(Bytes& b, std::uint32_t value, std::int32_t symbol) {
  std::size_t entry = b.size();
  Put32(b, entry + format::kEntryValueAt, value);
  Put32(b, entry + format::kEntrySymbolAt, std::uint32_t(symbol));
}

inline Bytes BuildYaccTable(const YaccGrammar& grammar) {
  using namespace format;
  std::size_t n = grammar.states.size();
  std::size_t p = grammar.productions.size();
  // The production table comes right after the n row offsets; the first row starts at
  // YaccFixedPartSize(n, p), and the vector is zero-filled up to there.
  std::size_t productions = kYaccRowOffsetsAt + kRowOffsetSize * n;
  Bytes b(YaccFixedPartSize(n, p), 0);
  Put32(b, kYaccMagicAt, kYaccMagic);
  Put16(b, kYaccProductionCountAt, std::uint16_t(p));
  Put16(b, kYaccLookaheadCountAt, std::uint16_t(grammar.lookaheadLists.size()));
  Put32(b, kYaccStateCountAt, std::uint32_t(n));
  Put32(b, kYaccFirstRowAt, std::uint32_t(YaccFixedPartSize(n, p)));
  Put32(b, kYaccProductionTableAt, std::uint32_t(productions));
  for (std::size_t i = 0; i < p; ++i) {
    Put32(b, productions + kProductionSize * i + kProductionLengthAt, grammar.productions[i].length);
    Put32(b, productions + kProductionSize * i + kProductionLeftSideAt, grammar.productions[i].leftSide);
  }
  for (std::size_t s = 0; s < n; ++s) {
    const YaccState& st = grammar.states[s];
    std::size_t row = b.size();
    Put32(b, kYaccRowOffsetsAt + kRowOffsetSize * s, std::uint32_t(row));
    // The error-entry flag is added whenever errorState is set, so callers need not put it in
    // flags.
    Put32(b, row + kRowFlagsAt, st.flags | (st.errorState ? std::uint32_t(kYaccRowErrorEntry) : 0u));
    Put32(b, row + kRowGotoCountAt, std::uint32_t(st.gotos.size()));
    Put32(b, row + kRowActionCountAt, std::uint32_t(st.actions.size()));
    // A row holds its actions, then its gotos, then the optional error entry under kErrorSymbol;
    // the counts written above leave that last entry out.
    for (const YaccEntry& e : st.actions) AppendYaccEntry(b, e.value, e.symbol);
    for (const YaccEntry& e : st.gotos) AppendYaccEntry(b, e.value, e.symbol);
    if (st.errorState) AppendYaccEntry(b, *st.errorState, kErrorSymbol);
  }
  // Look-ahead lists follow the last row in index order, each built like a lexer list with its own
  // header.
  for (const LexList& list : grammar.lookaheadLists) {
    Bytes l = BuildExpressionList(list);
    b.insert(b.end(), l.begin(), l.end());
  }
  return b;
}

// The resource points into bytes without copying it, so bytes must outlive any use of the
// resource.
inline BuiltinResource AsResource(const Bytes& bytes, const char* name = "TEST") {
  return BuiltinResource{name, kResourceType, bytes.data(), bytes.size()};
}

}  // namespace parser::testing
