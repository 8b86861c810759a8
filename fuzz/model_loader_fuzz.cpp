// model_loader_fuzz: libFuzzer target for the model file reader (load a package, then resolve and write it).
//
// Any input must load or fail with an exception of the system that carries a message, and a
// failed load must leave the package as it was; a loaded package must resolve, render and write,
// or refuse with a message. Anything else aborts.
#include "FuzzInput.h"
#include "gello/model/Model.h"
#include "json/JSON.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Whether the file loaded; a failure leaves the package with its name and its members.
bool Load(gello::TRTTIPackage& package, const std::string& path, gello::IRTTIGlobals* globals) {
  const int members = package.GetMembers()->Count();
  try {
    package.LoadModelFile(path, globals);
    return true;
  } catch (const util::Exception& e) {
    fuzz::RequireMessage(e);
  }
  if (package.GetName() != "Fuzz" || package.GetMembers()->Count() != members) std::abort();
  return false;
}

void UseLoaded(gello::TRTTIPackage& package, gello::IRTTIGlobals* globals) {
  try {
    package.Resolve(globals);
    package.PackageText();
    package.SaveToJSON()->ToJSON();
    gello::ModelFileDocument(&package)->AsXML();
  } catch (const util::Exception& e) {
    fuzz::RequireMessage(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile scratch("gello-model-fuzz");
  const std::string& path = scratch.Write(data, size);
  // A package with a member the file may merge into, and an empty one, which reads the file's
  // members while the XML is read.
  for (bool withMember : {true, false}) {
    util::Ref<gello::TRTTIGlobals> globals = gello::TRTTIGlobals::Create();
    util::Ref<gello::TRTTIPackage> package = gello::TRTTIPackage::Create("Fuzz");
    if (withMember) package->AddMember(gello::TRTTIClass::Create("Kept", nullptr).get());
    globals->GetMembers()->Add(package.get());
    if (Load(*package, path, globals.get())) UseLoaded(*package, globals.get());
    globals->ClearReferences();
  }
  return 0;
}
