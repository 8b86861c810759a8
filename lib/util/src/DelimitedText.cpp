// DelimitedText: splitting and joining the quoted, delimited list text.
#include "util/DelimitedText.h"

namespace util {

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Reads a quoted item starting at text[pos] (the opening quote); answers the item and moves pos
// past the closing quote, or to the end when the quote is never closed.
std::string ReadQuotedItem(std::string_view text, std::size_t& pos, char quote) {
  std::string item;
  ++pos;
  while (pos < text.size()) {
    char c = text[pos++];
    if (c != quote) {
      item += c;
    } else if (pos < text.size() && text[pos] == quote) {
      item += quote;
      ++pos;
    } else {
      break;
    }
  }
  return item;
}

bool IsDelimiter(char c, std::string_view delimiters) { return delimiters.find(c) != std::string_view::npos; }

// Reads an unquoted item: everything up to a blank, control character or delimiter.
std::string ReadPlainItem(std::string_view text, std::size_t& pos, std::string_view delimiters) {
  std::size_t start = pos;
  while (pos < text.size() && !IsBlankOrControl(text[pos]) && !IsDelimiter(text[pos], delimiters)) ++pos;
  return std::string(text.substr(start, pos - start));
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlankOrControl(text[pos])) ++pos;
}

bool NeedsQuotes(const std::string& item, char delimiter, char quote) {
  for (char c : item)
    if (IsBlankOrControl(c) || c == delimiter || c == quote) return true;
  return false;
}

}  // namespace

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter, char quote) {
  return SplitDelimitedText(text, std::string_view(&delimiter, 1), quote);
}

std::vector<std::string> SplitDelimitedText(std::string_view text, std::string_view delimiters, char quote) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  while (pos < text.size()) {
    items.push_back(text[pos] == quote ? ReadQuotedItem(text, pos, quote) : ReadPlainItem(text, pos, delimiters));
    SkipBlanks(text, pos);
    if (pos < text.size() && IsDelimiter(text[pos], delimiters)) {
      if (pos + 1 == text.size()) items.emplace_back();
      ++pos;
      SkipBlanks(text, pos);
    }
  }
  return items;
}

std::string JoinDelimitedText(const std::vector<std::string>& items, char delimiter, char quote) {
  if (items.size() == 1 && items.front().empty()) return std::string(2, quote);
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += delimiter;
    text += NeedsQuotes(items[i], delimiter, quote) ? QuotedItem(items[i], quote) : items[i];
  }
  return text;
}

std::string QuotedItem(const std::string& item, char quote) {
  std::string out(1, quote);
  for (char c : item) {
    out += c;
    if (c == quote) out += quote;
  }
  out += quote;
  return out;
}

}  // namespace util
