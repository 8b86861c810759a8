// Evaluation: the script built from the options around one expression, its messages mapped back onto the expression, the run and its value.
#include "Evaluation.h"

#include "Commands.h"
#include "HumanDiagnostics.h"
#include "Results.h"
#include "util/Exception.h"

#include <regex>

namespace gello::cli {
namespace {

// Used by LetDeclaration to check a let's name.
const std::regex kIdentifier("[A-Za-z_][A-Za-z0-9_]*");
const std::regex kInteger("-?[0-9]+");
// A Real needs a dot: "3.", ".5" and "-2.5e3" are Real, while "1e5" matches neither pattern and
// becomes a String.
const std::regex kReal("-?([0-9]+\\.[0-9]*|\\.[0-9]+)([Ee][+-]?[0-9]+)?");

// The type a command-line value is read as, and the literal it is written as.
std::string TypedLiteral(const std::string& value, std::string& literal) {
  // A number or Boolean is written as given; only a String gets quotes.
  literal = value;
  if (std::regex_match(value, kInteger)) return "Integer";
  if (std::regex_match(value, kReal)) return "Real";
  if (value == "true" || value == "false") return "Boolean";
  if (value.find_first_of("\r\n") != std::string::npos) return "";
  // Single quotes unless the value holds one; a value holding both quote kinds cannot be written
  // and yields "". For example, it's becomes "it's".
  char quote = value.find('\'') == std::string::npos ? '\'' : '"';
  if (value.find(quote) != std::string::npos) return "";
  literal = quote + value + quote;
  return "String";
}

std::string Trimmed(const std::string& text) {
  // Only blanks and tabs are trimmed; an all-blank text becomes "".
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i > 0 ? separator : "") + items[i];
  return joined;
}

// The one line naming what went wrong on a line the options made; a warning (a model source
// rebuilt on the way) is told without the option.
std::string PrologueMessage(const TDiagnostic& diagnostic, const std::string& origin) {
  // A syntax error has no text, so it is told by its unexpected token.
  std::string text = diagnostic.text.empty() ? "unexpected '" + diagnostic.token.value_or("") + "'" : diagnostic.text;
  if (diagnostic.severity == TSeverity::Warning) return "gello: warning: " + text + "\n";
  return "gello: " + origin + ": " + text + "\n";
}

}  // namespace

std::string LetDeclaration(const std::string& spec, std::string& declaration) {
  // Splitting at the first "=" lets the value hold more "=" signs.
  std::size_t equals = spec.find('=');
  if (equals == std::string::npos) return "\"" + spec + "\" is not name=value";
  std::string head = spec.substr(0, equals);
  std::string value = spec.substr(equals + 1);
  std::size_t colon = head.find(':');
  // With no colon, substr(0, npos) takes the whole head as the name.
  std::string name = Trimmed(head.substr(0, colon));
  if (!std::regex_match(name, kIdentifier)) return "\"" + name + "\" is not a name";
  if (colon != std::string::npos) {
    std::string type = Trimmed(head.substr(colon + 1));
    if (type.empty()) return "the type of " + name + " is empty";
    if (Trimmed(value).empty()) return "the expression of " + name + " is empty";
    declaration = "let " + name + " : " + type + " = " + value;
    return "";
  }
  // The untyped value is not trimmed: "n=3" gives "let n : Integer = 3", but "n= 3" gives the
  // String ' 3'.
  std::string literal;
  std::string type = TypedLiteral(value, literal);
  if (type.empty()) return "the value of " + name + " cannot be written as a GELLO String";
  declaration = "let " + name + " : " + type + " = " + literal;
  return "";
}

Evaluation::Evaluation(const ToolOptions& options) : options_(options), session_(options.session) {
  // The session writes no output files whatever --no-output says.
  session_.Settings().noOutput = true;
}

