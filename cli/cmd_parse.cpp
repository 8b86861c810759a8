// cmd_parse: `gello parse FILE`, the syntax check of one GELLO file (scanner and parser only).
#include "Commands.h"
#include "Options.h"
#include "HumanDiagnostics.h"
#include "gello/compiler/GelloSyntaxCheck.h"
#include "parser/SSException.h"

#include <iostream>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

constexpr int kOpenFileCode = 0;  // the scanner's "Error opening file" code

// Error lines, then the expected tokens when reported, then the engine's message.
void PrintRejection(const SyntaxCheckResult& result) {
  for (const std::string& line : result.errorLines) std::cout << line << '\n';
  if (result.expectedReported) std::cout << ExpectedLine(result.expected) << '\n';
  if (!result.message.empty()) std::cout << result.message << '\n';
}

}  // namespace

int RunParse(const Invocation& call) {
  std::string file;
  if (std::optional<int> done = ReadFileOperand(call, file)) return *done;
  try {
    GelloSyntaxCheck check;
    SyntaxCheckResult result = check.CheckFile(file);
    if (result.accepted) {
      std::cout << "accepted\n";
      return kExitOk;
    }
    if (result.code == kOpenFileCode) return FileError(result.message);
    PrintRejection(result);
    return kExitSyntaxFailure;
  } catch (const parser::SSException& failure) {
    return FileError(failure.Message());  // the tables could not be loaded
  }
}

}  // namespace gello::cli
