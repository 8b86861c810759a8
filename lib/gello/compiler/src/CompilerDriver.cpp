// CompilerDriver: Init, search-path resolution and package loading with the rebuild of out-of-date model sources.
#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include "CompilerGlobals.h"
#include "gello/compiler/Gello_rev2a_norwLex.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/runtime/Registry.h"
#include "gello/runtime/ValueInterfaces.h"
#include "json/JSONIntf.h"
#include "parser/GenericParser.h"
#include "parser/SSException.h"
#include "util/Convert.h"
#include "util/DelimitedText.h"
#include "util/Files.h"

#include <algorithm>
#include <cctype>

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

namespace {

constexpr const char* kModelExtension = ".model";
constexpr const char* kMIFExtensions = ".mif .coremif";
constexpr const char* kSourceExtension = ".gello_model";

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The class name of an exception as the load failure message names it.
std::string ExceptionClassName(const util::Exception& failure) {
  if (dynamic_cast<const parser::SSException*>(&failure)) return "SSException";
  if (dynamic_cast<const util::EConvertError*>(&failure)) return "EConvertError";
  if (dynamic_cast<const util::AssertionFailure*>(&failure)) return "EAssertionFailed";
  if (dynamic_cast<const EOCLException*>(&failure)) return "EOCLException";
  if (dynamic_cast<const json::EJSONError*>(&failure)) return "EJSONError";
  return "Exception";
}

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

// ---- Init ----

void Y::Init() {
  DetachDerivedContexts();
  ErrorCount = 0;
  PackageCount = 0;
  if (Messages) Messages->clear();
  scopeStack_ = TRTTIElementStack::Create();
  iteratorStack_ = TRTTIElementStack::Create();
  noIterator_ = TRTTIElement::Create("");
  CreateGlobalScope();
  LineInfos.clear();
  CreateFactory();
  SortMembers = 1;
  compilingModelSource_ = !FileName.empty() && LowerCase(util::ExtractFileExt(FileName)) == kSourceExtension;
  if (!DefaultModel.empty() && !compilingModelSource_) LoadDefaultModel();
  PushScope(Globals.get());
  PushScope(MainPackage.get());
  CurrentPackage = MainPackage;
  LastDeclaredPackage = nullptr;
  SetCompletion(nullptr, nullptr, kOfferMembers);
}

void Y::CreateGlobalScope() {
  Globals = TCompilerGlobals::Create(OCLRegistry().Globals());
  MainPackage = Globals->GetMain();
  MainPackage->SetImports(TRTTIElementList::Create().get());
  ContextClass = nullptr;
}

// The class "Factory" (whose members the loaded packages' factories join) and the property
// "factory" through which a text reaches it.
void Y::CreateFactory() {
  util::Ref<TRTTIClass> factory = TRTTIClass::Create("Factory", Globals->GetAny().get());
  factory->SetResolved(true);
  MainPackage->GetMembers()->Add(factory.get());
  FactoryClass = factory;
  FactoryProperty = TRTTIProperty::Create("factory", factory.get());
  MainPackage->GetMembers()->Add(FactoryProperty.get());
}

void Y::LoadDefaultModel() {
  if (FindLocalMemberAs<IRTTIPackage>(MainPackage.get(), DefaultModel)) return;
  util::Ref<IRTTIPackage> package = TRTTIPackage::Create(DefaultModel);
  MainPackage->GetImports()->Add(TRTTIElement::Create(DefaultModel).get());
  Globals->GetMembers()->Add(package.get());
  if (!LoadPackage(package.get(), false)) ReportAt(nullptr, "failed to load " + DefaultModel + kModelExtension);
}

// ---- files ----

std::string Y::ResolveFile(const std::string& name, const std::string& extensions) const {
  if (util::FileExists(name)) return name;
  std::vector<std::string> folders = util::SplitDelimitedText(SearchPath);
  if (std::find(folders.begin(), folders.end(), ".") == folders.end()) folders.insert(folders.begin(), ".");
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

bool Y::LoadPackage(IRTTIPackage* package, bool rebuildAllowed) {
  std::string name = package->GetName();
  try {
    std::string model = ResolveFile(name, kModelExtension);
    std::string mif = ResolveFile(name, kMIFExtensions);
    std::string source = ResolveFile(name, kSourceExtension);
    if (rebuildAllowed && NeedsRebuild(model, source)) {
      RebuildPackage(name, source);
      model = util::ExtractFilePath(source) + name + kModelExtension;
    }
    if (util::FileExists(mif)) {
      package->ImportMIFFile(mif);
      package->Resolve(Globals.get());
      return true;
    }
    if (util::FileExists(model)) return LoadModelPackage(package, model);
    return false;
  } catch (const util::Exception& failure) {
    ReportAt(nullptr, "Exception " + ExceptionClassName(failure) + ": " + failure.Message() + " importing package " +
                          name);
    return false;
  }
}

// A source newer than its model (or without one, or with every rebuild forced) is recompiled,
// unless it is being recompiled already further up (sources that import each other).
bool Y::NeedsRebuild(const std::string& model, const std::string& source) const {
  if (!util::FileExists(source)) return false;
  if (std::find(rebuildChain_.begin(), rebuildChain_.end(), source) != rebuildChain_.end()) return false;
  if (RebuildAll == 1 || !util::FileExists(model)) return true;
  return util::FileModifiedTime(model).value_or(0) < util::FileModifiedTime(source).value_or(0);
}

// Compiles the model source with a compiler of its own; its package declarations write their
// ".model" files (not when it reports errors, which go to its own, unattached message list).
void Y::RebuildPackage(const std::string& packageName, const std::string& source) {
  util::Ref<parser::TGenericParser> front = util::MakeRef<parser::TGenericParser>(
      kGelloLanguageName, parser::LexerClassOf<Gello_rev2a_norwLexClass>(),
      parser::ParserClassOf<Gello_rev2a_norwYaccClass>());
  auto& nested = static_cast<Gello_rev2a_norwYaccClass&>(*front->GetParser());
  nested.FileName = source;
  nested.SearchPath = SearchPath;
  nested.TreeMode = 1;
  nested.rebuildChain_ = rebuildChain_;
  nested.rebuildChain_.push_back(source);
  if (RebuildAll == 1)
    SendStatus("rebuilding package " + packageName);
  else
    ReportAt(nullptr, "package " + packageName + " is out of date - rebuilding", true);
  front->ParseFile(source);
}

bool Y::LoadModelPackage(IRTTIPackage* package, const std::string& modelFile) {
  SendStatus("loading package " + package->GetName());
  {
    util::Ref<TMethodTimer> timer = TimeOperation("load xml " + modelFile);
    CurrentPackageScope loading(Globals.get(), package);
    package->LoadModelFile(modelFile, Globals.get());
  }
  // The package's factory methods join the compile's Factory class.
  if (util::Ref<IRTTIClass> factory = FindLocalMemberAs<IRTTIClass>(package, "Factory"))
    FactoryProperty->GetType()->GetMembers()->AddAll(factory->GetMembers().get());
  LoadImports(package);
  package->Resolve(Globals.get());
  return true;
}

// Every imported package not yet in the global scope joins it and is loaded (a failure there is
// reported by that load and otherwise ignored).
void Y::LoadImports(IRTTIPackage* package) {
  util::Ref<IRTTIElementList> imports = package->GetImports();
  for (int i = 0; imports && i < imports->Count(); ++i) {
    std::string name = imports->GetItem(i)->GetName();
    if (FindLocalMemberAs<IRTTIPackage>(Globals.get(), name)) continue;
    util::Ref<IRTTIPackage> imported = TRTTIPackage::Create(name);
    Globals->GetMembers()->Add(imported.get());
    LoadPackage(imported.get(), true);
  }
}

}  // namespace gello
