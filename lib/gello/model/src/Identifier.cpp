// Identifier: MakeIdentifier, the sanitiser for names read from files, and the scoped timing trace.
#include "gello/model/Package.h"

#include "util/Convert.h"
#include "util/Trace.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>

namespace gello {

namespace {

// GELLO's reserved words, compared without regard to letter case.
constexpr const char* kReservedWords[] = {
    "and",  "or",   "xor",     "div",     "mod",  "not", "min",     "max",        "true",
    "false", "unknown", "iterate", "join", "if",  "then", "else",   "endif",      "let",
    "in",   "package", "endpackage", "class", "extends", "context", "sequence", "bag", "set",
};

// Compares one lower-cased character at a time and is true only when both strings end together.
// "AND" against "and" is true. "andx" against "and" is false, because the loop stops at index 3
// while `a` has 4 characters.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

bool IsReservedWord(const std::string& text) {
  return std::any_of(std::begin(kReservedWords), std::end(kReservedWords),
                     [&](const char* word) { return EqualsIgnoringCase(text, word); });
}

// Only ASCII letters, digits, underscore and colon pass. Bytes of 128 or more are rejected even
// where the locale's isalnum would accept them.
bool IsIdentifierChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 128 && (std::isalnum(u) || c == '_' || c == ':');
}

// A 32-bit millisecond tick count.
std::uint32_t TickCount() {
  // The count is truncated to 32 bits. Unsigned subtraction in the timer's destructor still gives
  // the right elapsed time across one wraparound.
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

// Dot-separated segments, each starting with a letter or underscore and continuing with letters,
// digits or underscores. "a.b1" is true. "", "1a", ".a", "a." and "a..b" are false.
bool IsPackageName(const std::string& text) {
  bool segmentStart = true;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '.' && !segmentStart) {
      segmentStart = true;
    } else if (u < 128 && (std::isalpha(u) || c == '_' || (!segmentStart && std::isdigit(u)))) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  return !segmentStart;
}

// Example: "_x y" becomes "_x_y", then "C_x_y" because of the leading underscore. "Set" matches
// "set" case-insensitively and becomes "Set_fixed". The reserved-word check runs after the prefix
// is added. An empty text stays empty.
std::string MakeIdentifier(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    if (!IsIdentifierChar(c)) c = '_';
  if (!result.empty() && result.front() == '_') result.insert(0, "C");
  if (IsReservedWord(result)) result += "_fixed";
  return result;
}

TMethodTimer::TMethodTimer(std::string message) : message_(std::move(message)), startTicks_(TickCount()) {
  util::Trace("About to time this operation: " + message_);
}

TMethodTimer::~TMethodTimer() {
  // With tracing off, the end time is not read at all. The constructor's trace call runs either
  // way.
  if (!util::TraceEnabled()) return;
  // Milliseconds are divided by 1000 to give seconds: 1500 ticks become 1.5 before formatting.
  std::uint32_t elapsed = TickCount() - startTicks_;
  util::Trace(message_ + " took " + util::FormatFloatGeneral(elapsed / 1000.0L, 15) + " secs");
}

util::Ref<TMethodTimer> TimeOperation(const std::string& message) { return util::MakeRef<TMethodTimer>(message); }

}  // namespace gello
