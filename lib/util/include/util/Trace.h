// Trace: the developer trace log. Off by default; when off a trace point costs one branch.
//
// Switched on by SetTraceFile (the tool's --trace FILE) or the environment variable GELLO_TRACE=FILE,
// read once by InitTraceFromEnvironment. Nothing in the system reads the log back.
#pragma once

#include <string>
#include <string_view>

namespace util {

namespace detail {
extern bool g_traceEnabled;
void WriteTraceLine(std::string_view line);
}  // namespace detail

inline bool TraceEnabled() { return detail::g_traceEnabled; }

// Writes one line when the trace is on. Build expensive texts only under `if (TraceEnabled())`.
inline void Trace(std::string_view line) {
  if (detail::g_traceEnabled) detail::WriteTraceLine(line);
}

// Opens (appending) the trace file; an empty name switches the trace off. Answers false when the
// file cannot be opened (the trace stays off).
bool SetTraceFile(const std::string& path);
// Switches the trace on when GELLO_TRACE names a file.
void InitTraceFromEnvironment();
// Sends trace lines to a callback instead of a file (tests, the IDE); null switches it off.
using TraceSink = void (*)(std::string_view line, void* context);
void SetTraceSink(TraceSink sink, void* context);

}  // namespace util
