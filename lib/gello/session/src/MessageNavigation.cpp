// MessageNavigation: reading message lines and turning scanner positions into editor positions.
#include "gello/session/MessageNavigation.h"

#include <algorithm>
#include <charconv>

namespace gello {

namespace {

// Ends the token in a located message line; the token may contain blanks up to it.
constexpr std::string_view kArrow = " --> ";

// The next word of `rest` (up to a single blank); `rest` moves past it and its blank.
std::string_view NextWord(std::string_view& rest) {
  // Splits at a single blank, so two blanks in a row yield an empty word. Without a blank the
  // whole rest is the word and rest becomes empty.
  const std::size_t end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return word;
}

std::optional<std::int32_t> Number(std::string_view word) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number: "12x" and "" both give nullopt.
  if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

TMessageTarget Located(std::string_view rest) {
  if (NextWord(rest) != "line") return {};
  const std::optional<std::int32_t> line = Number(NextWord(rest));
  if (NextWord(rest) != "offset") return {};
  const std::optional<std::int32_t> offset = Number(NextWord(rest));
  // A missing or negative number gives the default target, the same as a malformed keyword.
  if (!line || !offset || *line < 0 || *offset < 0) return {};
  // "- text": a message at the scanner position alone, without a token.
  if (rest == "-" || rest.starts_with("- "))
    return {.kind = TMessageTarget::Kind::Located, .line = *line, .offset = *offset, .token = {}, .file = {}};
  const std::size_t arrow = rest.find(kArrow);
  // Without the arrow, only the first word counts as the token.
  const std::string_view token = arrow != std::string_view::npos ? rest.substr(0, arrow) : NextWord(rest);
  return {.kind = TMessageTarget::Kind::Located, .line = *line, .offset = *offset, .token = std::string(token), .file = {}};
}

}  // namespace

TMessageTarget ParseMessageLine(std::string_view line) {
  std::string_view rest = line;
  const std::string_view first = NextWord(rest);
  // "Error:" and "Warning:" lines carry a position. "Fail:" and "OK:" lines name a file. Any other
  // line, or a "Fail:"/"OK:" line without a file, gives the default target.
  if (first == "Error:" || first == "Warning:") return Located(rest);
  if (first == "Fail:" || first == "OK:") {
    const std::string_view file = NextWord(rest);
    if (!file.empty()) return {.kind = TMessageTarget::Kind::File, .line = 0, .offset = 0, .token = {}, .file = std::string(file)};
  }
  return {};
}

std::optional<TEditorPosition> EditorPositionOf(std::int32_t line, std::int32_t offset, std::int32_t lineCount) {
  if (line == 0 && offset == 0) return TEditorPosition{.line = std::max(lineCount - 1, 0), .endOfText = true};
  const std::int32_t target = line - 1;
  if (target < 0 || target >= lineCount) return std::nullopt;
  return TEditorPosition{.line = target, .column = target > 0 ? std::max(offset - 1, 0) : offset};
}

std::vector<std::int32_t> DistinctLines(std::vector<std::int32_t> lines) {
  std::sort(lines.begin(), lines.end());
  // Sorted first so that unique removes every duplicate, not only neighbouring ones.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace gello
