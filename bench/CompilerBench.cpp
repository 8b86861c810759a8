// CompilerBench: compiling a generated 100,000-line script against a generated model of 500 classes with 20 attributes each.
#include "gello/compiler/GelloCompilerV11.h"
#include "gello/runtime/Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClasses = 500;
constexpr int kAttributes = 20;
constexpr int kScriptLines = 100000;
constexpr const char* kModelName = "BenchModel";

// The modulo wraps the class numbers, so ClassName(500) is "C0"; that makes the last class's
// reference attributes point back to the first class.
std::string ClassName(int c) { return "C" + std::to_string(c % kClasses); }

// Attribute k of class c: numbers, texts, a reference to the next class and a sequence of it.
std::string AttributeType(int c, int k) {
  // a19 refers to the next class and a18 is a sequence of it; these are what the script's
  // navigation and collection operations use.
  switch (k) {
    case kAttributes - 1:
      return ClassName(c + 1);
    case kAttributes - 2:
      return "Sequence(" + ClassName(c + 1) + ")";
    default:
      // The other attributes cycle through k % 3: a0, a3, a6 and a9 are Integer; a1, a4 and a7 are
      // Real; a2 is String. These types match the arithmetic and comparisons in the generated
      // script.
      return k % 3 == 2 ? "String" : k % 3 == 1 ? "Real" : "Integer";
  }
}

std::string GenerateModelSource() {
  std::string text = "package " + std::string(kModelName) + "\n";
  for (int c = 0; c < kClasses; ++c) {
    text += "  class " + ClassName(c) + "\n";
    for (int k = 0; k < kAttributes; ++k) text += "    a" + std::to_string(k) + " : " + AttributeType(c, k) + "\n";
  }
  return text + "endpackage\n";
}

// Contexts of 100 lines, each definition one line mixing arithmetic on attributes, navigation,
// collection operations with implicit and named iterators, conditionals and literals.
std::string GenerateScript() {
  std::string text;
  // Reserves space from an estimate of 72 bytes per line, to avoid repeated reallocation while
  // 100,000 lines are appended.
  text.reserve(std::size_t(kScriptLines) * 72);
  int line = 0;
  for (int block = 0; line < kScriptLines - 1; ++block) {
    text += "context " + ClassName(block) + "\n";
    ++line;
    for (int j = 0; j < 99 && line < kScriptLines - 1; ++j, ++line) {
      std::string n = "d" + std::to_string(block) + "_" + std::to_string(j);
      // The five definition shapes repeat in turn, so every kind of expression is spread evenly
      // over the script.
      switch (j % 5) {
        case 0:
          text += "  def: " + n + " : Integer = a0 + a3 * 2 - a6 div 3\n";
          break;
        case 1:
          text += "  def: " + n + " : Boolean = a18->select(a0 > 3)->size() > 1 and a2 = 'x" + n + "'\n";
          break;
        case 2:
          text += "  def: " + n + " : Integer = if a1 > 2.5 then a19.a0 else a9 endif\n";
          break;
        case 3:
          text += "  def: " + n + " : Boolean = a18->exists(x | x.a4 <> a4 or x.a19.a7 > 7)\n";
          break;
        default:
          text += "  def: " + n + " : Real = a18.a1->iterate(v; s : Real = 0.0 | s + v) / 2\n";
      }
    }
  }
  // The script ends with a bare expression after the definitions.
  return text + "a0 + 1\n";
}

// The model compiled once into a temporary folder, the script generated once.
class Fixture {
public:
  Fixture()
      : folder_(std::filesystem::temp_directory_path() / ("gello_compiler_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::string source = (folder_ / (std::string(kModelName) + ".gello_model")).string();
    std::ofstream(source) << GenerateModelSource();
    util::Ref<gello::TGelloV1_1Parser> builder = gello::TGelloV1_1Parser::Create();
    builder->GelloParser()->FileName = source;
    builder->ParseFile(source);
    // The model counts as built only if the parse reports no errors and the compiled model file
    // exists in the folder that the search path will name.
    modelBuilt_ = builder->GelloParser()->ErrorCount == 0 &&
                  std::filesystem::exists(folder_ / (std::string(kModelName) + ".model"));
    script_ = GenerateScript();
  }
  ~Fixture() {
    std::error_code ignored;
    // Errors are ignored through the error_code overload, so the destructor never throws at
    // program exit.
    std::filesystem::remove_all(folder_, ignored);
  }

  bool ModelBuilt() const { return modelBuilt_; }
  // The folder is quoted as one item of the delimited search path text.
  std::string SearchPath() const { return "\"" + folder_.string() + "\""; }
  const std::string& Script() const { return script_; }

private:
  std::filesystem::path folder_;
  bool modelBuilt_ = false;
  std::string script_;
};

const Fixture& SharedFixture() {
  // A function-local static is built on first use, so the model is compiled and the script
  // generated once and shared by both benchmarks.
  static const Fixture fixture;
  return fixture;
}

void CompileScript(benchmark::State& state, std::uint8_t treeMode) {
  const Fixture& fixture = SharedFixture();
  // A failed model build marks the benchmark as skipped with an error instead of timing a compile
  // that cannot succeed.
  if (!fixture.ModelBuilt()) {
    state.SkipWithError("the generated model did not compile");
    return;
  }
  util::Ref<gello::TGelloV1_1Parser> compiler = gello::TGelloV1_1Parser::Create();
  gello::Gello_rev2a_norwYaccClass& parser = *compiler->GelloParser();
  parser.DefaultModel = kModelName;
  parser.SearchPath = fixture.SearchPath();
  parser.TreeMode = treeMode;
  parser.NoOutput = 1;
  // The same compiler object recompiles the same text in every iteration, so only compiling is
  // timed; setup is excluded.
  for (auto _ : state) {
    compiler->ParseText(fixture.Script());
    // A script with compile errors stops the benchmark, which then reports no lines/s.
    if (parser.ErrorCount != 0) {
      state.SkipWithError("the generated script has compile errors");
      return;
    }
  }
  // An iteration-invariant rate multiplies the line count by the iterations and divides by the
  // elapsed time, giving lines compiled per second.
  state.counters["lines/s"] = benchmark::Counter(double(kScriptLines), benchmark::Counter::kIsIterationInvariantRate);
}

// A document compile (the parse tree kept) and a plain one.
void BM_CompileScriptTreeMode(benchmark::State& state) { CompileScript(state, 1); }
void BM_CompileScriptPlain(benchmark::State& state) { CompileScript(state, 0); }

// A fixed three iterations bounds the run time of each 100,000-line compile.
BENCHMARK(BM_CompileScriptTreeMode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompileScriptPlain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
