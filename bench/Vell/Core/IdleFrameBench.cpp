/*
 * Measures the time and allocations of an engine step over many components whose callbacks only
 * add to a counter. Objects are created and warmed up first, then the allocation count is read
 * just before and just after the timed steps, so setup stays out of both figures.
 */
#include <benchmark/benchmark.h>

#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "bench/Support/AllocCounter.h"

namespace {

// An idle behaviour: the frame's cost is the engine's own bookkeeping.
class Idle : public Vell::Behaviour {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
    void LateUpdate() override { ++frames; }
};

void IdleFrame(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Vell::GameObject::Create("Idle")->AddComponent<Idle>();
    // Warm up: starts run, lists settle, fixed-step storage grows once.
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) Vell::Engine::Step(1.0f / 60.0f);
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;

    state.counters["components"] = static_cast<double>(count);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    Vell::Engine::ResetForTest();
}
// With 1000 components, a step has 2000 callbacks to make: one Update and one LateUpdate each.
BENCHMARK(IdleFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
