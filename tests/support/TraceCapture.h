// TraceCapture: collects the developer trace lines written while it lives, for tests to inspect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gello::test {

// Takes over the trace sink for its lifetime (one capture at a time) and switches it off after.
class TraceCapture {
public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool HasLine(std::string_view line) const { return Count(line) > 0; }
  // How many lines are exactly `line`.
  int Count(std::string_view line) const;
  int CountStartingWith(std::string_view prefix) const;
  // Whether a whole line matches the regular expression.
  bool HasLineMatching(const std::string& pattern) const;

private:
  static void Collect(std::string_view line, void* self);
  std::vector<std::string> lines_;
};

}  // namespace gello::test
