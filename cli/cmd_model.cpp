// cmd_model: `gello model FILE [--to FORMAT] [-o OUT] [--search-path PATH]`, reads a model file and writes it in another form.
//
// The session reads the file by its extension (ImportModel) and writes the package in the format
// asked for (ExportModel); a model source's compile messages go to standard error, and so do the
// notes on imported packages and on the references of an XMI file. A format of several files
// ("delphi") is written into the folder -o names, and the paths of the files go to standard output.
#include "Commands.h"
#include "CompileOptions.h"
#include "Options.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <iostream>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

struct ModelOptions {
  std::string format = "gello";
  std::string output;
  std::string searchPath;
};

std::string SetFormat(ModelOptions& options, const std::string& format) {
  try {
    TGelloSession::CheckExportFormat(format);
  } catch (const util::Exception& failure) {
    return failure.Message() + " (gello, json, model, xmi or delphi)";
  }
  options.format = format;
  return "";
}

std::string SetOutput(ModelOptions& options, const std::string& output) {
  if (output.empty()) return "the file name is empty";
  options.output = output;
  return "";
}

std::string SetSearchPath(ModelOptions& options, const std::string& path) {
  options.searchPath = ToolSearchPath(path);
  return "";
}

constexpr Option<ModelOptions> kModelOptions[] = {
    {{"--to", "FORMAT", "gello (package text, the default), json, model, xmi or delphi (two source units)"},
     SetFormat},
    {{"-o", "OUT", "the file written (standard output without it); for delphi the folder (the current one)"},
     SetOutput},
    {{"--search-path", "PATH", "folders searched for a model's imports, separated by ';' or ':'"}, SetSearchPath},
};

}  // namespace

int RunModel(const Invocation& call) {
  ModelOptions options;
  Arguments arguments = ReadArguments<ModelOptions>(call.args, kModelOptions, options, 1, "FILE");
  if (arguments.help) return PrintHelp(HelpText<ModelOptions>(call.usage, call.summary, kModelOptions));
  if (!arguments.error.empty()) return UsageError(call, arguments.error);
  const std::string& file = arguments.operands[0];
  try {
    TGelloSession::CheckImportable(file);
  } catch (const util::Exception& failure) {
    return FileError(failure.Message());
  }
  if (!util::FileExists(file)) return FileError("cannot open file " + file);
  if (util::SameFile(file, options.output))
    return FileError("-o " + options.output + " is the file read; nothing written");

  TSessionSettings settings;
  if (!options.searchPath.empty()) settings.searchPath = options.searchPath;
  TGelloSession session(settings);
  TImportReport report{[](const std::string& line) { std::cerr << line << '\n'; }, PrintNote};
  TImportedModel model = session.ImportModel(file, report);
  if (model.outcome != TCompileOutcome::Valid) return ExitStatusOf(model.outcome);
  if (TGelloSession::ExportsToFolder(options.format)) {
    // The files go into the folder -o names (the current one without it); their paths are told.
    for (const std::string& written : TGelloSession::ExportModel(*model.package, options.format, options.output))
      std::cout << written << '\n';
  } else if (!options.output.empty()) {
    TGelloSession::ExportModel(*model.package, options.format, options.output);
  } else {
    WriteToStandardOutput(TGelloSession::ExportModel(*model.package, options.format));
  }
  return kExitOk;
}

}  // namespace gello::cli
