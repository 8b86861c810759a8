// Session: one document's compile, test data, run, and the import and export of models — what the IDE and the tool drive.
//
// A session owns one document compiler (TGelloV1_1Parser, TreeMode 1) and its message lines.
// Settings are applied to the compiler before each compile. Typical use:
//
//   TGelloSession session({.fileName = "a.gello"});
//   TCompileResult compiled = session.Compile(text);   // status, outcome, program
//   for (const std::string& line : session.Messages()) ...
//   util::Ref<IOCLAny> data = session.ReadTestData("a.xml");
//   util::Ref<IRTTIClassInstance> results = session.Run(data.get());
#pragma once

#include "gello/compiler/CompileDocument.h"
#include "gello/compiler/Diagnostic.h"
#include "gello/compiler/GelloCompilerV11.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/ValueInterfaces.h"
#include "util/Exception.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gello {

// Fields left out of a designated initializer take the defaults written here.
struct TSessionSettings {
  std::string fileName = "";  // the document's file: output files go beside it; "" for a text without one
  // Folders separated by ";" (quote names with blanks); none: DefaultSearchPath(fileName).
  std::optional<std::string> searchPath = std::nullopt;
  std::string defaultModel = "";  // "" for none
  bool buildAll = false;     // recompile every model source that is loaded
  bool noOutput = false;     // write no ".model" or ".gello_output" files
  std::string today = "";    // the date today() answers in runs, "YYYYMMDD"; "" for the local date
};

// Whether `text` is a calendar date written "YYYYMMDD" (the form a run's today takes).
bool IsCalendarDate(const std::string& text);

// Test data asked for while the compiled text has no context class.
class ENoContextClass : public util::Exception {
public:
  ENoContextClass();
  const char* ClassName() const noexcept override { return "ENoContextClass"; }
};

// A run that ended with an error: the error's message after "line L: " when the instruction that
// raised it has a source line. Keeps the class name of the error it stands for.
class ERunTimeError : public util::Exception {
public:
  ERunTimeError(const util::Exception& failure, std::int32_t line);
  const char* ClassName() const noexcept override { return className_.c_str(); }
  // The source line (0: none) and the error's own message.
  std::int32_t Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

private:
  std::string className_;
  std::string reason_;
  std::int32_t line_;
};

// One entry of a completion list: what the list shows and what choosing it inserts.
struct TCompletionItem {
  std::string display;  // the member's text form
  std::string insert;   // its name ("()" added for an operation), or a class's text form
};

// What ImportModel says while it reads; either may be left empty.
struct TImportReport {
  std::function<void(const std::string& line)> message;  // a model source's compile message lines
  std::function<void(const std::string& note)> note;     // "imported package N not found", ...
};

// A model read by ImportModel. It keeps the model alive: the global scope it joined (cleared
// when the result goes) or the compiler of a model source.
class TImportedModel {
public:
  TImportedModel() = default;
  TImportedModel(TImportedModel&&) = default;
  TImportedModel& operator=(TImportedModel&&) = default;
  ~TImportedModel();

  // The package read; none when a model source did not compile (see outcome).
  util::Ref<IRTTIPackage> package;
  // Valid, or the compile outcome of a model source that did not compile.
  TCompileOutcome outcome = TCompileOutcome::Valid;

private:
  friend class TGelloSession;
  util::Ref<IRTTIGlobals> globals_;
  util::Ref<TGelloV1_1Parser> compiler_;
};

// The files an export wrote, in the order written.
using TExportedFiles = std::vector<std::string>;

class TGelloSession {
public:
  explicit TGelloSession(TSessionSettings settings = {});
  ~TGelloSession();
  TGelloSession(const TGelloSession&) = delete;
  TGelloSession& operator=(const TGelloSession&) = delete;

  TSessionSettings& Settings() { return settings_; }
  const TSessionSettings& Settings() const { return settings_; }
  // The folder of `file` (or "." without one), then the models shipped with the program: the
  // "models" folder beside the executable, or the one above it.
  static std::string DefaultSearchPath(const std::string& file);
  // The folder of `file` first (unless `configured` holds it already), then `configured`: the
  // search path of a document, which finds the models beside it.
  static std::string DocumentSearchPath(const std::string& file, const std::string& configured);
  // The folder of the models shipped with the program: "models" beside the executable, or the
  // one above it; "" when neither exists.
  static std::string ShippedModelsFolder();
  // The search path the settings give.
  std::string SearchPath() const;

  // ---- compile ----
  // Compiles `text` as the IDE's Compile does (CompileDocument: outcome, status text, program);
  // a valid program is kept for Run. Failures of the code generator pass as util::Exception.
  TCompileResult Compile(std::string_view text);
  // The same with `file` as the settings' file name.
  TCompileResult Compile(std::string_view text, const std::string& file);
  // Parses `text` only (no program is built): true when the parse went through, whatever the
  // compile errors; the message of an engine or model failure is added to the message lines.
  bool Parse(std::string_view text);
  // Applies the settings and loads the default model without a text (after the settings changed).
  void LoadDefaultModel();

