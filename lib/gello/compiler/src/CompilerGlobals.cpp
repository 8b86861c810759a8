// CompilerGlobals: a shared global scope with a private Main package in the place of the shared one.
#include "CompilerGlobals.h"

namespace gello {

TCompilerGlobals::TCompilerGlobals(IRTTIGlobals* shared)
    : TRTTIGlobals(shared), main_(TRTTIPackage::Create("Main")) {
  util::Ref<IRTTIElementList> members = GetMembers();
  util::Ref<IRTTIPackage> sharedMain = shared->GetMain();
  int index = sharedMain ? members->IndexOf(sharedMain.get()) : -1;
  if (index >= 0)
    members->SetItem(index, main_.get());
  else
    members->Insert(0, main_.get());
}

util::Ref<TCompilerGlobals> TCompilerGlobals::Create(IRTTIGlobals* shared) {
  return util::MakeRef<TCompilerGlobals>(shared);
}

void TCompilerGlobals::ClearReferences() {
  // The package-level clearing only: the base global scope would also clear the shared Main.
  TRTTIPackage::ClearReferences();
  if (main_) main_->ClearReferences();
}

}  // namespace gello
