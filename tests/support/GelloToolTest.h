// GelloToolTest: the built `gello` tool run as a process, and a fixture with a scratch folder to run it in.
#pragma once

#include "TempFolder.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gello::test {

// Runs `gello ARGS` in `workingDir`. GELLO_CLI, the path of the tool, comes from the test
// target's compile definitions; ARGS is shell text (quote paths with ShellQuoted where needed).
inline ToolRun RunGello(const std::string& args, const std::filesystem::path& workingDir) {
  return RunCommand(ShellQuoted(GELLO_CLI) + " " + args, workingDir);
}

// A scratch folder for the files a test gives the tool, and an empty current folder to run it in
// (the compiler also looks for packages in its current folder, so the scratch folder is not that
// one). Both are removed after the test.
class GelloToolTest : public ::testing::Test {
protected:
  // Writes `content` to NAME in the scratch folder and answers its path.
  std::string File(const std::string& name, const std::string& content) { return temp_.Write(name, content); }
  bool Exists(const std::string& name) const { return temp_.Exists(name); }
  ToolRun Gello(const std::string& args) { return RunGello(args, current_.Root()); }

  TempFolder temp_;
  const std::filesystem::path dir_ = temp_.Root();

private:
  TempFolder current_;
};

}  // namespace gello::test
