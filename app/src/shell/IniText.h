// IniText: ini-file text kept line by line, so that updating one key leaves every other byte alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

// Section and key names compare without regard to letter case. A value is the text after the
// first '=' of its line with surrounding blanks removed; its bytes are otherwise kept exactly
// (quotes included), on reading and on writing.
class IniText {
public:
  IniText() = default;
  explicit IniText(std::string_view text);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Replaces the key's line in place, or adds "key=value" at the end of the section (the section
  // is added at the end of the text when missing). A value holding a line break is refused with
  // util::Exception.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // The text with LF line ends.
  std::string Text() const;

private:
  struct Range {
    std::size_t begin;  // first line after the section header
    std::size_t end;    // one past the section's last line
  };
  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace ide
