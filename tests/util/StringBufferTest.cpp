// TStringBuffer: growth, appends and the constructor's preconditions.
#include <gtest/gtest.h>

#include "util/Exception.h"
#include "util/StringBuffer.h"

#include <cmath>
#include <string>

using util::TStringBuffer;

TEST(StringBuffer, RejectsZeroCapacityAndSmallStep) {
  EXPECT_THROW(TStringBuffer(0, 20), util::AssertionFailure);
  EXPECT_THROW(TStringBuffer(5, 10), util::AssertionFailure);
  EXPECT_NO_THROW(TStringBuffer(1, 11));
}

// Appends of any size keep the text; each growth at least doubles the capacity (so appending n
// characters copies O(n) in all) and leaves it within twice the length plus the step.
TEST(StringBuffer, GrowsGeometricallyAndKeepsTheText) {
  const struct {
    std::size_t capacity, step, piece, pieces;
  } cases[] = {
      {4, 11, 1, 200000},   // character by character
      {1, 64, 7, 30000},    // small pieces, a step above the capacity
      {16, 16, 5000, 40},   // pieces longer than the buffer: one growth takes what is needed
  };
  for (const auto& c : cases) {
    TStringBuffer b(c.capacity, c.step);
    std::string expected;
    std::size_t capacity = b.Capacity(), growths = 0;
    for (std::size_t i = 0; i < c.pieces; ++i) {
      std::string piece(c.piece, char('a' + i % 26));
      c.piece == 1 ? b.AppendChar(piece[0]) : b.Append(piece);
      expected += piece;
      if (b.Capacity() == capacity) continue;
      ++growths;
      EXPECT_GE(b.Capacity(), 2 * capacity) << c.piece;
      EXPECT_LE(b.Capacity(), 2 * b.Length() + c.step) << c.piece;
      capacity = b.Capacity();
    }
    EXPECT_EQ(b.View(), expected) << c.piece;
    // Doubling from the first capacity reaches the length in about log2(length) growths.
    EXPECT_LE(growths, std::size_t(std::log2(double(expected.size()))) + 1) << c.piece;
  }
}

TEST(StringBuffer, AppendLineLastCharAndGetText) {
  TStringBuffer b(8, 16);
  EXPECT_EQ(b.LastChar(), '\0');
  b.Append("");
  EXPECT_EQ(b.Length(), 0u);
  b.AppendLine("ab");
  EXPECT_EQ(b.LastChar(), '\n');
  b.SetLength(3);
  EXPECT_EQ(b.GetText(), "ab\r");
  EXPECT_EQ(b.Capacity(), 3u);
}
