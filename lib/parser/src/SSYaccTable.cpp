// SSYaccTable: loading the parser table from a file or a built-in resource, with every row checked.
#include "parser/SSYaccTable.h"

#include "parser/EngineErrors.h"
#include "util/Files.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace parser {
namespace {

using namespace format;

// Testing offset first keeps size - offset from wrapping below zero.
bool Fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

}  // namespace

SSYaccTable::SSYaccTable(const std::string& fileName) {
  std::optional<std::string> content = util::ReadWholeFile(fileName);
  if (!content) Raise(errors::kYaccOpenFile, fileName);
  // Errors from a file name the file both as the table source and as the source of its look-ahead
  // lists.
  LoadFrom(reinterpret_cast<const unsigned char*>(content->data()), content->size(), fileName, fileName, false);
}

SSYaccTable::SSYaccTable(const char* resourceName, const char* resourceType) {
  const BuiltinResource* resource = FindBuiltinResource(resourceName, resourceType);
  if (!resource) Raise(errors::kYaccNoResource, resourceType);
  // A resource error names the type as the source, and the resource name for a look-ahead list.
  LoadFrom(resource->data, resource->size, resource->type, resource->name, true);
}

SSYaccTable::SSYaccTable(const BuiltinResource& resource) {
  if (!resource.data) Raise(errors::kYaccNoResource, resource.type ? resource.type : "");
  LoadFrom(resource.data, resource.size, resource.type ? resource.type : "", resource.name ? resource.name : "", true);
}

SSYaccTable::~SSYaccTable() = default;

void SSYaccTable::LoadFrom(const unsigned char* data, std::size_t size, const std::string& source,
                           const std::string& listSource, bool isResource) {
  // The table copies the data into block_, so the row and list pointers it keeps stay valid after
  // the caller's data goes.
  block_ = std::make_unique<unsigned char[]>(size);
  if (size > 0) std::memcpy(block_.get(), data, size);
  size_ = size;
  LoadResult result = Load();
  if (result == LoadResult::Ok) {
    BuildIndexes();
    return;
  }
  // On any failure, everything partly loaded is dropped before the error is raised. The error
  // depends on the kind of failure, and on whether the data came from a file or a resource.
  block_.reset();
  rows_.clear();
  lookaheadLists_.clear();
  switch (result) {
    case LoadResult::TooBig:
      Raise(errors::kYaccTableTooBig);
    case LoadResult::BadLookaheadList:
      Raise(errors::kLexInvalidTable, listSource);
    default:
      Raise(isResource ? errors::kYaccBadResource : errors::kYaccBadTable, source);
  }
}

SSYaccTable::LoadResult SSYaccTable::Load() {
  const unsigned char* base = block_.get();
  if (size_ < kYaccHeaderSize) return LoadResult::Corrupt;
  if (bytes::U32(base + kYaccMagicAt) != kYaccMagic) return LoadResult::BadMagic;
  std::uint32_t productions = bytes::U16(base + kYaccProductionCountAt);
  std::uint32_t lookaheads = bytes::U16(base + kYaccLookaheadCountAt);
  // Only the low 16 bits of the state count field are used.
  std::uint32_t states = bytes::U32(base + kYaccStateCountAt) & 0xFFFF;
  // A fixed part larger than the limit is reported as a table too big, not as a corrupt one.
  if (YaccFixedPartSize(states, productions) > kYaccMaxFixedPart) return LoadResult::TooBig;

  std::uint32_t productionTable = bytes::U32(base + kYaccProductionTableAt);
  // Every production record must fit, and every production length must be non-negative, since a
  // reduce pops that many elements.
  if (!Fits(productionTable, kProductionSize * std::uint64_t(productions), size_)) return LoadResult::Corrupt;
  productions_ = base + productionTable;
  productionCount_ = std::int32_t(productions);
  for (std::int32_t p = 0; p < productionCount_; ++p)
    if (Production(p).length < 0) return LoadResult::Corrupt;

  std::size_t rowsEnd = 0;
  if (LoadResult r = LocateRows(states, rowsEnd); r != LoadResult::Ok) return r;
  // Arguments are checked only once every row has been located, because the checks compare with
  // the state count.
  for (const unsigned char* row : rows_)
    if (!ArgumentsValid(SSYaccRow(row))) return LoadResult::Corrupt;

  // The look-ahead lists begin right after the last state's row. Each list is checked for its
  // magic, and each of its final decisions must name a real production or state.
  std::size_t at = rowsEnd;
  for (std::uint32_t k = 0; k < lookaheads; ++k) {
    auto list = SSLexExpressionList::Load(base + at, size_ - at, true);
    if (!list) return LoadResult::BadLookaheadList;
    // A final state's decision is a production (reduce) or a state (shift) of this table.
    for (std::int32_t s = 0; s < list->StateCount(); ++s) {
      SSLexStateRecord record = list->Record(s);
      if (!(record.flags & kLexFinal)) continue;
      std::int32_t limit = (record.flags & kLexReduceDecision) ? productionCount_ : StateCount();
      if (record.token < 0 || record.token >= limit) return LoadResult::BadLookaheadList;
    }
    at += list->Size();
    lookaheadLists_.push_back(std::move(list));
  }
  return LoadResult::Ok;
}

