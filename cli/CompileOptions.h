// CompileOptions: the compile options of `gello compile` and `gello run`, read into the settings of a session.
#pragma once

#include "gello/session/Session.h"

#include <optional>
#include <string>
#include <vector>

namespace gello::cli {

struct CompileOptions {
  TSessionSettings session;  // the file is the session's file name
  bool listing = false;
};

// Reads the compile options and exactly one file; false on an unknown option, a missing value or
// not exactly one file.
bool ParseCompileArguments(const std::vector<std::string>& args, CompileOptions& options);

// Removes "NAME VALUE" from `args` into `value`; false when NAME is last (no value). A later
// occurrence replaces an earlier one.
bool TakeValueOption(std::vector<std::string>& args, const std::string& name, std::string& value);

// The text of `file`, or none when it cannot be read.
std::optional<std::string> ReadSourceFile(const std::string& file);

// 0 valid, 1 compile errors, 2 syntax failure.
int ExitStatusOf(TCompileOutcome outcome);

}  // namespace gello::cli
