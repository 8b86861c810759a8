// cmd_run: `gello run FILE [--data XML] [--format json|text]`, compiles a GELLO file, reads its test
// data and runs it, printing the results tuple.
//
// The road is the IDE's Execute: a compile (message lines and status on standard error), the test
// data read with the compiler's context class, a run that records every top-level variable and
// the result in a tuple of a fresh class "GELLO_Results", whose compact JSON or `name = text`
// lines go to standard output.
#include "Commands.h"
#include "CompileOptions.h"
#include "json/JSON.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <iostream>
#include <string>

namespace gello::cli {
namespace {

struct RunSettings {
  CompileOptions compile;
  std::string dataFile;
  std::string format = "json";
};

// The results as compact JSON, rendered by the JSON writer.
std::string ResultsAsJSON(IRTTIClassInstance& results) { return results.GetasCompactJSON()->ToJSON(); }

// One line "name = text" per property of the results' class, "null" for no value.
std::string ResultsAsText(IRTTIClassInstance& results) {
  util::Ref<IRTTIClass> type = results.GetInstanceType();
  std::string text;
  for (std::int32_t i = 0, count = type->GetPropertyCount(); i < count; ++i) {
    util::Ref<IRTTIProperty> property = type->GetProperty(i);
    if (!property) continue;
    util::Ref<IRTTIData> value = results.GetPropertyByName(property->GetName());
    text += property->GetName() + " = " + (value ? value->GetasString() : std::string("null")) + "\n";
  }
  return text;
}

struct ResultsFormat {
  const char* name;
  std::string (*render)(IRTTIClassInstance& results);
};
constexpr ResultsFormat kFormats[] = {
    {"json", ResultsAsJSON},
    {"text", ResultsAsText},
};

const ResultsFormat* FindFormat(const std::string& name) {
  for (const ResultsFormat& format : kFormats)
    if (name == format.name) return &format;
  return nullptr;
}

bool ParseRunArguments(std::vector<std::string> args, RunSettings& settings) {
  if (!TakeValueOption(args, "--data", settings.dataFile)) return false;
  if (!TakeValueOption(args, "--format", settings.format)) return false;
  return ParseCompileArguments(args, settings.compile);
}

void PrintToStandardError(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cerr << line << '\n';
}

}  // namespace

int RunRun(const Invocation& call) {
  RunSettings settings;
  if (!ParseRunArguments(call.args, settings)) return UsageError(call);
  const ResultsFormat* format = FindFormat(settings.format);
  if (!format) return FileError("unsupported result format \"" + settings.format + "\"");
  const std::string& file = settings.compile.session.fileName;
  std::optional<std::string> text = ReadSourceFile(file);
  if (!text) return FileError("cannot open file " + file);
  if (!settings.dataFile.empty() && !util::FileExists(settings.dataFile))
    return FileError("cannot open file " + settings.dataFile);

  TGelloSession session(settings.compile.session);
  TCompileResult compiled;
  try {
    compiled = session.Compile(*text);
  } catch (const util::Exception& failure) {
    PrintToStandardError(session.Messages());
    return FileError(failure.Message());
  }
  PrintToStandardError(session.Messages());
  std::cerr << compiled.status << '\n';
  if (compiled.outcome != TCompileOutcome::Valid || !compiled.program) return ExitStatusOf(compiled.outcome);

  util::Ref<IOCLAny> data;
  try {
    if (!settings.dataFile.empty()) data = session.ReadTestData(settings.dataFile);
  } catch (const ENoContextClass& failure) {
    return FileError(failure.Message());
  } catch (const util::Exception& failure) {
    return FileError(settings.dataFile + ": " + failure.Message());
  }

  try {
    util::Ref<IRTTIClassInstance> results = session.Run(data.get());
    WriteToStandardOutput(format->render(*results));
  } catch (const util::Exception& failure) {
    std::cerr << "Run-time error: " << failure.Message() << '\n';
    return kExitRuntimeError;
  }
  return kExitOk;
}

}  // namespace gello::cli
