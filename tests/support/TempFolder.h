// TempFolder: a fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gello::test {

class TempFolder {
public:
  // Makes a folder of its own under the system's temporary folder; throws when it cannot.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The path of `relativeName` in the folder ("" gives the folder with a trailing "/").
  std::string Path(std::string_view relativeName) const;
  // Writes the bytes to `relativeName` (making the folders on the way) and answers its path.
  std::string Write(std::string_view relativeName, std::string_view bytes) const;
  bool Exists(std::string_view relativeName) const;
  // Moves the file's modification time by `seconds` (negative: older).
  void Age(std::string_view relativeName, int seconds) const;

private:
  std::filesystem::path root_;
};

// The whole file as bytes ("" when it cannot be read).
std::string ReadFile(const std::string& path);

}  // namespace gello::test
