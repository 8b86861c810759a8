// Compilation: the compile of one GELLO file as the IDE's Compile runs it, shared by `gello compile` and `gello run`.
#pragma once

#include "gello/compiler/CompileDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace gello::cli {

// The compile options of the tool.
struct CompileSettings {
  std::string file;
  std::string searchPath;
  bool searchPathGiven = false;
  std::string defaultModel;
  bool buildAll = false;
  bool noOutput = false;
  bool listing = false;
};

// Reads the compile options and exactly one file; false on an unknown option, a missing value or
// not exactly one file.
bool ParseCompileArguments(const std::vector<std::string>& args, CompileSettings& settings);

// Removes "NAME VALUE" from `args` into `value`; false when NAME is last (no value). A later
// occurrence replaces an earlier one.
bool TakeValueOption(std::vector<std::string>& args, const std::string& name, std::string& value);

// One document compiler set up from the settings, with its message lines. Not copyable: the
// compiler writes to `lines`.
class FileCompilation {
public:
  explicit FileCompilation(const CompileSettings& settings);
  FileCompilation(const FileCompilation&) = delete;
  FileCompilation& operator=(const FileCompilation&) = delete;
  ~FileCompilation();

  // Compiles `text`; failures of the code generator pass as util::Exception.
  TCompileResult Compile(const std::string& text);
  // Only parses `text` (no program is built): true when the parse went through, whatever the
  // compile errors; an exception of the engine or the model adds its message as a line.
  bool Parse(const std::string& text);
  const std::vector<std::string>& Lines() const { return lines_; }
  // The compiler object, which owns the compiled model; keeping it keeps the model.
  util::Ref<TGelloV1_1Parser> CompilerObject() const { return compiler_; }
  Gello_rev2a_norwYaccClass& Compiler() { return *compiler_->GelloParser(); }

private:
  util::Ref<TGelloV1_1Parser> compiler_;
  std::vector<std::string> lines_;
};

// The text of the settings' file, or none when it cannot be read.
std::optional<std::string> ReadSourceFile(const std::string& file);

// 0 valid, 1 compile errors, 2 syntax failure.
int ExitStatusOf(TCompileOutcome outcome);

}  // namespace gello::cli
