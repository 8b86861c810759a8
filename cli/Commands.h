// Commands: what every subcommand of the `gello` tool gets and answers (arguments, usage, exit statuses).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gello::cli {

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCompileErrors = 1;
inline constexpr int kExitSyntaxFailure = 2;
inline constexpr int kExitUsage = 3;  // usage or file error
inline constexpr int kExitRuntimeError = 4;

// One call of a subcommand: its arguments (after the subcommand name, tool-wide options such as
// --trace removed), its usage line and its one-line summary.
struct Invocation {
  std::vector<std::string> args;
  const char* usage;
  const char* summary;
};

// Prints "gello COMMAND: " and the mistake on standard error, with where the options are listed;
// answers kExitUsage.
int UsageError(const Invocation& call, const std::string& mistake);
// Writes `help` to standard output; answers kExitOk.
int PrintHelp(const std::string& help);
// Prints "gello: " and the message on standard error.
void PrintNote(const std::string& message);
// PrintNote(message); answers kExitUsage.
int FileError(const std::string& message);

// The one FILE operand of a command that has no options: none when `file` is set and the command
// goes on, else the status it ends with (help printed, a usage error, a file that does not exist).
std::optional<int> ReadFileOperand(const Invocation& call, std::string& file);

// Writes `text` to standard output, ending it with a line break when it has none.
void WriteToStandardOutput(std::string text);

// The subcommands, one file each (cmd_<name>.cpp).
int RunParse(const Invocation& call);
int RunCompile(const Invocation& call);
int RunXml(const Invocation& call);
int RunModel(const Invocation& call);
int RunRun(const Invocation& call);
int RunCheck(const Invocation& call);
int RunEval(const Invocation& call);
int RunRepl(const Invocation& call);

}  // namespace gello::cli
