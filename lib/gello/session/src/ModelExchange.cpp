// ModelExchange: the session's model import (one reader per file extension) and export (one writer per format).
#include "gello/session/Session.h"

#include "gello/compiler/PackageLoader.h"
#include "gello/interchange/DelphiExport.h"
#include "gello/interchange/XMIImport.h"
#include "gello/model/Model.h"
#include "gello/model/XMI.h"
#include "json/JSON.h"
#include "util/DelimitedText.h"
#include "util/Files.h"

namespace gello {

namespace {

// ---- reading ----------------------------------------------------------------------------------

// The loader's host for a compiled model read on its own: a fresh global scope, no Factory
// class, no rebuild forced, only the folders of the search path searched. What befalls the
// model's imports goes to the report as notes.
class TImportHost : public IPackageLoaderHost {
public:
  // The report is held by reference and must outlive the host and its loader.
  TImportHost(IRTTIGlobals* globals, std::string searchPath, const TImportReport& report)
      : globals_(globals), searchPath_(std::move(searchPath)), report_(report) {}

  TPackageLoadSettings LoaderSettings() const override { return {searchPath_, false, globals_, nullptr, false}; }
  void Loading(const std::string&) override {}
  // The second argument is ignored; the note is the same either way.
  void Rebuilding(const std::string& name, bool) override { Note("package " + name + " is out of date - rebuilding"); }
  void LoadFailed(const std::string& name, const util::Exception& failure) override {
    Note("imported package " + name + ": " + failure.Message());
  }
  void ImportNotFound(const std::string& name) override { Note("imported package " + name + " not found"); }
  void SourceFailed(const std::string& name, const std::string& source,
                    const std::vector<TDiagnostic>& diagnostics) override {
    for (const TDiagnostic& diagnostic : diagnostics)
      Note(util::ExtractFileName(source) + ": " + FormatMessageLine(diagnostic));
    Note("imported package " + name + " not loaded: its model source has errors");
  }

private:
  void Note(const std::string& text) const {
    // Without a note callback, everything the loader reports is dropped.
    if (report_.note) report_.note(text);
  }

