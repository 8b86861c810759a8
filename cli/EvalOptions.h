// EvalOptions: the options of `gello eval` and `gello repl` (imports, context, lets, test data, format) and their checks.
#pragma once

#include "Commands.h"
#include "CompileOptions.h"

#include <optional>

#include <span>
#include <string>

namespace gello::cli {

// Reads the arguments of eval or repl (`count` operands named `operandName`) into `options` and
// `operands`, the options checked together and the format defaulted to text. Answers the exit
// status when the call ends here (help printed, a mistake told: test data without a context
// class, a bad value, a data file that cannot be found), none when it goes on.
std::optional<int> ReadEvalArguments(const Invocation& call, ToolOptions& options, std::size_t count,
                                     const char* operandName, std::vector<std::string>& operands);

}  // namespace gello::cli
