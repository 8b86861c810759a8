// HumanDiagnostics: a compile's messages in the form for people (FILE:LINE:COLUMN, source line, caret), with the expected tokens of a syntax error.
#pragma once

#include "gello/compiler/Diagnostic.h"
#include "gello/session/Session.h"

#include <string>
#include <string_view>
#include <vector>

namespace gello::cli {

// The text compiled: its name as the diagnostics give it, and the text shown under them.
struct DocumentText {
  std::string name;
  std::string_view text;
};

// "expected: " and the names separated by single blanks.
std::string ExpectedLine(const std::vector<std::string>& names);

// The token names the parser expects at the first syntax error of `text` (none when it parses
// or the parser reported none); the parse runs without a model.
std::vector<std::string> ExpectedTokens(std::string_view text);

// Each diagnostic in the form for people. Those of `document` show its text; those of another
// file (a model source compiled on the way) show that file's line when it can be read. A syntax
// error of `document` (an unexpected token: a message without text) is followed by the line
// "expected: " and `expected` separated by blanks, when `expected` has names.
std::string DiagnosticsForPeople(const std::vector<TDiagnostic>& diagnostics, const DocumentText& document,
                                 const std::vector<std::string>& expected);

// The diagnostics of the session's last compile of `text` (the session's file), for people; a
// syntax failure's error is followed by the expected tokens.
std::string SessionDiagnosticsForPeople(const TGelloSession& session, std::string_view text, TCompileOutcome outcome);

}  // namespace gello::cli
