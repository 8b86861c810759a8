// compiler_fuzz: libFuzzer target for the GELLO compiler (scanner, parser and semantic actions over any text).
//
// Any input must compile to message lines, or end with the engine's or the model's exception;
// an assertion failure, another exception, a line of another form, or a stack left unbalanced
// after an accepted text aborts.
#include "gello/compiler/GelloCompilerV11.h"
#include "util/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// One compiler for the whole run, reset by every parse as a document's compiler is.
gello::TGelloV1_1Parser& Compiler() {
  static util::Ref<gello::TGelloV1_1Parser> compiler = [] {
    util::Ref<gello::TGelloV1_1Parser> made = gello::TGelloV1_1Parser::Create();
    made->GelloParser()->TreeMode = 1;
    made->GelloParser()->NoOutput = 1;
    return made;
  }();
  return *compiler;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gello::TGelloV1_1Parser& compiler = Compiler();
  gello::Gello_rev2a_norwYaccClass& parser = *compiler.GelloParser();
  std::vector<std::string> lines;
  parser.Messages = &lines;
  bool accepted = false;
  try {
    accepted = compiler.ParseText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const util::AssertionFailure&) {
    std::abort();
  } catch (const util::Exception&) {
  }
  parser.Messages = nullptr;
  for (const std::string& line : lines)
    if (!StartsWith(line, "Error: line ") && !StartsWith(line, "Warning: line ")) std::abort();
  if (accepted && parser.IteratorStack()->Count() != 0) std::abort();
  // A text that ends inside a block comment leaves the comment list pushed.
  while (compiler.GetLexer()->ExpressionListDepth() > 1) compiler.GetLexer()->PopExpressionList();
  return 0;
}
