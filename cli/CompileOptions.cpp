// CompileOptions: the compile options' setters, the tool's search path, source reading and the exit status of a compile.
#include "CompileOptions.h"

#include "Commands.h"
#include "util/DelimitedText.h"
#include "util/Files.h"

namespace gello::cli {

// Each setter returns an empty string on success, or else the message that explains why the value
// is refused; the setters that only set flags ignore their argument.
std::string SetSearchPath(ToolOptions& options, const std::string& path) {
  // The given folders are stored with the shipped models folder appended.
  options.session.searchPath = ToolSearchPath(path);
  return "";
}

std::string SetDefaultModel(ToolOptions& options, const std::string& name) {
  if (name.empty()) return "the package name is empty";
  options.session.defaultModel = name;
  return "";
}

std::string SetBuildAll(ToolOptions& options, const std::string&) {
  options.session.buildAll = true;
  return "";
}

std::string SetNoOutput(ToolOptions& options, const std::string&) {
  options.session.noOutput = true;
  return "";
}

std::string SetFormat(ToolOptions& options, const std::string& format) {
  // Only "json" and "text" are accepted as result formats.
  if (format != "json" && format != "text") return "unsupported result format \"" + format + "\" (json or text)";
  options.format = format;
  return "";
}

std::string SetDataFile(ToolOptions& options, const std::string& file) {
  if (file.empty()) return "the file name is empty";
  options.dataFile = file;
  return "";
}

std::string SetToday(ToolOptions& options, const std::string& date) {
  // The date must pass IsCalendarDate before it becomes the session's today.
  if (!IsCalendarDate(date)) return "\"" + date + "\" is not a date YYYYMMDD";
  options.session.today = date;
  return "";
}

std::string ToolSearchPath(const std::string& path) {
  // Either ';' or ':' separates the folders. The shipped models folder, when there is one, is put
  // last, so "a;b" is searched as a, then b, then the shipped models.
  std::vector<std::string> folders = util::SplitDelimitedText(path, ";:");
  std::string shipped = TGelloSession::ShippedModelsFolder();
  if (!shipped.empty()) folders.push_back(shipped);
  return util::JoinDelimitedText(folders);
}

std::optional<std::string> ReadSourceFile(const std::string& file) {
  if (!util::FileExists(file)) return std::nullopt;
  return util::ReadWholeFile(file);
}

// Valid maps to 0 and CompileErrors to 1; any other outcome ends with 2.
int ExitStatusOf(TCompileOutcome outcome) {
  switch (outcome) {
    case TCompileOutcome::Valid:
      return kExitOk;
    case TCompileOutcome::CompileErrors:
      return kExitCompileErrors;
    case TCompileOutcome::SyntaxFailure:
      break;
  }
  return kExitSyntaxFailure;
}

}  // namespace gello::cli
