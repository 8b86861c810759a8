// `gello xml FILE`: the document as the XML library writes it, and load failures on standard error.
#include <gtest/gtest.h>

#include "TempDir.h"

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs GELLO_TOOL through the shell with single-quoted paths. Standard output is read through the
// pipe, and standard error goes to a file that is read after the tool exits. The status is the
// exit code, or -1 if popen failed or the tool did not exit normally.
ToolRun RunXmlCommand(const TempDir& dir, const std::string& file) {
  std::string errPath = dir.Path("stderr.txt");
  std::string command = std::string("'") + GELLO_TOOL + "' xml '" + file + "' 2>'" + errPath + "'";
  ToolRun run{-1, "", ""};
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = TempDir::Read(errPath);
  return run;
}

}  // namespace

TEST(GelloXmlCommand, WritesTheDocumentAndReadsItsOwnOutputBack) {
  TempDir dir;
  std::string in = dir.Write("in.xml",
                             "<?xml version=\"1.0\"?>\r\n<!--lead-->\n<r a='1'>\r\n  <b>  x &amp; y  </b><c></c></x>");
  ToolRun first = RunXmlCommand(dir, in);
  EXPECT_EQ(first.status, 0) << first.err;
  // CR LF and leading blanks are gone. The mismatched end tag is written as </r>, the empty
  // <c></c> becomes <c />, and a single LF ends the output.
  EXPECT_EQ(first.out, "<?xml version=\"1.0\"?>\n<!--lead--><r a=\"1\"><b>x &amp; y  </b><c /></r>\n");
  EXPECT_EQ(first.err, "");

  // The trailing LF is dropped and the output is fed back in. The output must come out the same
  // again, so it is a fixed point.
  std::string again = dir.Write("again.xml", first.out.substr(0, first.out.size() - 1));
  EXPECT_EQ(RunXmlCommand(dir, again).out, first.out);
}

TEST(GelloXmlCommand, FailuresGoToStandardErrorWithStatus2) {
  TempDir dir;
  ToolRun bad = RunXmlCommand(dir, dir.Write("bad.xml", "<?xml version=\"1.0\"?>\n<a>"));
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  // The unclosed root fails at eof. Only the start of the message is compared, because the scanner
  // state number follows it.
  EXPECT_EQ(bad.err.rfind("XML error at line: 0 offset: 0 token: eof state: ", 0), 0u) << bad.err;

  ToolRun unwritable = RunXmlCommand(dir, dir.Write("nodecl.xml", "<r/>"));
  EXPECT_EQ(unwritable.status, 2);
  // A file without a declaration loads, but writing it fails with the writer's error.
  EXPECT_EQ(unwritable.err, "Parser error , no attributes\n");

  std::string missing = dir.Path("missing.xml");
  ToolRun absent = RunXmlCommand(dir, missing);
  EXPECT_EQ(absent.status, 2);
  // A missing file gives the scanner's own message, without the "XML error" wrapper.
  EXPECT_EQ(absent.err, "SSLex0101e: Error opening file, " + missing + "\n");
}
