// SettingsFile: reading and writing the IDE settings in its ini file.
#include "shell/SettingsFile.h"

#include "shell/IniText.h"
#include "util/DelimitedText.h"
#include "util/Exception.h"
#include "util/Files.h"

namespace ide {

namespace {
constexpr const char* kSearchPathKey = "SearchPath";
constexpr const char* kDefaultModelKey = "DefaultModel";
constexpr const char* kTodayKey = "Today";
}  // namespace

SettingsFile::SettingsFile(std::string path, std::string programDir)
    : path_(std::move(path)), programDir_(std::move(programDir)) {}

SettingsFile SettingsFile::BesideProgram() {
  std::string dir = util::ExecutableDir();
  // The executable folder ends in a delimiter, so plain concatenation gives the full file path.
  return SettingsFile(dir + kFileName, dir);
}

Settings SettingsFile::Read() const {
  // A missing or unreadable file reads as empty text, so every key then falls back to its default.
  IniText ini(util::ReadWholeFile(path_).value_or(std::string()));
  Settings settings;
  // Default search path: the program folder as one quoted item of the delimited text.
  settings.searchPath = ini.Value(kSection, kSearchPathKey).value_or(util::QuotedItem(programDir_));
  settings.defaultModel = ini.Value(kSection, kDefaultModelKey).value_or(kDefaultModel);
  settings.today = ini.Value(kSection, kTodayKey).value_or("");
  return settings;
}

void SettingsFile::Write(const Settings& settings) const {
  // Re-reading the current file before setting keys is what keeps other sections, keys and
  // comments that Read ignored.
  IniText ini(util::ReadWholeFile(path_).value_or(std::string()));
  ini.SetValue(kSection, kDefaultModelKey, settings.defaultModel);
  ini.SetValue(kSection, kSearchPathKey, settings.searchPath);
  // A Today key is created only for a non-empty date; once the key exists, clearing the date
  // writes an empty value rather than removing the key.
  if (!settings.today.empty() || ini.Value(kSection, kTodayKey)) ini.SetValue(kSection, kTodayKey, settings.today);
  if (!util::WriteFileAtomically(path_, ini.Text())) throw util::Exception("Unable to write to " + path_);
}

}  // namespace ide
