// CompilerGlobals: the global scope of one compile — the registry's System classes shared, a Main package of its own.
#pragma once

#include "gello/model/Package.h"

namespace gello {

// A global scope made from the class registry's (sharing its packages and built-in types, so
// the System classes carry their operator methods and native indexes) whose Main package is
// private to the compile. Compilers that run side by side or inside one another (a model source
// rebuilt while a text is compiled) therefore never clear or fill each other's Main.
class TCompilerGlobals : public TRTTIGlobals {
public:
  explicit TCompilerGlobals(IRTTIGlobals* shared);
  static util::Ref<TCompilerGlobals> Create(IRTTIGlobals* shared);

  util::Ref<IRTTIPackage> GetMain() override { return main_; }
  // The shared members are left alone; the private Main is cleared.
  void ClearReferences() override;

private:
  util::Ref<IRTTIPackage> main_;
};

}  // namespace gello
