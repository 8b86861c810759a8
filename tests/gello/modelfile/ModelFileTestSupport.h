// ModelFileTestSupport: a fresh global scope and a temporary folder per model file test.
#pragma once

#include "ModelTestSupport.h"
#include "TempFolder.h"

#include "gello/model/Model.h"
#include "json/JSON.h"

#include <string>

namespace gello::test {

inline std::string NameOf(IRTTIElement* element) { return element ? element->GetName() : "<none>"; }

// The text XML declaration the writer puts before every root.
inline constexpr const char* kDeclaration = "<?xml version=\"1.0\"?>\n";

// A model test with a temporary folder for the files it writes.
class ModelFileTest : public ModelTest {
protected:
  // A package that joins `globals` (the compiler's package loading), read from `file` and resolved.
  static util::Ref<TRTTIPackage> LoadJoined(IRTTIGlobals* globals, const std::string& file) {
    auto package = TRTTIPackage::Create(TRTTIPackage::PackageNameFromFile(file));
    globals->GetMembers()->Add(package.get());
    package->LoadModelFile(file, globals);
    package->Resolve(globals);
    return package;
  }

  TempFolder dir;
};

}  // namespace gello::test
