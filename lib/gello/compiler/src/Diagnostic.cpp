// Diagnostic: the compiler's message line and the form for people (position, source line, caret).
#include "gello/compiler/Diagnostic.h"

#include <algorithm>

namespace gello {

namespace {

// A position with lines and columns counted from 1.
struct TTextPosition {
  std::int32_t line;
  std::int32_t column;
};

bool AtEndOfText(const TDiagnostic& diagnostic) { return diagnostic.line == 0 && diagnostic.column == 0; }

// The scanner's position made 1-based; the end of the text is just after its last character.
TTextPosition PositionForPeople(const TDiagnostic& diagnostic, std::string_view source) {
  if (AtEndOfText(diagnostic)) {
    auto lines = std::int32_t(std::count(source.begin(), source.end(), '\n')) + 1;
    std::size_t lastBreak = source.rfind('\n');
    std::size_t lastLineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    return {lines, std::int32_t(source.size() - lastLineStart) + 1};
  }
  if (diagnostic.line == 1) return {1, diagnostic.column + 1};
  return {diagnostic.line, std::max(diagnostic.column, std::int32_t(1))};
}

// Line `line` (from 1) of `source` without its line break, or none beyond the text.
std::optional<std::string_view> SourceLine(std::string_view source, std::int32_t line) {
  if (line < 1) return std::nullopt;
  std::size_t start = 0;
  for (std::int32_t i = 1; i < line; ++i) {
    std::size_t lineBreak = source.find('\n', start);
    if (lineBreak == std::string_view::npos) return std::nullopt;
    start = lineBreak + 1;
  }
  std::string_view rest = source.substr(start);
  std::string_view text = rest.substr(0, rest.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

std::string MessageForPeople(const TDiagnostic& diagnostic) {
  if (!diagnostic.text.empty()) return diagnostic.text;
  if (AtEndOfText(diagnostic)) return "unexpected end of text";
  return "unexpected '" + diagnostic.token.value_or("") + "'";
}

// Blanks (tabs where the line has them) up to the column, then "^" and "~" over the token.
std::string CaretLine(std::string_view line, std::int32_t column, std::size_t tokenLength) {
  std::string caret;
  for (std::size_t i = 0; i + 1 < std::size_t(column); ++i) caret += i < line.size() && line[i] == '\t' ? '\t' : ' ';
  std::size_t rest = line.size() >= std::size_t(column) ? line.size() - std::size_t(column) + 1 : 1;
  std::size_t length = std::clamp<std::size_t>(tokenLength, 1, std::max<std::size_t>(rest, 1));
  return caret + "^" + std::string(length - 1, '~');
}

}  // namespace

std::string FormatMessageLine(const TDiagnostic& diagnostic) {
  std::string line = (diagnostic.severity == TSeverity::Warning ? "Warning: line " : "Error: line ") +
                     std::to_string(diagnostic.line) + " offset " + std::to_string(diagnostic.column) + " ";
  if (!diagnostic.token) return line + "- " + diagnostic.text;
  if (diagnostic.text.empty()) return line + *diagnostic.token;
  return line + *diagnostic.token + " --> " + diagnostic.text;
}

std::string FormatForPeople(const TDiagnostic& diagnostic, std::string_view source) {
  TTextPosition position = PositionForPeople(diagnostic, source);
  std::string text = diagnostic.file.empty() ? std::string() : diagnostic.file + ":";
  text += std::to_string(position.line) + ":" + std::to_string(position.column) + ": " +
          (diagnostic.severity == TSeverity::Warning ? "warning: " : "error: ") + MessageForPeople(diagnostic) + "\n";
  std::optional<std::string_view> line = SourceLine(source, position.line);
  if (!line) return text;
  std::size_t tokenLength = diagnostic.token && !AtEndOfText(diagnostic) ? diagnostic.token->size() : 1;
  return text + std::string(*line) + "\n" + CaretLine(*line, position.column, tokenLength) + "\n";
}

}  // namespace gello
