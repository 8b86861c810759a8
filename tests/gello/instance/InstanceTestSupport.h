// InstanceTestSupport: a small clinical model built in code, trace capture and value lookup by
// property path for the instance loader tests.
#pragma once

#include <gtest/gtest.h>

#include "gello/model/Model.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/Runtime.h"
#include "util/Trace.h"

#include <functional>
#include <sstream>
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
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : lines_) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

private:
  static void Collect(std::string_view line, void* self) { static_cast<TraceCapture*>(self)->lines_.emplace_back(line); }
  std::vector<std::string> lines_;
};

// The message of the util::Exception `action` raises ("" when it raises none).
inline std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const util::Exception& e) {
    return e.Message();
  }
  return "";
}

// Record { patient: Patient }
// Patient { name: String; age: Integer; active: Boolean; weight: Real; alias: Set(String);
//           observation: Sequence(Observation) }
// Observation { code: String; value: Real }
class ClinicalModel {
public:
  ClinicalModel() {
    TOCLClassRegistry& registry = OCLRegistry();
    observation = TRTTIClass::Create("Observation", registry.AnyClass());
    AddProperty(observation, "code", registry.StringClass());
    AddProperty(observation, "value", registry.RealClass());
    aliases = TRTTIClass::Create("Set(String)", registry.SetClass(), registry.StringClass());
    observations = TRTTIClass::Create("Sequence(Observation)", registry.SequenceClass(), observation.get());
    patient = TRTTIClass::Create("Patient", registry.AnyClass());
    AddProperty(patient, "name", registry.StringClass());
    AddProperty(patient, "age", registry.IntegerClass());
    AddProperty(patient, "active", registry.BooleanClass());
    AddProperty(patient, "weight", registry.RealClass());
    AddProperty(patient, "alias", aliases.get());
    AddProperty(patient, "observation", observations.get());
    record = TRTTIClass::Create("Record", registry.AnyClass());
    AddProperty(record, "patient", patient.get());
  }
  ~ClinicalModel() {
    for (auto* c : {record.get(), patient.get(), observations.get(), aliases.get(), observation.get()})
      c->ClearReferences();
  }

  util::Ref<TRTTIClass> observation, aliases, observations, patient, record;

private:
  static void AddProperty(const util::Ref<TRTTIClass>& owner, const char* name, IRTTIClass* type) {
    owner->AddMember(TRTTIProperty::Create(name, type).get());
  }
};

// The value at a "/"-separated property path ("patient/age"); a step "observation#1" takes member
// 1 of a collection. Null when a step finds nothing.
inline util::Ref<IRTTIData> At(util::Ref<IRTTIData> value, const std::string& path) {
  std::stringstream steps(path);
  std::string step;
  while (value && std::getline(steps, step, '/')) {
    std::size_t hash = step.find('#');
    auto instance = util::Query<IRTTIClassInstance>(value);
    value = instance ? instance->GetPropertyByName(step.substr(0, hash)) : util::Ref<IRTTIData>();
    if (value && hash != std::string::npos) {
      auto collection = util::Query<IOCLCollectionData>(value);
      value = collection ? collection->GetDataItem(std::stoi(step.substr(hash + 1))) : util::Ref<IRTTIData>();
    }
  }
  return value;
}

inline std::string TextAt(const util::Ref<IOCLAny>& root, const std::string& path) {
  auto value = At(util::Ref<IRTTIData>(root), path);
  return value ? value->GetasString() : "<nil>";
}

inline std::int32_t CountAt(const util::Ref<IOCLAny>& root, const std::string& path) {
  auto collection = util::Query<IOCLCollectionData>(At(util::Ref<IRTTIData>(root), path));
  return collection ? collection->GetCount() : -1;
}

inline util::Ref<IOCLAny> LoadText(const std::string& xml, IRTTIClass* rootClass) {
  auto reader = TXMLTextReader::CreateFromText(xml);
  return ReadInstanceFromXML(*reader, rootClass);
}

}  // namespace gello::test
