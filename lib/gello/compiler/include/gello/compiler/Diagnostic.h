// Diagnostic: one message of a compile as data, and its two written forms — the compiler's message line and the form for people.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gello {

enum class TSeverity { Error, Warning };

// A message the compiler reported. The position is the scanner's: lines count from 1; on line 1
// columns count from 0, on every later line from 1; line 0 with column 0 is the end of the text.
struct TDiagnostic {
  TSeverity severity = TSeverity::Error;
  std::string file;  // the compiler's file name when it was reported ("" for a text without one)
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::optional<std::string> token;  // the token reported at; none: the scanner position alone
  std::string text;  // the message; empty when the parser reports an unexpected token alone
};

// The compiler's message line: "Error: line L offset O " (or "Warning: ...") followed by
// "TOKEN --> text", by "TOKEN" alone when there is no text, or by "- text" without a token.
std::string FormatMessageLine(const TDiagnostic& diagnostic);

// The form for people, three lines each ending with a line break:
//   FILE:LINE:COLUMN: error: text        (or "warning:"; LINE:COLUMN alone without a file)
//   the source line as it is
//   a caret under the token ("^" then "~" for the rest of it), tabs copied from the source
//   line so that the caret stands under the token in any tab width.
// Columns count from 1 on every line. A position outside `source` gives the first line only.
std::string FormatForPeople(const TDiagnostic& diagnostic, std::string_view source);

}  // namespace gello
