// CompilerDriver: Init with the default model, and the package operations the compiler hands to its loader.
#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include "CompilerGlobals.h"
#include "gello/model/BuiltinFunctions.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/runtime/Registry.h"
#include "util/Files.h"

#include <algorithm>
#include <cctype>

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

namespace {

constexpr const char* kModelExtension = ".model";
constexpr const char* kSourceExtension = ".gello_model";

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

// ---- Init ----

void Y::Init() {
  DetachDerivedContexts();
  ErrorCount = 0;
  importFailed_ = false;
  PackageCount = 0;
  Diagnostics.clear();
  if (Messages) Messages->clear();
  scopeStack_ = TRTTIElementStack::Create();
  iteratorStack_ = TRTTIElementStack::Create();
  noIterator_ = TRTTIElement::Create("");
  CreateGlobalScope();
  LineInfos.clear();
  CreateFactory();
  CreateBuiltinFunctions();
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

// The functions every text calls by name alone (today()): methods without parameters in no scope,
// found when a name finds nothing else (a text's own `today` comes first).
void Y::CreateBuiltinFunctions() {
  builtinFunctions_.clear();
  for (const TBuiltinFunction& function : kBuiltinFunctions) {
    util::Ref<IRTTIClass> result = FindMemberAs<IRTTIClass>(Globals.get(), function.resultClass);
    builtinFunctions_.push_back(TRTTIMethod::Create(function.name, nullptr, result.get()));
  }
}

util::Ref<IRTTIMethod> Y::BuiltinFunctionNamed(const std::string& name) const {
  for (const util::Ref<IRTTIMethod>& function : builtinFunctions_)
    if (function->GetName() == name) return function;
  return {};
}

// The default model is imported into Main; it is loaded as it is (never rebuilt).
void Y::LoadDefaultModel() {
  if (FindLocalMemberAs<IRTTIPackage>(MainPackage.get(), DefaultModel)) return;
  MainPackage->GetImports()->Add(TRTTIElement::Create(DefaultModel).get());
  if (!loader_->LoadNewPackage(DefaultModel, false)) ReportAt(nullptr, "failed to load " + DefaultModel + kModelExtension);
}

// ---- packages ----

std::string Y::ResolveFile(const std::string& name, const std::string& extensions) const {
  return loader_->ResolveFile(name, extensions);
}

bool Y::LoadPackage(IRTTIPackage* package, bool rebuildAllowed) { return loader_->LoadPackage(package, rebuildAllowed); }

TPackageLoadSettings Y::LoaderSettings() const {
  IRTTIClass* factory = FactoryProperty ? FactoryProperty->GetType().get() : nullptr;
  return {SearchPath, RebuildAll == 1, Globals.get(), factory};
}

void Y::Loading(const std::string& name) { SendStatus("loading package " + name); }

// A forced rebuild is progress; a source found out of date is worth a warning.
void Y::Rebuilding(const std::string& name, bool forced) {
  if (forced)
    SendStatus("rebuilding package " + name);
  else
    ReportAt(importing_, "package " + name + " is out of date - rebuilding", true);
}

void Y::SourceFailed(const std::string&, const std::string& source, const std::vector<TDiagnostic>& diagnostics) {
  const std::string prefix = util::ExtractFileName(source) + ": ";
  for (const TDiagnostic& diagnostic : diagnostics) {
    Emit(diagnostic, prefix);
    if (diagnostic.severity == TSeverity::Error) ++ErrorCount;
  }
}

void Y::LoadFailed(const std::string& name, const util::Exception& failure) {
  ReportAt(importing_, std::string("Exception ") + failure.ClassName() + ": " + failure.Message() + " importing package " +
                        name);
}

}  // namespace gello
