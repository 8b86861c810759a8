// TextLines: splitting of the generator's input files into numbered, trimmed lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tablegen {

struct TextLine {
  int number;             // 1-based
  std::string_view text;  // without surrounding blanks
};

// The lines that are neither blank nor comments ("#" as the first non-blank character).
std::vector<TextLine> ContentLines(std::string_view text);

// Splits at blanks and tabs.
std::vector<std::string_view> Words(std::string_view text);

// A whole decimal integer (optionally negative); false if `word` is anything else.
bool ParseInteger(std::string_view word, int& value);

std::string_view Trim(std::string_view text);

}  // namespace tablegen
