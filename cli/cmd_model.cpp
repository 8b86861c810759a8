// cmd_model: `gello model FILE [--to FORMAT] [-o OUT] [--search-path PATH]`, reads a model file and writes it in another form.
//
// The session reads the file by its extension (ImportModel) and writes the package in the format
// asked for (ExportModel); a model source's compile messages go to standard error, and so do the
// notes on imported packages and on the references of an XMI file. A format of several files
// ("delphi") is written into the folder -o names, and the paths of the files go to standard output.
#include "Commands.h"
#include "CompileOptions.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <iostream>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

struct ModelOptions {
  std::string file;
  std::string format = "gello";
  std::string output;
  std::string searchPath;
};

// Options that take a value, and where the value goes.
struct ValueOption {
  const char* name;
  std::string ModelOptions::*field;
};
constexpr ValueOption kValueOptions[] = {
    {"--to", &ModelOptions::format},
    {"-o", &ModelOptions::output},
    {"--search-path", &ModelOptions::searchPath},
};

// False on a usage error (unknown option, missing value, not exactly one file).
bool ParseOptions(const std::vector<std::string>& args, ModelOptions& options) {
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ValueOption* option = nullptr;
    for (const ValueOption& candidate : kValueOptions)
      if (args[i] == candidate.name) option = &candidate;
    if (option) {
      if (++i >= args.size()) return false;
      options.*option->field = args[i];
    } else if (args[i].rfind("-", 0) == 0 || haveFile) {
      return false;
    } else {
      options.file = args[i];
      haveFile = true;
    }
  }
  return haveFile;
}

}  // namespace

int RunModel(const Invocation& call) {
  ModelOptions options;
  if (!ParseOptions(call.args, options)) return UsageError(call);
  try {
    TGelloSession::CheckImportable(options.file);
    TGelloSession::CheckExportFormat(options.format);
  } catch (const util::Exception& failure) {
    return FileError(failure.Message());
  }
  if (!util::FileExists(options.file)) return FileError("cannot open file " + options.file);

  TSessionSettings settings;
  if (!options.searchPath.empty()) settings.searchPath = options.searchPath;
  TGelloSession session(settings);
  TImportReport report{[](const std::string& line) { std::cerr << line << '\n'; }, PrintNote};
  TImportedModel model = session.ImportModel(options.file, report);
  if (model.outcome != TCompileOutcome::Valid) return ExitStatusOf(model.outcome);
  if (TGelloSession::ExportsToFolder(options.format)) {
    // The files go into the folder -o names (the current one without it); their paths are told.
    for (const std::string& file : TGelloSession::ExportModel(*model.package, options.format, options.output))
      std::cout << file << '\n';
  } else if (!options.output.empty()) {
    TGelloSession::ExportModel(*model.package, options.format, options.output);
  } else {
    WriteToStandardOutput(TGelloSession::ExportModel(*model.package, options.format));
  }
  return kExitOk;
}

}  // namespace gello::cli
