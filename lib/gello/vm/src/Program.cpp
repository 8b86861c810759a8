// Program: appending instructions with their source lines, and the listing lines.
#include "gello/vm/Program.h"

namespace gello {

// The code list grows geometrically (the vector's own growth): a program of a million
// instructions (a collection literal of a million items) is built in linear time.
TGelloInstruction& TGelloProgram::Emit(std::unique_ptr<TGelloInstruction> instruction, std::int32_t line) {
  code_.push_back(std::move(instruction));
  lines_.push_back(line);
  return *code_.back();
}

std::int32_t TGelloProgram::SourceLineAt(std::int32_t position) const {
  return position >= 0 && position < Count() ? lines_[static_cast<std::size_t>(position)] : 0;
}

std::string TGelloProgram::OperationContaining(std::int32_t position) const {
  std::string containing;
  for (const auto& [start, name] : operations_) {
    if (start > position) break;
    containing = name;
  }
  return containing;
}

std::string TGelloProgram::ListingLine(std::int32_t position) const {
  return std::to_string(position) + ": " + Instruction(position).ListingText();
}

}  // namespace gello
