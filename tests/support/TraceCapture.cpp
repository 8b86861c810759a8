// TraceCapture: the trace sink that keeps every line in memory.
#include "TraceCapture.h"

#include "util/Trace.h"

#include <algorithm>
#include <regex>

namespace gello::test {

// Collect is registered with this object as its context pointer. That pointer is how the static
// callback reaches lines_.
TraceCapture::TraceCapture() { util::SetTraceSink(&Collect, this); }

// The sink is cleared before the members go away, so no trace line reaches a destroyed capture.
TraceCapture::~TraceCapture() { util::SetTraceSink(nullptr, nullptr); }

int TraceCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

int TraceCapture::CountStartingWith(std::string_view prefix) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [prefix](const std::string& l) { return l.starts_with(prefix); }));
}

bool TraceCapture::HasLineMatching(const std::string& pattern) const {
  // The pattern is compiled on each call. regex_match needs the whole line to match, not just part
  // of it.
  std::regex re(pattern);
  return std::any_of(lines_.begin(), lines_.end(), [&re](const std::string& l) { return std::regex_match(l, re); });
}

void TraceCapture::Collect(std::string_view line, void* self) {
  // This casts back the context pointer that was given to SetTraceSink in the constructor.
  static_cast<TraceCapture*>(self)->lines_.emplace_back(line);
}

}  // namespace gello::test
