// Session: the document compiler with its settings and messages, test data, the run with its results tuple.
#include "gello/session/Session.h"

#include "gello/interchange/Importers.h"
#include "gello/model/Model.h"
#include "gello/session/MessageNavigation.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/Runtime.h"
#include "util/DelimitedText.h"
#include "util/Files.h"

#include <algorithm>

namespace gello {

namespace {

constexpr const char* kResultsClassName = "GELLO_Results";
// ReadTestData needs a context class; when there is none it throws ENoContextClass, whose message
// names this class.
constexpr const char* kRootClassName = "InfrastructureRoot";

}  // namespace

ENoContextClass::ENoContextClass()
    : util::Exception(std::string("package does not contain the required class \"") + kRootClassName + "\"") {}

ERunTimeError::ERunTimeError(const util::Exception& failure, std::int32_t line)
    : util::Exception(line > 0 ? "line " + std::to_string(line) + ": " + failure.Message() : failure.Message()),
      className_(failure.ClassName()),
      reason_(failure.Message()),
      line_(line) {}

TGelloSession::TGelloSession(TSessionSettings settings)
    : settings_(std::move(settings)), compiler_(TGelloV1_1Parser::Create()) {
  RegisterModelImporters();
  // The parser writes its messages straight into messages_, so that pointer is cleared in the
  // destructor.
  Parser().Messages = &messages_;
  Parser().TreeMode = 1;
}

// The compiler can outlive the session, since an imported model keeps a reference to it, so it
// must not point at the freed messages_.
TGelloSession::~TGelloSession() { Parser().Messages = nullptr; }

// ---- settings ----

std::string TGelloSession::ShippedModelsFolder() {
  // The first existing folder wins: "models" beside the executable, then "../models". When neither
  // exists the result is "".
  for (const std::string& shipped : {util::ExecutableDir() + "models", util::ExecutableDir() + "../models"})
    if (util::DirectoryExists(shipped)) return shipped;
  return "";
}

std::string TGelloSession::DefaultSearchPath(const std::string& file) {
  std::string folder = util::ExtractFilePath(file);
  // The document's folder, or "." when the file has no folder, comes before the shipped models
  // folder.
  std::vector<std::string> folders{folder.empty() ? "." : folder};
  if (std::string shipped = ShippedModelsFolder(); !shipped.empty()) folders.push_back(shipped);
  return util::JoinDelimitedText(folders);
}

std::string TGelloSession::DocumentSearchPath(const std::string& file, const std::string& configured) {
  std::vector<std::string> folders = util::SplitDelimitedText(configured);
  const std::string folder = util::ExtractFilePath(file);
  const bool listed = std::any_of(folders.begin(), folders.end(), [&](const std::string& f) {
    // Entries are compared with a trailing delimiter added, so a configured "src" matches the file
    // folder "src/" and the folder is not inserted twice.
    return !f.empty() && util::IncludeTrailingPathDelimiter(f) == folder;
  });
  if (!folder.empty() && !listed) folders.insert(folders.begin(), folder);
  return util::JoinDelimitedText(folders);
}

std::string TGelloSession::SearchPath() const {
  // A configured search path wins even when it is an empty string; only an unset one falls back to
  // the default.
  return settings_.searchPath ? *settings_.searchPath : DefaultSearchPath(settings_.fileName);
}

// Every compile, parse, default-model load and file lookup pushes the current settings into the
// parser first, so later setting changes take effect.
void TGelloSession::ApplySettings() {
  Gello_rev2a_norwYaccClass& parser = Parser();
  parser.FileName = settings_.fileName;
  parser.SearchPath = SearchPath();
  parser.DefaultModel = settings_.defaultModel;
  parser.RebuildAll = settings_.buildAll ? 1 : 0;
  parser.NoOutput = settings_.noOutput ? 1 : 0;
}

// ---- compile ----

TCompileResult TGelloSession::Compile(std::string_view text) {
  ApplySettings();
  // Cleared before compiling, so a throwing compile leaves no stale program or parse state.
  program_ = nullptr;
  parsed_ = false;
  TCompileResult result = CompileDocument(*compiler_, text);
  program_ = result.program;
  // Compile errors still count as parsed; only a syntax failure does not. TokenHint depends on
  // this flag.
  parsed_ = result.outcome != TCompileOutcome::SyntaxFailure;
  return result;
}

TCompileResult TGelloSession::Compile(std::string_view text, const std::string& file) {
  // The file name stays in the settings for later calls.
  settings_.fileName = file;
  return Compile(text);
}

bool TGelloSession::Parse(std::string_view text) {
  ApplySettings();
  program_ = nullptr;
  parsed_ = false;
  try {
    parsed_ = compiler_->ParseText(text);
    return parsed_;
  } catch (const util::Exception& failure) {
    // Parse failures that throw become messages and a false result instead of propagating.
    messages_.push_back(failure.Message());
    return false;
  }
}

void TGelloSession::LoadDefaultModel() {
  ApplySettings();
  program_ = nullptr;
  // Init reloads the default model; parsed_ is left as it was.
  Parser().Init();
}

std::string TGelloSession::ResolveFile(const std::string& name, const std::string& extensions) {
  ApplySettings();
  return Parser().ResolveFile(name, extensions);
}

const std::vector<TDiagnostic>& TGelloSession::Diagnostics() const { return Parser().Diagnostics; }

util::Ref<IRTTIClass> TGelloSession::ContextClass() const { return Parser().ContextClass; }

std::vector<std::int32_t> TGelloSession::CodeLines() const {
  std::vector<std::int32_t> lines;
  // Null line records are skipped. The lines come back sorted and without duplicates.
  for (const util::Ref<IRTTILineInfo>& info : Parser().LineInfos)
    if (info) lines.push_back(info->GetLine());
  return DistinctLines(std::move(lines));
}

util::Ref<IRTTIGlobals> TGelloSession::Globals() const { return Parser().Globals; }

// ---- test data and run ----

util::Ref<IOCLAny> TGelloSession::ReadTestData(const std::string& file, TInstanceLoadReport* report) const {
  util::Ref<IRTTIClass> context = ContextClass();
  if (!context) throw ENoContextClass();
  return ReadInstanceFromXML(file, context.get(), report);
}

bool IsCalendarDate(const std::string& text) {
  // Only eight digits, read as four-digit year, month and day, can pass; any other length or
  // character fails before stoi runs.
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(4, 2)), day = std::stoi(text.substr(6, 2));
  // Leap years are those divisible by 4 but not by 100, or divisible by 400. Only they give
  // February a 29th day.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

util::Ref<IRTTIClassInstance> TGelloSession::Run(IOCLAny* data) {
  if (!program_) throw util::Exception("there is no compiled program to run");
  // Each run builds a fresh results class and tuple, so results never carry over between runs.
  util::Ref<TRTTIClass> resultsClass = TRTTIClass::Create(kResultsClassName, nullptr);
  util::Ref<IRTTIClassInstance> results(TOCLTuple::Create(resultsClass.get()));
  // The program's "today" comes from the settings, set before every run.
  program_->SetToday(settings_.today);
  try {
    program_->Run(data, results.get());
  } catch (const util::Exception& failure) {
    // Run failures are rethrown as ERunTimeError with the program's failure line; a line of 0 or
    // less adds no prefix.
    throw ERunTimeError(failure, program_->FailureLine());
  }
  return results;
}

}  // namespace gello
