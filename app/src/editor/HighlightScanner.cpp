// HighlightScanner: the GELLO display token rules and word lists.
#include "editor/HighlightScanner.h"

#include <algorithm>
#include <cctype>

namespace ide {

namespace {

// Reserved words and standard operations, lower case; words are compared lower-cased.
constexpr std::string_view kReservedWords[] = {
    "and",        "bag",  "boolean", "class",   "context", "def",   "div",     "else", "endif",
    "endpackage", "enum", "extends", "factory", "false",   "if",    "imports", "in",   "integer",
    "iterate",    "let",  "mod",     "not",     "null",    "or",    "package", "real", "self",
    "sequence",   "set",  "string",  "then",    "true",    "tuple", "unknown", "xor",
};
// ClassOfWord checks reserved words first, so a word that appears in both lists is coloured as a
// reserved word.
constexpr std::string_view kStandardOperations[] = {
    "append",   "asbag",       "assequence",  "asset",     "at",          "average",      "between",   "collect",
    "concat",   "count",       "distinct",    "elemat",    "excludes",    "excludesall",  "excluding", "exists",
    "first",    "firstn",      "flatten",     "forall",    "getelemname", "getelemtype",  "getvalue",  "implies",
    "includes", "includesall", "including",   "indexof",   "insertat",    "intersection", "isempty",   "join",
    "last",     "lastn",       "like",        "max",       "mean",        "median",       "min",       "mode",
    "notempty", "notlike",     "prepend",     "reject",    "reverse",     "select",       "size",      "sortby",
    "sortedby", "stdev",       "subsequence", "substring", "sum",         "tointeger",    "tolower",   "toreal",
    "toupper",  "union",       "variance",
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII letters and the underscore start a word. Bytes above 0x7F therefore fall through
// every rule and become one-byte Default runs.
bool IsWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c); }
// The '/' and '-' characters are also comment starts, which is why ScanHighlightLine checks for a
// comment before a symbol and stops symbol runs at one.
bool IsSymbolChar(char c) { return std::string_view("/,.;:()=<>+-{}[]").find(c) != std::string_view::npos; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

bool StartsComment(std::string_view s, std::size_t i) {
  // A comment start needs two characters, so a '/' or '-' in the last position is a symbol.
  if (i + 1 >= s.size()) return false;
  std::string_view two = s.substr(i, 2);
  return two == "/*" || two == "//" || two == "--";
}

template <std::size_t N>
bool Contains(std::string_view word, const std::string_view (&list)[N]) {
  // The word is lower-cased in a copy. The unsigned char parameter keeps std::tolower away from
  // negative values for bytes above 0x7F.
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The lookup is a linear scan; both lists are short.
  return std::find(std::begin(list), std::end(list), lower) != std::end(list);
}

HighlightClass ClassOfWord(std::string_view word) {
  if (Contains(word, kReservedWords)) return HighlightClass::ReservedWord;
  if (Contains(word, kStandardOperations)) return HighlightClass::StandardOperation;
  return HighlightClass::Identifier;
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// End of a number starting with a digit at `i`: digits, then "." digits, then an exponent.
std::size_t NumberEnd(std::string_view s, std::size_t i) {
  i = SkipDigits(s, i);
  // A fraction needs a digit after the dot, so "1." gives the number "1" followed by the symbol
  // ".".
  if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) i = SkipDigits(s, i + 1);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // The exponent is taken only if a digit follows the optional sign. For example, "3.14e-2" is
    // one 7-byte number, while in "2e" the number is "2" and "e" starts an identifier.
    if (j < s.size() && IsDigit(s[j])) i = SkipDigits(s, j);
  }
  return i;
}

// End of the content of a line: the position of its line break, or its length.
std::size_t ContentEnd(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && IsLineBreak(s[end - 1])) --end;
  return end;
}

// Where a block comment opened before `i` ends (after "*/"), or npos when it runs on.
std::size_t BlockCommentEnd(std::string_view s, std::size_t i) {
  auto close = s.find("*/", i);
  return close == std::string_view::npos ? std::string_view::npos : close + 2;
}

