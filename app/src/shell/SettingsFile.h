// SettingsFile: the IDE's two lasting settings, kept in "tarrago.ini" beside the program.
#pragma once

#include <string>

namespace ide {

struct Settings {
  std::string searchPath;    // delimited text (see DelimitedText.h), handed to the compiler unchanged
  std::string defaultModel;  // a package name without folder or extension
  std::string today;         // the date today() answers in runs, "YYYYMMDD"; "" for the local date
};

// Reads and writes section "Tarrago", keys "SearchPath", "DefaultModel" and "Today" (written only
// once set). Other sections, keys and comments in the file are kept as they are.
class SettingsFile {
public:
  static constexpr const char* kFileName = "tarrago.ini";
  static constexpr const char* kSection = "Tarrago";
  static constexpr const char* kDefaultModel = "HL7v3Rim";

  // `programDir` (with a trailing delimiter) gives the default search path.
  SettingsFile(std::string path, std::string programDir);
  // "tarrago.ini" in the folder of the running program.
  static SettingsFile BesideProgram();

  const std::string& Path() const { return path_; }
  // The stored settings; each missing key (or a missing file) gives its default: the program
  // folder in double quotes, and "HL7v3Rim".
  Settings Read() const;
  // Writes "DefaultModel", then "SearchPath", through a temporary file renamed over the old one.
  // Throws util::Exception when the file cannot be written; the old file is then untouched.
  void Write(const Settings& settings) const;

private:
  std::string path_;
  std::string programDir_;
};

}  // namespace ide
