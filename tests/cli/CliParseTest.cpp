// CliParseTest: runs the built `gello` tool's parse command and checks its output and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  std::string out;
  std::string err;
  int status;
};

class CliParseTest : public ::testing::Test {
protected:
  fs::path dir_ = fs::temp_directory_path() / ("gello_cli_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& content) {
    fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  ToolRun Gello(const std::string& args) {
    fs::path errFile = dir_ / "stderr.txt";
    std::string command = std::string(GELLO_CLI) + " " + args + " 2>" + errFile.string();
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
  }
};

TEST_F(CliParseTest, AcceptedFilePrintsAccepted) {
  ToolRun run = Gello("parse " + File("ok.gello", "let x : Integer = 1\nx + 1\n"));
  EXPECT_EQ(run.out, "accepted\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(CliParseTest, RejectedFilePrintsErrorLineExpectedTokensAndMessage) {
  ToolRun syntax = Gello("parse " + File("syntax.gello", "let x : Integer = 1 (x)"));
  EXPECT_EQ(syntax.status, 2);
  EXPECT_EQ(syntax.out.rfind("Error: line 1 offset 20 (\nexpected: eof , ", 0), 0u) << syntax.out;
  EXPECT_TRUE(syntax.out.ends_with(" NULL\nSSYacc0105e: SyncErr failed, no valid token\n")) << syntax.out;

  ToolRun invalid = Gello("parse " + File("invalid.gello", "x $ y"));
  EXPECT_EQ(invalid.status, 2);
  EXPECT_EQ(invalid.out, "Error: line 1 offset 2 $\nSSLex0105e: Invalid token, Line 1, Offset 2, $\n");

  ToolRun empty = Gello("parse " + File("empty.gello", ""));
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.out.rfind("Error: line 0 offset 0 eof\nexpected: ", 0), 0u) << empty.out;
}

TEST_F(CliParseTest, UsageAndFileErrorsExitWith3) {
  const std::string cases[] = {"", "parse", "parse a b", "bogus x", "parse " + (dir_ / "missing.gello").string(),
                               "parse x --trace"};
  for (const std::string& args : cases) {
    ToolRun run = Gello(args);
    EXPECT_EQ(run.status, 3) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

TEST_F(CliParseTest, TraceOptionIsTakenFromAnyPosition) {
  std::string trace = (dir_ / "trace.log").string();
  ToolRun run = Gello("--trace " + trace + " parse " + File("ok.gello", "1"));
  EXPECT_EQ(run.out, "accepted\n");
  EXPECT_TRUE(fs::exists(trace));
}

TEST_F(CliParseTest, EveryExampleIsAccepted) {
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(GELLO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".gello") continue;
    ++seen;
    ToolRun run = Gello("parse " + entry.path().string());
    EXPECT_EQ(run.out, "accepted\n") << entry.path();
    EXPECT_EQ(run.status, 0) << entry.path();
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
