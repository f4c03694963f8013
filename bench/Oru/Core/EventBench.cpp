/*
 * Measures what the two event buses cost in time and allocations, one keyed by event type and the
 * other by a string. Each benchmark fills a bus with bound member callbacks on Sink objects, then
 * either sends one event per iteration or adds and removes one listener. The callbacks hold plain
 * pointers to the sinks, so the sinks must stay in place as long as the bus may call them.
 * Registration of the standing listeners happens before the allocation count is read.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Oru/Core/EventSystems/StringEventSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "bench/Support/AllocCounter.h"

namespace {

using Oru::Core::Action;
using Oru::Core::EventSystems::StringEventSystem;
using Oru::Core::EventSystems::TypeEventSystem;
using Oru::Core::EventSystems::UnregisterHandle;

struct RewardEvent {
    int itemId = 0;
    long long count = 0;
};

// Adds up the counts it receives, so each delivery has a visible effect: three per event with the
// event used here.
struct Sink {
    long long total = 0;
    void On(const RewardEvent& e) { total += e.count; }
};

// One send on the type bus to n listeners: the cost of every framework event.
void TypeEventTrigger(benchmark::State& state) {
    TypeEventSystem bus;
    const int listeners = static_cast<int>(state.range(0));
    // Sized once and never grown, because the bus keeps the addresses of its elements and a
    // reallocation would leave them dangling.
    std::vector<Sink> sinks(static_cast<std::size_t>(listeners));
    for (Sink& s : sinks) bus.Register<RewardEvent>(Action<const RewardEvent&>::Bind<&Sink::On>(&s));
    const RewardEvent e{7, 3};
    bus.Send(e);  // warm

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        bus.Send(e);
        // Makes the compiler treat the totals as read, so the writes of each send cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;
    // front() needs at least one listener, which holds for the registered sizes 1, 10 and 100.
    benchmark::DoNotOptimize(sinks.front().total);
    state.counters["listeners"] = listeners;
    state.counters["allocs/trigger"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TypeEventTrigger)->Arg(1)->Arg(10)->Arg(100);

// A reply field published under its message type's name, as the transport does.
void StringEventTrigger(benchmark::State& state) {
    StringEventSystem bus;
    const std::string key = "App.Protobuf.RewardResponse";
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    for (Sink& s : sinks) bus.Register<RewardEvent>(key, Action<const RewardEvent&>::Bind<&Sink::On>(&s));
    const RewardEvent e{7, 3};
    // One send before the count is read, so first-send allocations are left out.
    bus.Send(key, e);

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        bus.Send(key, e);
        benchmark::ClobberMemory();
    }
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;
    state.counters["allocs/trigger"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(StringEventTrigger)->Arg(2);

// A screen registering on show and unregistering on hide, with others listening.
void TypeEventAddRemove(benchmark::State& state) {
    TypeEventSystem bus;
    std::vector<Sink> others(static_cast<std::size_t>(state.range(0)));
    for (Sink& s : others) bus.Register<RewardEvent>(Action<const RewardEvent&>::Bind<&Sink::On>(&s));
    Sink screen;
    // Bound once outside the loop, so making the callback is not part of the measured pair.
    const Action<const RewardEvent&> callback = Action<const RewardEvent&>::Bind<&Sink::On>(&screen);

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        UnregisterHandle handle = bus.Register<RewardEvent>(callback);
        // Undoes the registration within the same iteration, so the bus does not fill up and each
        // pass meets the same number of other listeners.
        handle->Unregister();
    }
    const std::size_t allocations = Vell::Bench::AllocationCount() - before;
    state.counters["listeners"] = static_cast<double>(state.range(0));
    state.counters["allocs/pair"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// The size 0 case shows the pair on a bus with no other listener.
BENCHMARK(TypeEventAddRemove)->Arg(0)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
