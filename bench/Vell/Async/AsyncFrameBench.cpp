/*
 * Measures the time and heap allocations of one engine step while tasks, timers or tweens are
 * pending. Both benchmarks reset the engine, fill it with long-lasting work, take three steps to
 * settle it, then read the process-wide allocation count on either side of the timed loop. The
 * difference is averaged over the iterations. The pending work holds pointers or references to
 * locals of the benchmark, so the final reset runs while those locals still exist.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"
#include "Vell/Async/Tween.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "bench/Support/AllocCounter.h"

namespace {

class Idle : public Vell::Behaviour {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

// Half wait on a delay that does not end, half poll a gate that stays shut.
Vell::Task<> Waiting(int i, const bool* gate) {
    // Even indices take the delay and odd ones the gate, so 100 tasks split 50 and 50.
    if (i % 2 == 0)
        co_await Vell::Delay(1.0e9f);
    else
        co_await Vell::WaitUntil([gate] { return *gate; });
}

// One idle frame with `tasks` pending tasks and `components` live components.
void IdleFrameWithTasks(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    const int tasks = static_cast<int>(state.range(0));
    const int components = static_cast<int>(state.range(1));
    for (int i = 0; i < components; ++i) Vell::GameObject::Create("Idle")->AddComponent<Idle>();
    // Declared before the tasks because half of them keep its address.
    bool gate = false;
    std::vector<Vell::Task<>> pending;
    for (int i = 0; i < tasks; ++i) pending.push_back(Waiting(i, &gate));
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) Vell::Engine::Step(1.0f / 60.0f);
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;

    state.counters["tasks"] = static_cast<double>(tasks);
    state.counters["components"] = static_cast<double>(components);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The tasks are dropped before the engine is reset, while the gate they point to is still
    // there.
    pending.clear();
    Vell::Engine::ResetForTest();
}
// The two runs differ only in the 1000 components, so the gap between them is what the components
// add.
BENCHMARK(IdleFrameWithTasks)->Args({100, 0})->Args({100, 1000});

// A frame with `count` per-frame looping timers and as many running tweens.
void FrameWithTimersAndTweens(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    // Sized once and never grown: the tweens keep pointers to its elements, which a reallocation
    // would leave dangling.
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vell::Timer::Start(
            0.0f, [&ticks] { ++ticks; }, Vell::TimerSettings().Loop());
        float* v = &values[static_cast<std::size_t>(i)];
        // At 1/60 a step, a length of 1.0e6 takes about 60 million steps, so the tweens keep
        // running through the measurement.
        Vell::Tween::FromTo(0.0f, 1.0f, 1.0e6f, [v](float x) { *v = x; });
    }
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) Vell::Engine::Step(1.0f / 60.0f);
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;

    benchmark::DoNotOptimize(ticks);
    state.counters["timers+tweens"] = static_cast<double>(2 * count);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    Vell::Engine::ResetForTest();
}
BENCHMARK(FrameWithTimersAndTweens)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
