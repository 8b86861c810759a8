// File helpers: path pieces and the write-then-rename save.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "util/Files.h"

TEST(Files, PathPieces) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
    const char* changed;
  } cases[] = {
      {"/a/b/c.gello", "/a/b/", "c.gello", ".gello", "/a/b/c.model"},
      {"c", "", "c", "", "c.model"},
      {"/a.b/c", "/a.b/", "c", "", "/a.b/c.model"},
      {"x.tar.gz", "", "x.tar.gz", ".gz", "x.tar.model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(util::ExtractFilePath(c.path), c.dir);
    EXPECT_EQ(util::ExtractFileName(c.path), c.name);
    EXPECT_EQ(util::ExtractFileExt(c.path), c.ext);
    EXPECT_EQ(util::ChangeFileExt(c.path, ".model"), c.changed);
  }
}

TEST(Files, AtomicWriteReplacesAndFailureKeepsOldFile) {
  gello::test::TempFolder temp;
  const std::filesystem::path& dir = temp.Root();
  std::string path = (dir / "out.txt").string();
  ASSERT_TRUE(util::WriteFileAtomically(path, "one"));
  ASSERT_TRUE(util::WriteFileAtomically(path, "two"));
  EXPECT_EQ(util::ReadWholeFile(path).value(), "two");
  EXPECT_FALSE(util::WriteFileAtomically((dir / "missing" / "x.txt").string(), "lost"));
  EXPECT_FALSE(util::ReadWholeFile((dir / "missing" / "x.txt").string()).has_value());
  EXPECT_TRUE(util::FileExists(path));
  EXPECT_FALSE(util::FileExists(dir.string()));
  EXPECT_TRUE(util::DirectoryExists(dir.string()));
}
