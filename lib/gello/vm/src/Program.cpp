// Program: appending instructions with their source lines, and the listing lines.
#include "gello/vm/Program.h"

namespace gello {

namespace {

// Instructions are added to the code list 16 places at a time.
constexpr std::size_t kCodeGrowth = 16;

}  // namespace

TGelloInstruction& TGelloProgram::Emit(std::unique_ptr<TGelloInstruction> instruction, std::int32_t line) {
  if (code_.size() == code_.capacity()) {
    code_.reserve(code_.size() + kCodeGrowth);
    lines_.reserve(code_.capacity());
  }
  code_.push_back(std::move(instruction));
  lines_.push_back(line);
  return *code_.back();
}

std::int32_t TGelloProgram::SourceLineAt(std::int32_t position) const {
  return position >= 0 && position < Count() ? lines_[static_cast<std::size_t>(position)] : 0;
}

std::string TGelloProgram::ListingLine(std::int32_t position) const {
  return std::to_string(position) + ": " + Instruction(position).ListingText();
}

}  // namespace gello
