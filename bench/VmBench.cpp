// VmBench: the virtual machine's run loop on compiled programs — select, collect and iterate over
// 1,000,000 tuples built in memory, and a recursive GELLO method 10,000 calls deep.
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Values.h"
#include "gello/runtime/Runtime.h"
#include "gello/vm/GelloVM.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace gello;
using util::Ref;

// `kElements` is the length of `Self.items`; `kDepth` is both the argument of the recursive
// `count` and the element count reported for it.
constexpr std::int64_t kElements = 1'000'000;
constexpr std::int64_t kDepth = 10'000;

// The model and the data shared by every benchmark: a context whose `items` are kElements tuples
// of class Item with an Integer `v` (0 to 9).
struct World {
  // The model's global scope, built over the runtime registry's globals so that Integer, Boolean
  // and Sequence come from the runtime.
  Ref<IRTTIGlobals> g;
  Ref<TRTTIClass> item, items, context;
  Ref<TOCLTuple> self;

  // The runtime is started before `OCLRegistry().Globals()` is used.
  World() {
    StartRuntime();
    g = TRTTIGlobals::Create(OCLRegistry().Globals());
    item = TRTTIClass::Create("Item", nullptr);
    // `v` is Item's only member, so the position 0 used in SetPropertyValue below is `v`.
    item->AddMember(TRTTIProperty::Create("v", g->GetInteger().get()).get());
    items = TRTTIClass::Create("Sequence(Item)", g->GetSequence().get(), item.get());
    context = TRTTIClass::Create("Context", nullptr);
    context->AddMember(TRTTIProperty::Create("items", items.get()).get());
    auto list = TOCLSequence::Create(items.get());
    // Each `v` is `i % 10`, so the values repeat 0 to 9; for example element 23 holds 3. A select
    // of `v > 4` keeps 5 to 9, which is 500,000 of the 1,000,000 tuples.
    for (std::int64_t i = 0; i < kElements; ++i) {
      auto tuple = TOCLTuple::Create(item.get());
      tuple->SetPropertyValue(0, TOCLInteger::Create(i % 10).get());
      list->Add(tuple.get());
    }
    self = TOCLTuple::Create(context.get());
    self->SetPropertyByName("items", list.get());
  }

  IRTTIClass* Integer() const { return g->GetInteger().get(); }
  Ref<IRTTIValue> Int(std::int64_t v) const { return Ref<IRTTIValue>(TRTTIIntegerLiteral::Create(Integer(), v)); }
  Ref<IRTTIValue> Var(const std::string& name, IRTTIClass* type) const {
    // A reference by name with no owner, used for the names the programs bind: Self, i, acc and n.
    return Ref<IRTTIValue>(TRTTIPropertyRef::Create(name, nullptr, type));
  }
  // `method` is given only for a call of a GELLO method such as `count`; operator calls pass none.
  Ref<IRTTIValue> Call(Ref<IRTTIValue> target, const std::string& name, std::vector<Ref<IRTTIValue>> args,
                       IRTTIClass* type, IRTTIMethod* method = nullptr) const {
    auto list = TRTTIElementList::Create();
    for (auto& a : args) list->Add(a.get());
    return Ref<IRTTIValue>(TRTTIMethodCall::Create(name, method, list.get(), target.get(), type));
  }
  // Self.items->name(i | body), with an accumulator for iterate.
  Ref<IRTTIValue> OverItems(const std::string& name, Ref<IRTTIValue> body, IRTTIClass* type,
                            Ref<TRTTIProperty> accumulator = nullptr) const {
    // The collection is always `Self.items`, read through the context class.
    auto target = Ref<IRTTIValue>(TRTTIPropertyRef::Create("items", Var("Self", context.get()).get(), items.get()));
    // The iterator is named "i" and typed Item, which matches the `i` that ItemV refers to.
    auto iterator = TRTTIProperty::Create("i", item.get());
    auto bodies = TRTTIElementList::Create();
    bodies->Add(body.get());
    return Ref<IRTTIValue>(
        TRTTICollectionMethod::Create(name, bodies.get(), accumulator.get(), iterator.get(), target.get(), type));
  }
  Ref<IRTTIValue> ItemV() const {
    return Ref<IRTTIValue>(TRTTIPropertyRef::Create("v", Var("i", item.get()).get(), Integer()));
  }
  // The program becomes the main block of the shared globals, so each call replaces the previous
  // benchmark's program. The VM must be compiled after that main block is set.
  Ref<TGelloVM> Compile(Ref<IRTTIValue> main) const {
    g->GetMain()->SetMainBlock(main.get());
    auto vm = TGelloVM::Create();
    vm->Compile(g.get(), nullptr);
    return vm;
  }
};