void AddRun(std::vector<HighlightRun>& runs, HighlightClass cls, std::size_t length) {
  if (length == 0) return;
  // Only Default runs are merged. Adjacent runs of any other class stay separate, even when the
  // class is the same, such as two symbol runs split by a comment start.
  if (!runs.empty() && runs.back().cls == cls && cls == HighlightClass::Default)
    runs.back().length += length;
  else
    runs.push_back({cls, length});
}

}  // namespace

LineEndState ScanHighlightLine(std::string_view line, LineEndState state, std::vector<HighlightRun>& runs) {
  const std::size_t contentEnd = ContentEnd(line);
  std::size_t i = 0;
  if (state == LineEndState::InBlockComment) {
    std::size_t end = BlockCommentEnd(line, 0);
    if (end == std::string_view::npos) {
      AddRun(runs, HighlightClass::Comment, line.size());
      return LineEndState::InBlockComment;
    }
    AddRun(runs, HighlightClass::Comment, end);
    i = end;
  }
  // The rules see only the content; the line break is left for the final Default run.
  while (i < contentEnd) {
    const char c = line[i];
    std::size_t end = i + 1;
    HighlightClass cls = HighlightClass::Default;
    if (c == '"' || c == '\'') {
      auto close = line.find(c, i + 1);
      // An unclosed string is coloured up to the line break. A backslash has no special meaning,
      // so the string ends at the next matching quote.
      end = (close == std::string_view::npos || close >= contentEnd) ? contentEnd : close + 1;
      cls = HighlightClass::String;
    } else if (IsWordStart(c)) {
      while (end < contentEnd && IsWordChar(line[end])) ++end;
      cls = ClassOfWord(line.substr(i, end - i));
    } else if (IsDigit(c)) {
      // The number scan is limited to the content, so an exponent or fraction test never reads
      // into the line break.
      end = NumberEnd(line.substr(0, contentEnd), i);
      cls = HighlightClass::Number;
    } else if (StartsComment(line, i)) {
      cls = HighlightClass::Comment;
      if (line.substr(i, 2) != "/*") {
        // A "//" or "--" comment takes the rest of the line, break included, so the final Default
        // run adds nothing.
        end = line.size();
      } else if ((end = BlockCommentEnd(line, i + 2)) == std::string_view::npos) {
        AddRun(runs, cls, line.size() - i);
        return LineEndState::InBlockComment;
      }
    } else if (IsSymbolChar(c)) {
      while (end < contentEnd && IsSymbolChar(line[end]) && !StartsComment(line, end)) ++end;
      cls = HighlightClass::Symbol;
    }
    AddRun(runs, cls, end - i);
    i = end;
  }
  // This final run covers the line break, so the runs add up to the whole line.
  if (i < line.size()) AddRun(runs, HighlightClass::Default, line.size() - i);
  return LineEndState::Plain;
}

std::vector<HighlightToken> HighlightTokens(std::string_view text) {
  std::vector<HighlightToken> tokens;
  LineEndState state = LineEndState::Plain;
  std::size_t start = 0;
  while (start < text.size()) {
    // Lines are split only at LF. A CR before it stays inside the line and is stripped by
    // ContentEnd, and a lone CR does not end a line here.
    auto nl = text.find('\n', start);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    std::string_view line = text.substr(start, end - start);
    std::vector<HighlightRun> runs;
    state = ScanHighlightLine(line, state, runs);
    std::size_t pos = 0;
    for (const HighlightRun& run : runs) {
      // Runs cover the line in order and without gaps, so the running offset cuts out each run's
      // text.
      std::string_view piece = line.substr(pos, run.length);
      pos += run.length;
      // Default runs are skipped but still advance the offset.
      if (run.cls == HighlightClass::Default) continue;
      tokens.push_back({run.cls, std::string(piece)});
    }
    start = end;
  }
  return tokens;
}

}  // namespace ide