  // The message lines of the last compile, in the compiler's form, and the same as data.
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<TDiagnostic>& Diagnostics() const;
  // The program of the last valid compile, or none.
  util::Ref<TGelloVM> Program() const { return program_; }
  // The class of the compiled text's context declaration, or none.
  util::Ref<IRTTIClass> ContextClass() const;
  // The 1-based lines that produced code in the last valid compile, sorted, each once.
  std::vector<std::int32_t> CodeLines() const;
  // The model root of the last compile (or of LoadDefaultModel), or none.
  util::Ref<IRTTIGlobals> Globals() const;

  // ---- test data and run ----
  // The XML instance `file` read with the context class. Raises ENoContextClass without one,
  // util::Exception when the file cannot be opened or read. What the data holds that the model
  // cannot take goes to `report` (when given) as warnings.
  util::Ref<IOCLAny> ReadTestData(const std::string& file, TInstanceLoadReport* report = nullptr) const;
  // Runs the kept program with `data` as its context object (none allowed) and answers the
  // results: a tuple of a fresh class "GELLO_Results" holding every top-level variable and
  // "<Result>". Run-time errors pass as ERunTimeError ("line L: message"); a run without a
  // program raises util::Exception.
  util::Ref<IRTTIClassInstance> Run(IOCLAny* data);

  // ---- models ----
  // Raises util::Exception "unsupported model file type ..." unless ImportModel reads `file`
  // (by extension).
  static void CheckImportable(const std::string& file);
  // Reads a model file into a new package, by extension: ".model" (a compiled model, loaded with
  // its imports from the file's folder and then the settings' search path, as the compiler loads
  // packages), ".mif"/".coremif", ".xsd" (includes merged), ".xmi" (named after the file's
  // model: "GELLO_Model" for this system's exports), each into a fresh global scope and
  // resolved; ".gello_model" compiled without writing files, its last declared package taken.
  // The notes of an XMI import (references that found nothing, identifiers given twice) go to
  // the report. Read failures pass as util::Exception, and so does a model source declaring no
  // package.
  TImportedModel ImportModel(const std::string& file, const TImportReport& report = {}) const;
  // Reads `file` as ImportModel reads a file of `extension` (".model", ".mif", ".coremif",
  // ".xsd" or ".xmi"), whatever the file's own extension.
  TImportedModel ImportModelAs(const std::string& file, const std::string& extension,
                               const TImportReport& report = {}) const;
  // Compiles `file`, whatever its extension, as ImportModel compiles a ".gello_model" file.
  TImportedModel ImportModelSource(const std::string& file, const TImportReport& report = {}) const;
  // Raises util::Exception "unsupported output format ..." unless ExportModel writes `format`:
  // "gello" (package text), "json", "model", "xmi" (the XMI 2.1 document), "delphi" (two
  // source units).
  static void CheckExportFormat(const std::string& format);
  // True for a format written as several files into a folder ("delphi"); it has no single text.
  static bool ExportsToFolder(const std::string& format);
  // The package's text in `format`; a format written to a folder raises util::Exception.
  static std::string ExportModel(IRTTIPackage& package, const std::string& format);
  // The package saved in `format` to `target` and the files written. `target` is the file, or
  // for a format written to a folder the folder ("" the current one): "delphi" writes
  // "<package>Intf.pas" and "<package>Impl.pas" there. Each file is written whole or not at
  // all; failures pass as util::Exception.
  static TExportedFiles ExportModel(IRTTIPackage& package, const std::string& format, const std::string& target);

  // `name` with one of `extensions` (comma-separated) found on the settings' search path, as the
  // compiler finds packages; `name` itself when nothing is found.
  std::string ResolveFile(const std::string& name, const std::string& extensions);

  // ---- editor aids ----
  // The completion list after `textBeforeCaret` (a text ending in "." or "->"), sorted by display
  // text: the text is parsed (an "x" added after a final ">"), then the members the compiler
  // offers at its end are listed: those of its completion context, or else of every scope in
  // view from the innermost out, with the ancestors' members after a class's own. A text that
  // does not parse gives what the parse reached, often nothing. Replaces the kept program.
  std::vector<TCompletionItem> Completions(std::string_view textBeforeCaret);
  // The hint for the token at the 0-based editor position in the last parse: its text, then
  // ": " and the text form of the type of the nearest enclosing construct that has one, then an
  // "inherits A" line per ancestor of that type. "" when no token of the last parse lies there,
  // and after a parse that failed (its tree is incomplete).
  std::string TokenHint(std::int32_t line, std::int32_t column) const;

  // ---- the compiler, for completion lists and hints ----
  TGelloV1_1Parser& Compiler() { return *compiler_; }
  Gello_rev2a_norwYaccClass& Parser() { return *compiler_->GelloParser(); }
  const Gello_rev2a_norwYaccClass& Parser() const { return *compiler_->GelloParser(); }

private:
  void ApplySettings();

  TSessionSettings settings_;
  util::Ref<TGelloV1_1Parser> compiler_;
  std::vector<std::string> messages_;
  util::Ref<TGelloVM> program_;
  bool parsed_ = false;  // the last parse went through: its tree answers token hints
};

}  // namespace gello
