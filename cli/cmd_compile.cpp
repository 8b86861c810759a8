// cmd_compile: `gello compile FILE`, the compile of one GELLO file as the IDE's Compile runs it.
#include "Commands.h"
#include "CompileOptions.h"
#include "HumanDiagnostics.h"
#include "util/Exception.h"

#include <iostream>
#include <string>

namespace gello::cli {
namespace {

std::string SetListing(ToolOptions& options, const std::string&) {
  options.listing = true;
  return "";
}

std::string SetHuman(ToolOptions& options, const std::string&) {
  options.human = true;
  return "";
}

constexpr ToolOption kCompileOptions[] = {
    kSearchPathOption,
    kDefaultModelOption,
    kBuildAllOption,
    kNoOutputOption,
    {{"--listing", nullptr, "print the compiled program's code listing"}, SetListing},
    {{"--human", nullptr, "also write the messages for people (FILE:LINE:COLUMN, source line, caret) on standard error"},
     SetHuman},
};

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << '\n';
}

void PrintListing(const TGelloVM& program) {
  for (std::int32_t i = 0; i < program.CodeCount(); ++i) std::cout << program.ListingLine(i) << '\n';
}

}  // namespace

// Standard output: the compiler's message lines, the listing when asked for, the status line.
int RunCompile(const Invocation& call) {
  ToolOptions options;
  Arguments arguments = ReadArguments<ToolOptions>(call.args, kCompileOptions, options, 1, "FILE");
  if (arguments.help) return PrintHelp(HelpText<ToolOptions>(call.usage, call.summary, kCompileOptions));
  if (!arguments.error.empty()) return UsageError(call, arguments.error);
  options.session.fileName = arguments.operands[0];
  std::optional<std::string> text = ReadSourceFile(options.session.fileName);
  if (!text) return FileError("cannot open file " + options.session.fileName);

  TGelloSession session(options.session);
  try {
    TCompileResult result = session.Compile(*text);
    PrintLines(session.Messages());
    if (options.human) std::cerr << SessionDiagnosticsForPeople(session, *text, result.outcome);
    if (options.listing && result.program) PrintListing(*result.program);
    std::cout << result.status << '\n';
    return ExitStatusOf(result.outcome);
  } catch (const util::Exception& failure) {
    // The program could not be built from the compiled model.
    PrintLines(session.Messages());
    return FileError(failure.Message());
  }
}

}  // namespace gello::cli
