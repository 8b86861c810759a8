// CliUsageTest: `gello --help`, `gello COMMAND --help`, `--version`, unknown commands and options, and the search path with the shipped models always last.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

namespace {

using gello::test::GelloToolTest;
using gello::test::ShellQuoted;
using gello::test::ToolRun;

using CliUsageTest = GelloToolTest;

// True when part occurs anywhere in text, so callers put newlines and spaces into part to pin down
// where it must appear.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CliUsageTest, HelpListsTheCommandsAndEachCommandsOptions) {
  ToolRun help = Gello("--help");
  EXPECT_EQ(help.status, 0);
  // Each command must start an indented help line and be followed by a space, so a name that only
  // shows up inside another word or a description does not count.
  for (const char* command : {"eval", "check", "run", "compile", "parse", "repl", "model", "xml"})
    EXPECT_TRUE(Contains(help.out, "\n  " + std::string(command) + " ")) << command;
  // The status codes are checked as one exact line; the other tests in this file rely on 3 for
  // usage errors.
  EXPECT_TRUE(Contains(help.out, "exit status: 0 ok, 1 compile errors, 2 syntax failure, 3 usage or file error, "
                                 "4 run-time error\n"));

  // For each command, the options its own help must list, each on an indented line of its own,
  // with the value placeholder written as shown.
  const struct {
    const char* command;
    std::vector<const char*> options;
  } cases[] = {
      {"run", {"--data XML", "--format json|text", "--result", "--select NAME,...", "--search-path PATH",
               "--default-model NAME", "--build-all", "--no-output", "--help"}},
      {"compile", {"--search-path PATH", "--listing", "--human", "--no-output"}},
      {"eval", {"--data XML", "--context CLASS", "--imports PKG,...", "--let NAME=VALUE", "--format json|text"}},
      {"model", {"--to FORMAT", "-o OUT", "--search-path PATH"}},
      {"check", {"--search-path PATH", "--default-model NAME"}},
      {"parse", {"--help"}},
  };
  for (const auto& c : cases) {
    ToolRun run = Gello(std::string(c.command) + " --help");
    EXPECT_EQ(run.status, 0) << c.command;
    // rfind with position 0 is a starts-with test: the usage line must be the very first text of
    // the output.
    EXPECT_EQ(run.out.rfind(std::string("usage: gello ") + c.command, 0), 0u) << run.out;
    for (const char* option : c.options) EXPECT_TRUE(Contains(run.out, "\n  " + std::string(option) + " ")) << option;
    // Help is written to standard output only; anything on standard error fails the case.
    EXPECT_EQ(run.err, "");
  }
  ToolRun version = Gello("--version");
  EXPECT_EQ(version.status, 0);
  // Only the prefix is fixed; the version text after it is not checked.
  EXPECT_EQ(version.out.rfind("gello ", 0), 0u);
}

TEST_F(CliUsageTest, UnknownNamesAreNamed) {
  // Each case gives the arguments and the exact standard error text; errors after a command name
  // carry that command in the prefix and point to its own help.
  const struct {
    const char* args;
    const char* err;
  } cases[] = {
      {"frob", "gello: unknown command frob (gello --help lists the commands)\n"},
      {"--frob", "gello: unknown option --frob (gello --help lists the commands)\n"},
      {"run x.gello --frob", "gello run: unknown option --frob (gello run --help lists the options)\n"},
      {"check --no-output x.gello", "gello check: unknown option --no-output (gello check --help lists the options)\n"},
      {"run --listing=yes x.gello", "gello run: unknown option --listing (gello run --help lists the options)\n"},
      {"compile --listing=yes x.gello", "gello compile: option --listing takes no value (gello compile --help lists "
                                        "the options)\n"},
  };
  for (const auto& c : cases) {
    ToolRun run = Gello(c.args);
    // Every case is a usage error: status 3, the message on standard error and nothing on standard
    // output.
    EXPECT_EQ(run.status, 3) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// A given search path is searched first, in either separator, and the shipped models stay last:
// the shipped HL7v3Rim is found beside packages of the folders named.
TEST_F(CliUsageTest, SearchPathKeepsTheShippedModelsLast) {
  // Two packages in separate folders, so the script below resolves only if both folders of the
  // search path are searched.
  File("one/A.gello_model", "package A class Ca x : Integer endpackage\n");
  File("two/B.gello_model", "package B class Cb y : Integer endpackage\n");
  // The script mixes A and B with the shipped HL7v3Rim, and Person comes from that shipped model,
  // so it compiles only if the shipped models are still searched after the given path.
  std::string script = File("uses.gello", "imports A, B, HL7v3Rim\nlet p : Person = null\nlet a : Ca = null\n"
                                          "let b : Cb = null\n1");
  // The same two folders are joined once with ':' and once with ';', and both forms must compile.
  for (const char* separator : {":", ";"}) {
    std::string path = (dir_ / "one").string() + separator + (dir_ / "two").string();
    ToolRun run = Gello("compile --no-output --search-path " + ShellQuoted(path) + " " + script);
    EXPECT_EQ(run.status, 0) << separator << "\n" << run.out;
    EXPECT_TRUE(Contains(run.out, "GELLO is valid")) << run.out;
  }
  ToolRun eval = Gello("eval --search-path " + (dir_ / "one").string() + " --imports A,HL7v3Rim " +
                       ShellQuoted("let p : Person = null in Sequence{p}->size()"));
  // The single-folder path with a comma list for --imports must also reach the shipped model; the
  // sequence of one null Person prints size 1.
  EXPECT_EQ(eval.out, "1\n") << eval.err;
}

}  // namespace
