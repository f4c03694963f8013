/*
 * Measures one frame of the red-dot tree: a new value is written to each of 1,000 leaf paths, then
 * one engine step is run. Listeners sit on the ten tab nodes above the leaves.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"

namespace {

using Oru::RedDot::Runtime::RedDotMananger;

// A frame of badge traffic: 1,000 leaves at depth 4 written, then the update.
void LeafWritesThenFrame(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Ref<RedDotMananger> tree = RedDotMananger::Instance();
    std::vector<std::string> paths;
    // Ten items share a group and a hundred share a tab: item 437 becomes
    // "Main/Tab4/Group43/Item437".
    for (int i = 0; i < 1000; ++i)
        paths.push_back("Main/Tab" + std::to_string(i / 100) + "/Group" + std::to_string(i / 10) + "/Item" +
                        std::to_string(i));
    int listened = 0;
    for (int g = 0; g < 10; ++g)
        tree->AddListener("Main/Tab" + std::to_string(g), [&listened](int) { ++listened; });

    int value = 0;
    const auto frame = [&] {
        // Rises with each frame, so no leaf is written with the value it got in the frame before.
        ++value;
        for (const std::string& p : paths) tree->ChangeValue(p, value);
        Vell::Engine::Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 4; ++i) frame();  // warm: nodes, cache, dirty lists

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(listened);
    Vell::Engine::ResetForTest();
}
BENCHMARK(LeafWritesThenFrame);

}  // namespace

BENCHMARK_MAIN();
