// ToolRun: runs a command line as a process and collects what it printed and how it ended.
#pragma once

#include <filesystem>
#include <string>

namespace gello::test {

// What one run printed and how it ended: the exit status, or -1 when the process did not exit
// by itself (a signal, or a command that could not be started).
struct ToolRun {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs `command` with /bin/sh in `workingDir` (the current folder when empty), reading its
// standard output and standard error apart. Standard input is empty.
ToolRun RunCommand(const std::string& command, const std::filesystem::path& workingDir = {});

// `text` as one shell word.
std::string ShellQuoted(const std::string& text);

}  // namespace gello::test
