// cmd_eval: `gello eval EXPR`, one expression compiled as a script's result and run; only its value is printed.
#include "Commands.h"
#include "EvalOptions.h"
#include "Evaluation.h"

#include <iostream>
#include <iterator>
#include <string>

namespace gello::cli {
namespace {

constexpr const char* kStandardInput = "-";

}  // namespace

// EXPR "-" reads the expression (or a whole script) from standard input. Standard output: the
// value (text by default); standard error: the messages for people. Exit status as for run.
int RunEval(const Invocation& call) {
  ToolOptions options;
  std::vector<std::string> operands;
  if (std::optional<int> ended = ReadEvalArguments(call, options, 1, "EXPR", operands)) return *ended;

  std::string expression = operands[0];
  std::string sourceName = "<expression>";
  if (expression == kStandardInput) {
    expression.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    sourceName = "<stdin>";
  }
  if (expression.find_first_not_of(" \t\r\n") == std::string::npos) return UsageError(call, "the expression is empty");

  Evaluation evaluation(options);
  EvaluationOutcome outcome = evaluation.Evaluate(expression, sourceName);
  std::cerr << outcome.errors;
  std::cout << outcome.value;
  return outcome.status;
}

}  // namespace gello::cli
