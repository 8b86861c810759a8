// `gello xml FILE`: the document as the XML library writes it, and load failures on standard error.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gello::test::RunGello;
using gello::test::ShellQuoted;
using gello::test::TempFolder;
using gello::test::ToolRun;

// Runs `gello xml` on the shell-quoted file, with the temporary folder as the working directory.
ToolRun RunXmlCommand(const TempFolder& dir, const std::string& file) {
  return RunGello("xml " + ShellQuoted(file), dir.Root());
}

}  // namespace

TEST(GelloXmlCommand, WritesTheDocumentAndReadsItsOwnOutputBack) {
  TempFolder dir;
  // The input mixes CR LF and LF line ends, a leading comment, a single-quoted attribute, padded
  // text and an empty element written as a start and end tag.
  std::string in = dir.Write("in.xml",
                             "<?xml version=\"1.0\"?>\r\n<!--lead-->\n<r a='1'>\r\n  <b>  x &amp; y  </b><c></c></x>");
  ToolRun first = RunXmlCommand(dir, in);
  EXPECT_EQ(first.status, 0) << first.err;
  // The output keeps the declaration and comment, writes the attribute with double quotes, drops
  // whitespace between elements, trims only the leading spaces of the text, writes </r> as the
  // closing tag, writes <c /> and ends with one newline.
  EXPECT_EQ(first.out, "<?xml version=\"1.0\"?>\n<!--lead--><r a=\"1\"><b>x &amp; y  </b><c /></r>\n");
  EXPECT_EQ(first.err, "");

  // The output minus its final newline is fed back in, and it must come out unchanged.
  std::string again = dir.Write("again.xml", first.out.substr(0, first.out.size() - 1));
  EXPECT_EQ(RunXmlCommand(dir, again).out, first.out);
}

TEST(GelloXmlCommand, FailuresGoToStandardErrorWithStatus2) {
  TempFolder dir;
  ToolRun bad = RunXmlCommand(dir, dir.Write("bad.xml", "<?xml version=\"1.0\"?>\n<a>"));
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  // Only the start of the message is fixed; the parser state named after "state: " is not checked.
  EXPECT_EQ(bad.err.rfind("XML error at line: 0 offset: 0 token: eof state: ", 0), 0u) << bad.err;

  // A document with no XML declaration fails with this exact message and status 2.
  ToolRun unwritable = RunXmlCommand(dir, dir.Write("nodecl.xml", "<r/>"));
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err, "Parser error , no attributes\n");

}

// A path that names no readable file is a file error (status 3), not a document that failed.
TEST(GelloXmlCommand, APathThatIsNoFileIsAFileError) {
  TempFolder dir;
  // Both a missing file and the empty name must fail the same way, and the message quotes the path
  // exactly as given.
  for (const std::string& path : {dir.Path("missing.xml"), dir.Path("")}) {
    SCOPED_TRACE(path);
    ToolRun absent = RunXmlCommand(dir, path);
    EXPECT_EQ(absent.status, 3);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "gello: cannot open file " + path + "\n");
  }
}
