// HumanDiagnostics: the form for people of every diagnostic, the source lines of the files they name, the expected tokens.
#include "HumanDiagnostics.h"

#include "gello/compiler/GelloSyntaxCheck.h"
#include "util/Files.h"

#include <map>

namespace gello::cli {
namespace {

bool IsSyntaxError(const TDiagnostic& diagnostic) {
  return diagnostic.severity == TSeverity::Error && diagnostic.text.empty();
}

// The texts of the files the diagnostics name, each read once; "" for a file that cannot be read
// (its diagnostics then show no source line).
class SourceTexts {
public:
  explicit SourceTexts(const DocumentText& document) : document_(document) {}

  std::string_view TextOf(const std::string& file) {
    if (file == document_.name) return document_.text;
    auto found = others_.find(file);
    if (found == others_.end()) found = others_.emplace(file, util::ReadWholeFile(file).value_or("")).first;
    return found->second;
  }

private:
  const DocumentText& document_;
  std::map<std::string, std::string> others_;
};

}  // namespace

std::string ExpectedLine(const std::vector<std::string>& names) {
  std::string line = "expected: ";
  for (std::size_t i = 0; i < names.size(); ++i) line += (i > 0 ? " " : "") + names[i];
  return line;
}

std::vector<std::string> ExpectedTokens(std::string_view text) {
  GelloSyntaxCheck check;
  SyntaxCheckResult result = check.CheckText(text);
  return result.expectedReported ? result.expected : std::vector<std::string>{};
}

std::string DiagnosticsForPeople(const std::vector<TDiagnostic>& diagnostics, const DocumentText& document,
                                 const std::vector<std::string>& expected) {
  SourceTexts sources(document);
  std::string text;
  for (const TDiagnostic& diagnostic : diagnostics) {
    text += FormatForPeople(diagnostic, sources.TextOf(diagnostic.file));
    if (IsSyntaxError(diagnostic) && diagnostic.file == document.name && !expected.empty())
      text += ExpectedLine(expected) + "\n";
  }
  return text;
}

std::string SessionDiagnosticsForPeople(const TGelloSession& session, std::string_view text, TCompileOutcome outcome) {
  std::vector<std::string> expected;
  if (outcome == TCompileOutcome::SyntaxFailure) expected = ExpectedTokens(text);
  return DiagnosticsForPeople(session.Diagnostics(), {session.Settings().fileName, text}, expected);
}

}  // namespace gello::cli
