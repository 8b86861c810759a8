// SSLexTable: loading the scanner's table from a file or a built-in resource, with every offset checked.
#include "parser/SSLexTable.h"

#include "parser/EngineErrors.h"
#include "util/Files.h"

#include <cstring>
#include <limits>

namespace parser {
namespace {

using namespace format;

// True when [offset, offset + length) lies inside a block of `size` bytes (no overflow).
bool Fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Testing offset first keeps size - offset from wrapping: offset 10, length 5, size 12 gives 5
  // <= 2, which is false.
  return offset <= size && length <= size - offset;
}

}  // namespace

// ---- SSLexExpressionList ----

std::unique_ptr<SSLexExpressionList> SSLexExpressionList::Load(const unsigned char* data,
                                                               std::size_t available, bool checkMagic) {
  // The header must be there before any of its fields is read.
  if (available < kListHeaderSize) return nullptr;
  // SSLexTable::LoadLists passes false here because it has already checked the table's own magic;
  // SSYaccTable passes true for each look-ahead list.
  if (checkMagic && bytes::U32(data + kListMagicAt) != kLexMagic) return nullptr;
  std::uint32_t size = bytes::U32(data + kListSizeAt);
  // The declared size bounds every later offset check, and callers step by it to reach the next
  // list laid after this one.
  if (size < kListHeaderSize || size > available) return nullptr;
  std::uint32_t states = bytes::U32(data + kListStateCountAt);
  std::uint32_t rowOffsets = bytes::U32(data + kListRowOffsetsAt);
  std::uint32_t records = bytes::U32(data + kListRecordsAt);
  // A list with no states is rejected. The products are taken in 64 bits, so a huge state count
  // cannot wrap around and pass the check.
  if (states == 0 || !Fits(rowOffsets, std::uint64_t(states) * kRowOffsetSize, size) ||
      !Fits(records, std::uint64_t(states) * kRecordSize, size))
    return nullptr;

  // The list copies its own bytes, so rows_ and records_ stay valid after the caller's buffer
  // goes, such as the file text read in the constructor.
  std::unique_ptr<SSLexExpressionList> list(new SSLexExpressionList);
  list->bytes_ = std::make_unique<unsigned char[]>(size);
  std::memcpy(list->bytes_.get(), data, size);
  list->size_ = size;
  list->stateCount_ = std::int32_t(states);
  list->rows_.resize(states);
  list->records_.resize(states);
  const unsigned char* base = list->bytes_.get();
  for (std::uint32_t s = 0; s < states; ++s) {
    std::uint32_t rowAt = bytes::U32(base + rowOffsets + kRowOffsetSize * s);
    // The row's count field must fit before it is read, and then all count transitions must fit
    // after it.
    if (!Fits(rowAt, kRowCountSize, size)) return nullptr;
    std::uint32_t count = bytes::U32(base + rowAt);
    if (!Fits(std::uint64_t(rowAt) + kRowCountSize, std::uint64_t(count) * kTransitionSize, size)) return nullptr;
    const unsigned char* entry = base + rowAt + kRowCountSize;
    for (std::uint32_t e = 0; e < count; ++e, entry += kTransitionSize) {
      std::int32_t next = bytes::I32(entry + kTransitionNextAt);
      // Each target must be -1 (no move) or a real state, so BuildCharIndex can index records_
      // with any non-negative result from WalkRow.
      if (next < -1 || next >= std::int32_t(states)) return nullptr;
    }
    // Row pointers point into the list's own copy.
    list->rows_[s] = base + rowAt;
    // The whole records area was checked against size above, so record s can be read without a
    // further check.
    const unsigned char* r = base + records + std::size_t(s) * kRecordSize;
    list->records_[s] = {bytes::I32(r + kRecordTokenAt), bytes::I32(r + kRecordListAt), bytes::U32(r + kRecordFlagsAt)};
  }
  // The character index is built only after every row has passed the checks.
  list->BuildCharIndex();
  return list;
}

