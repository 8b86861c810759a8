// cmd_check: `gello check FILE`, the compile of one GELLO file with its messages for people, writing no files.
#include "Commands.h"
#include "CompileOptions.h"
#include "HumanDiagnostics.h"
#include "util/Exception.h"

#include <iostream>
#include <string>

namespace gello::cli {
namespace {

constexpr ToolOption kCheckOptions[] = {kSearchPathOption, kDefaultModelOption, kBuildAllOption};

}  // namespace

// Standard output: each message as FILE:LINE:COLUMN: error|warning: text, its source line and a
// caret line (a syntax error also lists the expected tokens), then the status line. Exit status
// as for compile.
int RunCheck(const Invocation& call) {
  ToolOptions options;
  Arguments arguments = ReadArguments<ToolOptions>(call.args, kCheckOptions, options, 1, "FILE");
  if (arguments.help) return PrintHelp(HelpText<ToolOptions>(call.usage, call.summary, kCheckOptions));
  if (!arguments.error.empty()) return UsageError(call, arguments.error);
  options.session.fileName = arguments.operands[0];
  options.session.noOutput = true;
  std::optional<std::string> text = ReadSourceFile(options.session.fileName);
  if (!text) return FileError("cannot open file " + options.session.fileName);

  TGelloSession session(options.session);
  try {
    TCompileResult result = session.Compile(*text);
    std::cout << SessionDiagnosticsForPeople(session, *text, result.outcome) << result.status << '\n';
    return ExitStatusOf(result.outcome);
  } catch (const util::Exception& failure) {
    std::cout << SessionDiagnosticsForPeople(session, *text, TCompileOutcome::CompileErrors);
    return FileError(failure.Message());
  }
}

}  // namespace gello::cli
