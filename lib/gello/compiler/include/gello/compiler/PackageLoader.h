// PackageLoader: finds packages on a search path and loads them — a MIF file, a compiled model, or a model source rebuilt first.
//
// The compiler asks its loader (IPackageLoader) for the packages a text imports and for its
// default model; the loader asks back, through IPackageLoaderHost, for the settings of the
// compile (search path, rebuild-all), the global scope the packages join and where its messages
// go. TPackageLoader is the loader every compiler gets; the session uses one of its own to read a
// compiled model file with its imports.
#pragma once

#include "gello/compiler/Diagnostic.h"
#include "gello/model/Interfaces.h"
#include "util/Exception.h"

#include <string>
#include <vector>

namespace gello {

// What a load works with, read from the host at every load.
struct TPackageLoadSettings {
  std::string searchPath;         // folders separated by ";" (quote names with blanks)
  bool rebuildAll = false;        // recompile model sources even when their model is newer
  IRTTIGlobals* globals = nullptr;  // the scope loaded packages join and resolve against
  IRTTIClass* factory = nullptr;  // receives the factory methods of every package loaded; null: none
  // The compiler's rule: the current folder is searched first unless the search path lists it.
  // Off, only the search path's folders are searched.
  bool currentFolderFirst = true;
};

// The side of a load that belongs to whoever asked for it: the settings, and what becomes of
// the loader's events (the compiler words them as its message lines and status texts).
class IPackageLoaderHost {
public:
  virtual TPackageLoadSettings LoaderSettings() const = 0;
  // A compiled model file is about to be read into package `name`.
  virtual void Loading(const std::string& name) = 0;
  // The model source of package `name` is about to be recompiled: out of date, or `forced` by
  // the rebuild-all setting.
  virtual void Rebuilding(const std::string& name, bool forced) = 0;
  // The load of package `name` ended with `failure`; the package stays as far as it was filled.
  virtual void LoadFailed(const std::string& name, const util::Exception& failure) = 0;
  // A package imported by a loaded package is found nowhere.
  virtual void ImportNotFound(const std::string& name) = 0;
  // The recompiled model source `source` of package `name` has errors (its `diagnostics`, whose
  // file is the source); the package is not loaded (neither is an older compiled model).
  virtual void SourceFailed(const std::string& name, const std::string& source,
                            const std::vector<TDiagnostic>& diagnostics) = 0;

protected:
  virtual ~IPackageLoaderHost() = default;
};

// The package operations the compiler calls.
class IPackageLoader {
public:
  virtual ~IPackageLoader() = default;
  // `name` when such a file exists, else the first existing folder + name + extension over the
  // search path (with "." first unless it is listed or the settings say otherwise) and the
  // extensions (split at blanks and commas), else `name`.
  virtual std::string ResolveFile(const std::string& name, const std::string& extensions) const = 0;
  // Loads package P from the search path: a MIF file, else the compiled model (rebuilt first
  // from an out-of-date model source when allowed) with its imports. False when nothing was
  // found or the load failed (told to the host).
  virtual bool LoadPackage(IRTTIPackage* package, bool rebuildAllowed) = 0;
  // A new package named `name` joins the global scope and is loaded as LoadPackage does.
  virtual bool LoadNewPackage(const std::string& name, bool rebuildAllowed) = 0;
};

class TPackageLoader : public IPackageLoader {
public:
  // `rebuildChain`: the model sources being rebuilt by the compilers this loader's compiler was
  // made by (a source that imports itself, directly or not, is not rebuilt again).
  explicit TPackageLoader(IPackageLoaderHost& host, std::vector<std::string> rebuildChain = {});

  std::string ResolveFile(const std::string& name, const std::string& extensions) const override;
  bool LoadPackage(IRTTIPackage* package, bool rebuildAllowed) override;
  bool LoadNewPackage(const std::string& name, bool rebuildAllowed) override;
  // Reads `modelFile` into P as the current package of the global scope, adds its factory
  // methods to the host's factory class, loads its imports and resolves it. Failures of the
  // file itself pass as util::Exception.
  void LoadModelPackage(IRTTIPackage* package, const std::string& modelFile);

private:
  enum class TOutcome { Loaded, NotFound, Failed };
  TOutcome Load(IRTTIPackage* package, bool rebuildAllowed);
  // A new package named `name`, made a member of the global scope.
  util::Ref<IRTTIPackage> JoinNewPackage(const std::string& name);
  bool NeedsRebuild(const std::string& model, const std::string& source) const;
  // False when the source has errors (told to the host).
  bool RebuildPackage(const std::string& packageName, const std::string& source);
  void LoadImports(IRTTIPackage* package);

  IPackageLoaderHost& host_;
  std::vector<std::string> rebuildChain_;
};

}  // namespace gello
