// CompileDocument: one compile of a document's text as the IDE's Compile runs it — the outcome, its status text, the program.
#pragma once

#include "gello/compiler/GelloCompilerV11.h"

#include <string>
#include <string_view>

namespace gello {

enum class TCompileOutcome {
  Valid,          // no compile errors; the program is built
  CompileErrors,  // parsed, but the compiler reported errors
  SyntaxFailure,  // the parse ended with the engine's or the model's exception
};

struct TCompileResult {
  TCompileOutcome outcome = TCompileOutcome::SyntaxFailure;
  // "GELLO is valid, no compile errors found in context of current model",
  // "GELLO syntax is OK, but has compile errors." or "GELLO syntax parse failed: " + the failure.
  std::string status;
  util::Ref<TGelloVM> program;  // only when valid
};

// Parses `text` with the compiler as configured by the caller (settings on its GelloParser) and,
// without errors, builds the compiled program (whose remarks join the message lines). The status
// text also goes to the compiler's OnStatus. Failures of the code generator, and an output file
// that could not be written (util::FileError), pass as exceptions.
TCompileResult CompileDocument(TGelloV1_1Parser& compiler, std::string_view text);

}  // namespace gello
