// MessageNavigationTest: message lines read into targets, scanner positions into editor positions, code lines made distinct.
#include "gello/session/MessageNavigation.h"

#include <gtest/gtest.h>

namespace gello {
namespace {

using Kind = TMessageTarget::Kind;

// One row of the table: the message line and every field its parsed target should hold; a target
// of kind None is expected to keep zero numbers and empty texts.
struct LineCase {
  const char* line;
  Kind kind;
  std::int32_t lineNo;
  std::int32_t offset;
  const char* token;
  const char* file;
};

// A located line needs the form "<Severity>: line N offset M" with single blanks and non-negative
// N and M. The token runs to " --> " or to the line's end, and a " - " remark after the offset
// leaves it empty. "Fail:" and "OK:" lines name a file only when a path follows.
TEST(MessageNavigationTest, ReadsTheMessageLineForms) {
  const LineCase cases[] = {
      {"Error: line 3 offset 7 foo --> unknown name", Kind::Located, 3, 7, "foo", ""},
      {"Warning: line 1 offset 0 x --> unused", Kind::Located, 1, 0, "x", ""},
      {"Error: line 2 offset 5 bar", Kind::Located, 2, 5, "bar", ""},
      {"Warning: line 8 offset 7 - package Clinic is out of date - rebuilding", Kind::Located, 8, 7, "", ""},
      {"Error: line 0 offset 0 ; --> unexpected", Kind::Located, 0, 0, ";", ""},
      // A string token keeps its blanks up to the arrow.
      {"Error: line 4 offset 2 'a b c' --> type mismatch", Kind::Located, 4, 2, "'a b c'", ""},
      {"Fail: /models/Care.gello_model not compiled", Kind::File, 0, 0, "", "/models/Care.gello_model"},
      {"OK: Care.gello_model", Kind::File, 0, 0, "", "Care.gello_model"},
      // Lines of other forms name nothing.
      {"Error: line x offset 7 foo", Kind::None, 0, 0, "", ""},
      {"Error: row 3 offset 7 foo", Kind::None, 0, 0, "", ""},
      {"Error: line 3 column 7 foo", Kind::None, 0, 0, "", ""},
      {"Error: line -1 offset 7 foo", Kind::None, 0, 0, "", ""},
      {"Error:  line 3 offset 7 foo", Kind::None, 0, 0, "", ""},
      {"Error: line 3", Kind::None, 0, 0, "", ""},
      {"OK:", Kind::None, 0, 0, "", ""},
      {"imported package Care not found", Kind::None, 0, 0, "", ""},
      {"", Kind::None, 0, 0, "", ""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const TMessageTarget target = ParseMessageLine(c.line);
    EXPECT_EQ(target.kind, c.kind);
    EXPECT_EQ(target.line, c.lineNo);
    EXPECT_EQ(target.offset, c.offset);
    EXPECT_EQ(target.token, c.token);
    EXPECT_EQ(target.file, c.file);
  }
}

// Line 1 counts offsets from 0, later lines from 1; line 0 offset 0 is the end of the text.
TEST(MessageNavigationTest, EditorPositionsFollowTheScannerConvention) {
  struct Case {
    std::int32_t line, offset, lineCount;
    bool found;
    std::int32_t editorLine, column;
    bool endOfText;
  };
  const Case cases[] = {
      {1, 5, 3, true, 0, 5, false},  {2, 5, 3, true, 1, 4, false},   {3, 1, 3, true, 2, 0, false},
      {0, 0, 3, true, 2, 0, true},   {0, 0, 0, true, 0, 0, true},    {4, 1, 3, false, 0, 0, false},
      {0, 3, 3, false, 0, 0, false}, {2, 0, 3, true, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " offset " << c.offset << " of " << c.lineCount);
    const std::optional<TEditorPosition> position = EditorPositionOf(c.line, c.offset, c.lineCount);
    ASSERT_EQ(position.has_value(), c.found);
    // Reaching here without a position means none was expected, since the ASSERT would have ended
    // the test otherwise; there are no fields to compare.
    if (!position) continue;
    EXPECT_EQ(position->line, c.editorLine);
    EXPECT_EQ(position->column, c.column);
    EXPECT_EQ(position->endOfText, c.endOfText);
  }
}

TEST(MessageNavigationTest, CodeLinesAreSortedAndDistinct) {
  EXPECT_EQ(DistinctLines({4, 2, 4, 9, 2, 2}), (std::vector<std::int32_t>{2, 4, 9}));
  EXPECT_TRUE(DistinctLines({}).empty());
}

}  // namespace
}  // namespace gello
