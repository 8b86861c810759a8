// SessionBench: the IDE's completion (a parse up to the caret) and compile on demand, with the shipped HL7v3Rim model loaded.
#include "gello/runtime/Registry.h"
#include "gello/session/Session.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A script of about `lines` lines over the RIM, ending where a completion is asked for.
std::string Document(int lines) {
  std::string text = "imports HL7v3Rim\ncontext Observation\n";
  for (int i = 0; i < lines - 3; ++i)
    text += "let v" + std::to_string(i) + " : Boolean = Self.negationInd or " + std::to_string(i) + " > 2\n";
  return text;
}

gello::TGelloSession& Session() {
  static gello::TGelloSession* session = [] {
    gello::StartRuntime();
    auto* s = new gello::TGelloSession({.searchPath = std::string("\"" GELLO_MODELS_DIR "\""), .noOutput = true});
    return s;
  }();
  return *session;
}

void BM_CompletionAfterSelf(benchmark::State& state) {
  const std::string text = Document(static_cast<int>(state.range(0))) + "let last : Boolean = Self.";
  gello::TGelloSession& session = Session();
  std::size_t offered = 0;
  for (auto _ : state) offered = session.Completions(text).size();
  if (offered == 0) state.SkipWithError("no completion offered");
  state.counters["offered"] = static_cast<double>(offered);
}
BENCHMARK(BM_CompletionAfterSelf)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_CompileDocument(benchmark::State& state) {
  const std::string text = Document(static_cast<int>(state.range(0))) + "in 1\n";
  gello::TGelloSession& session = Session();
  for (auto _ : state) {
    if (session.Compile(text).outcome != gello::TCompileOutcome::Valid) state.SkipWithError("compile failed");
  }
}
BENCHMARK(BM_CompileDocument)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
