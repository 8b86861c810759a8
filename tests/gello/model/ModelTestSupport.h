// ModelTestSupport: trace capture, a fresh global scope per test, and small builders for model tests.
#pragma once

#include <gtest/gtest.h>

#include "gello/model/Model.h"
#include "util/Exception.h"
#include "util/Trace.h"

#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace gello::test {

// Collects the trace lines written while it lives.
class TraceCapture {
public:
  TraceCapture() { util::SetTraceSink(&Collect, this); }
  ~TraceCapture() { util::SetTraceSink(nullptr, nullptr); }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool HasLine(const std::string& line) const {
    for (const auto& l : lines_)
      if (l == line) return true;
    return false;
  }
  bool HasLineMatching(const std::string& pattern) const {
    std::regex re(pattern);
    for (const auto& l : lines_)
      if (std::regex_match(l, re)) return true;
    return false;
  }

private:
  static void Collect(std::string_view line, void* self) {
    static_cast<TraceCapture*>(self)->lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};

// The message of the exception `action` raises ("" when it raises none).
inline std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const util::Exception& e) {
    return e.Message();
  }
  return "";
}

inline std::vector<std::string> NamesOf(IRTTIElementList* list) {
  std::vector<std::string> names;
  for (int i = 0; list && i < list->Count(); ++i) names.push_back(list->GetItem(i)->GetName());
  return names;
}

inline util::Ref<TRTTIElementList> ListOf(std::initializer_list<IRTTIElement*> elements) {
  auto list = TRTTIElementList::Create();
  for (IRTTIElement* e : elements) list->Add(e);
  return list;
}

// A test with a fresh global scope, cleared afterwards so that no model cycle outlives it.
class ModelTest : public ::testing::Test {
protected:
  ModelTest() : g(TRTTIGlobals::Create()) {}
  ~ModelTest() override { g->ClearReferences(); }

  // A model class with properties (name, type) added in order.
  util::Ref<TRTTIClass> MakeClass(const std::string& name, IRTTIClass* ancestor,
                                  std::vector<std::pair<std::string, IRTTIClass*>> properties = {}) {
    auto c = TRTTIClass::Create(name, ancestor);
    for (auto& [propertyName, type] : properties) c->AddMember(TRTTIProperty::Create(propertyName, type).get());
    return c;
  }
  // A collection instance as the compiler makes it: "Set(Integer)" under Set(T).
  util::Ref<TRTTIClass> Instance(IRTTIClass* generic, IRTTIClass* element) {
    std::string base = generic->GetName().substr(0, generic->GetName().find('('));
    return TRTTIClass::Create(base + "(" + element->GetName() + ")", generic, element);
  }
  // A package added to the global scope.
  util::Ref<TRTTIPackage> AddPackage(const std::string& name) {
    auto p = TRTTIPackage::Create(name);
    g->AddMember(p.get());
    return p;
  }

  util::Ref<TRTTIGlobals> g;
};

}  // namespace gello::test
