// ParserBench: scanning and parsing a generated GELLO text of about 5 MB through the parser front.
#include "gello/compiler/GelloSyntaxCheck.h"
#include "gello/compiler/Gello_rev2a_norwLex.h"
#include "parser/SSRef.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Let declarations with collection operations, conditionals, literals and comments, ending in a result.
std::string GenerateScript(std::size_t targetSize) {
  std::string text;
  text.reserve(targetSize + 256);
  int i = 0;
  // Whole three-line blocks are appended until the target is reached, so the text ends up to one
  // block past `targetSize`; the 256 spare bytes reserved above are meant to absorb that
  // overshoot.
  while (text.size() < targetSize) {
    std::string n = std::to_string(i);
    text += "let v" + n + " : Sequence(Integer) = Sequence{1, 2, 3, " + n + "}->select(x | x > " + std::to_string(i % 7) + ")\n";
    text += "let w" + n + " : Real = if v" + n + "->size() > 1 then 2.5 * " + n + " else -1.0 endif -- weight\n";
    text += "/* checks of block " + n + " */ let ok" + n + " : Boolean = not (w" + n + " <= 0.0) and 'a' <> \"b\"\n";
    ++i;
  }
  // The closing `in` names the weight of the last block written, `i - 1`, so the script's result
  // is the final `let`.
  text += "in w" + std::to_string(i - 1) + "\n";
  return text;
}

void BM_ParseText5MB(benchmark::State& state) {
  const std::string script = GenerateScript(5 * 1024 * 1024);
  gello::GelloSyntaxCheck check;
  // The text is checked once, outside the timing, so that a rejected script skips the benchmark
  // instead of timing failing parses.
  gello::SyntaxCheckResult first = check.CheckText(script);
  if (!first.accepted) {
    state.SkipWithError(("generated script rejected: " + first.message).c_str());
    return;
  }
  // Only the parser front is timed; the result is passed to DoNotOptimize so the parse is not
  // dropped.
  for (auto _ : state) benchmark::DoNotOptimize(check.Front().ParseText(script));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(script.size()));
  state.counters["bytes"] = double(script.size());
}
BENCHMARK(BM_ParseText5MB)->Unit(benchmark::kMillisecond);

// The scanner alone over the same text: one lexeme per token, nothing per character.
void BM_ScanText5MB(benchmark::State& state) {
  const std::string script = GenerateScript(5 * 1024 * 1024);
  // The GELLO tables are registered before the lexer table is opened by its name below.
  gello::RegisterGelloTables();
  parser::SSLexTable table("GELLO_REV2A_NORW_LEX", "BIN");
  std::int64_t tokens = 0;
  for (auto _ : state) {
    // A new consumer and lexer are made on every pass, so each scan starts at the first character
    // of the same script.
    parser::SSLexStringConsumer consumer(script, 0);
    gello::Gello_rev2a_norwLexClass lexer(&consumer, &table);
    while (parser::SSLexLexeme* lexeme = lexer.Scan()) {
      // Each lexeme is held in an SSRef only for its own loop pass rather than being kept.
      parser::SSRef<parser::SSLexLexeme> hold(lexeme);
      ++tokens;
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(script.size()));
  // `tokens` adds up over all passes, so dividing by the pass count gives the tokens in one scan.
  state.counters["tokens"] = double(tokens) / double(state.iterations());
}
BENCHMARK(BM_ScanText5MB)->Unit(benchmark::kMillisecond);

}  // namespace
