// CompilerTestSupport: compiling texts in the tests (message lines collected) and a compact text of value trees.
#pragma once

#include "TempFolder.h"

#include "gello/compiler/GelloCompilerV11.h"
#include "gello/model/Model.h"

#include <string>
#include <vector>

namespace gello::testing {

// The settings a test compiles with (tree mode unless said otherwise, no output files).
struct CompileOptions {
  std::uint8_t treeMode = 1;
  std::uint8_t noOutput = 1;
  std::uint8_t rebuildAll = 0;
  std::string defaultModel;
  std::string searchPath;
  std::string fileName;
};

// One compile of a text (or of the file named in the options when the text is empty).
class Compilation {
public:
  explicit Compilation(const std::string& text, const CompileOptions& options = {});
  ~Compilation();

  Gello_rev2a_norwYaccClass& Parser() const { return *compiler_->GelloParser(); }
  TGelloV1_1Parser& Compiler() const { return *compiler_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& Status() const { return status_; }
  bool Accepted() const { return accepted_; }
  // The engine's or the model's message when the compile ended with an exception, else "".
  const std::string& Failure() const { return failure_; }
  int Errors() const { return Parser().ErrorCount; }

  // The type of the script's result (the main block's type), or "" without one.
  std::string ResultTypeName() const;
  util::Ref<IRTTIValue> MainBlock() const;
  // The final expression of the main block (the block itself for a plain expression script).
  util::Ref<IRTTIValue> ResultValue() const;
  // A member of Main (let variables, context variables, Derived_Context_ classes).
  util::Ref<IRTTIElement> MainMember(const std::string& name) const;
  // The type of the let variable `name` of Main and the type of its value.
  std::string VariableTypeName(const std::string& name) const;
  std::string VariableValueTypeName(const std::string& name) const;

private:
  util::Ref<TGelloV1_1Parser> compiler_;
  std::vector<std::string> lines_;
  std::vector<std::string> status_;
  bool accepted_ = false;
  std::string failure_;
};

// A compact text of a value tree, for comparing trees in tables:
//   literal              its value text ('text' for strings, #name for enumeration literals)
//   property reference   target.name (name alone without target)
//   method call          target.name(arguments), or name(arguments) without target
//   collection operation target->name(iterator:Type[; accumulator:Type=initial] | arguments)
//   let block            let v1, v2 in result      conditional  if c then t else e endif
//   collection literal   Type{elements}            tuple literal Tuple{name = value, ...}
//   value of a type only <Type>
std::string Describe(IRTTIValue* value);

using gello::test::TempFolder;

}  // namespace gello::testing
