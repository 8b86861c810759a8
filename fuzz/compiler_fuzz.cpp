// compiler_fuzz: libFuzzer target for the GELLO compiler (scanner, parser and semantic actions over any text).
//
// Any input must compile to message lines, or end with the engine's or the model's exception;
// an assertion failure, another exception, a line of another form, or a stack left unbalanced
// after an accepted text aborts.
#include "FuzzCompiler.h"
#include "gello/compiler/GelloCompilerV11.h"
#include "util/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gello::TGelloV1_1Parser& compiler = fuzz::Compiler();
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
  // A parse the compiler stopped (nesting past its limit) leaves its stacks as they were.
  if (accepted && !parser.Stopped() && parser.IteratorStack()->Count() != 0) std::abort();
  fuzz::RequireMessageLinesAndReset(compiler, lines);
  return 0;
}
