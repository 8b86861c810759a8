// FuzzCompiler: what the GELLO source targets share — one compiler for the run, the check of its message lines, and the reset after each input.
#pragma once

#include "gello/compiler/GelloCompilerV11.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

// One compiler for the whole run, reset by every parse as a document's compiler is.
inline gello::TGelloV1_1Parser& Compiler() {
  static util::Ref<gello::TGelloV1_1Parser> compiler = [] {
    util::Ref<gello::TGelloV1_1Parser> made = gello::TGelloV1_1Parser::Create();
    made->GelloParser()->TreeMode = 1;
    made->GelloParser()->NoOutput = 1;
    return made;
  }();
  return *compiler;
}

// Every message line has the compiler's form; and a text that ends inside a block comment leaves
// the comment list pushed, which the next input must not inherit.
inline void RequireMessageLinesAndReset(gello::TGelloV1_1Parser& compiler, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.rfind("Error: line ", 0) != 0 && line.rfind("Warning: line ", 0) != 0) std::abort();
  while (compiler.GetLexer()->ExpressionListDepth() > 1) compiler.GetLexer()->PopExpressionList();
}

}  // namespace fuzz