// Line i+1 of the script is lines[i]; Messages relies on this to find the option behind a
// diagnostic.
std::vector<Evaluation::PrologueLine> Evaluation::Prologue(const std::vector<std::string>& lets) const {
  std::vector<PrologueLine> lines;
  if (!options_.imports.empty())
    lines.push_back({"imports " + Joined(options_.imports, ", "), "--imports " + Joined(options_.imports, ",")});
  if (!options_.contextClass.empty())
    lines.push_back({"context " + options_.contextClass, "--context " + options_.contextClass});
  for (const std::string& let : options_.lets) lines.push_back({let, "--let (" + let + ")"});
  for (const std::string& let : lets) lines.push_back({let, let});
  return lines;
}

// The diagnostics of the compile: those on the options' lines name the option; those of the
// expression are moved back onto it (on its first line columns count from 0, as on a text's first
// line).
std::string Evaluation::Messages(const std::vector<PrologueLine>& prologue, const std::string& script,
                                 const std::string& expression, const std::string& sourceName,
                                 TCompileOutcome outcome) const {
  const auto lines = std::int32_t(prologue.size());
  std::string optionMessages;
  std::vector<TDiagnostic> mapped;
  for (TDiagnostic diagnostic : session_.Diagnostics()) {
    bool ours = diagnostic.file == session_.Settings().fileName;
    bool atEnd = diagnostic.line == 0 && diagnostic.column == 0;
    if (ours && !atEnd && diagnostic.line <= lines) {
      optionMessages += PrologueMessage(diagnostic, prologue[std::size_t(diagnostic.line - 1)].origin);
      continue;
    }
    if (ours) {
      diagnostic.file = sourceName;
      if (!atEnd && lines > 0) {
        diagnostic.line -= lines;
        if (diagnostic.line == 1) diagnostic.column = std::max(diagnostic.column - 1, 0);
      }
    }
    mapped.push_back(std::move(diagnostic));
  }
  std::vector<std::string> expected;
  // The expected tokens come from parsing the whole script, prologue included.
  if (outcome == TCompileOutcome::SyntaxFailure) expected = ExpectedTokens(script);
  return optionMessages + DiagnosticsForPeople(mapped, {sourceName, expression}, expected);
}

EvaluationOutcome Evaluation::Evaluate(const std::string& expression, const std::string& sourceName,
                                       const std::vector<std::string>& lets) {
  std::vector<PrologueLine> prologue = Prologue(lets);
  std::string script;
  for (const PrologueLine& line : prologue) script += line.text + "\n";
  // The expression has no trailing newline, so it starts on line prologue.size()+1.
  script += expression;

  EvaluationOutcome outcome;
  TCompileResult compiled;
  try {
    compiled = session_.Compile(script);
  } catch (const util::Exception& failure) {
    // A compile that throws prints nothing on standard output and ends with the usage status.
    return {kExitUsage, "", "gello: " + failure.Message() + "\n"};
  }
  outcome.errors = Messages(prologue, script, expression, sourceName, compiled.outcome);
  if (compiled.outcome != TCompileOutcome::Valid || !compiled.program) {
    outcome.status = ExitStatusOf(compiled.outcome);
    // When no diagnostic produced a message, the compile's own status line is shown instead.
    if (outcome.errors.empty()) outcome.errors = compiled.status + "\n";
    return outcome;
  }

  util::Ref<IOCLAny> data;
  try {
    // Without --data, a null object is passed to the run.
    if (!options_.dataFile.empty()) data = session_.ReadTestData(options_.dataFile);
  } catch (const util::Exception& failure) {
    // Messages from the compile, such as warnings, are kept ahead of the data error.
    return {kExitUsage, "", outcome.errors + "gello: " + options_.dataFile + ": " + failure.Message() + "\n"};
  }
  try {
    util::Ref<IRTTIClassInstance> results = session_.Run(data.get());
    std::string unknown;
    outcome.value = *RenderResults(*results, options_.format, {true, {}}, unknown);
  } catch (const util::Exception& failure) {
    return {kExitRuntimeError, "", outcome.errors + "Run-time error: " + failure.Message() + "\n"};
  }
  // The value always ends with a newline, even when it is empty.
  if (outcome.value.empty() || outcome.value.back() != '\n') outcome.value += '\n';
  return outcome;
}

}  // namespace gello::cli