SSYaccTable::LoadResult SSYaccTable::LocateRows(std::uint32_t states, std::size_t& rowsEnd) {
  const unsigned char* base = block_.get();
  // The row offset table has a fixed position and one offset per state. Zero states is corrupt.
  if (states == 0 || !Fits(kYaccRowOffsetsAt, kRowOffsetSize * std::uint64_t(states), size_)) return LoadResult::Corrupt;
  rows_.resize(states);
  for (std::uint32_t s = 0; s < states; ++s) {
    std::uint32_t rowAt = bytes::U32(base + kYaccRowOffsetsAt + kRowOffsetSize * s);
    // The row header must fit before its counts are read.
    if (!Fits(rowAt, kRowHeaderSize, size_)) return LoadResult::Corrupt;
    SSYaccRow row(base + rowAt);
    std::uint64_t entries = std::uint64_t(row.ActionCount()) + row.GotoCount() +
                            ((row.Flags() & kYaccRowErrorEntry) ? 1 : 0);
    std::uint64_t rowSize = kRowHeaderSize + kEntrySize * entries;
    if (!Fits(rowAt, rowSize, size_)) return LoadResult::Corrupt;
    rows_[s] = base + rowAt;
    // rowsEnd ends up at the end of the last state's row, whichever row lies furthest in the
    // block.
    rowsEnd = std::size_t(rowAt + rowSize);  // the look-ahead lists follow the last state's row
  }
  return LoadResult::Ok;
}

bool SSYaccTable::ArgumentsValid(const SSYaccRow& row) const {
  // Each argument is checked in the same flag order ActionLookup uses. Shift, goto and error
  // targets must be states, a reduce must name a production, and a look-ahead must name a list
  // counted in the header.
  auto argument = [](std::uint32_t value) { return std::int64_t(value & kYaccArgumentMask); };
  for (std::uint32_t i = 0; i < row.ActionCount(); ++i) {
    std::uint32_t value = row.Action(i).value;
    if (value & kYaccShift) {
      if (argument(value) >= StateCount()) return false;
    } else if (value & kYaccReduce) {
      if (argument(value) >= productionCount_) return false;
    } else if (!(value & kYaccAccept) && (value & kYaccLookahead)) {
      if (argument(value) >= std::int64_t(bytes::U16(block_.get() + kYaccLookaheadCountAt))) return false;
    }
  }
  for (std::uint32_t i = 0; i < row.GotoCount(); ++i)
    if (argument(row.Goto(i).value) >= StateCount()) return false;
  if ((row.Flags() & kYaccRowErrorEntry) && argument(row.ErrorEntry().value) >= StateCount()) return false;
  return true;
}

void SSYaccTable::RaiseInvalidState() { Raise(errors::kYaccInvalidTable); }

