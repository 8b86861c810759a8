// CompileDocument: parse, classify the outcome, build the program, and name the status.
#include "gello/compiler/CompileDocument.h"

#include "util/Exception.h"
#include "util/Files.h"

namespace gello {
namespace {

constexpr const char* kValidStatus = "GELLO is valid, no compile errors found in context of current model";
constexpr const char* kErrorsStatus = "GELLO syntax is OK, but has compile errors.";
constexpr const char* kFailedStatus = "GELLO syntax parse failed: ";
constexpr const char* kNotAccepted = "failed.";

}  // namespace

TCompileResult CompileDocument(TGelloV1_1Parser& compiler, std::string_view text) {
  Gello_rev2a_norwYaccClass& parser = *compiler.GelloParser();
  TCompileResult result;
  std::string failure;
  try {
    if (!compiler.ParseText(text)) failure = kNotAccepted;
  } catch (const util::FileError&) {
    throw;  // an output that could not be written is not a fault of the text
  } catch (const util::Exception& error) {
    failure = error.Message();
  }
  if (!failure.empty()) {
    result.outcome = TCompileOutcome::SyntaxFailure;
    result.status = kFailedStatus + failure;
  } else if (parser.ErrorCount > 0) {
    result.outcome = TCompileOutcome::CompileErrors;
    result.status = kErrorsStatus;
  } else {
    result.program = compiler.CompiledProgram();
    result.outcome = TCompileOutcome::Valid;
    result.status = kValidStatus;
  }
  if (parser.OnStatus) parser.OnStatus(result.status);
  return result;
}

}  // namespace gello
