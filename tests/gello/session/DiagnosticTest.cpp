// DiagnosticTest: the compiler's message line and the form for people on a table of positions.
#include "gello/compiler/Diagnostic.h"

#include <gtest/gtest.h>

namespace gello {
namespace {

// Short names keep the case tables narrow.
constexpr TSeverity kError = TSeverity::Error;
constexpr TSeverity kWarning = TSeverity::Warning;

TEST(DiagnosticTest, MessageLinesOfEachForm) {
  // The fields are, in order: severity, file, line, offset, an optional token and the message.
  const struct {
    TDiagnostic diagnostic;
    const char* line;
  } cases[] = {
      {{kError, "a.gello", 1, 0, "1", "binary operator <Integer> + <String> is not supported."},
       "Error: line 1 offset 0 1 --> binary operator <Integer> + <String> is not supported."},
      {{kWarning, "a.gello", 3, 12, "x", "class attribute already exists."},
       "Warning: line 3 offset 12 x --> class attribute already exists."},
      {{kError, "", 1, 0, std::nullopt, "failed to load RIM.model"}, "Error: line 1 offset 0 - failed to load RIM.model"},
      {{kWarning, "", 7, 0, std::nullopt, "method f has no body"}, "Warning: line 7 offset 0 - method f has no body"},
      {{kError, "", 0, 0, "eof", ""}, "Error: line 0 offset 0 eof"},
      {{kError, "", 2, 5, "", "empty token"}, "Error: line 2 offset 5  --> empty token"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMessageLine(c.diagnostic), c.line);
}

// Columns from 1 on every line: the scanner's offset + 1 on line 1, the offset itself later.
TEST(DiagnosticTest, FormForPeopleOnATableOfPositions) {
  // The expected output is a header "file:line:column: severity: message", then the source line,
  // then a marker line.
  const struct {
    const char* what;
    TDiagnostic diagnostic;
    std::string_view source;
    const char* expected;
  } cases[] = {
      {"first line, first column", {kError, "a.gello", 1, 0, "1", "bad operands"}, "1 + 'a'",
       "a.gello:1:1: error: bad operands\n1 + 'a'\n^\n"},
      {"first line, unexpected token", {kError, "a.gello", 1, 4, ")", ""}, "1 + )\n",
       "a.gello:1:5: error: unexpected ')'\n1 + )\n    ^\n"},
      {"later line", {kWarning, "a.gello", 2, 3, "abc", "unused"}, "first\n  abc def\nlast",
       "a.gello:2:3: warning: unused\n  abc def\n  ^~~\n"},
      {"tabs kept before the caret", {kError, "a.gello", 1, 9, "Foo", "class not found."}, "\tlet\tx : Foo",
       "a.gello:1:10: error: class not found.\n\tlet\tx : Foo\n\t   \t    ^~~\n"},
      {"token at the end of the line", {kError, "a.gello", 2, 11, "b", "undefined"}, "x\nlet a = 1 b\nnext",
       "a.gello:2:11: error: undefined\nlet a = 1 b\n          ^\n"},
      {"token running past the line", {kError, "a.gello", 1, 4, "'ab\ncd'", "bad"}, "x = 'ab\ncd'",
       "a.gello:1:5: error: bad\nx = 'ab\n    ^~~\n"},
      {"end of text after a line break", {kError, "a.gello", 0, 0, "eof", ""}, "let x : Integer =\n",
       "a.gello:2:1: error: unexpected end of text\n\n^\n"},
      {"end of text on the last line", {kError, "a.gello", 0, 0, "eof", ""}, "a +",
       "a.gello:1:4: error: unexpected end of text\na +\n   ^\n"},
      {"position alone on a later line", {kWarning, "a.gello", 3, 0, std::nullopt, "method f has no body"},
       "a\nb\nf(2) + 1", "a.gello:3:1: warning: method f has no body\nf(2) + 1\n^\n"},
      {"line breaks of two characters", {kError, "a.gello", 2, 3, "c", "odd"}, "a\r\nb c\r\n",
       "a.gello:2:3: error: odd\nb c\n  ^\n"},
      {"no file name", {kError, "", 1, 2, "y", "odd"}, "x y", "1:3: error: odd\nx y\n  ^\n"},
      {"line beyond the text", {kError, "a.gello", 9, 1, "z", "odd"}, "x", "a.gello:9:1: error: odd\n"},
  };
  // The `what` text names the failing row.
  for (const auto& c : cases) EXPECT_EQ(FormatForPeople(c.diagnostic, c.source), c.expected) << c.what;
}

}  // namespace
}  // namespace gello
