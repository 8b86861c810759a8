// DelphiExport: the two Delphi source units a package is exported as — an interface unit with one
// interface type per class, and an implementation unit with one class per class (fields,
// accessors, a collection indexer, empty method bodies) that registers the classes with the
// run-time class registry.
//
// The units are a starting point that a developer completes and compiles elsewhere; nothing in
// this system reads them. Lines end with CR LF; names are the model's as they stand.
#pragma once

#include "gello/model/Interfaces.h"
#include "util/StringBuffer.h"

#include <string>
#include <utility>

namespace gello {

// A package written as a source unit.
class IRTTIPackageExport : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{8DF1CFEB-77BD-4B69-9AD2-C5B8AC449EE1}");
  // The text appended so far.
  virtual std::string GetText() = 0;
  // Generate(package), then the whole text written to the file named at creation: whole or not
  // at all (an existing file is replaced only when the write succeeded); a failure raises
  // util::Exception naming the file.
  virtual void ExportToFile(IRTTIPackage* package) = 0;
  // Appends the unit for the package. The text is never cleared: a second call appends a second unit.
  virtual void Generate(IRTTIPackage* package) = 0;
};

// The base of the two generators: the file name and the text buffer (4096 bytes, growing by 4096).
class TRTTIPackageExportDelphi : public util::RefCounted, public virtual IRTTIPackageExport {
public:
  bool QueryInterface(const util::Guid& iid, void** object) override;
  std::string GetText() override;
  void ExportToFile(IRTTIPackage* package) override;

protected:
  enum class TUnitMode { kInterface, kImplementation };
  explicit TRTTIPackageExportDelphi(std::string fileName);
  // Appends the unit of `package` in `mode`.
  void GenerateUnit(IRTTIPackage* package, TUnitMode mode);

private:
  std::string fileName_;
  util::TStringBuffer buffer_;
};

// The interface unit "<package>Intf".
class TRTTIPackageExportDelphiIntf : public TRTTIPackageExportDelphi {
public:
  explicit TRTTIPackageExportDelphiIntf(std::string fileName) : TRTTIPackageExportDelphi(std::move(fileName)) {}
  static util::Ref<TRTTIPackageExportDelphiIntf> Create(const std::string& fileName);
  void Generate(IRTTIPackage* package) override { GenerateUnit(package, TUnitMode::kInterface); }
};

// The implementation unit "<package>Impl".
class TRTTIPackageExportDelphiImpl : public TRTTIPackageExportDelphi {
public:
  explicit TRTTIPackageExportDelphiImpl(std::string fileName) : TRTTIPackageExportDelphi(std::move(fileName)) {}
  static util::Ref<TRTTIPackageExportDelphiImpl> Create(const std::string& fileName);
  void Generate(IRTTIPackage* package) override { GenerateUnit(package, TUnitMode::kImplementation); }
};

// The files WriteDelphiUnits wrote.
struct TDelphiUnitFiles {
  std::string interfaceUnit;       // <folder>/<package>Intf.pas
  std::string implementationUnit;  // <folder>/<package>Impl.pas
};

// Writes the package's two units into `folder` (the current folder when empty). Both texts are
// made before either file is written, and each file is written whole or not at all; a failure
// raises util::Exception naming the file.
TDelphiUnitFiles WriteDelphiUnits(IRTTIPackage* package, const std::string& folder);

}  // namespace gello
