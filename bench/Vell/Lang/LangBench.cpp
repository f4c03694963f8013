// The number texts screens rebuild every few frames, and the ordered map's
// lookup and walk, with allocations per operation.
#include <benchmark/benchmark.h>

#include <string>

#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/OrderedMap.h"
#include "Vell/Lang/StringFormat.h"
#include "bench/Support/AllocCounter.h"

namespace {

using Vell::Lang::NumberFormat;
using Vell::Lang::OrderedMap;
using Vell::Lang::StringFormat;

// Times `op` and reports its allocations per call. The result goes to DoNotOptimize so the
// compiler cannot drop the work. The total is divided here by the iteration count, so the counter
// carries no averaging flag that would divide it again.
template <typename Op>
void RunWithAllocations(benchmark::State& state, Op op) {
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(op(state.iterations()));
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_CustomFloat(benchmark::State& state) {
    RunWithAllocations(state, [](auto i) {
        return NumberFormat::Format(static_cast<float>(i % 100000) / 10000.0f, "0.##");
    });
}
void BM_FixedDouble(benchmark::State& state) {
    RunWithAllocations(
        state, [](auto i) { return NumberFormat::Format(static_cast<double>(i % 1000) * 0.37, "F2"); });
}
void BM_ShortestFloat(benchmark::State& state) {
    RunWithAllocations(state,
                       [](auto i) { return NumberFormat::ToString(static_cast<float>(i % 1000) * 0.37f); });
}
// The remainder keeps the number within 0 to 59, so it has at most two digits.
void BM_IntegerD2(benchmark::State& state) {
    RunWithAllocations(state, [](auto i) { return NumberFormat::Format(static_cast<int>(i % 60), "D2"); });
}
void BM_CompositeFps(benchmark::State& state) {
    RunWithAllocations(state, [](auto i) {
        // Stays between 16.0 and 16.9, so the division below never meets zero and its result lies
        // between about 59 and 62.5.
        const float ms = 16.0f + static_cast<float>(i % 10) * 0.1f;
        return StringFormat::Format("{0:0.0} ms ({1:0.} fps)", ms, 1000.0f / ms);
    });
}

// The keys are 0, 7, 14 up to 1785, and the loop asks only for keys that were added. Dereferencing
// the result of Find without a check relies on that.
void BM_OrderedMapLookup(benchmark::State& state) {
    OrderedMap<int, long> map;
    for (int i = 0; i < 256; ++i) map.Add(i * 7, i);
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 256; ++i) sum += *map.Find(i * 7);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}

void BM_OrderedMapWalk(benchmark::State& state) {
    OrderedMap<int, long> map;
    for (int i = 0; i < 256; ++i) map.Add(i, i);
    // Takes out 0, 3, 6 up to 255, which is 86 entries, so the timed walk covers the 170 left in a
    // map that has seen removals.
    for (int i = 0; i < 256; i += 3) map.Remove(i);
    long sum = 0;
    for (auto _ : state) {
        for (const auto& [key, value] : map) sum += value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(map.Count()));
}

}  // namespace

BENCHMARK(BM_CustomFloat);
BENCHMARK(BM_FixedDouble);
BENCHMARK(BM_ShortestFloat);
BENCHMARK(BM_IntegerD2);
BENCHMARK(BM_CompositeFps);
BENCHMARK(BM_OrderedMapLookup);
BENCHMARK(BM_OrderedMapWalk);
BENCHMARK_MAIN();
