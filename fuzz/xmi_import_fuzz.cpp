// xmi_import_fuzz: libFuzzer target for the XMI import (import a package, then write it as text, XMI and Delphi units).
//
// Any input must import or fail with an exception of the system that carries a message, and a
// failed import must leave the package as it was; an imported package must render, export and
// generate its units, or refuse with a message. Anything else aborts.
#include "FuzzInput.h"
#include "gello/interchange/DelphiExport.h"
#include "gello/interchange/XMIImport.h"
#include "gello/model/Model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Whether the file imported; a failure leaves the package with its name and its one member.
bool Import(gello::TRTTIPackage& package, const std::string& path, gello::IRTTIGlobals* globals) {
  try {
    gello::ImportXMIFile(&package, path, globals);
    return true;
  } catch (const util::Exception& e) {
    fuzz::RequireMessage(e);
  }
  if (package.GetName() != "Fuzz" || package.GetMembers()->Count() != 1) std::abort();
  return false;
}

void UseImported(gello::TRTTIPackage& package) {
  try {
    package.PackageText();
    gello::XMIDocument(&package)->AsXML();
    for (auto unit : {util::Ref<gello::IRTTIPackageExport>(gello::TRTTIPackageExportDelphiIntf::Create("")),
                      util::Ref<gello::IRTTIPackageExport>(gello::TRTTIPackageExportDelphiImpl::Create(""))})
      unit->Generate(&package);
  } catch (const util::Exception& e) {
    fuzz::RequireMessage(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile scratch("gello-xmi-fuzz");
  const std::string& path = scratch.Write(data, size);
  util::Ref<gello::TRTTIGlobals> globals = gello::TRTTIGlobals::Create();
  util::Ref<gello::TRTTIPackage> package = gello::TRTTIPackage::Create("Fuzz");
  package->AddMember(gello::TRTTIClass::Create("Kept", nullptr).get());
  globals->GetMembers()->Add(package.get());
  if (Import(*package, path, globals.get())) UseImported(*package);
  globals->ClearReferences();
  return 0;
}
