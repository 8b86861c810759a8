// TempFolder: the folder made with mkdtemp, so tests running at the same time never share one.
#include "TempFolder.h"

#include "util/Files.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace gello::test {

TempFolder::TempFolder() {
  // mkdtemp replaces the trailing XXXXXX in place within pattern's buffer, so after success
  // pattern holds the created folder's name. On failure, errno and the pattern go into the
  // exception.
  std::string pattern = (std::filesystem::temp_directory_path() / "gello-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  root_ = pattern;
}

TempFolder::~TempFolder() {
  // Errors are captured in an error_code instead of thrown, so a folder that cannot be removed
  // never makes the destructor throw.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Path(std::string_view relativeName) const {
  // This joins as plain text, so "" yields the root followed by "/".
  return root_.string() + "/" + std::string(relativeName);
}

std::string TempFolder::Write(std::string_view relativeName, std::string_view bytes) const {
  std::filesystem::path file = root_ / relativeName;
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the path is returned. Binary mode keeps the bytes unchanged.
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return file.string();
}

bool TempFolder::Exists(std::string_view relativeName) const { return std::filesystem::exists(root_ / relativeName); }

void TempFolder::Age(std::string_view relativeName, int seconds) const {
  std::filesystem::path file = root_ / relativeName;
  // The shift is relative to the file's current time stamp. For example, -10 makes it ten seconds
  // older.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(seconds));
}

// An empty file and an unreadable one both give "".
std::string ReadFile(const std::string& path) { return util::ReadWholeFile(path).value_or(""); }

}  // namespace gello::test
