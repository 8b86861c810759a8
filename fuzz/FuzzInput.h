// FuzzInput: what the fuzz targets share — the temporary file each input goes through, and the check that a failure says something.
#pragma once

#include "util/Exception.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// The readers take file names, so every input goes through one temporary file of the process,
// named /tmp/<prefix>-XXXXXX.
class ScratchFile {
public:
  explicit ScratchFile(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    path_ = pattern;
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Write(const std::uint8_t* data, std::size_t size) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    return path_;
  }

private:
  std::string path_;
};

// An exception of the system must carry a message.
inline void RequireMessage(const util::Exception& e) {
  if (e.Message().empty()) std::abort();
}

}  // namespace fuzz
