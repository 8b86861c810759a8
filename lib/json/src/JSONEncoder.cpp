// JSONEncoder: pretty printing and string quoting of the JSON text.
#include "json/JSONEncoder.h"

namespace json {

namespace {

// The first capacity and growth step handed to the string buffer.
constexpr std::size_t kEncoderCapacity = 4096;
constexpr std::size_t kEncoderGrowth = 4096;

// Scanning first lets text with nothing to escape be appended in one piece.
bool NeedsEscaping(std::string_view text) {
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || c == '"' || c == '\\') return true;
  }
  return false;
}

// The escape of a character that needs one, or nothing.
const char* ShortEscape(char c) {
  switch (c) {
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case '"': return "\\\"";
    case '\\': return "\\\\";
    default: return nullptr;
  }
}

}  // namespace

TJSONEncoder::TJSONEncoder(bool prettyPrint, char indentChar, int indentStep)
    : util::TStringBuffer(kEncoderCapacity, kEncoderGrowth),
      PrettyPrint(prettyPrint),
      IndentChar(indentChar),
      IndentStep(indentStep) {}

void TJSONEncoder::WriteQuoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  AppendChar('"');
  if (!NeedsEscaping(text)) {
    Append(text);
  } else {
    for (char c : text) {
      auto u = static_cast<unsigned char>(c);
      if (const char* escape = ShortEscape(c)) {
        Append(escape);
      } else if (u < 32) {
        Append("\\u00");
        AppendChar(kHex[u >> 4]);
        AppendChar(kHex[u & 15]);
      } else {
        AppendChar(c);
      }
    }
  }
  AppendChar('"');
}

void TJSONEncoder::WriteLineBreak() {
  Append("\r\n");
  // The indent is written right after the break, so the next entry starts at the current depth.
  for (int i = 0; i < Indent; ++i) AppendChar(IndentChar);
}

void TJSONEncoder::OpenBlock(char open) {
  AppendChar(open);
  if (!PrettyPrint) return;
  Indent += IndentStep;
  WriteLineBreak();
}

void TJSONEncoder::EndEntry(bool last) {
  if (!last) AppendChar(',');
  if (PrettyPrint) WriteLineBreak();
}

void TJSONEncoder::CloseBlock(char close) {
  if (PrettyPrint) {
    Indent -= IndentStep;
    // This takes back the indent that the last EndEntry or OpenBlock wrote at the deeper level, so
    // the bracket lands at the outer depth. With step 1 at depth 0, an empty object ends up as
    // "{", CR LF, "}".
    for (int i = 0; i < IndentStep && Length() > 0 && LastChar() == IndentChar; ++i) SetLength(Length() - 1);
  }
  AppendChar(close);
}

void TJSONEncoder::WriteMemberName(std::string_view name) {
  WriteQuoted(name);
  AppendChar(':');
  if (PrettyPrint) AppendChar(' ');
}

}  // namespace json
