// SSLexTable: the scanner's table, a set of deterministic automata (expression lists) over character codes.
#pragma once

#include "parser/BuiltinResources.h"
#include "parser/TableBytes.h"
#include "parser/TableFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace parser {

// The record of one automaton state (the fields the engine reads).
struct SSLexStateRecord {
  std::int32_t token;      // token number (or, in a parser look-ahead list, the decision)
  std::int32_t listIndex;  // expression list pushed by the push flag
  std::uint32_t flags;     // SSLexStateFlags
};

// One automaton, kept as a private copy of its bytes with each state's row located in place.
class SSLexExpressionList {
public:
  // Copies the list that starts at `data` (at most `available` bytes). Every offset, count and
  // row is checked against the list's size; answers null when the bytes do not form a complete
  // list, or when `checkMagic` is set and the magic is wrong.
  static std::unique_ptr<SSLexExpressionList> Load(const unsigned char* data, std::size_t available,
                                                   bool checkMagic);

  std::int32_t StateCount() const { return stateCount_; }
  // The list's size in bytes, header included (the next list starts this far on).
  std::size_t Size() const { return size_; }

  // Next state from `state` on the value `c` (a character, a token number, or -1), or -1.
  // Characters and -1 are answered from the character index built at loading; other values walk
  // the state's row.
  std::int32_t Transition(std::int32_t state, std::int32_t c) const {
    auto column = std::uint32_t(c + 1);
    if (column < kCharColumns && !charIndex_.empty()) {
      std::int32_t entry = charIndex_[std::size_t(state) * kCharColumns + column];
      return entry < 0 ? -1 : std::int32_t(std::uint32_t(entry >> 1) / kCharColumns);
    }
    return WalkRow(state, c);
  }

  SSLexStateRecord Record(std::int32_t state) const { return records_[std::size_t(state)]; }

  // The character index for a scanner's inner loop: entry state * CharColumns() + c + 1 is -1
  // when there is no transition on character c (0..255), otherwise the start of the next state's
  // entries (next state * CharColumns()) times 2, plus 1 when that state's record has the final
  // or the look-ahead mark flag. So the loop goes from entry to entry without multiplying. Null
  // when the index was not built.
  const std::int32_t* CharIndex() const { return charIndex_.empty() ? nullptr : charIndex_.data(); }
  static constexpr std::uint32_t CharColumns() { return kCharColumns; }
  const SSLexStateRecord* Records() const { return records_.data(); }

private:
  // One column per character value and one for -1 (the beginning-of-input value).
  static constexpr std::uint32_t kCharColumns = 257;

  SSLexExpressionList() = default;
  // The transition lookup itself: a walk of the state's row.
  std::int32_t WalkRow(std::int32_t state, std::int32_t c) const;
  // Answers every character transition of every state in advance (when the state numbers fit).
  void BuildCharIndex();

  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t size_ = 0;
  std::int32_t stateCount_ = 0;
  std::vector<const unsigned char*> rows_;  // state -> its transition row inside bytes_
  std::vector<SSLexStateRecord> records_;   // the state records, decoded
  // state * kCharColumns + (c + 1) -> the transition on c from -1 to 255, in the form CharIndex
  // describes; empty when not built.
  std::vector<std::int32_t> charIndex_;
};

// The loaded table: its expression lists, list 0 first.
class SSLexTable {
public:
  // From a table file ("SSLex0101e: Error opening file, %s"; a wrong magic or a truncated or
  // inconsistent table: "SSLex0104e: Invalid table, %s", both with the file name).
  explicit SSLexTable(const std::string& fileName);
  // From the built-in resource `resourceName` of type `resourceType` ("BIN"): not found
  // "SSLex0108e: Unable to locate resource, %s"; bad contents "SSLex0109e: Bad resource format, %s",
  // both with the type text.
  SSLexTable(const char* resourceName, const char* resourceType);
  // From a resource block at hand (the same checks and messages as above).
  explicit SSLexTable(const BuiltinResource& resource);

  std::int32_t ListCount() const { return std::int32_t(lists_.size()); }
  // 0 <= index < ListCount(), else "SSLex0106e: Invalid expression list index, %ld".
  SSLexExpressionList* ExpressionList(std::int32_t index) const;

private:
  // Loads the lists from the table bytes; false when they do not form a valid table.
  bool LoadLists(const unsigned char* data, std::size_t size);

  std::vector<std::unique_ptr<SSLexExpressionList>> lists_;
};

}  // namespace parser
