// TableFormat: the byte layout of the stored scanner and parser tables, shared by the table generator, the loaders and the tests' table builder.
//
// Every number is little-endian and 32 bits wide unless noted; nothing is ever byte-swapped, so a
// table written in the other byte order fails its magic check.
//
// Scanner table: a header, then the expression lists (one automaton each) back to back, list 0
// first. An expression list is a header, the state records, the row-offset array (one u32 per
// state) and the transition rows; its offsets count from the list's first byte.
//
// Parser table: a header, the row offsets (one u32 per state, from the table's first byte), the
// production table, the state rows in state order, then the look-ahead lists (in the expression-
// list layout, their magic checked).
#pragma once

#include <cstddef>
#include <cstdint>

namespace parser {

namespace format {

// An entry of a row-offset array (both tables): a u32 offset.
inline constexpr std::size_t kRowOffsetSize = 4;

// ---- scanner table ----

inline constexpr std::uint32_t kLexMagic = 0x53534C58;  // "XLSS" on disk
inline constexpr std::size_t kLexHeaderSize = 36;       // count, magic, 28 reserved zero bytes
inline constexpr std::size_t kLexListCountAt = 0;       // number of expression lists (at least 1)
inline constexpr std::size_t kLexMagicAt = 4;

inline constexpr std::size_t kListHeaderSize = 88;  // the fields below; the rest reserved, zero
inline constexpr std::size_t kListMagicAt = 0;      // kLexMagic; checked only in a parser table's look-ahead lists
inline constexpr std::size_t kListSizeAt = 4;       // the list's size in bytes, header included
inline constexpr std::size_t kListStateCountAt = 40;
inline constexpr std::size_t kListSizeAgainAt = 44;   // the size once more; not read
inline constexpr std::size_t kListRowOffsetsAt = 48;  // offset of the row-offset array
inline constexpr std::size_t kListRecordsAt = 52;     // offset of the state records

// State record: i32 token accepted, i32 expression list pushed, u32 flags (SSLexStateFlags), then
// 16 bytes the scanner does not read.
inline constexpr std::size_t kRecordSize = 28;
inline constexpr std::size_t kRecordTokenAt = 0;
inline constexpr std::size_t kRecordListAt = 4;
inline constexpr std::size_t kRecordFlagsAt = 8;

// Transition row: u32 count, then that many entries of i32 low bound, i32 high bound, i32 next
// state, in ascending order of their low bounds and not overlapping.
inline constexpr std::size_t kRowCountSize = 4;
inline constexpr std::size_t kTransitionSize = 12;
inline constexpr std::size_t kTransitionLowAt = 0;
inline constexpr std::size_t kTransitionHighAt = 4;
inline constexpr std::size_t kTransitionNextAt = 8;

// ---- parser table ----

inline constexpr std::uint32_t kYaccMagic = 0x53535943;  // "CYSS" on disk
inline constexpr std::size_t kYaccHeaderSize = 20;
inline constexpr std::size_t kYaccMagicAt = 0;
inline constexpr std::size_t kYaccProductionCountAt = 4;  // u16
inline constexpr std::size_t kYaccLookaheadCountAt = 6;   // u16
inline constexpr std::size_t kYaccStateCountAt = 8;       // only the low 16 bits count
inline constexpr std::size_t kYaccFirstRowAt = 12;        // where the first state row starts; not read
inline constexpr std::size_t kYaccProductionTableAt = 16;
inline constexpr std::size_t kYaccRowOffsetsAt = kYaccHeaderSize;

// Production record: u32 length of the right side, u32 left-side symbol. Production 0 is the
// accept production (length 2, left side 0), never reduced.
inline constexpr std::size_t kProductionSize = 8;
inline constexpr std::size_t kProductionLengthAt = 0;
inline constexpr std::size_t kProductionLeftSideAt = 4;

// State row: u32 flags (SSYaccRowFlags), u32 goto count, u32 action count, then the action
// entries, the goto entries and (with kYaccRowErrorEntry) one error entry. An entry is u32 value,
// i32 symbol.
inline constexpr std::size_t kRowHeaderSize = 12;
inline constexpr std::size_t kRowFlagsAt = 0;
inline constexpr std::size_t kRowGotoCountAt = 4;
inline constexpr std::size_t kRowActionCountAt = 8;
inline constexpr std::size_t kEntrySize = 8;
inline constexpr std::size_t kEntryValueAt = 0;
inline constexpr std::size_t kEntrySymbolAt = 4;

// The size rule of parser tables: the loader refuses a table whose header, row offsets and
// production table together exceed this many bytes.
inline constexpr std::uint32_t kYaccMaxFixedPart = 0xFFF8;
// The size of the header, the row offsets and the production table.
constexpr std::uint64_t YaccFixedPartSize(std::uint64_t states, std::uint64_t productions) {
  return kYaccHeaderSize + kRowOffsetSize * states + kProductionSize * productions;
}

// ---- symbols ----

inline constexpr std::int32_t kEofSymbol = -1;    // the end of input ("eof")
inline constexpr std::int32_t kErrorSymbol = -2;  // the error token ("%error")
inline constexpr std::int32_t kNonterminalBase = 0x4000;  // nonterminal n is kNonterminalBase + n (n >= 1)

}  // namespace format

// Bits of a scanner state record's flags word.
enum SSLexStateFlags : std::uint32_t {
  kLexLookaheadMark = 0x01,    // reaching the state records the look-ahead mark
  kLexLineBreakAdjust = 0x02,  // an accepted token drops its first character (see SkipLeadingBreak)
  kLexPop = 0x08,              // after acceptance pop the expression list (with push: switch)
  kLexFinal = 0x10,            // the state accepts: best match so far
  kLexPush = 0x20,             // after acceptance push the record's expression list
  kLexIgnore = 0x40,           // an accepted match is dropped and scanning starts again
  kLexTrailingContext = 0x80,  // the match ends at the look-ahead mark
  kLexReduceDecision = 0x100,  // look-ahead lists of parser tables: the token field is a production
};

// Bits of a parser action entry's value; the low 27 bits are the argument.
enum SSYaccActionBits : std::uint32_t {
  kYaccShift = 0x40000000,
  kYaccReduce = 0x20000000,
  kYaccAccept = 0x10000000,
  kYaccLookahead = 0x08000000,
  kYaccSyncToken = 0x80000000,  // the entry's symbol is a synchronisation token (row flag 0x01)
  kYaccArgumentMask = 0x7FFFFFF,
};

// Bits of a parser state row's flags.
enum SSYaccRowFlags : std::uint32_t {
  kYaccRowMarkedSync = 0x01,  // the marked action symbols are synchronisation tokens
  kYaccRowErrorEntry = 0x02,  // the row ends with an error entry
  kYaccRowAllSync = 0x04,     // every action symbol is a synchronisation token
};

}  // namespace parser
