// `gello run` on OCL expressions with their OCL results, and models whose operation bodies hold let
// blocks, tuple and collection literals and iterate accumulators, compiled, saved, loaded and run.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using gello::test::GelloToolTest;
using gello::test::ToolRun;

// The JSON the run printed for `name`, without the line breaks and indentation of the printer.
std::string CompactMember(const std::string& out, const std::string& name) {
  std::size_t at = out.find("\"" + name + "\": ");
  if (at == std::string::npos) return "<missing>";
  std::string compact;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = at + name.size() + 4; i < out.size(); ++i) {
    char c = out[i];
    if (!inString && (c == '\r' || c == '\n')) {
      while (i + 1 < out.size() && (out[i + 1] == ' ' || out[i + 1] == '\n')) ++i;
      continue;
    }
    if (c == '"' && (i == 0 || out[i - 1] != '\\')) inString = !inString;
    if (!inString && (c == '[' || c == '{')) ++depth;
    if (!inString && (c == ']' || c == '}')) --depth;
    if (!inString && depth < 0) break;
    if (!inString && depth == 0 && c == ',') break;
    compact += c;
  }
  return compact;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using OclResults = GelloToolTest;

// Expressions the compiler compiles today, whose answers come from the run-time values.
TEST_F(OclResults, ExpressionsGiveTheirOCLResults) {
  const std::pair<const char*, const char*> cases[] = {
      {"Set{1, 1, 2}", "[1,2]"},
      {"Set{1, 1.0}->size()", "1"},
      {"Set{'a', 'b', 'a'}", "[\"a\",\"b\"]"},
      {"Set{1, 2}->including(2.0)->size()", "2"},
      {"Set{Set{1, 2}, Set{2, 1}}->size()", "1"},
      {"Set{1, 2, 3} - Set{2}", "[1,3]"},
      {"Set{1, 2}->symmetricDifference(Set{2, 3})", "[1,3]"},
      {"Sequence{1, 2} = Sequence{1, 2}", "true"},
      {"Sequence{1, 2} = Sequence{2, 1}", "false"},
      {"Sequence{1, 2} <> Sequence{1, 2}", "false"},
      {"Bag{1, 1, 2} = Bag{1, 2, 1}", "true"},
      {"Bag{1, 1, 2} = Bag{1, 2, 2}", "false"},
      {"Set{1, 2} = Set{2, 1}", "true"},
      {"Sequence{'a', 'b'}->at(1) = 'a'", "true"},
      {"Sequence{Sequence{1, 2}, Sequence{3}}->flatten()", "[1,2,3]"},
      // tuples are single values: flatten leaves them whole
      {"Sequence{Tuple{a : Integer = 1, b : Integer = 2}, "
       "Tuple{a : Integer = 3, b : Integer = 4}}->flatten()->size()",
       "2"},
      {"Sequence{1, 2, 1}->excluding(1)", "[2]"},
  };
  for (const auto& [expression, expected] : cases) {
    ToolRun run = Gello("run " + File("e.gello", std::string(expression) + "\n") + " --no-output");
    ASSERT_EQ(run.status, 0) << expression << "\n" << run.err;
    EXPECT_EQ(CompactMember(run.out, "<Result>"), expected) << expression << "\n" << run.out;
  }
}

// Operation bodies with a let block (inside a conditional and as a whole body), a tuple literal
// typed by a let variable, a collection literal, a Set literal and an iterate accumulator.
constexpr const char* kKindsModel = R"(package Kinds
  class Calc extends Any
    n : Integer
    withLet() : Integer = if n > 0 then let a : Integer = n + 1 in a * 2 else 0 endif
    pair() : Integer =
      if n > 0 then let t : Tuple(count : Integer, label : String) = Tuple{count : Integer = n, label : String = 'x'}
      in t.count else 0 endif
    asSeq() : Sequence(Integer) = Sequence{n, 2, 3}
    codes() : Integer = Set{n, 4, 4.0}->size()
    total() : Integer = Sequence{1, 2, 3}->iterate(k; acc : Integer = 10 | acc + k)
  context Calc
    def: doubled() : Integer = let b : Integer = n * 2 in b + 1
endpackage
)";

constexpr const char* kUseKinds = R"(imports Kinds
context Calc
let a : Integer = withLet()
let b : Sequence(Integer) = asSeq()
let c : Integer = total()
let d : Integer = codes()
let e : Integer = pair()
in a
)";

TEST_F(OclResults, OperationBodiesSurviveTheModelFile) {
  File("Kinds.gello_model", kKindsModel);
  ToolRun compile = Gello("compile " + (dir_ / "Kinds.gello_model").string());
  ASSERT_EQ(compile.status, 0) << compile.out;
  ASSERT_TRUE(Exists("Kinds.model"));
  std::string script = File("use.gello", kUseKinds);
  ToolRun run = Gello("run " + script + " --no-output --data " + File("data.xml", "<n>4</n>"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("rebuilding"), std::string::npos) << run.err;  // the model file was loaded
  const std::pair<const char*, const char*> results[] = {
      {"a", "10"}, {"b", "[4,2,3]"}, {"c", "16"}, {"d", "1"}, {"e", "4"},
  };
  for (const auto& [name, expected] : results) EXPECT_EQ(CompactMember(run.out, name), expected) << name;
}

// A compiled model read and written again gives the same file: nothing of it is lost.
TEST_F(OclResults, ModelFilesRoundTripUnchanged) {
  File("Kinds.gello_model", kKindsModel);
  std::vector<fs::path> sources = {dir_ / "Kinds.gello_model"};
  for (const fs::path& folder : {fs::path(GELLO_EXAMPLES_DIR), fs::path(GELLO_MODELS_SOURCE_DIR)})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".gello_model") {
        fs::copy_file(entry.path(), dir_ / entry.path().filename(), fs::copy_options::overwrite_existing);
        sources.push_back(dir_ / entry.path().filename());
      }
  ASSERT_GE(sources.size(), 3u);
  for (const fs::path& source : sources) {
    ToolRun compile = Gello("compile " + source.string());
    ASSERT_EQ(compile.status, 0) << source << "\n" << compile.out;
    fs::path model = fs::path(source).replace_extension(".model");
    fs::path again = fs::path(source).replace_extension(".again.model");
    ToolRun copy = Gello("model " + model.string() + " --to model -o " + again.string());
    ASSERT_EQ(copy.status, 0) << source << "\n" << copy.err;
    EXPECT_EQ(ReadFile(again), ReadFile(model)) << source;
  }
}

}  // namespace
