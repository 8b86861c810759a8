// cmd_repl: `gello repl`, eval line by line: each line is evaluated as `gello eval` does, and a `let` line is kept for the lines after it.
//
// On a terminal the lines are read with libedit (editing and history); from a pipe or a file they
// are read as they come, without a prompt. A tool configured without libedit has no repl.
#include "Commands.h"
#include "EvalOptions.h"
#include "Evaluation.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#if GELLO_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

namespace gello::cli {
namespace {

constexpr const char* kPrompt = "gello> ";
constexpr const char* kSourceName = "<input>";

#if GELLO_HAVE_LIBEDIT
// The next line: edited at a prompt, with history, on a terminal; read plainly otherwise. None at
// the end of the input.
std::optional<std::string> ReadLine(bool terminal) {
  if (!terminal) {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
  }
  char* read = readline(kPrompt);
  if (!read) return std::nullopt;
  std::string line(read);
  std::free(read);
  if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
  return line;
}

bool IsQuit(const std::string& line) { return line == "quit" || line == "exit" || line == ":q"; }

// The name a `let` line declares, or "" for any other line.
std::string DeclaredName(const std::string& line) {
  static const std::regex kLet("\\s*let\\s+([A-Za-z_][A-Za-z0-9_]*).*");
  std::smatch match;
  return std::regex_match(line, match, kLet) ? match[1].str() : std::string();
}
#endif

}  // namespace

// Standard output: each line's value; standard error: its messages. Exit status 0 at the end of
// the input ("quit" or "exit" also end it), 3 for a usage error.
int RunRepl(const Invocation& call) {
  ToolOptions options;
  std::vector<std::string> operands;
  if (std::optional<int> ended = ReadEvalArguments(call, options, 0, "", operands)) return *ended;
#if GELLO_HAVE_LIBEDIT
  bool terminal = isatty(STDIN_FILENO) != 0;
  Evaluation evaluation(options);
  std::vector<std::string> lets;
  while (std::optional<std::string> line = ReadLine(terminal)) {
    if (line->find_first_not_of(" \t\r") == std::string::npos) continue;
    if (IsQuit(*line)) break;
    // a `let` line is evaluated with its variable as the result, and kept when it compiles and runs
    std::string name = DeclaredName(*line);
    EvaluationOutcome outcome = evaluation.Evaluate(name.empty() ? *line : *line + "\n" + name, kSourceName, lets);
    if (!name.empty() && outcome.status == kExitOk) lets.push_back(*line);
    std::cerr << outcome.errors << std::flush;
    std::cout << outcome.value << std::flush;
  }
  return kExitOk;
#else
  return FileError("repl is not available: this gello was configured without libedit");
#endif
}

}  // namespace gello::cli
