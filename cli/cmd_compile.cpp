// cmd_compile: `gello compile FILE`, the compile of one GELLO file as the IDE's Compile runs it.
#include "Commands.h"
#include "Compilation.h"
#include "util/Exception.h"

#include <iostream>
#include <string>

namespace gello::cli {
namespace {

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << '\n';
}

}  // namespace

int RunCompile(const Invocation& call) {
  CompileSettings settings;
  if (!ParseCompileArguments(call.args, settings)) return UsageError(call);
  std::optional<std::string> text = ReadSourceFile(settings.file);
  if (!text) return FileError("cannot open file " + settings.file);

  FileCompilation compilation(settings);
  try {
    TCompileResult result = compilation.Compile(*text);
    PrintLines(compilation.Lines());
    if (settings.listing && result.program)
      for (std::int32_t i = 0; i < result.program->CodeCount(); ++i) std::cout << result.program->ListingLine(i) << '\n';
    std::cout << result.status << '\n';
    return ExitStatusOf(result.outcome);
  } catch (const util::Exception& failure) {
    // The program could not be built from the compiled model.
    PrintLines(compilation.Lines());
    return FileError(failure.Message());
  }
}

}  // namespace gello::cli
