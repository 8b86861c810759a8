// TextLines: line and word splitting shared by the .lex and .grm readers.
#include "TextLines.h"

#include <charconv>

namespace tablegen {

std::string_view Trim(std::string_view text) {
  // '\r' counts as blank, so lines from CRLF files lose their carriage return.
  const char* blanks = " \t\r";
  size_t first = text.find_first_not_of(blanks);
  // A line of blanks alone yields an empty view.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::vector<TextLine> ContentLines(std::string_view text) {
  std::vector<TextLine> lines;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read, and a trailing '\n' adds no extra empty line
    // because the loop stops on empty text.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Blank and comment lines are counted too, so numbers match the lines of the file.
    ++number;
    line = Trim(line);
    if (!line.empty() && line[0] != '#') lines.push_back({number, line});
  }
  return lines;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool ParseInteger(std::string_view word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be consumed, so "12x" fails. A value out of int range fails through the
  // error code.
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

}  // namespace tablegen
