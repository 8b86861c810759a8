// Compilation: compile options, the default search path and the document compiler of the tool.
#include "Compilation.h"

#include "Commands.h"
#include "util/Exception.h"
#include "util/Files.h"

namespace gello::cli {
namespace {

// Options that take a value, and flags.
struct ValueOption {
  const char* name;
  // A member pointer to the string setting that receives the option's value.
  std::string CompileSettings::*value;
  bool CompileSettings::*given;  // null: none to mark
};
struct FlagOption {
  const char* name;
  bool CompileSettings::*flag;
};
// ParseCompileArguments is driven only by these two tables, so an option is added by adding a row.
constexpr ValueOption kValueOptions[] = {
    {"--search-path", &CompileSettings::searchPath, &CompileSettings::searchPathGiven},
    {"--default-model", &CompileSettings::defaultModel, nullptr},
};
constexpr FlagOption kFlagOptions[] = {
    {"--build-all", &CompileSettings::buildAll},
    {"--no-output", &CompileSettings::noOutput},
    {"--listing", &CompileSettings::listing},
};

// A search path entry, quoted so that blanks in folder names survive.
std::string Quoted(const std::string& folder) {
  std::string quoted = "\"";
  // A quote inside a folder name is doubled; for example, a"b becomes "a""b".
  for (char c : folder) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The folder of FILE, then the models shipped with the program (beside it, or in the folder
// above it in a build tree) when there are any.
std::string DefaultSearchPath(const std::string& file) {
  std::string folder = util::ExtractFilePath(file);
  // A file given without a folder resolves to the current folder ".".
  std::string path = Quoted(folder.empty() ? "." : folder);
  // Only the first of the two shipped folders that exists is added, so `x/a.gello` gives
  // "x";"<exe>models" when that folder exists.
  for (const std::string& shipped : {util::ExecutableDir() + "models", util::ExecutableDir() + "../models"}) {
    if (!util::DirectoryExists(shipped)) continue;
    path += ";" + Quoted(shipped);
    break;
  }
  return path;
}

}  // namespace

bool ParseCompileArguments(const std::vector<std::string>& args, CompileSettings& settings) {
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool matched = false;
    // There is no break after a match; the option names are distinct, so at most one row matches.
    for (const ValueOption& option : kValueOptions) {
      if (arg != option.name) continue;
      // A value option given as the last argument has no value, and the whole argument list is
      // refused.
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
    // An unknown `--` option, or a second file operand, refuses the arguments.
    if (arg.rfind("--", 0) == 0 || haveFile) return false;
    settings.file = arg;
    haveFile = true;
  }
  // Without a file operand the parse fails even when every option was valid.
  return haveFile;
}

bool TakeValueOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) return false;
    value = args[i + 1];
    // Both the name and its value are removed. `--i` makes the element shifted into place `i` get
    // checked next. For {"--data","a","--data","b"} the result is `value` = "b" and empty `args`.
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    --i;
  }
  return true;
}

FileCompilation::FileCompilation(const CompileSettings& settings) : compiler_(TGelloV1_1Parser::Create()) {
  Gello_rev2a_norwYaccClass& gello = Compiler();
  // The compiler writes its messages into `lines_`. The destructor resets this pointer because the
  // compiler is reference-counted and can outlive this object.
  gello.Messages = &lines_;
  gello.TreeMode = 1;
  gello.FileName = settings.file;
  // A given search path replaces the default completely, even when it is empty.
  gello.SearchPath = settings.searchPathGiven ? settings.searchPath : DefaultSearchPath(settings.file);
  gello.DefaultModel = settings.defaultModel;
  gello.RebuildAll = settings.buildAll ? 1 : 0;
  gello.NoOutput = settings.noOutput ? 1 : 0;
}

FileCompilation::~FileCompilation() { Compiler().Messages = nullptr; }

TCompileResult FileCompilation::Compile(const std::string& text) { return CompileDocument(*compiler_, text); }

bool FileCompilation::Parse(const std::string& text) {
  try {
    return compiler_->ParseText(text);
  } catch (const util::Exception& failure) {
    lines_.push_back(failure.Message());
    return false;
  }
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
      // SyntaxFailure, and any value not listed, ends with kExitSyntaxFailure.
      break;
  }
  return kExitSyntaxFailure;
}

}  // namespace gello::cli
