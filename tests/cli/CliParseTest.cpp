// CliParseTest: runs the built `gello` tool's parse command and checks its output and exit status.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

namespace fs = std::filesystem;

using CliParseTest = GelloToolTest;

// A file the parser takes prints exactly "accepted" and exits with 0.
TEST_F(CliParseTest, AcceptedFilePrintsAccepted) {
  ToolRun run = Gello("parse " + File("ok.gello", "let x : Integer = 1\nx + 1\n"));
  EXPECT_EQ(run.out, "accepted\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(CliParseTest, RejectedFilePrintsErrorLineExpectedTokensAndMessage) {
  ToolRun syntax = Gello("parse " + File("syntax.gello", "let x : Integer = 1 (x)"));
  EXPECT_EQ(syntax.status, 2);
  // rfind at position 0 can only return 0 when out starts with the text, so this is a prefix test;
  // offset 20 counts from 0 and lands on the "(" after "1 ", where eof was expected.
  EXPECT_EQ(syntax.out.rfind("Error: line 1 offset 20 (\nexpected: eof , ", 0), 0u) << syntax.out;
  EXPECT_TRUE(syntax.out.ends_with(" NULL\nSSYacc0105e: SyncErr failed, no valid token\n")) << syntax.out;

  ToolRun invalid = Gello("parse " + File("invalid.gello", "x $ y"));
  EXPECT_EQ(invalid.status, 2);
  // Here the lexer fails on "$" at offset 2, and the whole output is fixed.
  EXPECT_EQ(invalid.out, "Error: line 1 offset 2 $\nSSLex0105e: Invalid token, Line 1, Offset 2, $\n");

  ToolRun empty = Gello("parse " + File("empty.gello", ""));
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.out.rfind("Error: line 0 offset 0 eof\nexpected: ", 0), 0u) << empty.out;
}

// Each case, from no arguments to a --trace with no value, is a usage or file error: status 3,
// with the message on standard error only.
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
  // Only the trace file's existence is checked, not its contents.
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
  // A wrong or empty examples folder would otherwise let the loop pass without checking anything.
  EXPECT_GT(seen, 0);
}

}  // namespace
