// TableWriter: little-endian encoders of the scanner and parser tables, field by field at the offsets of the table format.
#include "tablegen/TableWriter.h"

#include "tablegen/Error.h"

#include "parser/TableBytes.h"
#include "parser/TableFormat.h"

namespace tablegen {

namespace {

using namespace parser::format;
using parser::bytes::Append32;
using parser::bytes::Put16;
using parser::bytes::Put32;

std::uint32_t U32(std::size_t n) { return static_cast<std::uint32_t>(n); }
std::uint32_t U32(int n) { return static_cast<std::uint32_t>(n); }

// Each row is its count field followed by one fixed-size entry per transition range.
std::size_t RowSize(const DfaState& state) { return kRowCountSize + kTransitionSize * state.row.size(); }

// One expression list, appended to `out`: header, state records (right after the header), row
// offsets, rows. Its offsets count from its first byte.
void EncodeList(const Dfa& dfa, Bytes& out) {
  // All offsets written for this list are counted from `base`, not from the start of the table.
  const std::size_t base = out.size();
  const std::size_t n = dfa.states.size();
  const std::size_t records = kListHeaderSize;
  const std::size_t rowOffsets = records + kRecordSize * n;
  // The full size is summed in advance so the header can be written before any row is appended.
  // With two states of 1 and 3 ranges, size = rowOffsets + 2 * kRowOffsetSize + 2 * kRowCountSize
  // + 4 * kTransitionSize.
  std::size_t size = rowOffsets + kRowOffsetSize * n;
  for (const DfaState& state : dfa.states) size += RowSize(state);

  // This zero-fills the header, the records and the row-offset table. Rows are appended after it,
  // one per state in state order.
  out.resize(base + rowOffsets + kRowOffsetSize * n, 0);
  Put32(out, base + kListMagicAt, kLexMagic);
  Put32(out, base + kListSizeAt, U32(size));
  Put32(out, base + kListStateCountAt, U32(n));
  Put32(out, base + kListSizeAgainAt, U32(size));
  Put32(out, base + kListRowOffsetsAt, U32(rowOffsets));
  Put32(out, base + kListRecordsAt, U32(records));
  for (std::size_t s = 0; s < n; ++s) {
    const DfaState& state = dfa.states[s];
    const std::size_t record = base + records + kRecordSize * s;
    Put32(out, record + kRecordTokenAt, U32(state.token));
    Put32(out, record + kRecordListAt, U32(state.pushList));
    Put32(out, record + kRecordFlagsAt, state.flags);
  }
  for (std::size_t s = 0; s < n; ++s) {
    const DfaState& state = dfa.states[s];
    // The row-offset slot is filled just before the row is appended, so it holds the row's
    // position relative to `base`.
    Put32(out, base + rowOffsets + kRowOffsetSize * s, U32(out.size() - base));
    Append32(out, U32(state.row.size()));
    for (const TransitionRange& r : state.row) {
      const std::size_t entry = out.size();
      out.resize(entry + kTransitionSize, 0);
      Put32(out, entry + kTransitionLowAt, U32(r.low));
      Put32(out, entry + kTransitionHighAt, U32(r.high));
      Put32(out, entry + kTransitionNextAt, U32(r.next));
    }
  }
}

std::uint32_t ActionValue(const ParserAction& action) {
  std::uint32_t argument = static_cast<std::uint32_t>(action.argument);
  // The kind bits are ORed into the same word, so the argument must fit within kYaccArgumentMask.
  if (argument > parser::kYaccArgumentMask) throw Error("action argument out of range");
  switch (action.kind) {
    case ActionKind::Shift: return parser::kYaccShift | argument;
    case ActionKind::Reduce: return parser::kYaccReduce | argument;
    case ActionKind::Accept: return parser::kYaccAccept;
  }
  // Any kind value outside the three cases yields 0.
  return 0;
}

void AppendEntry(Bytes& out, std::uint32_t value, int symbol) {
  const std::size_t entry = out.size();
  out.resize(entry + kEntrySize, 0);
  Put32(out, entry + kEntryValueAt, value);
  Put32(out, entry + kEntrySymbolAt, U32(symbol));
}

// One state row, appended: header (flags 0: no recovery), the action entries, the goto entries.
void AppendParserRow(const Grammar& grammar, const ParserState& state, Bytes& out) {
  const std::size_t row = out.size();
  // The header is zero-filled, so every field other than the two counts stays 0.
  out.resize(row + kRowHeaderSize, 0);
  Put32(out, row + kRowGotoCountAt, U32(state.gotos.size()));
  Put32(out, row + kRowActionCountAt, U32(state.actions.size()));
  // Actions come before gotos, and the two counts in the header tell a reader where one group
  // ends.
  for (const ParserAction& action : state.actions) AppendEntry(out, ActionValue(action), grammar.SymbolCode(action.symbol));
  for (const ParserGoto& go : state.gotos) AppendEntry(out, U32(go.state), grammar.SymbolCode(go.symbol));
}

}  // namespace

Bytes EncodeLexerTable(const std::vector<Dfa>& lists) {
  // The table header is zero-filled first, and each list is then appended directly after the
  // previous one.
  Bytes out(kLexHeaderSize, 0);
  Put32(out, kLexListCountAt, U32(lists.size()));
  Put32(out, kLexMagicAt, kLexMagic);
  for (const Dfa& dfa : lists) EncodeList(dfa, out);
  return out;
}

Bytes EncodeParserTable(const Grammar& grammar, const ParserTables& tables) {
  const std::size_t p = grammar.productions.size();
  const std::size_t n = tables.states.size();
  // Rows start right after the fixed part: header, row offsets and production records. By the
  // error message's formula, 10 states and 5 productions give 20 + 40 + 40 = 100 bytes.
  const std::uint64_t firstRow = YaccFixedPartSize(n, p);
  // The production count is written as 16 bits, hence the 0xFFFF limit.
  if (firstRow > kYaccMaxFixedPart || p > 0xFFFF) {
    throw Error("parser table too big: 20 + 4 * " + std::to_string(n) + " states + 8 * " + std::to_string(p) +
                " productions exceeds " + std::to_string(kYaccMaxFixedPart));
  }
  // The production records follow the row-offset table directly.
  const std::size_t productions = kYaccRowOffsetsAt + kRowOffsetSize * n;
  Bytes out(firstRow, 0);
  Put32(out, kYaccMagicAt, kYaccMagic);
  Put16(out, kYaccProductionCountAt, static_cast<std::uint16_t>(p));
  Put16(out, kYaccLookaheadCountAt, 0);  // no look-ahead lists
  Put32(out, kYaccStateCountAt, U32(n));
  Put32(out, kYaccFirstRowAt, static_cast<std::uint32_t>(firstRow));
  Put32(out, kYaccProductionTableAt, U32(productions));
  for (std::size_t i = 0; i < p; ++i) {
    const Production& production = grammar.productions[i];
    const std::size_t record = productions + kProductionSize * i;
    Put32(out, record + kProductionLengthAt, U32(production.rhs.size()));
    Put32(out, record + kProductionLeftSideAt, U32(grammar.SymbolCode(production.lhs)));
  }
  for (std::size_t s = 0; s < n; ++s) {
    // Unlike the lexer lists, parser row offsets count from the first byte of the whole table.
    Put32(out, kYaccRowOffsetsAt + kRowOffsetSize * s, U32(out.size()));
    AppendParserRow(grammar, tables.states[s], out);
  }
  return out;
}

}  // namespace tablegen
