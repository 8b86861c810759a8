// InstanceBench: loading a 100,000-patient instance file with the instance loader, beside a bare
// pass of libxml2's text reader over the same file, and the loader's peak memory against the file size.
//
// The file is generated once per run in a temporary folder and removed at the end. The model is
// built in code: Root { registry: Registry }, Registry { patient: Sequence(Patient) },
// Patient { id, name: String; active: Boolean; age: Integer; weight: Real;
// observation: Sequence(Observation) }, Observation { code: String; value: Real }.
#include "gello/model/Model.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace gello;

constexpr int kPatients = 100000;

class InstanceModel {
public:
  InstanceModel() {
    TOCLClassRegistry& r = OCLRegistry();
    observation = TRTTIClass::Create("Observation", r.AnyClass());
    Add(observation, "code", r.StringClass());
    Add(observation, "value", r.RealClass());
    observations = TRTTIClass::Create("Sequence(Observation)", r.SequenceClass(), observation.get());
    patient = TRTTIClass::Create("Patient", r.AnyClass());
    Add(patient, "id", r.StringClass());
    Add(patient, "name", r.StringClass());
    Add(patient, "active", r.BooleanClass());
    Add(patient, "age", r.IntegerClass());
    Add(patient, "weight", r.RealClass());
    Add(patient, "observation", observations.get());
    patients = TRTTIClass::Create("Sequence(Patient)", r.SequenceClass(), patient.get());
    registry = TRTTIClass::Create("Registry", r.AnyClass());
    Add(registry, "patient", patients.get());
    root = TRTTIClass::Create("Root", r.AnyClass());
    Add(root, "registry", registry.get());
  }
  ~InstanceModel() {
    for (auto* c : {root.get(), registry.get(), patients.get(), patient.get(), observations.get(), observation.get()})
      c->ClearReferences();
  }

  util::Ref<TRTTIClass> observation, observations, patient, patients, registry, root;

private:
  static void Add(const util::Ref<TRTTIClass>& owner, const char* name, IRTTIClass* type) {
    owner->AddMember(TRTTIProperty::Create(name, type).get());
  }
};

// Writes the instance file once; removes it when the program ends.
class InstanceFile {
public:
  InstanceFile() {
    path_ = (std::filesystem::temp_directory_path() / ("gello-instance-bench-" + std::to_string(::getpid()) + ".xml"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registry>\n";
    for (int i = 0; i < kPatients; ++i) {
      out << "  <patient id=\"P" << i << "\" name=\"Patient number " << i << "\" active=\"" << (i % 3 ? "true" : "false")
          << "\">\n    <age>" << (i % 97) << "</age>\n    <weight>" << 40 + i % 60 << ".5</weight>\n"
          << "    <observation code=\"BP\" value=\"" << 100 + i % 50 << "\"/>\n"
          << "    <observation code=\"HR\" value=\"" << 60 + i % 40 << "\"/>\n"
          << "    <observation code=\"TEMP\"><value>36." << i % 10 << "</value></observation>\n  </patient>\n";
    }
    out << "</registry>\n";
  }
  ~InstanceFile() { std::filesystem::remove(path_); }
  const std::string& Path() const { return path_; }
  double SizeBytes() const { return static_cast<double>(std::filesystem::file_size(path_)); }

private:
  std::string path_;
};

const InstanceFile& File() {
  static const InstanceFile file;
  return file;
}

double PeakRSSBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_BareTextReaderPass(benchmark::State& state) {
  const std::string& path = File().Path();
  for (auto _ : state) {
    xmlTextReaderPtr reader = xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET);
    int nodes = 0;
    while (xmlTextReaderRead(reader) == 1) nodes += xmlTextReaderNodeType(reader) == 1;
    xmlFreeTextReader(reader);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["file_MB"] = File().SizeBytes() / 1e6;
}

void BM_ReadInstanceFromXML(benchmark::State& state) {
  const std::string& path = File().Path();
  InstanceModel model;
  double before = PeakRSSBytes();
  for (auto _ : state) {
    util::Ref<IOCLAny> loaded = ReadInstanceFromXML(path, model.root.get());
    state.PauseTiming();
    loaded = nullptr;  // freeing the instances is not timed
    state.ResumeTiming();
  }
  double growth = PeakRSSBytes() - before;
  state.counters["file_MB"] = File().SizeBytes() / 1e6;
  state.counters["peak_growth_MB"] = growth / 1e6;
  state.counters["peak_per_file_byte"] = growth / File().SizeBytes();
}

// The bare pass runs first, so the loader's growth of the peak is its own.
BENCHMARK(BM_BareTextReaderPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadInstanceFromXML)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
