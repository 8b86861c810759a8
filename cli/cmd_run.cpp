// cmd_run: `gello run FILE [--data XML] [--strict-data] [--today YYYYMMDD] [--format json|text]
// [--result | --select NAMES]`, compiles a GELLO file, reads its test data and runs it, printing
// the results tuple or the part of it asked for.
//
// The road is the IDE's Execute: a compile (its messages for people and the status on standard
// error), the test data read with the compiler's context class (what the loader skipped told on
// standard error, one warning a line and their count; --strict-data makes any a data error, exit 3,
// nothing run), a run that records every top-level variable and the result in a tuple of a fresh
// class "GELLO_Results", whose compact JSON or `name = text` lines go to standard output.
#include "Commands.h"
#include "CompileOptions.h"
#include "HumanDiagnostics.h"
#include "Results.h"
#include "util/DelimitedText.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <iostream>
#include <string>

namespace gello::cli {
namespace {

std::string SetResultOnly(ToolOptions& options, const std::string&) {
  options.resultOnly = true;
  return "";
}

std::string SetStrictData(ToolOptions& options, const std::string&) {
  options.strictData = true;
  return "";
}

std::string SetSelect(ToolOptions& options, const std::string& names) {
  for (const std::string& name : util::SplitDelimitedText(names, ',')) {
    if (name.empty()) return "an empty name in \"" + names + "\"";
    options.select.push_back(name);
  }
  if (options.select.empty()) return "no name given";
  return "";
}

constexpr ToolOption kRunOptions[] = {
    kDataOption,
    {{"--strict-data", nullptr, "any warning while reading the data is a data error (exit 3, nothing run)"},
     SetStrictData},
    kTodayOption,
    kFormatOption,
    {{"--result", nullptr, "print only the final expression's value"}, SetResultOnly},
    {{"--select", "NAME,...", "print only these variables (\"<Result>\" names the final value)"}, SetSelect},
    kSearchPathOption,
    kDefaultModelOption,
    kBuildAllOption,
    kNoOutputOption,
};

// The options, checked together; "" when they fit.
std::string CheckRunOptions(ToolOptions& options) {
  if (options.format.empty()) options.format = "json";
  if (options.resultOnly && !options.select.empty()) return "--result and --select exclude each other";
  return "";
}

// The compile's messages for people and its status line on standard error; true when valid.
bool CompileForRun(TGelloSession& session, const std::string& text, int& status) {
  TCompileResult compiled;
  try {
    compiled = session.Compile(text);
  } catch (const util::Exception& failure) {
    std::cerr << SessionDiagnosticsForPeople(session, text, TCompileOutcome::CompileErrors);
    status = FileError(failure.Message());
    return false;
  }
  std::cerr << SessionDiagnosticsForPeople(session, text, compiled.outcome) << compiled.status << '\n';
  status = ExitStatusOf(compiled.outcome);
  return compiled.outcome == TCompileOutcome::Valid && compiled.program;
}

// The load's warnings on standard error, then one line with their count; false when the data
// cannot be used: its document element names nothing of the context class, or `strict` and
// there are warnings.
bool ReportDataWarnings(const TInstanceLoadReport& report, const std::string& file, bool strict) {
  for (const TInstanceWarning& warning : report.warnings) std::cerr << warning.Text() << '\n';
  const std::size_t count = report.warnings.size();
  if (count > 0)
    std::cerr << file << ": " << count << (count == 1 ? " warning" : " warnings") << " while reading the data\n";
  return !report.unknownDocumentElement && !(strict && count > 0);
}

// The loaded test data at the end of a run. Its millions of values would be freed one by one just
// before the process gives all its memory back: without the sanitizers (whose leak checker would
// report it) the data is kept reachable to the end instead.
void LeaveToProcessEnd(util::Ref<IOCLAny> data) {
#ifdef GELLO_LEAVE_DATA_AT_EXIT
  static auto* kept = new util::Ref<IOCLAny>();
  *kept = std::move(data);
#else
  data = nullptr;
#endif
}

}  // namespace

int RunRun(const Invocation& call) {
  ToolOptions options;
  Arguments arguments = ReadArguments<ToolOptions>(call.args, kRunOptions, options, 1, "FILE");
  if (arguments.help) return PrintHelp(HelpText<ToolOptions>(call.usage, call.summary, kRunOptions));
  if (arguments.error.empty()) arguments.error = CheckRunOptions(options);
  if (!arguments.error.empty()) return UsageError(call, arguments.error);
  const std::string& file = options.session.fileName = arguments.operands[0];
  std::optional<std::string> text = ReadSourceFile(file);
  if (!text) return FileError("cannot open file " + file);
  if (!options.dataFile.empty() && !util::FileExists(options.dataFile))
    return FileError("cannot open file " + options.dataFile);

  TGelloSession session(options.session);
  int status = kExitOk;
  if (!CompileForRun(session, *text, status)) return status;

  util::Ref<IOCLAny> data;
  TInstanceLoadReport report;
  try {
    if (!options.dataFile.empty()) data = session.ReadTestData(options.dataFile, &report);
  } catch (const ENoContextClass& failure) {
    return FileError(failure.Message());
  } catch (const util::Exception& failure) {
    return FileError(options.dataFile + ": " + failure.Message());
  }
  if (!ReportDataWarnings(report, options.dataFile, options.strictData))
    return FileError(options.dataFile + ": the data cannot be used" +
                     (report.unknownDocumentElement ? ": its document element names nothing of the context class"
                                                    : " with --strict-data"));

  util::Ref<IRTTIClassInstance> results;
  try {
    results = session.Run(data.get());
  } catch (const util::Exception& failure) {
    std::cerr << "Run-time error: " << failure.Message() << '\n';
    return kExitRuntimeError;
  }
  std::string unknown;
  std::optional<std::string> printed =
      RenderResults(*results, options.format, {options.resultOnly, options.select}, unknown);
  if (!printed) return FileError("--select: the results hold no variable " + unknown);
  WriteToStandardOutput(*printed);
  LeaveToProcessEnd(std::move(data));
  return kExitOk;
}

}  // namespace gello::cli
