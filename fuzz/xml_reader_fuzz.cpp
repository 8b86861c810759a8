// xml_reader_fuzz: libFuzzer target for the XML reader (load, then write what loaded).
//
// Any input must load or fail with the wrapped XML error, and a loaded document must write or
// fail for want of a declaration; anything else aborts.
#include "XML/XMLLite.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The reader takes file names, so every input goes through one temporary file of the process.
class ScratchFile {
public:
  ScratchFile() {
    std::string pattern = "/tmp/gello-xml-fuzz-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    path_ = pattern;
  }
  ~ScratchFile() { std::remove(path_.c_str()); }

  const std::string& Write(const std::uint8_t* data, std::size_t size) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    return path_;
  }

private:
  std::string path_;
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.Write(data, size);
  xml::TXMLDoc doc;
  try {
    doc.LoadFromFile(path);
  } catch (const xml::EXMLError& e) {
    if (!StartsWith(e.Message(), "XML error at line: ")) std::abort();
    return 0;
  }
  try {
    doc.AsXML();
  } catch (const xml::EXMLError& e) {
    if (e.Message() != "Parser error , no attributes") std::abort();
  }
  return 0;
}
