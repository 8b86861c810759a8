// MessageNavigation: where a compiler message line points — a located token in the text, or a file — and the editor position it stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gello {

// What a message line names.
struct TMessageTarget {
  enum class Kind {
    None,     // a line of no known form
    Located,  // "Error: line L offset O TOKEN ..." (also "Warning:")
    File,     // "Fail: FILE ..." or "OK: FILE ..."
  };
  Kind kind = Kind::None;
  std::int32_t line = 0;    // the scanner's line (from 1; 0 with offset 0: the end of the text)
  std::int32_t offset = 0;  // the scanner's offset (from 0 on line 1, from 1 on later lines)
  std::string token;        // the token reported at (Located); empty for "- text" lines
  std::string file;         // the file named (File)
};

// Reads a message line. The token of a located line is the next word; when the line goes on
// with " --> ", everything up to it (a quoted string token may hold blanks); a line going on with
// "- " has none. A line that does not follow the form answers Kind::None.
TMessageTarget ParseMessageLine(std::string_view line);

// A position in an editor: a 0-based line and column.
struct TEditorPosition {
  std::int32_t line = 0;
  std::int32_t column = 0;
  bool endOfText = false;  // the end of the text: the token stands just before it
};

// The editor position of a scanner position in a text of `lineCount` lines; none when the line
// lies beyond the last line.
std::optional<TEditorPosition> EditorPositionOf(std::int32_t line, std::int32_t offset, std::int32_t lineCount);

// 1-based line numbers of code, sorted, each once (the compiled program's line information).
std::vector<std::int32_t> DistinctLines(std::vector<std::int32_t> lines);

}  // namespace gello
