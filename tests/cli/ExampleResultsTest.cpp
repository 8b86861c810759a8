// ExampleResultsTest: the tool's output for every example and shipped model, byte for byte against
// the expected results kept beside it.
//
// Every example NAME in examples/ (NAME.gello and/or NAME.gello_model, test data NAME.xml) and every
// model source NAME.gello_model in models/ has a file NAME.expected beside it. It holds, in this
// order, one section per command that applies:
//
//   NAME.gello_model   gello compile NAME.gello_model
//                      gello model NAME.gello_model --to gello
//                      gello model NAME.gello_model --to json
//   NAME.gello         gello compile NAME.gello
//                      gello run NAME.gello --today D                   (no NAME.xml)
//                      gello run NAME.gello --data NAME.xml --today D   (with NAME.xml)
//
// where D is kExampleDay: the examples are answered on one fixed day, whatever today() says.
//
// A section is the command line, the standard output exactly as written (model text and JSON end
// their lines with CR LF) and the exit status:
//
//   == gello compile NAME.gello
//   GELLO is valid, no compile errors found in context of current model
//   == exit 0
//
// The commands run in a copy of the example's folder in a temporary folder, after every model
// source of that folder has been compiled (so a script's imports load the compiled models, as
// scripts/run-example.sh does); the shipped models come from the build's models folder. Every
// command must also exit with 0: an example that fails is a fault, not a result to keep.
//
// After a deliberate change of the output, rewrite the files from the current tool with
//     GELLO_UPDATE_EXPECTED=1 build/tests/cli/cli_tests --gtest_filter='ExampleResults*'
// (scripts/update-expected.sh does that), then read every difference before committing it.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using gello::test::ReadFile;
using gello::test::RunGello;
using gello::test::TempFolder;
using gello::test::ToolRun;

// One example: the folder it lives in and the name its files share.
struct Example {
  fs::path folder;
  std::string name;

  fs::path Source(const char* extension) const { return folder / (name + extension); }
  bool Has(const char* extension) const { return fs::exists(Source(extension)); }
  fs::path Expected() const { return Source(".expected"); }
};

void PrintTo(const Example& example, std::ostream* os) { *os << (example.folder / example.name).string(); }

// The day on which every example is run (gello run --today).
constexpr const char* kExampleDay = "20250601";

const char* const kExampleFolders[] = {GELLO_EXAMPLES_DIR, GELLO_MODELS_SOURCE_DIR};

// The examples of every folder, by folder and name: one per name that has a script or a model source.
std::vector<Example> FindExamples() {
  std::vector<Example> examples;
  for (const char* folder : kExampleFolders) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string extension = entry.path().extension().string();
      if (extension == ".gello" || extension == ".gello_model") names.insert(entry.path().stem().string());
    }
    for (const std::string& name : names) examples.push_back({folder, name});
  }
  return examples;
}

// The tool's arguments for each section of the example's expected results, in order.
std::vector<std::string> CommandsOf(const Example& example) {
  std::vector<std::string> commands;
  const std::string name = example.name;
  if (example.Has(".gello_model")) {
    commands.push_back("compile " + name + ".gello_model");
    commands.push_back("model " + name + ".gello_model --to gello");
    commands.push_back("model " + name + ".gello_model --to json");
  }
  if (example.Has(".gello")) {
    commands.push_back("compile " + name + ".gello");
    commands.push_back("run " + name + ".gello" + (example.Has(".xml") ? " --data " + name + ".xml" : "") +
                       " --today " + kExampleDay);
  }
  return commands;
}

// Copies the folder's sources (not the files compiles write) and compiles its model sources there.
void PrepareCopy(const fs::path& from, const TempFolder& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && extension != ".model" && extension != ".gello_output")
      fs::copy_file(entry.path(), to.Root() / entry.path().filename());
  }
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(to.Root()))
    if (entry.path().extension() == ".gello_model") sources.push_back(entry.path().filename());
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    ToolRun run = RunGello("compile " + source.string(), to.Root());
    ASSERT_EQ(run.status, 0) << source << '\n' << run.out << run.err;
  }
}

// The line of `text` that holds the offset `at`, with a carriage return shown as \r.
std::string LineAt(const std::string& text, std::size_t at) {
  std::size_t start = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
  start = start == std::string::npos ? 0 : start + 1;
  std::string line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.replace(line.size() - 1, 1, "\\r");
  return line;
}

// Where two texts part: the line number and both lines, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  auto e = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first;
  std::size_t at = static_cast<std::size_t>(e - expected.begin());
  return "first difference in line " + std::to_string(1 + std::count(expected.begin(), e, '\n')) +
         "\n  expected: " + LineAt(expected, at) + "\n  actual:   " + LineAt(actual, at);
}

bool Updating() {
  const char* update = std::getenv("GELLO_UPDATE_EXPECTED");
  return update && *update;
}

class ExampleResults : public ::testing::TestWithParam<Example> {};

TEST_P(ExampleResults, MatchTheExpectedFile) {
  const Example& example = GetParam();
  TempFolder copy;
  ASSERT_NO_FATAL_FAILURE(PrepareCopy(example.folder, copy));

  std::string results;
  for (const std::string& command : CommandsOf(example)) {
    ToolRun run = RunGello(command, copy.Root());
    EXPECT_EQ(run.status, 0) << "gello " << command << '\n' << run.err;
    results += "== gello " + command + "\n" + run.out + "== exit " + std::to_string(run.status) + "\n";
  }

  if (Updating()) {
    std::ofstream(example.Expected(), std::ios::binary) << results;
    return;
  }
  ASSERT_TRUE(fs::exists(example.Expected()))
      << example.Expected() << " is missing; write it with GELLO_UPDATE_EXPECTED=1 (see this test's header)";
  std::string expected = ReadFile(example.Expected().string());
  EXPECT_TRUE(results == expected) << example.Expected() << ": " << FirstDifference(expected, results);
}

INSTANTIATE_TEST_SUITE_P(, ExampleResults, ::testing::ValuesIn(FindExamples()),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           std::string name = info.param.folder.filename().string() + "_" + info.param.name;
                           std::replace_if(
                               name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

// An expected file whose example is gone would never be checked again.
TEST(ExampleResultsFiles, EveryExpectedFileHasItsExample) {
  for (const char* folder : kExampleFolders) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".expected") continue;
      Example owner{folder, entry.path().stem().string()};
      EXPECT_TRUE(owner.Has(".gello") || owner.Has(".gello_model")) << entry.path();
    }
  }
}

}  // namespace
