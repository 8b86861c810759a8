// cmd_compile: `gello compile FILE`, the compile of one GELLO file as the IDE's Compile runs it.
#include "Commands.h"
#include "gello/compiler/CompileDocument.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

struct CompileSettings {
  std::string file;
  std::string searchPath;
  bool searchPathGiven = false;
  std::string defaultModel;
  bool buildAll = false;
  bool noOutput = false;
  bool listing = false;
};

// Options that take a value, and flags.
struct ValueOption {
  const char* name;
  std::string CompileSettings::*value;
  bool CompileSettings::*given;  // null: none to mark
};
struct FlagOption {
  const char* name;
  bool CompileSettings::*flag;
};
constexpr ValueOption kValueOptions[] = {
    {"--search-path", &CompileSettings::searchPath, &CompileSettings::searchPathGiven},
    {"--default-model", &CompileSettings::defaultModel, nullptr},
};
constexpr FlagOption kFlagOptions[] = {
    {"--build-all", &CompileSettings::buildAll},
    {"--no-output", &CompileSettings::noOutput},
    {"--listing", &CompileSettings::listing},
};

// False on an unknown option, a missing value or not exactly one file.
bool ParseArguments(const std::vector<std::string>& args, CompileSettings& settings) {
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool matched = false;
    for (const ValueOption& option : kValueOptions) {
      if (arg != option.name) continue;
      if (i + 1 >= args.size()) return false;
      settings.*option.value = args[++i];
      if (option.given) settings.*option.given = true;
      matched = true;
    }
    for (const FlagOption& option : kFlagOptions) {
      if (arg != option.name) continue;
      settings.*option.flag = true;
      matched = true;
    }
    if (matched) continue;
    if (arg.rfind("--", 0) == 0 || haveFile) return false;
    settings.file = arg;
    haveFile = true;
  }
  return haveFile;
}

// A search path entry, quoted so that blanks in folder names survive.
std::string Quoted(const std::string& folder) {
  std::string quoted = "\"";
  for (char c : folder) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The folder of FILE, then the models shipped with the program (beside it, or in the folder
// above it in a build tree) when there are any.
std::string DefaultSearchPath(const std::string& file) {
  std::string folder = util::ExtractFilePath(file);
  std::string path = Quoted(folder.empty() ? "." : folder);
  for (const std::string& shipped : {util::ExecutableDir() + "models", util::ExecutableDir() + "../models"}) {
    if (!util::DirectoryExists(shipped)) continue;
    path += ";" + Quoted(shipped);
    break;
  }
  return path;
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

}  // namespace

int RunCompile(const Invocation& call) {
  CompileSettings settings;
  if (!ParseArguments(call.args, settings)) return UsageError(call);
  std::optional<std::string> text;
  if (util::FileExists(settings.file)) text = util::ReadWholeFile(settings.file);
  if (!text) return FileError("cannot open file " + settings.file);

  util::Ref<TGelloV1_1Parser> compiler = TGelloV1_1Parser::Create();
  Gello_rev2a_norwYaccClass& gello = *compiler->GelloParser();
  std::vector<std::string> lines;
  gello.Messages = &lines;
  gello.TreeMode = 1;
  gello.FileName = settings.file;
  gello.SearchPath = settings.searchPathGiven ? settings.searchPath : DefaultSearchPath(settings.file);
  gello.DefaultModel = settings.defaultModel;
  gello.RebuildAll = settings.buildAll ? 1 : 0;
  gello.NoOutput = settings.noOutput ? 1 : 0;
  try {
    TCompileResult result = CompileDocument(*compiler, *text);
    for (const std::string& line : lines) std::cout << line << '\n';
    if (settings.listing && result.program)
      for (std::int32_t i = 0; i < result.program->CodeCount(); ++i) std::cout << result.program->ListingLine(i) << '\n';
    std::cout << result.status << '\n';
    gello.Messages = nullptr;
    return ExitStatusOf(result.outcome);
  } catch (const util::Exception& failure) {
    // The program could not be built from the compiled model.
    for (const std::string& line : lines) std::cout << line << '\n';
    gello.Messages = nullptr;
    return FileError(failure.Message());
  }
}

}  // namespace gello::cli
