// CompileOptions: the option tables of the compile commands, source reading and the exit status of a compile.
#include "CompileOptions.h"

#include "Commands.h"
#include "util/Files.h"

namespace gello::cli {
namespace {

// Options that take a value, and flags.
struct ValueOption {
  const char* name;
  void (*set)(CompileOptions& options, const std::string& value);
};
struct FlagOption {
  const char* name;
  void (*set)(CompileOptions& options);
};
constexpr ValueOption kValueOptions[] = {
    {"--search-path", [](CompileOptions& o, const std::string& value) { o.session.searchPath = value; }},
    {"--default-model", [](CompileOptions& o, const std::string& value) { o.session.defaultModel = value; }},
};
constexpr FlagOption kFlagOptions[] = {
    {"--build-all", [](CompileOptions& o) { o.session.buildAll = true; }},
    {"--no-output", [](CompileOptions& o) { o.session.noOutput = true; }},
    {"--listing", [](CompileOptions& o) { o.listing = true; }},
};

}  // namespace

bool ParseCompileArguments(const std::vector<std::string>& args, CompileOptions& options) {
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool matched = false;
    for (const ValueOption& option : kValueOptions) {
      if (arg != option.name) continue;
      if (i + 1 >= args.size()) return false;
      option.set(options, args[++i]);
      matched = true;
    }
    for (const FlagOption& option : kFlagOptions) {
      if (arg != option.name) continue;
      option.set(options);
      matched = true;
    }
    if (matched) continue;
    if (arg.rfind("--", 0) == 0 || haveFile) return false;
    options.session.fileName = arg;
    haveFile = true;
  }
  return haveFile;
}

bool TakeValueOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) return false;
    value = args[i + 1];
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    --i;
  }
  return true;
}

std::optional<std::string> ReadSourceFile(const std::string& file) {
  if (!util::FileExists(file)) return std::nullopt;
  return util::ReadWholeFile(file);
}

int ExitStatusOf(TCompileOutcome outcome) {
  switch (outcome) {
    case TCompileOutcome::Valid:
      return kExitOk;
    case TCompileOutcome::CompileErrors:
      return kExitCompileErrors;
    case TCompileOutcome::SyntaxFailure:
      break;
  }
  return kExitSyntaxFailure;
}

}  // namespace gello::cli
