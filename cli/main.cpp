// main: the `gello` command-line tool: tool-wide options, then dispatch to a subcommand by name.
#include "Commands.h"
#include "util/Trace.h"

#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

struct Command {
  const char* name;
  const char* usage;
  int (*run)(const Invocation&);
};

constexpr Command kCommands[] = {
    {"parse", "gello parse FILE", RunParse},
    {"compile",
     "gello compile FILE [--search-path PATH] [--default-model NAME] [--build-all] [--no-output] [--listing]",
     RunCompile},
    {"run",
     "gello run FILE [--data XML] [--format json|text] [--search-path PATH] [--default-model NAME] [--build-all] "
     "[--no-output]",
     RunRun},
    {"xml", "gello xml FILE", RunXml},
    {"model", "gello model FILE [--to gello|json|model|xmi|delphi] [-o OUT] [--search-path PATH]", RunModel},
};

constexpr const char* kTraceOption = "--trace";

void PrintCommandList(std::ostream& out) {
  out << "usage: gello COMMAND [ARGS...] [--trace FILE]\n";
  for (const Command& command : kCommands) out << "  " << command.usage << '\n';
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : kCommands)
    if (name == command.name) return &command;
  return nullptr;
}

// Removes "--trace FILE" from the arguments and switches the trace on; false on a usage error.
bool TakeTraceOption(std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != kTraceOption) continue;
    if (i + 1 >= args.size()) {
      std::cerr << "gello: --trace needs a file name\n";
      return false;
    }
    if (!util::SetTraceFile(args[i + 1])) {
      std::cerr << "gello: cannot open trace file " << args[i + 1] << '\n';
      return false;
    }
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    --i;
  }
  return true;
}

int Main(std::span<char*> argv) {
  util::InitTraceFromEnvironment();
  std::vector<std::string> args(argv.begin() + (argv.empty() ? 0 : 1), argv.end());
  if (!TakeTraceOption(args)) return kExitUsage;
  if (args.empty()) {
    PrintCommandList(std::cerr);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintCommandList(std::cout);
    return kExitOk;
  }
  const Command* command = FindCommand(args[0]);
  if (!command) {
    std::cerr << "gello: unknown command " << args[0] << '\n';
    PrintCommandList(std::cerr);
    return kExitUsage;
  }
  args.erase(args.begin());
  try {
    return command->run(Invocation{std::move(args), command->usage});
  } catch (const std::exception& failure) {
    return FileError(failure.what());
  }
}

}  // namespace

int UsageError(const Invocation& call) {
  std::cerr << "usage: " << call.usage << '\n';
  return kExitUsage;
}

void PrintNote(const std::string& message) { std::cerr << "gello: " << message << '\n'; }

int FileError(const std::string& message) {
  PrintNote(message);
  return kExitUsage;
}

void WriteToStandardOutput(std::string text) {
  if (text.empty() || text.back() != '\n') text += '\n';
  std::cout.write(text.data(), std::streamsize(text.size()));
}

}  // namespace gello::cli

int main(int argc, char** argv) { return gello::cli::Main(std::span<char*>(argv, std::size_t(argc))); }
