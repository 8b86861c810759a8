// cmd_model: `gello model FILE [--to FORMAT] [-o OUT] [--search-path PATH]`, reads a model file and writes it in another form.
//
// The file is read by its extension into a new package that joins a fresh global scope (its
// imports found on the search path join too), the package is resolved against that scope and
// written as GELLO package text, model JSON or a compiled model file.
#include "Commands.h"
#include "Compilation.h"
#include "gello/model/Model.h"
#include "json/JSON.h"
#include "util/DelimitedText.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <iostream>
#include <string>
#include <vector>

namespace gello::cli {
namespace {

struct ModelOptions {
  std::string file;
  std::string format = "gello";
  std::string output;
  std::string searchPath;
};

// Options that take a value, and where the value goes.
struct ValueOption {
  const char* name;
  std::string ModelOptions::*field;
};
constexpr ValueOption kValueOptions[] = {
    {"--to", &ModelOptions::format},
    {"-o", &ModelOptions::output},
    {"--search-path", &ModelOptions::searchPath},
};

// False on a usage error (unknown option, missing value, not exactly one file).
bool ParseOptions(const std::vector<std::string>& args, ModelOptions& options) {
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ValueOption* option = nullptr;
    for (const ValueOption& candidate : kValueOptions)
      if (args[i] == candidate.name) option = &candidate;
    if (option) {
      if (++i >= args.size()) return false;
      options.*option->field = args[i];
    } else if (args[i].rfind("-", 0) == 0 || haveFile) {
      return false;
    } else {
      options.file = args[i];
      haveFile = true;
    }
  }
  return haveFile;
}

// ---- reading ----------------------------------------------------------------------------------

// The folder of the model file, then the search path's entries.
std::vector<std::string> SearchFolders(const ModelOptions& options) {
  std::string own = util::ExtractFilePath(options.file);
  std::vector<std::string> folders{own.empty() ? std::string("./") : own};
  for (const std::string& folder : util::SplitDelimitedText(options.searchPath))
    if (!folder.empty()) folders.push_back(util::IncludeTrailingPathDelimiter(folder));
  return folders;
}

// The compiled model file of package `name` in the first folder that has one, or "".
std::string FindModelFile(const std::string& name, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    if (util::FileExists(folder + name + ".model")) return folder + name + ".model";
  return {};
}

void LoadJoined(TRTTIPackage& package, const std::string& file, IRTTIGlobals& globals,
                const std::vector<std::string>& folders);

// Imported packages not yet in the global scope join it from their compiled model files; one
// that cannot be found or read is reported and left out (its classes stay unresolved).
void LoadImports(TRTTIPackage& package, IRTTIGlobals& globals, const std::vector<std::string>& folders) {
  util::Ref<IRTTIElementList> imports = package.GetImports();
  for (int i = 0; imports && i < imports->Count(); ++i) {
    std::string name = imports->GetItem(i)->GetName();
    if (globals.FindLocalMember(name, IRTTIPackage::IID)) continue;
    std::string file = FindModelFile(name, folders);
    if (file.empty()) {
      std::cerr << "gello: imported package " << name << " not found\n";
      continue;
    }
    util::Ref<TRTTIPackage> imported = TRTTIPackage::Create(name);
    try {
      LoadJoined(*imported, file, globals, folders);
    } catch (const util::Exception& failure) {
      std::cerr << "gello: imported package " << name << ": " << failure.Message() << '\n';
    }
  }
}

// As the compiler loads a package: it joins the global scope, is read as the current package,
// then its imports join, then it is resolved.
void LoadJoined(TRTTIPackage& package, const std::string& file, IRTTIGlobals& globals,
                const std::vector<std::string>& folders) {
  globals.GetMembers()->Add(&package);
  util::Ref<IRTTIPackage> previous = globals.GetCurrentPackage();
  globals.SetCurrentPackage(&package);
  try {
    package.LoadModelFile(file, &globals);
  } catch (...) {
    globals.SetCurrentPackage(previous.get());
    throw;
  }
  globals.SetCurrentPackage(previous.get());
  LoadImports(package, globals, folders);
  package.Resolve(&globals);
}

// What a reader leaves: the package, and the compiler whose model holds it when a source was compiled.
struct ReadModel {
  util::Ref<IRTTIPackage> package;
  util::Ref<TGelloV1_1Parser> compiler;
};

// A new package named after the file that joins the global scope, filled by `import`, then resolved.
template <class Import>
ReadModel ImportJoined(const ModelOptions& options, IRTTIGlobals& globals, Import import) {
  util::Ref<TRTTIPackage> package = TRTTIPackage::Create(TRTTIPackage::PackageNameFromFile(options.file));
  globals.GetMembers()->Add(package.get());
  import(*package);
  package->Resolve(&globals);
  return {util::Ref<IRTTIPackage>(package), {}};
}

ReadModel ReadCompiledModel(const ModelOptions& options, IRTTIGlobals& globals) {
  util::Ref<TRTTIPackage> package = TRTTIPackage::Create(TRTTIPackage::PackageNameFromFile(options.file));
  LoadJoined(*package, options.file, globals, SearchFolders(options));
  return {util::Ref<IRTTIPackage>(package), {}};
}

ReadModel ReadMIF(const ModelOptions& options, IRTTIGlobals& globals) {
  return ImportJoined(options, globals, [&](TRTTIPackage& package) { package.ImportMIFFile(options.file); });
}

ReadModel ReadXSD(const ModelOptions& options, IRTTIGlobals& globals) {
  return ImportJoined(options, globals,
                      [&](TRTTIPackage& package) { package.ImportXSDFile(options.file, &globals, true); });
}

// A model source that did not compile; its messages are out already.
struct ESourceDoesNotCompile {
  int exitStatus;
};

// A model source compiled without writing files, as the model editor loads one: its last declared
// package. Compile messages go to standard error; a failed compile ends the command.
ReadModel ReadModelSource(const ModelOptions& options, IRTTIGlobals&) {
  CompileSettings settings;
  settings.file = options.file;
  settings.searchPath = options.searchPath;
  settings.searchPathGiven = !options.searchPath.empty();
  settings.noOutput = true;
  std::optional<std::string> text = ReadSourceFile(options.file);
  if (!text) throw util::Exception("cannot open file " + options.file);
  FileCompilation compilation(settings);
  bool parsed = compilation.Parse(*text);
  for (const std::string& line : compilation.Lines()) std::cerr << line << '\n';
  if (!parsed) throw ESourceDoesNotCompile{kExitSyntaxFailure};
  if (compilation.Compiler().ErrorCount > 0) throw ESourceDoesNotCompile{kExitCompileErrors};
  util::Ref<IRTTIPackage> package = compilation.Compiler().LastDeclaredPackage;
  if (!package) throw util::Exception("no package is declared in " + options.file);
  return {package, compilation.CompilerObject()};
}

struct Reader {
  const char* extension;
  ReadModel (*read)(const ModelOptions& options, IRTTIGlobals& globals);
};
constexpr Reader kReaders[] = {
    {".model", ReadCompiledModel}, {".mif", ReadMIF},   {".coremif", ReadMIF},
    {".xsd", ReadXSD},             {".gello_model", ReadModelSource},
};

const Reader* FindReader(const std::string& file) {
  std::string extension = util::ExtractFileExt(file);
  for (const Reader& reader : kReaders)
    if (extension == reader.extension) return &reader;
  return nullptr;
}

// ---- writing ----------------------------------------------------------------------------------

std::string PackageText(IRTTIPackage& package) { return package.PackageText(); }
std::string ModelJSON(IRTTIPackage& package) {
  util::Ref<IRTTIJSONPersist> persist = util::Query<IRTTIJSONPersist>(&package);
  if (!persist) throw util::Exception("the package has no JSON form");
  return persist->SaveToJSON()->ToJSON();
}
std::string ModelFileText(IRTTIPackage& package) { return ModelFileDocument(&package)->AsXML(); }

void WriteTextFile(const std::string& file, const std::string& text) {
  if (!util::WriteFileAtomically(file, text)) throw util::Exception("Cannot create file \"" + file + "\"");
}
void SavePackageText(IRTTIPackage& package, const std::string& file) { WriteTextFile(file, PackageText(package)); }
void SaveModelJSON(IRTTIPackage& package, const std::string& file) { WriteTextFile(file, ModelJSON(package)); }
void SaveModelFile(IRTTIPackage& package, const std::string& file) { package.SaveModelFile(file); }

// A format's text (standard output) and how it is saved to a file (-o).
struct Writer {
  const char* format;
  std::string (*text)(IRTTIPackage& package);
  void (*save)(IRTTIPackage& package, const std::string& file);
};
constexpr Writer kWriters[] = {
    {"gello", PackageText, SavePackageText},
    {"json", ModelJSON, SaveModelJSON},
    {"model", ModelFileText, SaveModelFile},
};

const Writer* FindWriter(const std::string& format) {
  for (const Writer& writer : kWriters)
    if (format == writer.format) return &writer;
  return nullptr;
}

}  // namespace

int RunModel(const Invocation& call) {
  ModelOptions options;
  if (!ParseOptions(call.args, options)) return UsageError(call);
  const Reader* reader = FindReader(options.file);
  if (!reader) return FileError("unsupported model file type \"" + util::ExtractFileExt(options.file) + "\": " + options.file);
  const Writer* writer = FindWriter(options.format);
  if (!writer) return FileError("unsupported output format \"" + options.format + "\"");
  if (!util::FileExists(options.file)) return FileError("cannot open file " + options.file);

  util::Ref<TRTTIGlobals> globals = TRTTIGlobals::Create();
  struct ClearOnExit {
    TRTTIGlobals& globals;
    ~ClearOnExit() { globals.ClearReferences(); }
  } clear{*globals};
  ReadModel model;
  try {
    model = reader->read(options, *globals);
  } catch (const ESourceDoesNotCompile& failure) {
    return failure.exitStatus;
  }
  if (!options.output.empty())
    writer->save(*model.package, options.output);
  else
    WriteToStandardOutput(writer->text(*model.package));
  return kExitOk;
}

}  // namespace gello::cli