// The world is built on first use only, so every benchmark reuses the same million tuples and none
// pays for building them.
const World& TheWorld() {
  static const World world;
  return world;
}

// Each pass runs the whole program with the context tuple as Self. Items processed are passes
// times `elements`, and the inverted rate counter reports the time per element.
void RunPerElement(benchmark::State& state, const World& w, TGelloVM& vm, std::int64_t elements) {
  for (auto _ : state) benchmark::DoNotOptimize(vm.Run(w.self.get(), nullptr));
  state.SetItemsProcessed(state.iterations() * elements);
  state.counters["per_element"] =
      benchmark::Counter(double(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Self.items->select(i | i.v > 4)
void BM_Select(benchmark::State& state) {
  const World& w = TheWorld();
  // The body `i.v > 4` is typed Boolean, and the result keeps the Sequence(Item) class of the
  // input.
  auto vm = w.Compile(w.OverItems("select", w.Call(w.ItemV(), ">", {w.Int(4)}, w.g->GetBoolean().get()), w.items.get()));
  RunPerElement(state, w, *vm, kElements);
}
BENCHMARK(BM_Select)->Unit(benchmark::kMillisecond);

// Self.items->collect(i | i.v)
void BM_Collect(benchmark::State& state) {
  const World& w = TheWorld();
  // The result class Sequence(Integer) is made here because collect changes the element type.
  auto integers = TRTTIClass::Create("Sequence(Integer)", w.g->GetSequence().get(), w.Integer());
  auto vm = w.Compile(w.OverItems("collect", w.ItemV(), integers.get()));
  RunPerElement(state, w, *vm, kElements);
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMillisecond);

// Self.items->iterate(i; acc: Integer = 0 | acc + i.v)
void BM_Iterate(benchmark::State& state) {
  const World& w = TheWorld();
  auto accumulator = TRTTIProperty::Create("acc", w.Integer());
  // The accumulator starts at 0. Each run of ten values adds 45, so the sum over 1,000,000 items
  // is 4,500,000.
  accumulator->SetValue(w.Int(0).get());
  auto body = w.Call(w.Var("acc", w.Integer()), "+", {w.ItemV()}, w.Integer());
  auto vm = w.Compile(w.OverItems("iterate", body, w.Integer(), accumulator));
  RunPerElement(state, w, *vm, kElements);
}
BENCHMARK(BM_Iterate)->Unit(benchmark::kMillisecond);

// count(n) = if n = 0 then 0 else count(n - 1) + 1, called with 10,000.
void BM_RecursiveMethod(benchmark::State& state) {
  const World& w = TheWorld();
  auto params = TRTTIElementList::Create();
  params->Add(TRTTIProperty::Create("n", w.Integer()).get());
  auto count = TRTTIMethod::Create("count", params.get(), w.Integer());
  auto n = w.Var("n", w.Integer());
  // `count(n - 1)` has no target and points at the `count` method itself, which makes the body
  // recursive.
  auto recurse = w.Call(nullptr, "count", {w.Call(n, "-", {w.Int(1)}, w.Integer())}, w.Integer(), count.get());
  // If `n = 0` the result is 0, otherwise it is `count(n - 1) + 1`. So `count(10000)` makes 10,001
  // calls and returns 10,000.
  auto body = TRTTIConditional::Create(w.Integer(), w.Call(n, "=", {w.Int(0)}, w.g->GetBoolean().get()).get(),
                                       w.Int(0).get(), w.Call(recurse, "+", {w.Int(1)}, w.Integer()).get());
  count->SetBody(body.get());
  auto vm = w.Compile(w.Call(nullptr, "count", {w.Int(kDepth)}, w.Integer(), count.get()));
  RunPerElement(state, w, *vm, kDepth);
  count->ClearReferences();  // the body calls its own method
}
// Reported in microseconds, unlike the millisecond collection benchmarks.
BENCHMARK(BM_RecursiveMethod)->Unit(benchmark::kMicrosecond);

}  // namespace
