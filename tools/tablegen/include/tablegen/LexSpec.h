// LexSpec: reads a .lex file (expression lists of lexical rules) into rule lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tablegen/Dfa.h"

namespace tablegen {

struct LexSpec {
  std::vector<std::vector<LexRule>> lists;  // expression list 0 first
};

// Parses the text of a .lex file; `fileName` is used in messages. Checks the list numbers,
// that push/switch targets exist and that each list begins with the beginning-of-input
// rule. Throws tablegen::Error.
LexSpec ParseLexSpec(std::string_view text, const std::string& fileName);

}  // namespace tablegen
