// InterchangeTestSupport: trace capture, a fresh global scope with an import target package, and
// typed lookups of imported classes and members.
#pragma once

#include <gtest/gtest.h>

#include "gello/model/Model.h"
#include "util/Trace.h"

#include <string>
#include <string_view>
#include <vector>

namespace gello::test {

// Collects the trace lines written while it lives.
class TraceCapture {
public:
  TraceCapture() { util::SetTraceSink(&Collect, this); }
  ~TraceCapture() { util::SetTraceSink(nullptr, nullptr); }
  bool HasLine(const std::string& line) const { return Count(line) > 0; }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines_) n += l == line ? 1 : 0;
    return n;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : lines_) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

private:
  static void Collect(std::string_view line, void* self) { static_cast<TraceCapture*>(self)->lines_.emplace_back(line); }
  std::vector<std::string> lines_;
};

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
  std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    auto members = package->GetMembers();
    for (int i = 0; i < members->Count(); ++i) names.push_back(members->GetItem(i)->GetName());
    return names;
  }

  util::Ref<TRTTIGlobals> globals;
  util::Ref<TRTTIPackage> package;
};

}  // namespace gello::test
