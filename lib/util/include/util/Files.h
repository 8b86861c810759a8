// Files: small file and path helpers (existence, modification time, whole-file read and safe write).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace util {

constexpr char kPathDelim = '/';

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Modification time in seconds since the epoch (sub-second part as fraction), or nullopt.
std::optional<double> FileModifiedTime(const std::string& path);

// Reads the whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes `content` to a temporary file beside `path` and renames it over `path`, so a failed
// write never destroys the old file. Answers false (and leaves `path` untouched) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& content);

// The folder of the running executable, with a trailing delimiter.
std::string ExecutableDir();

// Path pieces, in the style of the system's file-name helpers.
std::string ExtractFilePath(const std::string& path);  // folder with trailing delimiter, or ""
std::string ExtractFileName(const std::string& path);  // name with extension
std::string ExtractFileExt(const std::string& path);   // ".ext" of the name, or ""
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);

}  // namespace util
