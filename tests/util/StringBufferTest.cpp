// TStringBuffer: growth schedule, appends and the constructor's preconditions.
#include <gtest/gtest.h>

#include "util/Exception.h"
#include "util/StringBuffer.h"

using util::TStringBuffer;

TEST(StringBuffer, RejectsZeroCapacityAndSmallStep) {
  EXPECT_THROW(TStringBuffer(0, 20), util::AssertionFailure);
  EXPECT_THROW(TStringBuffer(5, 10), util::AssertionFailure);
  EXPECT_NO_THROW(TStringBuffer(1, 11));
}

TEST(StringBuffer, GrowsByStepTimesGrowthNumber) {
  TStringBuffer b(4, 11);
  b.Append("abcd");
  EXPECT_EQ(b.Capacity(), 4u);
  b.AppendChar('e');  // first growth: +11
  EXPECT_EQ(b.Capacity(), 15u);
  b.Append(std::string(20, 'x'));  // needs 25: second growth +22 -> 37
  EXPECT_EQ(b.Capacity(), 37u);
  b.Append(std::string(100, 'y'));  // needs 125: +33 -> 70, +44 -> 114, +55 -> 169
  EXPECT_EQ(b.Capacity(), 169u);
  EXPECT_EQ(b.Length(), 125u);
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