  IRTTIGlobals* globals_;
  std::string searchPath_;
  const TImportReport& report_;
};

// What a reader gets: the file, the session's search path, and where to report.
struct TReadRequest {
  // All references: a request is valid only during the reader call that receives it.
  const std::string& file;
  const std::optional<std::string>& searchPath;
  const TImportReport& report;
};

util::Ref<TRTTIPackage> NewPackageFor(const std::string& file) {
  // The package is named from the file, so a.xsd and a.mif both name their package from "a" as
  // PackageNameFromFile derives it.
  return TRTTIPackage::Create(TRTTIPackage::PackageNameFromFile(file));
}

// A new package named after the file that joins a fresh global scope, filled by `import`, then
// resolved.
template <class Import>
void ImportJoined(const std::string& file, TImportedModel& model, IRTTIGlobals* globals, Import import) {
  util::Ref<TRTTIPackage> package = NewPackageFor(file);
  // The package joins the global scope before the import fills it, and it is resolved against
  // those globals only after the import.
  globals->GetMembers()->Add(package.get());
  import(*package);
  package->Resolve(globals);
  model.package = package;
}

// Imports are looked for in the folder of the file, then on the search path given.
void ReadCompiledModel(const TReadRequest& request, TImportedModel& model, IRTTIGlobals* globals) {
  std::string folder = util::ExtractFilePath(request.file);
  // Imports are searched first in the file's folder, quoted, or "." when the file has no folder.
  // The session's search path is appended after ";" only when it is set and not empty.
  std::string searchPath = util::QuotedItem(folder.empty() ? "." : folder);
  if (request.searchPath && !request.searchPath->empty()) searchPath += ";" + *request.searchPath;
  TImportHost host(globals, searchPath, request.report);
  TPackageLoader loader(host);
  util::Ref<TRTTIPackage> package = NewPackageFor(request.file);
  globals->GetMembers()->Add(package.get());
  // Loading fills the package that has already joined globals, using the host's settings and
  // notes.
  loader.LoadModelPackage(package.get(), request.file);
  model.package = package;
}

void ReadMIF(const TReadRequest& request, TImportedModel& model, IRTTIGlobals* globals) {
  // Serves both ".mif" and ".coremif".
  ImportJoined(request.file, model, globals, [&](TRTTIPackage& package) { package.ImportMIFFile(request.file); });
}

void ReadXSD(const TReadRequest& request, TImportedModel& model, IRTTIGlobals* globals) {
  ImportJoined(request.file, model, globals,
               [&](TRTTIPackage& package) { package.ImportXSDFile(request.file, globals, true); });
}

// The import's messages (unresolved references, identifiers given twice) go to the report as notes.
void ReadXMI(const TReadRequest& request, TImportedModel& model, IRTTIGlobals* globals) {
  // The XMI import makes its own package instead of NewPackageFor.
  TXMIImport import = ImportXMIPackage(request.file, globals);
  model.package = import.package;
  if (request.report.note)
    for (const std::string& message : import.messages) request.report.note(message);
}

struct TModelReader {
  const char* extension;
  void (*read)(const TReadRequest& request, TImportedModel& model, IRTTIGlobals* globals);
};
// A model source is compiled instead (ImportModel).
constexpr const char* kModelSourceExtension = ".gello_model";
// Looked up by exact string comparison, so a differently cased extension such as ".MIF" finds no
// reader.
constexpr TModelReader kReaders[] = {
    {".model", ReadCompiledModel},
    {".mif", ReadMIF},
    {".coremif", ReadMIF},
    {".xsd", ReadXSD},
    {".xmi", ReadXMI},
};

const TModelReader* FindReader(const std::string& extension) {
  for (const TModelReader& reader : kReaders)
    if (extension == reader.extension) return &reader;
  // A null result means no reader; callers decide whether that is an error.
  return nullptr;
}

// ---- writing ----------------------------------------------------------------------------------

std::string PackageText(IRTTIPackage& package) { return package.PackageText(); }
std::string ModelJSON(IRTTIPackage& package) {
  util::Ref<IRTTIJSONPersist> persist = util::Query<IRTTIJSONPersist>(&package);
  // Throws when the package offers no JSON persistence interface.
  if (!persist) throw util::Exception("the package has no JSON form");
  return persist->SaveToJSON()->ToJSON();
}
std::string ModelFileText(IRTTIPackage& package) { return ModelFileDocument(&package)->AsXML(); }
std::string XMIText(IRTTIPackage& package) { return XMIDocument(&package)->AsXML(); }

void WriteTextFile(const std::string& file, const std::string& text) {
  // A failed write throws; WriteFileAtomically reports failure by its false result.
  if (!util::WriteFileAtomically(file, text)) throw util::Exception("Cannot create file \"" + file + "\"");
}
TExportedFiles SavePackageText(IRTTIPackage& package, const std::string& file) {
  WriteTextFile(file, PackageText(package));
  // Single-file writers report just the target they were given.
  return {file};
}
TExportedFiles SaveModelJSON(IRTTIPackage& package, const std::string& file) {
  WriteTextFile(file, ModelJSON(package));
  return {file};
}
TExportedFiles SaveModelFile(IRTTIPackage& package, const std::string& file) {
  package.SaveModelFile(file);
  return {file};
}
TExportedFiles SaveXMIFile(IRTTIPackage& package, const std::string& file) {
  package.SaveXMIFile(file);
  return {file};
}
TExportedFiles SaveDelphiUnits(IRTTIPackage& package, const std::string& folder) {
  // An empty folder skips the existence check. Any other folder must already exist.
  if (!folder.empty() && !util::DirectoryExists(folder)) throw util::Exception("no folder " + folder);
  TDelphiUnitFiles files = WriteDelphiUnits(&package, folder);
  // Delphi export reports two files, the interface unit and the implementation unit.
  return {files.interfaceUnit, files.implementationUnit};
}

// A format's text (none for a format of several files), and how it is saved to a target: a file,
// or the folder that receives the files.
struct TModelWriter {
  const char* format;
  std::string (*text)(IRTTIPackage& package);
  TExportedFiles (*save)(IRTTIPackage& package, const std::string& target);
};
// An entry with a null text is a folder format; ExportsToFolder and ExportModel depend on that.
constexpr TModelWriter kWriters[] = {
    {"gello", PackageText, SavePackageText},
    {"json", ModelJSON, SaveModelJSON},
    {"model", ModelFileText, SaveModelFile},
    {"xmi", XMIText, SaveXMIFile},
    {"delphi", nullptr, SaveDelphiUnits},
};

const TModelWriter& WriterFor(const std::string& format) {
  for (const TModelWriter& writer : kWriters)
    if (format == writer.format) return writer;
  // Returns a reference into the static table, valid for the program's lifetime. An unknown format
  // throws.
  throw util::Exception("unsupported output format \"" + format + "\"");
}

}  // namespace

TImportedModel::~TImportedModel() {
  // Only models read by ImportModelAs own fresh globals; a compiled source leaves globals_ unset
  // and nothing is cleared.
  if (globals_) globals_->ClearReferences();
}

void TGelloSession::CheckImportable(const std::string& file) {
  std::string extension = util::ExtractFileExt(file);
  // Accepts any reader extension plus the model source extension, which no reader handles.
  if (!FindReader(extension) && extension != kModelSourceExtension)
    throw util::Exception("unsupported model file type \"" + extension + "\": " + file);
}

// Compiled as the model editor reads a source: without writing files, its last package taken.
TImportedModel TGelloSession::ImportModelSource(const std::string& file, const TImportReport& report) const {
  TImportedModel model;
  std::optional<std::string> text = util::ReadWholeFile(file);
  if (!text) throw util::Exception("cannot open file " + file);
  // The source is compiled by a separate session that carries this session's search path. Its
  // messages are copied out before it is destroyed on return.
  TGelloSession source({file, settings_.searchPath, "", false, true});
  bool parsed = source.Parse(*text);
  if (report.message)
    for (const std::string& line : source.Messages()) report.message(line);
  // The model keeps a reference to that session's compiler, which outlives the session.
  model.compiler_ = source.compiler_;
  // A syntax failure or compile errors leave the package unset. Only a clean compile that declares
  // no package throws.
  if (!parsed) model.outcome = TCompileOutcome::SyntaxFailure;
  else if (source.Parser().ErrorCount > 0) model.outcome = TCompileOutcome::CompileErrors;
  else if (!(model.package = source.Parser().LastDeclaredPackage))
    throw util::Exception("no package is declared in " + file);
  return model;
}

TImportedModel TGelloSession::ImportModel(const std::string& file, const TImportReport& report) const {
  // Model sources are checked before CheckImportable and go to the compiler, not to a reader.
  if (util::ExtractFileExt(file) == kModelSourceExtension) return ImportModelSource(file, report);
  CheckImportable(file);
  // ImportModelAs can also be called directly, to read a file as the type of another extension.
  return ImportModelAs(file, util::ExtractFileExt(file), report);
}

TImportedModel TGelloSession::ImportModelAs(const std::string& file, const std::string& extension,
                                            const TImportReport& report) const {
  const TModelReader* reader = FindReader(extension);
  if (!reader) throw util::Exception("unsupported model file type \"" + extension + "\": " + file);
  TImportedModel model;
  // Each import gets a fresh global scope. The model keeps it so its destructor can clear the
  // references.
  util::Ref<TRTTIGlobals> globals = TRTTIGlobals::Create();
  model.globals_ = globals;
  reader->read({file, settings_.searchPath, report}, model, globals.get());
  return model;
}

// Called only for its exception on an unknown format.
void TGelloSession::CheckExportFormat(const std::string& format) { WriterFor(format); }

bool TGelloSession::ExportsToFolder(const std::string& format) { return WriterFor(format).text == nullptr; }

std::string TGelloSession::ExportModel(IRTTIPackage& package, const std::string& format) {
  const TModelWriter& writer = WriterFor(format);
  // Folder formats have no single text, so asking for one throws.
  if (!writer.text) throw util::Exception("the " + format + " format is written as files into a folder");
  return writer.text(package);
}

TExportedFiles TGelloSession::ExportModel(IRTTIPackage& package, const std::string& format,
                                          const std::string& target) {
  // Unknown formats throw from WriterFor before anything is written.
  return WriterFor(format).save(package, target);
}

}  // namespace gello
