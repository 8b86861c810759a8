// File helpers: path pieces and the write-then-rename save.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "util/Files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

TEST(Files, PathPieces) {
  // Expected directory (with its trailing slash), name, extension, and the path after
  // ChangeFileExt with .model.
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
  // The extension comes from the name alone, so /a.b/c has none, and only the last dot counts:
  // x.tar.gz changes to x.tar.model.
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
  // The first write creates the file, the second replaces it.
  ASSERT_TRUE(util::WriteFileAtomically(path, "one"));
  ASSERT_TRUE(util::WriteFileAtomically(path, "two"));
  EXPECT_EQ(util::ReadWholeFile(path).value(), "two");
  // A target in a missing folder fails, and no file appears there.
  EXPECT_FALSE(util::WriteFileAtomically((dir / "missing" / "x.txt").string(), "lost"));
  EXPECT_FALSE(util::ReadWholeFile((dir / "missing" / "x.txt").string()).has_value());
  EXPECT_TRUE(util::FileExists(path));
  // FileExists is false for a folder.
  EXPECT_FALSE(util::FileExists(dir.string()));
  EXPECT_TRUE(util::DirectoryExists(dir.string()));
}

// A link planted where a fixed temporary name would be is never written through, and the
// target becomes a regular file with the new content.
TEST(Files, AtomicWriteNeverWritesThroughAPlantedLink) {
  gello::test::TempFolder temp;
  std::string victim = temp.Write("victim.txt", "keep me");
  std::string path = temp.Path("out.json");
  // A link to the victim at each of these temporary names.
  for (const char* suffix : {".tmp~", ".~", ".tmp"})
    std::filesystem::create_symlink(victim, path + suffix);
  ASSERT_TRUE(util::WriteFileAtomically(path, "new"));
  // The victim still holds its text, so no link was written through.
  EXPECT_EQ(gello::test::ReadFile(victim), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(gello::test::ReadFile(path), "new");
}

// Writers of one target at the same time never share a temporary file: each write succeeds, the
// target holds one writer's whole text, and no temporary file is left.
TEST(Files, ParallelAtomicWritersOfOneTargetAllSucceed) {
  gello::test::TempFolder temp;
  std::string path = temp.Path("shared.model");
  constexpr int kWriters = 4;
  constexpr int kRounds = 50;
  std::vector<std::string> texts;
  // Each writer's text differs in length and character, so a mixed or cut-off result matches none
  // of them.
  for (int w = 0; w < kWriters; ++w) texts.push_back(std::string(20000 + w, char('a' + w)));
  // Atomic because several writers may count a failure at once.
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round)
        if (!util::WriteFileAtomically(path, texts[std::size_t(w)])) ++failures;
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures.load(), 0);
  std::string last = gello::test::ReadFile(path);
  EXPECT_NE(std::find(texts.begin(), texts.end(), last), texts.end());
  // Only the target remains in the folder: no temporary file outlives its write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Root()), {}), 1);
}

TEST(Files, AtomicWriteKeepsTheTargetsPermissionsAndTellsWhyItFailed) {
  gello::test::TempFolder temp;
  std::string path = temp.Write("script.sh", "old");
  std::filesystem::permissions(path, std::filesystem::perms(0750));
  ASSERT_TRUE(util::WriteFileAtomically(path, "new"));
  // Masked to the permission bits, so file-type bits stay out of the comparison.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0750));

  std::string reason;
  EXPECT_FALSE(util::WriteFileAtomically(temp.Path("missing/x.txt"), "lost", &reason));
  // The reason receives the system's description of the failure.
  EXPECT_EQ(reason, "No such file or directory");
}
