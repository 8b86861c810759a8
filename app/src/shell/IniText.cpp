// IniText: parsing, looking up and updating ini-file lines.
#include "shell/IniText.h"

#include "util/Exception.h"

#include <algorithm>
#include <cctype>

namespace ide {

namespace {

// Strips only spaces, tabs and CRs from both ends, so "  a=b\r" becomes "a=b" while other control
// bytes stay in the text.
std::string_view Trimmed(std::string_view s) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Lengths must match before any byte is compared; the case folding is std::tolower per byte, so
// only bytes that the C locale maps are folded.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trimmed(line);
  // A trimmed line shorter than two bytes cannot be a header; "[ x ]" gives "x" and "[]" gives an
  // empty name.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trimmed(line.substr(1, line.size() - 2));
}

bool IsComment(std::string_view line) {
  line = Trimmed(line);
  return !line.empty() && line.front() == ';';
}

// The key and value of a "key=value" line, or nullopt.
std::optional<std::pair<std::string_view, std::string_view>> KeyAndValue(std::string_view line) {
  // A comment line is never a key line, even when it holds '=': ";a=b" gives nullopt.
  if (IsComment(line)) return std::nullopt;
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  // The split is at the first '=', so "path=a=b" gives key "path" and value "a=b", and "=x" gives
  // an empty key.
  return std::make_pair(Trimmed(line.substr(0, eq)), Trimmed(line.substr(eq + 1)));
}

}  // namespace

// Splits on LF and drops one CR per line; "a\n\nb" gives "a", "", "b", a final LF adds no empty
// line, and empty text gives no lines.
IniText::IniText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

// The first matching header wins, and its range runs to the next header or the end; for
// "[A]","x=1","[B]", section "a" gives {1, 2}.
std::optional<IniText::Range> IniText::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i]);
    if (!name || !SameName(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return Range{i + 1, end};
  }
  return std::nullopt;
}

// Only lines inside the range are searched, and the first matching key wins; later duplicates are
// never seen or updated.
std::optional<std::size_t> IniText::FindKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.begin; i < range.end; ++i) {
    auto kv = KeyAndValue(lines_[i]);
    if (kv && SameName(kv->first, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  auto range = FindSection(section);
  if (!range) return std::nullopt;
  auto line = FindKey(*range, key);
  if (!line) return std::nullopt;
  // FindKey matched this very line as a key line, so KeyAndValue cannot be nullopt here.
  return std::string(KeyAndValue(lines_[*line])->second);
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // The check runs before any line changes, so a refused value leaves the text as it was.
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw util::Exception("A settings value cannot hold a line break");
  std::string line = std::string(key) + "=" + std::string(value);
  auto range = FindSection(section);
  if (!range) {
    // A new section is set off by a blank line unless the text is empty or already ends with a
    // blank line.
    if (!lines_.empty() && !Trimmed(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
    return;
  }
  if (auto at = FindKey(*range, key)) {
    lines_[*at] = std::move(line);
    return;
  }
  // After the section's last non-blank line, so a blank line before the next section stays.
  std::size_t at = range->end;
  while (at > range->begin && Trimmed(lines_[at - 1]).empty()) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string IniText::Text() const {
  std::string text;
  // Every line gets an LF, so CRLF input is written back with LF, and a text lacking a final line
  // end gains one.
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

}  // namespace ide
