// CompileOptions: the options of the commands that compile a text (compile, check, run, eval, repl), read into the settings of a session.
#pragma once

#include "Options.h"
#include "gello/session/Session.h"

#include <optional>
#include <string>
#include <vector>

namespace gello::cli {

// Everything the compiling commands can be told; each command's table reads the part it has.
struct ToolOptions {
  TSessionSettings session;          // the file is the session's file name
  bool listing = false;              // compile: the code listing after a valid compile
  bool human = false;                // compile: the messages for people on standard error too
  std::string dataFile;              // run, eval, repl: the XML test data
  std::string format;                // run, eval, repl: "json" or "text"; "" the command's default
  bool resultOnly = false;           // run: only the final expression's value
  bool strictData = false;           // run: any warning of the data load is a data error
  std::vector<std::string> select;   // run: only these variables
  std::string contextClass;          // eval, repl: the class of the context line
  std::vector<std::string> imports;  // eval, repl: the packages of the imports line
  std::vector<std::string> lets;     // eval, repl: "let" declarations, one per --let
};

using ToolOption = Option<ToolOptions>;

// What the compile options set; each answers "" or what is wrong with the value.
std::string SetSearchPath(ToolOptions& options, const std::string& path);
std::string SetDefaultModel(ToolOptions& options, const std::string& name);
std::string SetBuildAll(ToolOptions& options, const std::string&);
std::string SetNoOutput(ToolOptions& options, const std::string&);
std::string SetFormat(ToolOptions& options, const std::string& format);
std::string SetDataFile(ToolOptions& options, const std::string& file);
std::string SetToday(ToolOptions& options, const std::string& date);

inline constexpr ToolOption kSearchPathOption{
    {"--search-path", "PATH", "folders searched for packages, separated by ';' or ':' (the shipped models last)"},
    SetSearchPath};
inline constexpr ToolOption kDefaultModelOption{
    {"--default-model", "NAME", "package loaded and imported before the text is read"}, SetDefaultModel};
inline constexpr ToolOption kBuildAllOption{{"--build-all", nullptr, "recompile every model source that is loaded"},
                                            SetBuildAll};
inline constexpr ToolOption kNoOutputOption{
    {"--no-output", nullptr, "write no \".model\" or \".gello_output\" files"}, SetNoOutput};
inline constexpr ToolOption kFormatOption{{"--format", "json|text", "how values are printed"}, SetFormat};
inline constexpr ToolOption kDataOption{{"--data", "XML", "test data read with the context class"}, SetDataFile};
inline constexpr ToolOption kTodayOption{
    {"--today", "YYYYMMDD", "the date today() answers (default: the local date)"}, SetToday};

// The search path the tool uses for `path` (folders separated by ";" or ":", quoted where a name
// holds one): those folders, then the shipped models folder, joined with ";".
std::string ToolSearchPath(const std::string& path);

// The text of `file`, or none when it cannot be read.
std::optional<std::string> ReadSourceFile(const std::string& file);

// 0 valid, 1 compile errors, 2 syntax failure.
int ExitStatusOf(TCompileOutcome outcome);

}  // namespace gello::cli
