// InterchangeTestSupport: a fresh global scope with an import target package, and typed lookups
// of imported classes and members.
#pragma once

#include "ModelTestSupport.h"

#include "gello/model/Model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::test {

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
