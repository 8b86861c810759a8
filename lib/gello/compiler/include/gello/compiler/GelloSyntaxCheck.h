// GelloSyntaxCheck: runs the GELLO scanner and parser over a text or file and collects the diagnostics.
#pragma once

#include "parser/GenericParser.h"
#include "parser/SSLexLexeme.h"
#include "util/RefCounted.h"

#include <string>
#include <string_view>
#include <vector>

namespace gello {

// The outcome of a syntax check.
struct SyntaxCheckResult {
  bool accepted = false;
  // One line per scanner error event and per syntax error: "Error: line L offset C TEXT".
  std::vector<std::string> errorLines;
  // Names of the tokens the parser expected at a syntax error (valid when expectedReported).
  std::vector<std::string> expected;
  bool expectedReported = false;
  // The engine's message and code when the parse ended with an engine failure; code -1 otherwise.
  std::string message;
  int code = -1;
};

// "Error: line " + line + " offset " + column + " " + the lexeme's text.
std::string FormatErrorLine(const parser::SSLexLexeme& lexeme);

// A syntax-only GELLO front: the GELLO tables, lexer and parser (no semantic actions, no model).
// Each check resets the parser; the scanner's expression-list stack carries over between checks
// as it does for every front.
class GelloSyntaxCheck {
public:
  // Loads the GELLO tables; the loaders' SSException leaves the constructor.
  GelloSyntaxCheck();
  ~GelloSyntaxCheck();
  GelloSyntaxCheck(const GelloSyntaxCheck&) = delete;
  GelloSyntaxCheck& operator=(const GelloSyntaxCheck&) = delete;

  SyntaxCheckResult CheckText(std::string_view text);
  // A file that cannot be opened gives code 0 ("SSLex0101e: Error opening file, %s").
  SyntaxCheckResult CheckFile(const std::string& fileName);

  parser::TGenericParser& Front() const { return *front_; }

private:
  template <class Parse>
  SyntaxCheckResult Run(Parse parse);

  util::Ref<parser::TGenericParser> front_;
  SyntaxCheckResult* collecting_ = nullptr;  // the result being filled by the event handlers
};

}  // namespace gello
