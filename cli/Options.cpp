// Options: what an option word is, the operand count, one line of help.
#include "Options.h"

namespace gello::cli {

namespace {

// The column the help texts of the options start in.
constexpr std::size_t kHelpColumn = 28;

}  // namespace

bool IsOptionWord(const std::string& arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  return !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

std::string HelpLine(const OptionInfo& info) {
  std::string line = std::string("  ") + info.name + (info.value ? std::string(" ") + info.value : std::string());
  line += line.size() + 1 < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : std::string("  ");
  return line + info.help + "\n";
}

void CheckOperandCount(Arguments& arguments, std::size_t count, const char* operandName) {
  if (arguments.help || !arguments.error.empty()) return;
  if (arguments.operands.size() < count)
    arguments.error = std::string(operandName) + " is missing";
  else if (arguments.operands.size() > count)
    arguments.error = "unexpected argument " + arguments.operands[count];
}

}  // namespace gello::cli
