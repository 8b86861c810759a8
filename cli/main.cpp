// main: the `gello` command-line tool: tool-wide options, then dispatch to a subcommand by name.
#include "Commands.h"
#include "Options.h"
#include "util/Files.h"
#include "util/Trace.h"

#ifdef GELLO_HAVE_MIMALLOC
#include <mimalloc.h>
#endif

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <span>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  int (*run)(const Invocation&);
};

constexpr Command kCommands[] = {
    {"eval", "gello eval EXPR [--data XML --context CLASS] [--imports PKG,...] [--let NAME=VALUE ...] [OPTIONS]",
     "evaluates one expression (\"-\": a script from standard input) and prints only its value", RunEval},
    {"check", "gello check FILE [OPTIONS]",
     "compiles FILE without writing files; messages as FILE:LINE:COLUMN: error: text, source line, caret",
     RunCheck},
    {"run", "gello run FILE [--data XML] [--strict-data] [--today YYYYMMDD] [--format json|text] [--result | --select NAME,...] [OPTIONS]",
     "compiles and runs FILE against its test data; prints the variables and the result", RunRun},
    {"compile", "gello compile FILE [OPTIONS]",
     "compiles FILE as the IDE does: the compiler's message lines, then the status line", RunCompile},
    {"parse", "gello parse FILE", "syntax check only (no model)", RunParse},
    {"repl", "gello repl [--data XML --context CLASS] [--imports PKG,...] [--let NAME=VALUE ...] [OPTIONS]",
     "evaluates line after line as eval does; `let` lines are kept", RunRepl},
    {"model", "gello model FILE [--to gello|json|model|xmi|delphi] [-o OUT] [--search-path PATH]",
     "reads a model file (.model, .gello_model, .mif, .coremif, .xsd, .xmi) and writes it in another form",
     RunModel},
    {"xml", "gello xml FILE", "reads FILE with the system's XML library and writes it back", RunXml},
};

constexpr const char* kTraceOption = "--trace";
constexpr const char* kVersion = GELLO_TOOL_VERSION;

// The exit statuses, as the help tells them.
constexpr const char* kExitStatusHelp =
    "exit status: 0 ok, 1 compile errors, 2 syntax failure, 3 usage or file error, 4 run-time error\n";

void PrintCommandList(std::ostream& out) {
  out << "usage: gello COMMAND [ARGS...] [--trace FILE]\n"
         "       gello COMMAND --help     the options of one command\n"
         "       gello --version\n"
         "commands:\n";
  for (const Command& command : kCommands)
    out << HelpLine({command.name, nullptr, command.summary});
  out << kExitStatusHelp << "Try: gello eval 'Set{1, 2, 2}->size()'\n";
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : kCommands)
    if (name == command.name) return &command;
  return nullptr;
}

// The argument among `args` (other than the one at `self`) that names the same file as `file`;
// nullptr when none does.
const std::string* SameFileArgument(const std::vector<std::string>& args, std::size_t self, const std::string& file) {
  for (std::size_t i = 0; i < args.size(); ++i)
    if (i != self && util::SameFile(args[i], file)) return &args[i];
  return nullptr;
}

// Removes "--trace FILE" from the arguments and switches the trace on; false on a usage error.
// The trace appends to its file, so a file the command also reads or writes is refused.
bool TakeTraceOption(std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != kTraceOption) continue;
    if (i + 1 >= args.size()) {
      std::cerr << "gello: --trace needs a file name\n";
      return false;
    }
    if (const std::string* other = SameFileArgument(args, i + 1, args[i + 1])) {
      std::cerr << "gello: the trace file " << args[i + 1] << " is the file " << *other
                << " the command reads or writes; nothing written\n";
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

// Flushes standard output; false when any of it could not be written (a full disk, a closed pipe).
bool StandardOutputWritten() {
  std::cout.flush();
  bool ok = std::cout.good();
  ok = std::fflush(stdout) == 0 && ok;
  return !std::ferror(stdout) && ok;
}

int Dispatch(std::span<char*> argv) {
  util::InitTraceFromEnvironment();
  std::vector<std::string> args(argv.begin() + (argv.empty() ? 0 : 1), argv.end());
  if (!TakeTraceOption(args)) return kExitUsage;
  if (args.empty()) {
    PrintCommandList(std::cerr);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintCommandList(std::cout);
    return kExitOk;
  }
  if (args[0] == "--version") {
    std::cout << "gello " << kVersion << '\n';
    return kExitOk;
  }
  const Command* command = FindCommand(args[0]);
  if (!command) {
    std::cerr << "gello: unknown " << (IsOptionWord(args[0]) ? "option " : "command ") << args[0]
              << " (gello --help lists the commands)\n";
    return kExitUsage;
  }
  args.erase(args.begin());
  try {
    return command->run(Invocation{std::move(args), command->usage, command->summary});
  } catch (const std::bad_alloc&) {
    return FileError("out of memory");
  } catch (const std::exception& failure) {
    return FileError(failure.what());
  }
}

// The command's status, unless what it printed could not be written.
int Main(std::span<char*> argv) {
  int status = Dispatch(argv);
  return StandardOutputWritten() ? status : FileError("cannot write standard output");
}

}  // namespace

int UsageError(const Invocation& call, const std::string& mistake) {
  std::string name = call.usage;
  name = name.substr(0, name.find(' ', name.find(' ') + 1));  // "gello COMMAND"
  std::cerr << name << ": " << mistake << " (" << name << " --help lists the options)\n";
  return kExitUsage;
}

std::optional<int> ReadFileOperand(const Invocation& call, std::string& file) {
  NoOptions none;
  Arguments arguments = ReadArguments<NoOptions>(call.args, {}, none, 1, "FILE");
  if (arguments.help) return PrintHelp(HelpText<NoOptions>(call.usage, call.summary, {}));
  if (!arguments.error.empty()) return UsageError(call, arguments.error);
  file = arguments.operands[0];
  if (!util::FileExists(file)) return FileError("cannot open file " + file);
  return std::nullopt;
}

int PrintHelp(const std::string& help) {
  std::cout << help;
  return kExitOk;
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

#ifdef GELLO_HAVE_MIMALLOC
// mimalloc's own `new` ends the process when memory runs out (its library never sees the
// program's new-handler); these throw std::bad_alloc instead, which the tool reports as "out of
// memory". delete stays mimalloc's, which frees what mi_malloc gave.
void* operator new(std::size_t size) {
  if (void* memory = mi_malloc(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
#endif

int main(int argc, char** argv) {
#ifdef GELLO_HAVE_MIMALLOC
  // Loaded instance data fills its memory page by page; 2 MB pages save most of the page faults
  // (where the system has none to give, the allocator falls back to small pages).
  mi_option_enable(mi_option_large_os_pages);
#endif
  return gello::cli::Main(std::span<char*>(argv, std::size_t(argc)));
}
