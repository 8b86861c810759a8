// Program: TGelloProgram, a finished instruction list as the code generator hands it to the
// machine — the instructions, the source line each was emitted for, and the generator's remarks.
#pragma once

#include "gello/vm/Instructions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gello {

// A remark of the code generator that a compiler reports as a warning line.
struct TCodeWarning {
  std::int32_t line = 0;  // the node's source line; 0 when it has none
  std::string message;
};

// Instructions are addressed by their 0-based position; the program owns them. Each position has a
// source line: that of the value node the instruction was emitted for, or of the nearest enclosing
// node that has one; 0 for code that belongs to no line (frame entry and exit, hand-built code).
class TGelloProgram {
public:
  TGelloProgram() = default;
  TGelloProgram(TGelloProgram&&) = default;
  TGelloProgram& operator=(TGelloProgram&&) = default;

  std::int32_t Count() const { return static_cast<std::int32_t>(code_.size()); }
  bool Empty() const { return code_.empty(); }
  // The instruction at `position` (checked: std::out_of_range outside the program).
  const TGelloInstruction& Instruction(std::int32_t position) const { return *code_.at(position); }
  TGelloInstruction& Instruction(std::int32_t position) { return *code_.at(position); }
  // The instruction at `pc`, unchecked: for the run loop, whose pc is always inside the program.
  const TGelloInstruction& operator[](std::int32_t pc) const { return *code_[static_cast<std::size_t>(pc)]; }
  // The source line of the instruction at `position`; 0 outside the program.
  std::int32_t SourceLineAt(std::int32_t position) const;
  // position + ": " + text form.
  std::string ListingLine(std::int32_t position) const;

  // Appends an instruction emitted for source line `line`; answers it for later patching.
  TGelloInstruction& Emit(std::unique_ptr<TGelloInstruction> instruction, std::int32_t line = 0);
  template <class T, class... Args>
  T& Emit(Args&&... args) {
    return static_cast<T&>(Emit(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // Marks where the code of a GELLO operation starts; operations are compiled one after the
  // other behind the main program, so each is named in ascending order of position.
  void NameOperation(std::int32_t position, std::string name) { operations_.emplace_back(position, std::move(name)); }
  // The name of the operation whose code holds `position` (its iteration bodies included), for
  // run-time messages; "" in the main program.
  std::string OperationContaining(std::int32_t position) const;

  const std::vector<TCodeWarning>& Warnings() const { return warnings_; }
  void AddWarning(TCodeWarning warning) { warnings_.push_back(std::move(warning)); }

private:
  std::vector<std::unique_ptr<TGelloInstruction>> code_;
  std::vector<std::int32_t> lines_;  // parallel to code_
  std::vector<TCodeWarning> warnings_;
  std::vector<std::pair<std::int32_t, std::string>> operations_;  // (start, name), ascending
};

}  // namespace gello
