/*
 * Measures 1,000 reads of the server-based clock per iteration, after the server time has been set
 * once.
 */
#include <benchmark/benchmark.h>

#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Time.h"
#include "bench/Support/AllocCounter.h"

namespace {

using Oru::Core::Utils::TimeUtil;

// Timers read the clock many times per frame.
void BM_CurrentUnixTime1000Reads(benchmark::State& state) {
    TimeUtil::SetServerTime(1'710'504'000.0);
    double sink = 0;
    const auto before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Moves the engine clock on by hand, 1 ms before each read, so no two reads in a row
            // see the same time; one iteration covers one second.
            Vell::Time::realtimeSinceStartup += 0.001;
            sink += TimeUtil::CurrentUnixTime();
        }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CurrentUnixTime1000Reads);

}  // namespace

BENCHMARK_MAIN();
