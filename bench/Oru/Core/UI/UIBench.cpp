/*
 * Measures two UI manager paths: opening and closing a cached screen, and sorting a stack of 30
 * open views. Setup resets the engine and installs two prefabs built from JSON in a fake asset
 * provider, so no real assets are involved. Open turns the asynchronous OpenView into a blocking
 * call by stepping frames, and both benchmarks rely on it. Setup must run before the first Open.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace Oru::Core::UI;

class CachedView : public UIView {};
class StackedView : public UIView {
public:
    // Declares that several instances may exist, which the sorting benchmark needs to open this
    // type 30 times.
    bool IsSingleton() const override { return false; }
};

void Setup() {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    // Registered once per process although Setup runs for each benchmark. The second registration
    // runs only if the first returned true.
    static const bool registered = UIViewRegistry::Register<CachedView>(UIViewInfo("CachedView")) &&
                                   UIViewRegistry::Register<StackedView>(UIViewInfo("StackedView"));
    (void)registered;
    Vell::Screen::SetSize(1080, 2160);
    // The controller is taken by value because its type is filled in here before it goes into the
    // prefab.
    auto item = [](const std::string& key, nlohmann::json controller) {
        controller["type"] = "UIController";
        const nlohmann::json prefab = {
            {"name", key},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", {controller}},
            {"children", {{{"name", "Body"}, {"components", {{{"type", "Image"}}}}}}}};
        Vell::FakeAssetProvider::Item i;
        i.key = key;
        i.object = Vell::PrefabLoader::Load(prefab, key);
        i.kind = "prefab";
        return i;
    };
    // The two items differ only in their key and in cacheWhenClosed, which is set for CachedView
    // alone.
    Vell::FakeAssetProvider::Install(
        {item("CachedView", {{"cacheWhenClosed", true}}), item("StackedView", nlohmann::json::object())});
}

ViewPtr Open(ViewType type) {
    // Nothing else drives the engine here, so the steps below must finish the task; there is no
    // limit on their number.
    auto task = UIManager::Instance()->OpenView(type);
    while (!task.IsCompleted()) Vell::Engine::Step(1.0f / 60.0f);
    return task.Result();
}

void Report(benchmark::State& state, std::size_t before, const char* name) {
    state.counters[name] = benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                                              static_cast<double>(state.iterations()));
}

// Reopening a cached screen: no asset load or instantiation, one frame to its show.
void OpenCloseCachedScreen(benchmark::State& state) {
    Setup();
    Open(typeid(CachedView))->Close();  // made once, cached from here on
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        const ViewPtr v = Open(typeid(CachedView));
        v->Close();
    }
    Report(state, before, "allocs_per_open_close");
    Vell::Engine::ResetForTest();
}
// Fixed at 1,000 iterations instead of letting the library choose the number.
BENCHMARK(OpenCloseCachedScreen)->Iterations(1000);

// The re-sort that runs on every add and remove.
void ProcessViewSorting30(benchmark::State& state) {
    Setup();
    // The views stay open, so each sort in the loop works on the same set.
    for (int i = 0; i < 30; ++i) Open(typeid(StackedView));
    const Vell::Ref<UIManager> m = UIManager::Instance();
    m->ProcessViewSorting();  // warm
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        m->ProcessViewSorting();
        // Reads the manager's sorted list directly, so the result of the sort counts as used.
        benchmark::DoNotOptimize(m->_sortedViews.data());
    }
    Report(state, before, "allocs_per_sort");
    Vell::Engine::ResetForTest();
}
BENCHMARK(ProcessViewSorting30);

}  // namespace
BENCHMARK_MAIN();
