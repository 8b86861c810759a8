// InstanceTestSupport: a small clinical model built in code, value lookup by property path and
// generated documents for the instance loader tests.
#pragma once

#include "MessageOf.h"
#include "TraceCapture.h"

#include "gello/model/Model.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gello::test {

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

// The names and texts a generated document draws from.
struct DocumentWords {
  std::span<const char* const> elements;    // a prefixed name ("p:q") gets its namespace declared
  std::span<const char* const> attributes;  // each used at most once in an element
  std::span<const char* const> texts;       // attribute values and element text
};

// Appends a well-formed document of random depth (up to `depth` levels below the root).
inline void GenerateDocument(std::string& out, std::mt19937& random, int depth, const DocumentWords& words) {
  std::string name = words.elements[random() % words.elements.size()];
  out += "<" + name;
  if (std::size_t colon = name.find(':'); colon != std::string::npos)
    out += " xmlns:" + name.substr(0, colon) + "='urn:" + name.substr(0, colon) + "'";
  // up to two attributes, of different names
  std::size_t first = random() % words.attributes.size();
  for (std::size_t a = random() % 3; a > 0; --a)
    out += std::string(" ") + words.attributes[(first + a) % words.attributes.size()] + "='" +
           words.texts[random() % words.texts.size()] + "'";
  if (depth == 0 || random() % 4 == 0) {
    out += "/>";
    return;
  }
  out += ">";
  for (int c = static_cast<int>(random() % 4); c > 0; --c) {
    if (random() % 3 == 0) out += words.texts[random() % words.texts.size()];
    else GenerateDocument(out, random, depth - 1, words);
  }
  out += "</" + name + ">";
}

inline util::Ref<IOCLAny> LoadText(const std::string& xml, IRTTIClass* rootClass) {
  auto reader = TXMLTextReader::CreateFromText(xml);
  return ReadInstanceFromXML(*reader, rootClass);
}

}  // namespace gello::test
