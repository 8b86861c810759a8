// PackageLoader: search-path resolution, package loading with imports and factories, and the rebuild of out-of-date model sources.
#include "gello/compiler/PackageLoader.h"

#include "gello/compiler/Gello_rev2a_norwLex.h"
#include "gello/compiler/Gello_rev2a_norwReduce.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "parser/GenericParser.h"
#include "util/DelimitedText.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <algorithm>
#include <memory>

namespace gello {

namespace {

constexpr const char* kModelExtension = ".model";
constexpr const char* kMIFExtensions = ".mif .coremif";
constexpr const char* kSourceExtension = ".gello_model";

// Restores the global scope's current package when a load ends, also by an exception.
class CurrentPackageScope {
public:
  CurrentPackageScope(IRTTIGlobals* globals, IRTTIPackage* package)
      : globals_(globals), previous_(globals->GetCurrentPackage()) {
    globals_->SetCurrentPackage(package);
  }
  ~CurrentPackageScope() { globals_->SetCurrentPackage(previous_.get()); }
  CurrentPackageScope(const CurrentPackageScope&) = delete;
  CurrentPackageScope& operator=(const CurrentPackageScope&) = delete;

private:
  IRTTIGlobals* globals_;
  util::Ref<IRTTIPackage> previous_;
};

}  // namespace

TPackageLoader::TPackageLoader(IPackageLoaderHost& host, std::vector<std::string> rebuildChain)
    : host_(host), rebuildChain_(std::move(rebuildChain)) {}

// ---- files ----

std::string TPackageLoader::ResolveFile(const std::string& name, const std::string& extensions) const {
  if (util::FileExists(name)) return name;
  TPackageLoadSettings settings = host_.LoaderSettings();
  std::vector<std::string> folders = util::SplitDelimitedText(settings.searchPath);
  if (settings.currentFolderFirst && std::find(folders.begin(), folders.end(), ".") == folders.end())
    folders.insert(folders.begin(), ".");
  std::vector<std::string> extensionList = util::SplitDelimitedText(extensions, ',');
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    for (const std::string& extension : extensionList) {
      std::string candidate = util::IncludeTrailingPathDelimiter(folder) + name + extension;
      if (util::FileExists(candidate)) return candidate;
    }
  }
  return name;
}

// ---- packages ----

bool TPackageLoader::LoadPackage(IRTTIPackage* package, bool rebuildAllowed) {
  return Load(package, rebuildAllowed) == TOutcome::Loaded;
}

bool TPackageLoader::LoadNewPackage(const std::string& name, bool rebuildAllowed) {
  return Load(JoinNewPackage(name).get(), rebuildAllowed) == TOutcome::Loaded;
}

util::Ref<IRTTIPackage> TPackageLoader::JoinNewPackage(const std::string& name) {
  util::Ref<IRTTIPackage> package = TRTTIPackage::Create(name);
  host_.LoaderSettings().globals->GetMembers()->Add(package.get());
  return package;
}

TPackageLoader::TOutcome TPackageLoader::Load(IRTTIPackage* package, bool rebuildAllowed) {
  std::string name = package->GetName();
  try {
    std::string model = ResolveFile(name, kModelExtension);
    std::string mif = ResolveFile(name, kMIFExtensions);
    std::string source = ResolveFile(name, kSourceExtension);
    if (rebuildAllowed && NeedsRebuild(model, source)) {
      if (!RebuildPackage(name, source)) return TOutcome::Failed;
      model = util::ExtractFilePath(source) + name + kModelExtension;
    }
    if (util::FileExists(mif)) {
      package->ImportMIFFile(mif);
      package->Resolve(host_.LoaderSettings().globals);
      return TOutcome::Loaded;
    }
    if (!util::FileExists(model)) return TOutcome::NotFound;
    LoadModelPackage(package, model);
    return TOutcome::Loaded;
  } catch (const util::Exception& failure) {
    host_.LoadFailed(name, failure);
    return TOutcome::Failed;
  }
}

// A source newer than its model (or without one, or with every rebuild forced) is recompiled,
// unless it is being recompiled already further up (sources that import each other).
bool TPackageLoader::NeedsRebuild(const std::string& model, const std::string& source) const {
  if (!util::FileExists(source)) return false;
  if (std::find(rebuildChain_.begin(), rebuildChain_.end(), source) != rebuildChain_.end()) return false;
  if (host_.LoaderSettings().rebuildAll || !util::FileExists(model)) return true;
  return util::FileModifiedTime(model).value_or(0) < util::FileModifiedTime(source).value_or(0);
}

// Compiles the model source with a compiler of its own; its package declarations write their
// ".model" files. Its errors go to the host, and no model of the package is loaded then: an older
// ".model" would be a silently different model.
bool TPackageLoader::RebuildPackage(const std::string& packageName, const std::string& source) {
  TPackageLoadSettings settings = host_.LoaderSettings();
  util::Ref<parser::TGenericParser> front = util::MakeRef<parser::TGenericParser>(
      kGelloLanguageName, parser::LexerClassOf<Gello_rev2a_norwLexClass>(),
      parser::ParserClassOf<Gello_rev2a_norwYaccClass>());
  auto& nested = static_cast<Gello_rev2a_norwYaccClass&>(*front->GetParser());
  nested.FileName = source;
  nested.SearchPath = settings.searchPath;
  nested.TreeMode = 1;
  std::vector<std::string> chain = rebuildChain_;
  chain.push_back(source);
  nested.SetPackageLoader(std::make_unique<TPackageLoader>(nested.LoaderHost(), std::move(chain)));
  host_.Rebuilding(packageName, settings.rebuildAll);
  front->ParseFile(source);
  if (nested.ErrorCount == 0) return true;
  host_.SourceFailed(packageName, source, nested.Diagnostics);
  return false;
}

void TPackageLoader::LoadModelPackage(IRTTIPackage* package, const std::string& modelFile) {
  TPackageLoadSettings settings = host_.LoaderSettings();
  host_.Loading(package->GetName());
  {
    util::Ref<TMethodTimer> timer = TimeOperation("load xml " + modelFile);
    CurrentPackageScope loading(settings.globals, package);
    package->LoadModelFile(modelFile, settings.globals);
  }
  // The package's factory methods join the compile's Factory class.
  if (settings.factory)
    if (util::Ref<IRTTIClass> factory = FindLocalMemberAs<IRTTIClass>(package, "Factory"))
      settings.factory->GetMembers()->AddAll(factory->GetMembers().get());
  LoadImports(package);
  package->Resolve(settings.globals);
}

// Every imported package not yet in the global scope joins it and is loaded (a failure there is
// reported by that load and otherwise ignored).
void TPackageLoader::LoadImports(IRTTIPackage* package) {
  IRTTIGlobals* globals = host_.LoaderSettings().globals;
  util::Ref<IRTTIElementList> imports = package->GetImports();
  for (int i = 0; imports && i < imports->Count(); ++i) {
    std::string name = imports->GetItem(i)->GetName();
    if (FindLocalMemberAs<IRTTIPackage>(globals, name)) continue;
    if (Load(JoinNewPackage(name).get(), true) == TOutcome::NotFound) host_.ImportNotFound(name);
  }
}

}  // namespace gello
