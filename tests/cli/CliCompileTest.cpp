// CliCompileTest: runs the built `gello compile` and checks its standard output, output files and exit status.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

namespace fs = std::filesystem;

using CliCompileTest = GelloToolTest;

// The last line compile prints when a program builds; the duplicate-attribute case shows that a
// warning still ends with this line and status 0.
constexpr const char* kValid = "GELLO is valid, no compile errors found in context of current model\n";
// Printed after the error lines when parsing succeeds but type checking fails; it goes with status
// 1.
constexpr const char* kErrors = "GELLO syntax is OK, but has compile errors.\n";

// Exit statuses in the cases: 0 for a valid program (warnings included), 1 for compile errors, and
// 2 for a parse failure, including an integer literal too large to read.
TEST_F(CliCompileTest, StatusAndExitByOutcome) {
  struct Case {
    const char* text;
    std::string out;
    int status;
  };
  for (const Case& c : {
           Case{"let x : Integer = 1\nx + 1\n", kValid, 0},
           Case{"1 + 'a'", std::string("Error: line 1 offset 0 1 --> binary operator <Integer> + <String> is not supported.\n") +
                               kErrors,
                1},
           Case{"package P class A x : Integer x : Real endpackage",
                std::string("Warning: line 1 offset 30 x --> class attribute already exists.\n") + kValid, 0},
           Case{"1 + )", "Error: line 1 offset 4 )\nGELLO syntax parse failed: SSYacc0105e: SyncErr failed, no valid token\n",
                2},
           Case{"99999999999", "GELLO syntax parse failed: '99999999999' is not a valid integer value\n", 2},
       }) {
    // --no-output keeps the runs from writing output files, and every case rewrites the same
    // case.gello, so each run reads only its own text.
    ToolRun run = Gello("compile --no-output " + File("case.gello", c.text));
    EXPECT_EQ(run.out, c.out) << c.text;
    EXPECT_EQ(run.status, c.status) << c.text;
  }
}

TEST_F(CliCompileTest, OutputFilesBesideTheSource) {
  EXPECT_EQ(Gello("compile " + File("script.gello", "1 + 2")).status, 0);
  EXPECT_TRUE(Exists("script.gello_output"));
  EXPECT_EQ(Gello("compile --no-output " + File("other.gello", "1 + 2")).status, 0);
  EXPECT_FALSE(Exists("other.gello_output"));
  EXPECT_EQ(Gello("compile " + File("Care.gello_model", "package Care class Patient age : Integer endpackage")).status,
            0);
  EXPECT_TRUE(Exists("Care.model"));
  EXPECT_FALSE(Exists("Care.gello_output"));

  // The folder of the file is searched by default; a default model is named with its option.
  ToolRun imports = Gello("compile --no-output " + File("uses.gello", "imports Care\nlet p : Patient = null\np.age"));
  EXPECT_EQ(imports.out, kValid);
  fs::create_directories(dir_ / "elsewhere");
  std::string script = File("elsewhere/default.gello", "let p : Patient = null\np.age");
  // From another folder, Care.model is not found by the default search of the script's own folder,
  // so Patient is unknown and the status is 1.
  EXPECT_EQ(Gello("compile --no-output --default-model Care " + script).status, 1);
  // Adding the test folder with --search-path makes the same default model resolve.
  ToolRun withModel = Gello("compile --no-output --default-model Care --search-path " + dir_.string() + " " + script);
  EXPECT_EQ(withModel.out, kValid);
  EXPECT_EQ(withModel.status, 0);
}

TEST_F(CliCompileTest, ListingPrecedesTheStatus) {
  ToolRun run = Gello("compile --no-output --listing " + File("list.gello", "1 + 2"));
  EXPECT_EQ(run.status, 0);
  // rfind at position 0 tests a prefix: the listing starts with "0: ", has a "1: " line, and
  // kValid still comes last.
  EXPECT_EQ(run.out.rfind("0: ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n1: "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - std::string(kValid).size()), kValid);
  // No listing without a program.
  EXPECT_EQ(Gello("compile --no-output --listing " + File("bad.gello", "1 + 'a'")).out.find("0: "), std::string::npos);
}

// Status 3 marks usage and file errors: no file, an unknown option, two files, an option with no
// value, and an unopenable file, whose message goes only to standard error.
TEST_F(CliCompileTest, UsageAndFileErrors) {
  EXPECT_EQ(Gello("compile").status, 3);
  EXPECT_EQ(Gello("compile --bogus " + File("a.gello", "1")).status, 3);
  EXPECT_EQ(Gello("compile " + File("a.gello", "1") + " " + File("b.gello", "2")).status, 3);
  EXPECT_EQ(Gello("compile --search-path").status, 3);
  ToolRun missing = Gello("compile " + (dir_ / "missing.gello").string());
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "gello: cannot open file " + (dir_ / "missing.gello").string() + "\n");
}

}  // namespace
