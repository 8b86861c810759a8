// JSONEncoder: TJSONEncoder, the text writer the JSON values write themselves into.
#pragma once

#include "util/StringBuffer.h"

#include <string_view>

namespace json {

// Collects JSON text. Pretty printing puts each entry of an array or object on its own line
// (CR LF), indented by `Indent` copies of `IndentChar`, and a space after a member's colon.
// The defaults are those of a value's text form (IJSONValue::ToJSON).
class TJSONEncoder : public util::TStringBuffer {
public:
  explicit TJSONEncoder(bool prettyPrint = true, char indentChar = ' ', int indentStep = 1);

  bool PrettyPrint;
  char IndentChar;
  int Indent = 0;
  int IndentStep;

  // The string between double quotes, with the control characters, the double quote and the
  // backslash escaped.
  void WriteQuoted(std::string_view text);
  // "[" or "{" and, pretty, the indent step in and a new line.
  void OpenBlock(char open);
  // After an entry: "," unless it is the last, and, pretty, a new line.
  void EndEntry(bool last);
  // Pretty, the indent step out (taking back the indent just written), then "]" or "}".
  void CloseBlock(char close);
  // The quoted name, ":" and, pretty, one space.
  void WriteMemberName(std::string_view name);

private:
  void WriteLineBreak();
};

}  // namespace json
