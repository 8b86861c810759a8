// SSYaccTable: the LALR parser table (state rows of actions and gotos, productions, look-ahead lists).
#pragma once

#include "parser/BuiltinResources.h"
#include "parser/SSLexTable.h"
#include "parser/TableBytes.h"
#include "parser/TableFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace parser {

// One 8-byte entry of a state row.
struct SSYaccEntry {
  std::uint32_t value;
  std::int32_t symbol;
};

// A view of one state row inside the table block: flags, the action entries, the goto entries
// and the optional error entry. Lookups walk the row in place.
class SSYaccRow {
public:
  explicit SSYaccRow(const unsigned char* row) : p_(row) {}
  std::uint32_t Flags() const { return bytes::U32(p_ + format::kRowFlagsAt); }
  std::uint32_t GotoCount() const { return bytes::U32(p_ + format::kRowGotoCountAt); }
  std::uint32_t ActionCount() const { return bytes::U32(p_ + format::kRowActionCountAt); }
  SSYaccEntry Action(std::uint32_t i) const { return EntryAt(i); }
  SSYaccEntry Goto(std::uint32_t i) const { return EntryAt(std::size_t(ActionCount()) + i); }
  // Only when Flags() has kYaccRowErrorEntry.
  SSYaccEntry ErrorEntry() const { return EntryAt(std::size_t(ActionCount()) + GotoCount()); }

private:
  // The entry at `index` counting from the first action entry.
  SSYaccEntry EntryAt(std::size_t index) const {
    const unsigned char* entry = p_ + format::kRowHeaderSize + format::kEntrySize * index;
    return {bytes::U32(entry + format::kEntryValueAt), bytes::I32(entry + format::kEntrySymbolAt)};
  }
  const unsigned char* p_;
};

struct SSYaccProduction {
  std::int32_t length;    // number of right-side symbols
  std::int32_t leftSide;  // nonterminal format::kNonterminalBase + n (0 for the accept production)
};

// The parser table: one owned block, the state rows located inside it, the production table and
// the look-ahead lists. Loading checks every row, entry and argument against the block, so the
// driver never reads outside it.
class SSYaccTable {
public:
  // From a table file: "SSYacc0101e: Open file failed, %s"; wrong magic, truncated or
  // inconsistent: "SSYacc0111e: Error reading table, %s" (file name).
  explicit SSYaccTable(const std::string& fileName);
  // From the built-in resource: not found "SSYacc0107e: Unable to locate resource, %s"; bad
  // contents "SSYacc0108e: Invalid resource, %s" (both with the type text).
  SSYaccTable(const char* resourceName, const char* resourceType);
  // From a resource block at hand (the same checks and messages as above).
  explicit SSYaccTable(const BuiltinResource& resource);
  ~SSYaccTable();

  std::int32_t StateCount() const { return std::int32_t(rows_.size()); }
  std::int32_t ProductionCount() const { return productionCount_; }
  std::int32_t LookaheadListCount() const { return std::int32_t(lookaheadLists_.size()); }
  std::size_t Size() const { return size_; }

  // The row of a state; "SSYacc0102e: Parse failed, invalid table" for a state outside the table.
  SSYaccRow Row(std::int32_t state) const {
    if (std::uint32_t(state) >= rows_.size()) RaiseInvalidState();
    return SSYaccRow(rows_[std::size_t(state)]);
  }
  // The value of the first action entry of `state` for `symbol`, or 0 when there is none (both
  // mean an error). "SSYacc0102e: Parse failed, invalid table" for a state outside the table.
  std::uint32_t ActionValue(std::int32_t state, std::int32_t symbol) const {
    if (std::uint32_t(state) >= rows_.size()) RaiseInvalidState();
    if (std::uint32_t column = std::uint32_t(symbol) - std::uint32_t(actionIndex_.first); column < actionIndex_.width)
      return actionIndex_.values[std::size_t(state) * actionIndex_.width + column];
    return actionIndex_.width ? 0 : WalkActions(state, symbol);
  }
  // The state of the first goto entry of `state` for `nonterminal`, or -1 when there is none.
  std::int32_t GotoTarget(std::int32_t state, std::int32_t nonterminal) const {
    if (std::uint32_t(state) >= rows_.size()) RaiseInvalidState();
    if (std::uint32_t column = std::uint32_t(nonterminal) - std::uint32_t(gotoIndex_.first); column < gotoIndex_.width)
      return std::int32_t(gotoIndex_.values[std::size_t(state) * gotoIndex_.width + column]) - 1;
    return gotoIndex_.width ? -1 : WalkGotos(state, nonterminal);
  }

  // 0 <= production < ProductionCount().
  SSYaccProduction Production(std::int32_t production) const {
    const unsigned char* p = productions_ + format::kProductionSize * std::size_t(production);
    return {bytes::I32(p + format::kProductionLengthAt), bytes::I32(p + format::kProductionLeftSideAt)};
  }
  const SSLexExpressionList& LookaheadList(std::int32_t index) const {
    return *lookaheadLists_[std::size_t(index)];
  }

private:
  // Every state's entries of one kind (actions or gotos) by symbol, built at loading so that a
  // lookup is one array index: values[state * width + symbol - first]. Empty (width 0) when the
  // symbols spread too far; lookups then walk the rows.
  struct SymbolIndex {
    std::int32_t first = 0;
    std::uint32_t width = 0;
    std::vector<std::uint32_t> values;  // actions: the entry value; gotos: the state + 1; 0: none
  };
  static constexpr std::size_t kMaxIndexEntries = std::size_t(1) << 20;

  [[noreturn]] static void RaiseInvalidState();
  std::uint32_t WalkActions(std::int32_t state, std::int32_t symbol) const;
  std::int32_t WalkGotos(std::int32_t state, std::int32_t nonterminal) const;
  void BuildIndexes();

  enum class LoadResult { Ok, BadMagic, TooBig, Corrupt, BadLookaheadList };
  // Locates rows and productions and loads the look-ahead lists from block_.
  LoadResult Load();
  LoadResult LocateRows(std::uint32_t states, std::size_t& rowsEnd);
  bool ArgumentsValid(const SSYaccRow& row) const;
  // `source` names the table in its messages (file name or resource type text), `listSource` in
  // the messages of its look-ahead lists (file or resource name).
  void LoadFrom(const unsigned char* data, std::size_t size, const std::string& source,
                const std::string& listSource, bool isResource);

  std::unique_ptr<unsigned char[]> block_;
  std::size_t size_ = 0;
  std::vector<const unsigned char*> rows_;
  const unsigned char* productions_ = nullptr;
  std::int32_t productionCount_ = 0;
  std::vector<std::unique_ptr<SSLexExpressionList>> lookaheadLists_;
  SymbolIndex actionIndex_;
  SymbolIndex gotoIndex_;
};

}  // namespace parser
