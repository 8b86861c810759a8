// Files: small file and path helpers (existence, modification time, whole-file read and safe write).
#pragma once

#include "util/Exception.h"

#include <cstdint>
#include <optional>
#include <string>

namespace util {

constexpr char kPathDelim = '/';

// A file that could not be created or written ("Cannot create file \"name\". reason"): callers
// that classify failures tell it apart from errors in the input.
class FileError : public Exception {
public:
  using Exception::Exception;
};

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Modification time in seconds since the epoch (sub-second part as fraction), or nullopt.
std::optional<double> FileModifiedTime(const std::string& path);

// Reads the whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes `content` to a temporary file of its own beside `path` (created exclusively under a
// unique name, never through a link) and renames it over `path`, so a failed write never
// destroys the old file and parallel writers never share a temporary file. Answers false (and
// leaves `path` untouched, the reason in `error` when given) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr);

// True when both paths name one existing file (the same device and inode: links, "..", and
// other spellings of one path included).
bool SameFile(const std::string& a, const std::string& b);

// The folder of the running executable, with a trailing delimiter.
std::string ExecutableDir();

// Path pieces, in the style of the system's file-name helpers.
std::string ExtractFilePath(const std::string& path);  // folder with trailing delimiter, or ""
std::string ExtractFileName(const std::string& path);  // name with extension
std::string ExtractFileExt(const std::string& path);   // ".ext" of the name, or ""
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);

}  // namespace util
