// ModelTestSupport: a fresh global scope per test, small builders of model elements and a sample
// package, shared by the model, model file, run-time and tool tests.
#pragma once

#include "MessageOf.h"
#include "TraceCapture.h"

#include "gello/model/Model.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gello::test {

// (name, type) of a property to add.
using PropertyList = std::vector<std::pair<std::string, IRTTIClass*>>;

// The names of the list's elements in order (none for no list).
std::vector<std::string> NamesOf(IRTTIElementList* list);
util::Ref<TRTTIElementList> ListOf(std::initializer_list<IRTTIElement*> elements);
// A model class with the properties added in order.
util::Ref<TRTTIClass> ClassWithProperties(const std::string& name, IRTTIClass* ancestor, const PropertyList& properties);

// A package "Clinic" with what a model file has to carry: classes deriving from a class of the
// package and from built-ins, a class typed by a class defined after it, a collection instance,
// an enumeration, an alias, properties, methods with and without parameters, a nested package,
// imports and annotations with characters that need escaping.
util::Ref<TRTTIPackage> BuildClinic(IRTTIGlobals* g);

// A test with a fresh global scope, cleared afterwards so that no model cycle outlives it.
class ModelTest : public ::testing::Test {
protected:
  ModelTest() : g(TRTTIGlobals::Create()) {}
  ~ModelTest() override { g->ClearReferences(); }

  util::Ref<TRTTIClass> MakeClass(const std::string& name, IRTTIClass* ancestor, const PropertyList& properties = {}) {
    return ClassWithProperties(name, ancestor, properties);
  }
  // A collection instance as the compiler makes it: "Set(Integer)" under Set(T).
  util::Ref<TRTTIClass> Instance(IRTTIClass* generic, IRTTIClass* element);
  // A package added to the global scope.
  util::Ref<TRTTIPackage> AddPackage(const std::string& name);

  util::Ref<TRTTIGlobals> g;
};

}  // namespace gello::test
