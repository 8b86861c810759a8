// ModelFileBench: loading and saving a ~20 MB compiled model file, beside libxml2 reading the same file into its tree.
//
// The file is generated once per run in a temporary folder (many classes with properties,
// methods and parameters) and removed at the end. Load is measured as the compiler uses it: a
// new package joined to a fresh global scope reads the file; freeing the model is not timed.
#include "gello/model/Model.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace gello;

constexpr int kClasses = 12700;
constexpr int kPropertiesPerClass = 8;
constexpr int kMethodsPerClass = 4;

// A package of `kClasses` classes in chains of ten (each derives from the one before, the first
// from Any), with properties typed by built-ins, by other classes and by collection instances,
// and methods with parameters. Members go straight into the lists (the names are unique); the
// package's list is sorted once at the end.
util::Ref<TRTTIPackage> BuildLargePackage(IRTTIGlobals* g) {
  auto package = TRTTIPackage::Create("Large");
  util::Ref<IRTTIElementList> members = package->GetMembers();
  members->SetSorted(false);
  package->SetAnnotation("generated for the model file benchmark");
  util::Ref<IRTTIClass> builtIns[] = {g->GetInteger(), g->GetString(), g->GetReal(), g->GetBoolean()};
  util::Ref<IRTTIClass> previous = g->GetAny();
  for (int c = 0; c < kClasses; ++c) {
    std::string name = "Class" + std::to_string(c);
    auto type = TRTTIClass::Create(name, c % 10 == 0 ? g->GetAny().get() : previous.get());
    if (c % 4 == 0) type->SetAnnotation("class number " + std::to_string(c) + " <generated>");
    auto collection = TRTTIClass::Create("Set(" + name + ")", g->GetSet().get(), type.get());
    for (int p = 0; p < kPropertiesPerClass; ++p) {
      IRTTIClass* propertyType = p < 4 ? builtIns[p].get() : p < 6 ? previous.get() : collection.get();
      type->GetMembers()->Add(TRTTIProperty::Create("property" + std::to_string(p) + "_" + name, propertyType).get());
    }
    for (int m = 0; m < kMethodsPerClass; ++m) {
      auto params = TRTTIElementList::Create();
      params->Add(TRTTIProperty::Create("first", builtIns[m].get()).get());
      params->Add(TRTTIProperty::Create("second", previous.get()).get());
      auto method = TRTTIMethod::Create("method" + std::to_string(m), params.get(), builtIns[(m + 1) % 4].get());
      type->GetMembers()->Add(method.get());
    }
    members->Add(type.get());
    members->Add(collection.get());
    previous = type;
  }
  members->SetSorted(true);
  return package;
}

// The generated file, made on first use and removed at exit.
class LargeModelFile {
public:
  static const LargeModelFile& Get() {
    static const LargeModelFile file;
    return file;
  }
  const std::string& Path() const { return path_; }
  std::int64_t Size() const { return size_; }

  ~LargeModelFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

private:
  LargeModelFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gello-model-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/Large.model";
    auto g = TRTTIGlobals::Create();
    util::Ref<TRTTIPackage> package = BuildLargePackage(g.get());
    package->SaveModelFile(path_);
    package->ClearReferences();
    g->ClearReferences();
    size_ = std::int64_t(std::filesystem::file_size(path_));
  }

  std::string folder_;
  std::string path_;
  std::int64_t size_ = 0;
};

// A fresh global scope with the package joined to it, as the compiler's package loading makes it.
struct LoadedModel {
  util::Ref<TRTTIGlobals> globals = TRTTIGlobals::Create();
  util::Ref<TRTTIPackage> package = TRTTIPackage::Create("Large");
  LoadedModel() { globals->GetMembers()->Add(package.get()); }
  ~LoadedModel() { globals->ClearReferences(); }
};

void BM_ModelFileLoad(benchmark::State& state) {
  const LargeModelFile& file = LargeModelFile::Get();
  for (auto _ : state) {
    state.PauseTiming();
    {
      LoadedModel model;
      state.ResumeTiming();
      model.package->LoadModelFile(file.Path(), model.globals.get());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
  state.SetLabel(std::to_string(file.Size() / 1000000) + " MB file");
}

void BM_ModelFileSave(benchmark::State& state) {
  const LargeModelFile& file = LargeModelFile::Get();
  LoadedModel model;
  model.package->LoadModelFile(file.Path(), model.globals.get());
  std::string copy = file.Path() + ".copy";
  for (auto _ : state) model.package->SaveModelFile(copy);
  state.SetBytesProcessed(state.iterations() * file.Size());
  std::filesystem::remove(copy);
}

// The XML library alone: the document tree the model loader walks.
void BM_XMLDocLoad(benchmark::State& state) {
  const LargeModelFile& file = LargeModelFile::Get();
  for (auto _ : state) {
    state.PauseTiming();
    {
      xml::TXMLDoc doc;
      state.ResumeTiming();
      doc.LoadFromFile(file.Path());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}

// libxml2 reading the same file into its own tree, without network access.
void BM_LibXml2ReadFile(benchmark::State& state) {
  const LargeModelFile& file = LargeModelFile::Get();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(file.Path().c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) state.SkipWithError("libxml2 could not read the file");
    state.PauseTiming();
    xmlFreeDoc(doc);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}

// The same, with freeing the tree timed too (LoadModelFile frees its document before it returns).
void BM_LibXml2ReadAndFree(benchmark::State& state) {
  const LargeModelFile& file = LargeModelFile::Get();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(file.Path().c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) state.SkipWithError("libxml2 could not read the file");
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}

BENCHMARK(BM_LibXml2ReadFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LibXml2ReadAndFree)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_XMLDocLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ModelFileLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ModelFileSave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