// For c == -1 the whole row is searched for an entry whose low bound is -1. For any other c the
// entries must be sorted by low bound. With [48..57→5] and [65..90→6], c = 64 fails the first
// entry and stops at the second, because 65 > 64, so the answer is -1.
std::int32_t SSLexExpressionList::WalkRow(std::int32_t state, std::int32_t c) const {
  const unsigned char* row = rows_[std::size_t(state)];
  std::uint32_t count = bytes::U32(row);
  const unsigned char* entry = row + kRowCountSize;
  const unsigned char* end = entry + count * kTransitionSize;
  if (c == -1) {
    for (; entry != end; entry += kTransitionSize)
      if (bytes::I32(entry + kTransitionLowAt) == -1) return bytes::I32(entry + kTransitionNextAt);
    return -1;
  }
  for (; entry != end; entry += kTransitionSize) {
    if (bytes::I32(entry + kTransitionLowAt) > c) return -1;
    if (c <= bytes::I32(entry + kTransitionHighAt)) return bytes::I32(entry + kTransitionNextAt);
  }
  return -1;
}

// Column c + 1 of a state's row holds the result for character c, for c from -1 to kCharColumns -
// 2. A move is stored as next * kCharColumns * 2 plus a mark bit, so halving it gives the start of
// the next state's row.
void SSLexExpressionList::BuildCharIndex() {
  // The entries keep a spare bit for the mark.
  if (std::int64_t(stateCount_) * kCharColumns > std::numeric_limits<std::int32_t>::max() / 2) return;
  charIndex_.resize(std::size_t(stateCount_) * kCharColumns);
  for (std::int32_t state = 0; state < stateCount_; ++state)
    for (std::int32_t c = -1; c < std::int32_t(kCharColumns) - 1; ++c) {
      std::int32_t next = WalkRow(state, c);
      // The mark bit is set when the target state is final or carries the look-ahead mark.
      bool marked = next >= 0 && (records_[std::size_t(next)].flags & (kLexFinal | kLexLookaheadMark));
      charIndex_[std::size_t(state) * kCharColumns + std::size_t(c + 1)] =
          next < 0 ? -1 : next * std::int32_t(kCharColumns) * 2 + (marked ? 1 : 0);
    }
}

// ---- SSLexTable ----

SSLexTable::SSLexTable(const std::string& fileName) {
  // The whole file is read at once; each list copies its part, so the text can be dropped when the
  // constructor ends.
  std::optional<std::string> content = util::ReadWholeFile(fileName);
  if (!content) Raise(errors::kLexOpenFile, fileName);
  if (!LoadLists(reinterpret_cast<const unsigned char*>(content->data()), content->size()))
    Raise(errors::kLexInvalidTable, fileName);
}

SSLexTable::SSLexTable(const char* resourceName, const char* resourceType) {
  const BuiltinResource* resource = FindBuiltinResource(resourceName, resourceType);
  // The error names only the resource type, not its name.
  if (!resource) Raise(errors::kLexNoResource, resourceType);
  if (!LoadLists(resource->data, resource->size)) Raise(errors::kLexBadResource, resourceType);
}

SSLexTable::SSLexTable(const BuiltinResource& resource) {
  // A null type becomes "" so the error message always has a string.
  const char* type = resource.type ? resource.type : "";
  if (!resource.data) Raise(errors::kLexNoResource, type);
  if (!LoadLists(resource.data, resource.size)) Raise(errors::kLexBadResource, type);
}

bool SSLexTable::LoadLists(const unsigned char* data, std::size_t size) {
  // The lists follow the header back to back. Each one starts where the previous one's declared
  // size ends, and a count of zero is rejected.
  if (size < kLexHeaderSize || bytes::U32(data + kLexMagicAt) != kLexMagic) return false;
  std::uint32_t count = bytes::U32(data + kLexListCountAt);
  if (count == 0) return false;
  std::size_t at = kLexHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    auto list = SSLexExpressionList::Load(data + at, size - at, false);
    if (!list) return false;
    at += list->Size();
    lists_.push_back(std::move(list));
  }
  return true;
}

// An index out of range raises an error that carries the index, instead of returning null.
SSLexExpressionList* SSLexTable::ExpressionList(std::int32_t index) const {
  if (index < 0 || index >= ListCount()) Raise(errors::kLexInvalidListIndex, long(index));
  return lists_[std::size_t(index)].get();
}

}  // namespace parser
