// InstanceBench: loading a 100,000-patient instance file with the instance loader, beside a bare
// pass of libxml2's text reader over the same file, and the loader's peak memory against the file size.
//
// The file (InstanceData.h, also written by instance_data_gen) is generated once per run in a
// temporary folder and removed at the end. The model is built in code: Root { registry: Registry },
// Registry { patient: Sequence(Patient) }, Patient { id, name: String; active: Boolean;
// age: Integer; weight: Real; observation: Sequence(Observation) }, Observation { code: String;
// value: Real }.
//
// Two loader runs: "cold" gives the memory back to the system between loads, so that every load
// starts as in a new process (`gello run`) and pays for the first touch of its memory; "warm"
// keeps the freed memory of the previous load in the heap (reloading data in a running program).
// Each iteration also times a bare pass and reports the CPU time ratio of the load to it
// (load_per_bare); CPU time is counted, which other processes on the machine disturb less than
// wall time.
#include "InstanceData.h"
#include "gello/model/Model.h"
#include "gello/runtime/InstanceLoader.h"
#include "gello/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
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
    bench::WriteInstanceDocument(out, kPatients);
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

// The CPU time of the process in milliseconds.
double CPUMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double CPUMillisecondsOf(const std::function<void()>& action) {
  double start = CPUMilliseconds();
  action();
  return CPUMilliseconds() - start;
}

void BareTextReaderPass(const std::string& path) {
  xmlTextReaderPtr reader = xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET);
  int nodes = 0;
  while (xmlTextReaderRead(reader) == 1) nodes += xmlTextReaderNodeType(reader) == 1;
  xmlFreeTextReader(reader);
  benchmark::DoNotOptimize(nodes);
}

void BM_BareTextReaderPass(benchmark::State& state) {
  const std::string& path = File().Path();
  for (auto _ : state) BareTextReaderPass(path);
  state.counters["file_MB"] = File().SizeBytes() / 1e6;
}

// The glibc default: freed memory at the top of the heap beyond 128 KiB goes back to the system.
constexpr int kDefaultTrimThreshold = 128 * 1024;

// Loads the file per iteration; `warm` keeps freed memory in the heap (and loads once untimed
// first), otherwise it is given back after each load.
void LoadInstances(benchmark::State& state, bool warm) {
  const std::string& path = File().Path();
  InstanceModel model;
  if (warm) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ReadInstanceFromXML(path, model.root.get());
  }
  double before = PeakRSSBytes();
  double loadMilliseconds = 0, bareMilliseconds = 0;
  for (auto _ : state) {
    util::Ref<IOCLAny> loaded;
    loadMilliseconds += CPUMillisecondsOf([&] { loaded = ReadInstanceFromXML(path, model.root.get()); });
    state.PauseTiming();
    loaded = nullptr;  // freeing the instances is not timed
    if (!warm) malloc_trim(0);
    bareMilliseconds += CPUMillisecondsOf([&] { BareTextReaderPass(path); });
    state.ResumeTiming();
  }
  double growth = PeakRSSBytes() - before;
  if (warm) {
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    malloc_trim(0);
  }
  state.counters["load_cpu_ms"] = loadMilliseconds / static_cast<double>(state.iterations());
  state.counters["bare_cpu_ms"] = bareMilliseconds / static_cast<double>(state.iterations());
  state.counters["load_per_bare"] = loadMilliseconds / bareMilliseconds;
  state.counters["file_MB"] = File().SizeBytes() / 1e6;
  if (!warm) {
    state.counters["peak_growth_MB"] = growth / 1e6;
    state.counters["peak_per_file_byte"] = growth / File().SizeBytes();
  }
}

void BM_ReadInstanceFromXML_Cold(benchmark::State& state) { LoadInstances(state, false); }
void BM_ReadInstanceFromXML_Warm(benchmark::State& state) { LoadInstances(state, true); }

// The bare pass runs first and the cold loads before the warm ones, so the growth of the peak
// that the cold loads report is their own.
BENCHMARK(BM_BareTextReaderPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadInstanceFromXML_Cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadInstanceFromXML_Warm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
