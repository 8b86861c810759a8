// Options: a subcommand's options as a table (name, value, one line of help, what it sets), read with one clear line per mistake, and its help text.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace gello::cli {

// What the help shows of an option.
struct OptionInfo {
  const char* name;   // "--data"
  const char* value;  // the value's name ("XML"); nullptr for a flag
  const char* help;   // one line
};

// One option of a subcommand. `apply` stores the value ("" for a flag) and answers "" or, in one
// line, what is wrong with the value.
template <class Options>
struct Option {
  OptionInfo info;
  std::string (*apply)(Options& options, const std::string& value);
};

// A call's arguments as read: the operands (the arguments that are not options) in order,
// whether help was asked for, and the one line naming the first mistake ("" for none).
struct Arguments {
  std::vector<std::string> operands;
  bool help = false;
  std::string error;
};

// The options of a command that has none but --help.
struct NoOptions {};

// True for an argument that names an option: it starts with "-" and is not "-" alone (standard
// input) or a negative number.
bool IsOptionWord(const std::string& arg);
// "  NAME VALUE" padded to a column, then the help text.
std::string HelpLine(const OptionInfo& info);

// Reads `args` against `table` into `options`. "--help" (or "-h") asks for help; "--" makes every
// later argument an operand; "--name=value" is read as "--name value". An option given twice
// applies twice (a later value replaces an earlier one unless the option collects its values).
template <class Options>
Arguments ReadArguments(const std::vector<std::string>& args, std::span<const Option<Options>> table,
                        Options& options) {
  Arguments result;
  bool operandsOnly = false;
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string arg = args[i];
    if (operandsOnly || !IsOptionWord(arg)) {
      result.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      result.help = true;
      continue;
    }
    std::string value;
    bool valueAttached = false;
    if (std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.erase(equals);
      valueAttached = true;
    }
    const Option<Options>* option = nullptr;
    for (const Option<Options>& candidate : table)
      if (arg == candidate.info.name) option = &candidate;
    if (!option) {
      result.error = "unknown option " + arg;
    } else if (!option->info.value && valueAttached) {
      result.error = "option " + arg + " takes no value";
    } else if (option->info.value && !valueAttached && i + 1 >= args.size()) {
      result.error = "option " + arg + " needs a value (" + option->info.value + ")";
    } else {
      if (option->info.value && !valueAttached) value = args[++i];
      std::string problem = option->apply(options, value);
      if (!problem.empty()) result.error = arg + ": " + problem;
    }
  }
  return result;
}

// Names in `arguments.error` a count of operands other than `count` ("FILE is missing",
// "unexpected argument X"); nothing when help was asked for or a mistake is named already.
void CheckOperandCount(Arguments& arguments, std::size_t count, const char* operandName);

// ReadArguments, then CheckOperandCount.
template <class Options>
Arguments ReadArguments(const std::vector<std::string>& args, std::span<const Option<Options>> table, Options& options,
                        std::size_t operandCount, const char* operandName) {
  Arguments result = ReadArguments(args, table, options);
  CheckOperandCount(result, operandCount, operandName);
  return result;
}

// The help of a subcommand: its usage line, its summary, one line per option and the help option.
template <class Options>
std::string HelpText(const std::string& usage, const std::string& summary, std::span<const Option<Options>> table) {
  std::string text = "usage: " + usage + "\n" + summary + "\n";
  if (!table.empty()) text += "options:\n";
  for (const Option<Options>& option : table) text += HelpLine(option.info);
  text += HelpLine({"--help", nullptr, "print this help and exit"});
  return text;
}

}  // namespace gello::cli
