// ModelFileTestSupport: a scratch folder, a fresh global scope per test and a sample package for model file tests.
#pragma once

#include <gtest/gtest.h>

#include "gello/model/Model.h"
#include "json/JSON.h"
#include "util/Exception.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gello::test {

// A fresh temporary folder, removed with everything in it afterwards.
class ScratchDir {
public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gello-modelfile-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string path_;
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

inline std::string NameOf(IRTTIElement* element) { return element ? element->GetName() : "<none>"; }

// The text XML declaration the writer puts before every root.
inline constexpr const char* kDeclaration = "<?xml version=\"1.0\"?>\n";

// A package "Clinic" with what the model file reads back: classes deriving from a class of the
// package and from built-ins, a class typed by a class defined after it, a collection instance,
// an enumeration, an alias, properties, methods with and without parameters, a nested package,
// imports and annotations with characters that need escaping.
inline util::Ref<TRTTIPackage> BuildClinic(IRTTIGlobals* g) {
  auto clinic = TRTTIPackage::Create("Clinic");
  clinic->SetAnnotation("wards <A> & \"B\"");
  auto imports = TRTTIElementList::Create();
  imports->Add(TRTTIElement::Create("Base").get());
  imports->Add(TRTTIElement::Create("Lab").get());
  clinic->SetImports(imports.get());

  auto person = TRTTIClass::Create("Person", g->GetAny().get());
  person->SetAnnotation("someone");
  person->AddMember(TRTTIProperty::Create("name", g->GetString().get()).get());
  auto visit = TRTTIClass::Create("Visit", g->GetAny().get());
  auto visits = TRTTIClass::Create("Set(Visit)", g->GetSet().get(), visit.get());
  auto patient = TRTTIClass::Create("Patient", person.get());
  patient->AddMember(TRTTIProperty::Create("age", g->GetInteger().get()).get());
  patient->AddMember(TRTTIProperty::Create("visits", visits.get()).get());
  patient->AddMember(TRTTIMethod::Create("isAdult", nullptr, g->GetBoolean().get()).get());
  auto params = TRTTIElementList::Create();
  params->Add(TRTTIProperty::Create("weight", g->GetReal().get()).get());
  params->Add(TRTTIProperty::Create("when", visit.get()).get());
  patient->AddMember(TRTTIMethod::Create("score", params.get(), g->GetInteger().get()).get());
  visit->AddMember(TRTTIProperty::Create("patient", patient.get()).get());

  auto color = TRTTIClass::Create("Color", g->GetString().get());
  auto enums = TRTTIElementList::Create();
  enums->Add(TRTTIEnumLiteral::Create("red", 0, color.get()).get());
  enums->Add(TRTTIEnumLiteral::Create("green", 1, color.get()).get());
  color->SetEnums(enums.get());

  auto inner = TRTTIPackage::Create("Inner");
  inner->AddMember(TRTTIClass::Create("Deep", person.get()).get());

  auto client = TRTTIClassAlias::Create("Client", patient.get());
  for (const util::Ref<IRTTIElement>& member :
       std::vector<util::Ref<IRTTIElement>>{person, visit, visits, patient, color, client, inner})
    clinic->AddMember(member.get());
  return clinic;
}

// A test with a fresh global scope, cleared afterwards so that no model cycle outlives it.
class ModelFileTest : public ::testing::Test {
protected:
  ModelFileTest() : g(TRTTIGlobals::Create()) {}
  ~ModelFileTest() override { g->ClearReferences(); }

  // A package that joins `globals` (the compiler's package loading), read from `file` and resolved.
  static util::Ref<TRTTIPackage> LoadJoined(IRTTIGlobals* globals, const std::string& file) {
    auto package = TRTTIPackage::Create(TRTTIPackage::PackageNameFromFile(file));
    globals->GetMembers()->Add(package.get());
    package->LoadModelFile(file, globals);
    package->Resolve(globals);
    return package;
  }

  util::Ref<TRTTIGlobals> g;
  ScratchDir dir;
};

}  // namespace gello::test
