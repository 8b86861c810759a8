// HighlightScanner: splits GELLO text into the classes the editor colours (display only).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

// The editor's style numbers for GELLO text.
enum class HighlightClass : int {
  Default = 0,  // blanks and characters no rule covers
  Identifier,
  ReservedWord,
  String,
  Comment,
  Symbol,
  Number,
  StandardOperation,
};
constexpr int kHighlightClassCount = 8;

struct HighlightRun {
  HighlightClass cls;
  std::size_t length;
};

// What a line leaves open for the next one: only a block comment runs across lines.
enum class LineEndState : int { Plain = 0, InBlockComment = 1 };

// Scans one line (its line break included, if any) that starts in `state`; appends runs that
// cover every byte of the line, in order, and answers the state at its end. Rules, first match
// wins at each position: string (double or single quotes, to the closing quote or the end of
// the line), identifier [A-Za-z_][A-Za-z0-9_]* (reserved words and standard operations are
// picked out of these without regard to case), number (digits with optional fraction and
// exponent), comment (slash-star to star-slash, or two slashes or two hyphens to the end of the
// line), symbol (a run of / , . ; : ( ) = < > + - { } [ ] that stops before a comment start).
LineEndState ScanHighlightLine(std::string_view line, LineEndState state, std::vector<HighlightRun>& runs);

// One coloured piece of a whole text, for callers that want the pieces with their text.
struct HighlightToken {
  HighlightClass cls;
  std::string text;
};
// Scans a whole text line by line: one token per run, Default runs dropped (a comment that
// spans lines gives one token per line).
std::vector<HighlightToken> HighlightTokens(std::string_view text);

}  // namespace ide
