// runtime_bench: invoking value operations by position the way the VM does (Integer + and Real >).
#include "gello/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

using gello::IOCLAny;
using util::Ref;

// Integer + through IOCLInteger's position 53: one new Integer per call.
void BM_InvokeIntegerAdd(benchmark::State& state) {
  gello::StartRuntime();
  Ref<IOCLAny> args[] = {Ref<IOCLAny>(gello::TOCLInteger::Create(40)), Ref<IOCLAny>(gello::TOCLInteger::Create(2))};
  for (auto _ : state) benchmark::DoNotOptimize(gello::InvokeOperation(gello::IOCLInteger::Description, args, 1, 53));
}
BENCHMARK(BM_InvokeIntegerAdd);

// Real > through IOCLReal's position 40: the result is a shared Boolean, no allocation.
void BM_InvokeRealGreaterThan(benchmark::State& state) {
  gello::StartRuntime();
  Ref<IOCLAny> args[] = {Ref<IOCLAny>(gello::TOCLReal::Create(2.5L)), Ref<IOCLAny>(gello::TOCLInteger::Create(2))};
  for (auto _ : state) benchmark::DoNotOptimize(gello::InvokeOperation(gello::IOCLReal::Description, args, 1, 40));
}
BENCHMARK(BM_InvokeRealGreaterThan);

// The same comparison addressed in the receiver's own value interface (no interface at hand).
void BM_InvokeGreaterThanByValueInterface(benchmark::State& state) {
  gello::StartRuntime();
  Ref<IOCLAny> args[] = {Ref<IOCLAny>(gello::TOCLReal::Create(2.5L)), Ref<IOCLAny>(gello::TOCLInteger::Create(2))};
  for (auto _ : state) benchmark::DoNotOptimize(gello::InvokeOperation(args, 1, 40));
}
BENCHMARK(BM_InvokeGreaterThanByValueInterface);

// The direct virtual call, for comparison with the call by position.
void BM_DirectIntegerAdd(benchmark::State& state) {
  gello::StartRuntime();
  auto x = gello::TOCLInteger::Create(40);
  auto y = gello::TOCLInteger::Create(2);
  for (auto _ : state) benchmark::DoNotOptimize(x->Integer_ADD_(y.get()));
}
BENCHMARK(BM_DirectIntegerAdd);

}  // namespace
