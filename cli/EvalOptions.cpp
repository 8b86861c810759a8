// EvalOptions: the option table of eval and repl, what each option sets, and the checks of the options together.
#include "EvalOptions.h"

#include "Evaluation.h"
#include "util/DelimitedText.h"
#include "util/Files.h"

#include <regex>

namespace gello::cli {
namespace {

std::string SetContext(ToolOptions& options, const std::string& name) {
  if (name.empty()) return "the class name is empty";
  options.contextClass = name;
  return "";
}

// Every package in one --imports value is checked before any is added, so one bad name leaves the
// list unchanged; a repeated --imports appends its packages after the earlier ones. A name starts
// with a letter or "_" and then takes letters, digits, "_", "." and "-".
std::string AddImports(ToolOptions& options, const std::string& names) {
  static const std::regex kPackageName("[A-Za-z_][A-Za-z0-9_.\\-]*");
  std::vector<std::string> packages = util::SplitDelimitedText(names, ',');
  if (packages.empty()) return "no package named";
  for (const std::string& package : packages)
    if (!std::regex_match(package, kPackageName)) return "\"" + package + "\" is not a package name";
  options.imports.insert(options.imports.end(), packages.begin(), packages.end());
  return "";
}

// The declaration is stored only when LetDeclaration finds nothing wrong, so a rejected --let adds
// no line.
std::string AddLet(ToolOptions& options, const std::string& spec) {
  std::string declaration;
  std::string problem = LetDeclaration(spec, declaration);
  if (problem.empty()) options.lets.push_back(declaration);
  return problem;
}

// The help lists the options in this order.
constexpr ToolOption kEvalOptions[] = {
    kDataOption,
    {{"--context", "CLASS", "the class of the test data's object (a \"context\" line)"}, SetContext},
    {{"--imports", "PKG,...", "packages the expression uses (an \"imports\" line); may be repeated"}, AddImports},
    {{"--let", "NAME=VALUE", "a variable: a number, true/false or a text; NAME:TYPE=EXPR for an expression"}, AddLet},
    kTodayOption,
    kFormatOption,
    kSearchPathOption,
    kDefaultModelOption,
};

// The options checked together, the format defaulted to text; "" when they fit.
std::string CheckEvalOptions(ToolOptions& options) {
  // This runs after every option is read, so --data and --context may come in either order.
  if (options.format.empty()) options.format = "text";
  if (!options.dataFile.empty() && options.contextClass.empty()) return "--data needs --context CLASS";
  return "";
}

}  // namespace

std::optional<int> ReadEvalArguments(const Invocation& call, ToolOptions& options, std::size_t count,
                                     const char* operandName, std::vector<std::string>& operands) {
  Arguments arguments = ReadArguments<ToolOptions>(call.args, kEvalOptions, options, count, operandName);
  if (arguments.help) return PrintHelp(HelpText<ToolOptions>(call.usage, call.summary, kEvalOptions));
  // Options are checked together only when reading found no mistake, so only the first mistake is
  // told.
  if (arguments.error.empty()) arguments.error = CheckEvalOptions(options);
  if (!arguments.error.empty()) return UsageError(call, arguments.error);
  // The data file is looked for only after the usage checks pass, so a usage mistake is told
  // before a missing file.
  if (!options.dataFile.empty() && !util::FileExists(options.dataFile))
    return FileError("cannot open file " + options.dataFile);
  operands = std::move(arguments.operands);
  return std::nullopt;
}

}  // namespace gello::cli
