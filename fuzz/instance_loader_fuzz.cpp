// instance_loader_fuzz: libFuzzer target for the instance loader (any document through the text
// reader into instances of a small model built in code).
//
// Any input must load or fail with the reader's parse error; anything else aborts.
#include "gello/model/Model.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace gello;

// Record { patient: Patient }, Patient { name: String; age: Integer; active: Boolean;
// alias: Set(String); observation: Sequence(Observation) }, Observation { code: String; value: Real }.
// Made once and kept for the life of the process.
IRTTIClass* RecordClass() {
  static IRTTIClass* const record = [] {
    TOCLClassRegistry& r = OCLRegistry();
    auto add = [](IRTTIClass* owner, const char* name, IRTTIClass* type) {
      owner->AddMember(TRTTIProperty::Create(name, type).get());
    };
    auto observation = TRTTIClass::Create("Observation", r.AnyClass());
    add(observation.get(), "code", r.StringClass());
    add(observation.get(), "value", r.RealClass());
    auto patient = TRTTIClass::Create("Patient", r.AnyClass());
    add(patient.get(), "name", r.StringClass());
    add(patient.get(), "age", r.IntegerClass());
    add(patient.get(), "active", r.BooleanClass());
    add(patient.get(), "alias", TRTTIClass::Create("Set(String)", r.SetClass(), r.StringClass()).get());
    add(patient.get(), "observation",
        TRTTIClass::Create("Sequence(Observation)", r.SequenceClass(), observation.get()).get());
    auto result = TRTTIClass::Create("Record", r.AnyClass());
    add(result.get(), "patient", patient.get());
    return static_cast<IRTTIClass*>(result.leak());
  }();
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IRTTIClass* record = RecordClass();
  try {
    auto reader = TXMLTextReader::CreateFromText(std::string(reinterpret_cast<const char*>(data), size));
    ReadInstanceFromXML(*reader, record);
  } catch (const EXMLTextReader&) {
    return 0;
  } catch (const util::Exception& e) {
    if (e.Message() != "unable to open memory") std::abort();
  }
  return 0;
}
