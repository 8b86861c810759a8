// TS_BufferStream over a file, and saving documents through it.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "XML/BufferStream.h"
#include "XML/XMLLite.h"

using namespace xml;
using gello::test::ReadFile;
using gello::test::TempFolder;

namespace {

// Repeating letters a to z, so a byte that lands in the wrong place shows up as a mismatch.
std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

}  // namespace

TEST(BufferStream, WritesAcrossBuffersAndReadsBack) {
  TempFolder dir;
  // Three full buffers plus 123 bytes, written in 1000-byte chunks so that several writes cross a
  // buffer boundary.
  std::string data = Pattern(3 * TS_BufferStream::kBufferSize + 123);
  TFileStream file(dir.Path("s.bin"), TFileStream::Mode::Create);
  TS_BufferStream stream(file);
  for (std::size_t at = 0; at < data.size(); at += 1000)
    ASSERT_EQ(stream.Write(data.data() + at, std::min<std::size_t>(1000, data.size() - at)),
              std::min<std::size_t>(1000, data.size() - at));
  EXPECT_EQ(stream.Position(), std::int64_t(data.size()));
  EXPECT_EQ(stream.Seek(0, 2), std::int64_t(data.size()));  // counts data still in the buffer
  EXPECT_EQ(stream.Seek(0, 0), 0);

  // The read asks for 10 bytes more than exist. Read answers the count it actually delivered.
  std::string back(data.size() + 10, '\0');
  EXPECT_EQ(stream.Read(back.data(), back.size()), data.size());
  back.resize(data.size());
  EXPECT_EQ(back, data);
}

// Seek origins are 0 for the start, 1 for the current position and 2 for the end.
TEST(BufferStream, SeekOriginsPutBackAndWriteAfterRead) {
  TempFolder dir;
  TFileStream file(dir.Path("s.bin"), TFileStream::Mode::Create);
  {
    TS_BufferStream stream(file);
    stream.Write("0123456789", 10);
  }  // destroying the stream flushes
  EXPECT_EQ(file.Size(), 10);

  TS_BufferStream stream(file);
  EXPECT_EQ(stream.Seek(3, 2), 7);  // the size minus the offset
  char c = 0;
  EXPECT_EQ(stream.Read(&c, 1), 1u);
  EXPECT_EQ(c, '7');
  // Reading '7' leaves the position at 8, so stepping back 3 gives 5.
  EXPECT_EQ(stream.Seek(-3, 1), 5);
  EXPECT_EQ(stream.Read(&c, 1), 1u);
  EXPECT_EQ(c, '5');

  // PutBack moves the position back one, from 6 to 5, and the next read yields the put-back byte
  // before '6'.
  stream.PutBack('x');
  EXPECT_EQ(stream.Position(), 5);
  char two[2];
  EXPECT_EQ(stream.Read(two, 2), 2u);
  EXPECT_EQ(std::string(two, 2), "x6");

  stream.Write("AB", 2);  // at the logical position, not after the read-ahead
  // Reading "x6" leaves the position at 7, and the two bytes written advance it to 9.
  EXPECT_EQ(stream.Position(), 9);
  stream.Seek(0, 0);
  std::string all(10, '\0');
  EXPECT_EQ(stream.Read(all.data(), 10), 10u);
  EXPECT_EQ(all, "0123456AB9");  // a put-back changes only the buffer

  try {
    // Origin 3 is none of the three known origins, so Seek throws util::Exception.
    stream.Seek(0, 3);
    FAIL() << "no error";
  } catch (const util::Exception& e) {
    EXPECT_EQ(e.Message(), "S_InvalidOrigin");
  }
  stream.Seek(0, 0);
  // Right after a seek to the start, PutBack has nothing to step back over and throws
  // EPutBackOverFlow.
  try {
    stream.PutBack('y');
    FAIL() << "no error";
  } catch (const EPutBackOverFlow& e) {
    EXPECT_EQ(e.Message(), "S_PutBackOverflow");
  }
}

TEST(SaveToFile, WritesTheDocumentText) {
  TempFolder dir;
  TXMLDoc doc("r");
  doc.Root()->AddChild("c")->SetString(Pattern(20000));  // more than one stream buffer
  std::string path = dir.Path("d.xml");
  doc.SaveToFile(path);
  EXPECT_EQ(ReadFile(path), doc.AsXML());
}

// A save into a missing directory throws a message that names the path and the system's reason.
TEST(SaveToFile, FailuresNameTheFileAndKeepTheOldContents) {
  TempFolder dir;
  TXMLDoc doc("r");
  std::string missing = dir.Path("no/such/d.xml");
  try {
    doc.SaveToFile(missing);
    FAIL() << "no error";
  } catch (const util::Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + missing + "\". No such file or directory");
  }

  std::string path = dir.Write("old.xml", "old contents");
  // Without declaration attributes the document cannot be written, so the save fails. The file
  // must keep its old bytes and no temp file may be left behind.
  doc.SetDeclarationAttributes(nullptr);
  EXPECT_THROW(doc.SaveToFile(path), EXMLError);
  EXPECT_EQ(ReadFile(path), "old contents");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));
}
