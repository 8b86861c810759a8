// Trace: the trace log's destination (a file or a callback).
#include "util/Trace.h"

#include <cstdio>
#include <cstdlib>

namespace util {
namespace detail {
bool g_traceEnabled = false;
}

namespace {
// The trace log is the one piece of process-wide state the system keeps for diagnostics.
struct TraceState {
  std::FILE* file = nullptr;
  TraceSink sink = nullptr;
  void* context = nullptr;
  ~TraceState() {
    if (file) std::fclose(file);
  }
};
TraceState& State() {
  static TraceState state;
  return state;
}
void UpdateEnabled() { detail::g_traceEnabled = State().file != nullptr || State().sink != nullptr; }
}  // namespace

void detail::WriteTraceLine(std::string_view line) {
  TraceState& s = State();
  if (s.sink) s.sink(line, s.context);
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
}

bool SetTraceFile(const std::string& path) {
  TraceState& s = State();
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  bool ok = true;
  if (!path.empty()) {
    s.file = std::fopen(path.c_str(), "ab");
    ok = s.file != nullptr;
  }
  UpdateEnabled();
  return ok;
}

void InitTraceFromEnvironment() {
  if (const char* path = std::getenv("GELLO_TRACE"); path && *path) SetTraceFile(path);
}

void SetTraceSink(TraceSink sink, void* context) {
  State().sink = sink;
  State().context = context;
  UpdateEnabled();
}

}  // namespace util
