// Evaluation: one expression compiled as a script's result after the imports, context and `let` lines the options give, run against the test data, its value printed.
#pragma once

#include "CompileOptions.h"

#include <string>
#include <vector>

namespace gello::cli {

// "let NAME : TYPE = VALUE" from a --let value: "name=value" types the value by its form
// (Integer, Real, Boolean "true"/"false", a String otherwise, written between quotes);
// "name:Type=expression" gives the type and a GELLO expression. Answers "" or what is wrong.
std::string LetDeclaration(const std::string& spec, std::string& declaration);

// What one evaluation printed and how it ended.
struct EvaluationOutcome {
  int status = 0;      // the tool's exit status
  std::string value;   // standard output: the value ("" when it failed)
  std::string errors;  // standard error: messages for people, run-time error
};

// Compiles and runs expressions against the options (search path, default model, imports,
// context, lets, test data, format) in a session of its own.
class Evaluation {
public:
  explicit Evaluation(const ToolOptions& options);

  // Compiles `expression` (named `sourceName` in messages) as the result of a script that starts
  // with the options' lines and then `lets`, reads the test data (each compile has a model of its
  // own, so the data is read again with its context class), runs it and renders "<Result>". A
  // message on a line the options made names the option instead of a position.
  EvaluationOutcome Evaluate(const std::string& expression, const std::string& sourceName,
                             const std::vector<std::string>& lets = {});

private:
  // One line of the script before the expression, and the option it came from.
  struct PrologueLine {
    std::string text;
    std::string origin;
  };
  std::vector<PrologueLine> Prologue(const std::vector<std::string>& lets) const;
  std::string Messages(const std::vector<PrologueLine>& prologue, const std::string& script,
                       const std::string& expression, const std::string& sourceName, TCompileOutcome outcome) const;

  ToolOptions options_;
  TGelloSession session_;
};

}  // namespace gello::cli
