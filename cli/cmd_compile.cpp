// cmd_compile: `gello compile FILE`, the compile of one GELLO file as the IDE's Compile runs it.
#include "Commands.h"
#include "CompileOptions.h"
#include "util/Exception.h"

#include <iostream>
#include <string>

namespace gello::cli {
namespace {

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << '\n';
}

void PrintListing(const TGelloVM& program) {
  for (std::int32_t i = 0; i < program.CodeCount(); ++i) std::cout << program.ListingLine(i) << '\n';
}

}  // namespace

int RunCompile(const Invocation& call) {
  CompileOptions options;
  if (!ParseCompileArguments(call.args, options)) return UsageError(call);
  std::optional<std::string> text = ReadSourceFile(options.session.fileName);
  if (!text) return FileError("cannot open file " + options.session.fileName);

  TGelloSession session(options.session);
  try {
    TCompileResult result = session.Compile(*text);
    PrintLines(session.Messages());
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
