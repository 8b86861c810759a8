// InterchangeTestSupport: a fresh global scope with an import target package, typed lookups of
// imported classes and members, and the shipped model.
#pragma once

#include "ModelTestSupport.h"
#include "TempFolder.h"

#include "gello/model/Model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::test {

// The shipped model (HL7v3Rim) as the build compiles it, joined to `globals` and resolved as the
// compiler loads it; null when the build has no compiled model.
inline util::Ref<TRTTIPackage> ShippedModel(IRTTIGlobals* globals) {
#ifdef GELLO_SHIPPED_MODEL
  util::Ref<TRTTIPackage> package = TRTTIPackage::CreateFromModelFile(GELLO_SHIPPED_MODEL, globals);
  globals->GetMembers()->Add(package.get());
  package->Resolve(globals);
  return package;
#else
  return {};
#endif
}

// A global scope and a package named `packageName` that is no member of it (as the importers get
// them from the IDE); both are cleared at the end.
class ImportTarget {
public:
  explicit ImportTarget(const std::string& packageName)
      : globals(TRTTIGlobals::Create()), package(TRTTIPackage::Create(packageName)) {}
  ~ImportTarget() {
    package->ClearReferences();
    globals->ClearReferences();
  }

  util::Ref<IRTTIClass> Class(const std::string& name) { return FindLocalMemberAs<IRTTIClass>(package.get(), name); }
  // The type name of property `member` of class `owner` ("<none>" when either is missing).
  std::string TypeOf(const std::string& owner, const std::string& member) {
    auto property = FindLocalMemberAs<IRTTIProperty>(Class(owner).get(), member);
    return property && property->GetType() ? property->GetType()->GetName() : "<none>";
  }
  std::string AncestorOf(const std::string& name) {
    auto cls = Class(name);
    return cls && cls->GetAncestor() ? cls->GetAncestor()->GetName() : "<none>";
  }
  std::vector<std::string> MemberNames() { return NamesOf(package->GetMembers().get()); }

  util::Ref<TRTTIGlobals> globals;
  util::Ref<TRTTIPackage> package;
};

}  // namespace gello::test