// A linear scan where the first match wins. 0 means no action, which ActionLookup treats as an
// error.
std::uint32_t SSYaccTable::WalkActions(std::int32_t state, std::int32_t symbol) const {
  SSYaccRow row(rows_[std::size_t(state)]);
  for (std::uint32_t i = 0; i < row.ActionCount(); ++i)
    if (SSYaccEntry entry = row.Action(i); entry.symbol == symbol) return entry.value;
  return 0;
}

// Returns -1 when the state has no goto for the nonterminal.
std::int32_t SSYaccTable::WalkGotos(std::int32_t state, std::int32_t nonterminal) const {
  SSYaccRow row(rows_[std::size_t(state)]);
  for (std::uint32_t i = 0; i < row.GotoCount(); ++i)
    if (SSYaccEntry entry = row.Goto(i); entry.symbol == nonterminal) return std::int32_t(entry.value & kYaccArgumentMask);
  return -1;
}

namespace {

// The range of the symbols `symbolOf` finds in the rows, as (first, width); width 0 when there are none.
template <class SymbolsOf>
std::pair<std::int32_t, std::uint32_t> SymbolRange(const std::vector<const unsigned char*>& rows, SymbolsOf symbolsOf) {
  // high < low means no symbol has been seen yet, so the first symbol sets both. Symbols 3, 7 and
  // 5 give the range (3, 5).
  std::int64_t low = 0, high = -1;
  for (const unsigned char* row : rows)
    symbolsOf(SSYaccRow(row), [&](std::int32_t symbol) {
      if (high < low) low = high = symbol;
      low = std::min<std::int64_t>(low, symbol);
      high = std::max<std::int64_t>(high, symbol);
    });
  if (high < low) return {0, 0};
  return {std::int32_t(low), std::uint32_t(high - low + 1)};
}

}  // namespace

// The entries are visited last to first, so the first entry of a symbol in a row wins, as in a
// walk of the row.
void SSYaccTable::BuildIndexes() {
  // Builds a dense table of states × (symbol - first), with 0 in the cells that have no entry. No
  // table is built when there are no symbols or more than kMaxIndexEntries cells.
  auto build = [this](SymbolIndex& index, auto countOf, auto entryAt, auto valueOf) {
    auto entries = [&](const SSYaccRow& row, auto&& visit) {
      for (std::uint32_t i = countOf(row); i-- > 0;) visit(entryAt(row, i));
    };
    auto symbols = [&](const SSYaccRow& row, auto&& visit) {
      entries(row, [&](const SSYaccEntry& entry) { visit(entry.symbol); });
    };
    const std::pair<std::int32_t, std::uint32_t> range = SymbolRange(rows_, symbols);
    const std::int32_t first = range.first;
    const std::uint32_t width = range.second;
    if (width == 0 || rows_.size() * width > kMaxIndexEntries) return;
    index = {first, width, std::vector<std::uint32_t>(rows_.size() * width, 0)};
    for (std::size_t s = 0; s < rows_.size(); ++s)
      entries(SSYaccRow(rows_[s]), [&](const SSYaccEntry& entry) {
        // Example: first = 3, width = 5; symbol 7 in state 2 goes to cell 2 * 5 + 4 = 14.
        index.values[s * width + std::uint32_t(entry.symbol - first)] = valueOf(entry);
      });
  };
  build(
      actionIndex_, [](const SSYaccRow& row) { return row.ActionCount(); },
      [](const SSYaccRow& row, std::uint32_t i) { return row.Action(i); }, [](const SSYaccEntry& entry) { return entry.value; });
  // Goto targets are stored plus one, so target state 0 is kept as 1 and 0 still means no goto.
  build(
      gotoIndex_, [](const SSYaccRow& row) { return row.GotoCount(); },
      [](const SSYaccRow& row, std::uint32_t i) { return row.Goto(i); },
      [](const SSYaccEntry& entry) { return (entry.value & kYaccArgumentMask) + 1; });
}

}  // namespace parser
