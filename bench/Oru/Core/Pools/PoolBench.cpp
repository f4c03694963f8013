/*
 * Measures a spawn followed by a recycle on the shared ObjectPoolManager, once for a plain record
 * and once for a game object made from a template. Each benchmark resets the engine, runs one pair
 * to fill the pool, reads the allocation count and then loops, with no more than one object taken
 * out at a time. Report turns the difference in the count into a figure per pair.
 */
#include <benchmark/benchmark.h>

#include "Oru/Core/ObjectPool/ObjectPoolManager.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"

namespace {

using Oru::ObjectPool::ObjectPoolManager;

struct RequestRecord {
    int id = 0;
    long long payload[4] = {};
};

// Call it after the loop, when the iteration count is final, and before the closing engine reset,
// whose allocations would otherwise be counted.
void Report(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_pair"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// The record path of every server message.
void TypedSpawnRecycle(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Ref<ObjectPoolManager> pools = ObjectPoolManager::Instance();
    pools->Recycle(pools->Spawn<RequestRecord>());  // warm

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        std::shared_ptr<RequestRecord> r = pools->Spawn<RequestRecord>();
        benchmark::DoNotOptimize(r.get());
        pools->Recycle(r);
    }
    Report(state, before);
    Vell::Engine::ResetForTest();
}
BENCHMARK(TypedSpawnRecycle);

// A small template such as a damage number: reparenting plus activation.
void TemplateSpawnRecycle(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Ref<ObjectPoolManager> pools = ObjectPoolManager::Instance();
    Vell::Engine::Step(1.0f / 60.0f);
    const Vell::Ref<Vell::GameObject> prefab = Vell::GameObject::Create("DamageNumber");
    const Vell::Ref<Vell::GameObject> parent = Vell::GameObject::Create("Battle");
    // Fills the pool with four instances ahead of time; the loop needs just one at a time.
    pools->WarmPool(prefab, 4);
    pools->Recycle(pools->Spawn(prefab, parent->transform()));  // warm

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        // Uses the overload with a position, so placing the object is part of the measured pair,
        // unlike in the warm-up call.
        const Vell::Ref<Vell::GameObject> go =
            pools->Spawn(prefab, Vell::Vector3(1, 2, 0), parent->transform());
        pools->Recycle(go);
    }
    Report(state, before);
    Vell::Engine::ResetForTest();
}
BENCHMARK(TemplateSpawnRecycle);

}  // namespace

BENCHMARK_MAIN();
