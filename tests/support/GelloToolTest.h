// GelloToolTest: a fixture that runs the built `gello` tool as a process in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// What one run of the tool printed and how it ended.
struct ToolRun {
  std::string out;
  std::string err;
  int status;
};

// GELLO_CLI is the path of the tool, given by the test target's compile definitions.
class GelloToolTest : public ::testing::Test {
protected:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("gello_cli_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes `content` to NAME in the scratch folder and answers its path.
  std::string File(const std::string& name, const std::string& content) {
    std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // Runs `gello ARGS`, collecting standard output, standard error and the exit status.
  ToolRun Gello(const std::string& args) {
    std::filesystem::path errFile = dir_ / "stderr.txt";
    std::string command = std::string(GELLO_CLI) + " " + args + " 2>" + errFile.string();
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
  }
};
