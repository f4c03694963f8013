/*
 * Measures looking up components by slash-separated path in a tree of 50 rows with 20 widgets
 * each. The tree and the path strings are built first, and each iteration then resolves all 1,000
 * paths from the same root into a preset array.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Oru/Core/Extensions/TransformExtension.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "bench/Support/AllocCounter.h"

namespace {

using Vell::GameObject;
using Vell::Ref;
using Vell::Transform;

class Widget : public Vell::Cloneable<Widget> {};

Ref<Transform> Child(const Ref<Transform>& parent, const std::string& name) {
    // The object is made at the top level and then moved under the parent; the returned reference
    // lets calls be nested to build a chain.
    Ref<Transform> t = GameObject::Create(name)->transform();
    t->SetParent(parent, false);
    return t;
}

// 1,000 widget bindings as a screen makes them: 50 rows of 20 widgets, each
// found by a three-step path such as "Row7/Views/Icon12".
void BindThousandWidgetsByPath(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    const Ref<Transform> root = GameObject::Create("Screen")->transform();
    std::vector<std::string> paths;
    for (int r = 0; r < 50; ++r) {
        const Ref<Transform> views = Child(Child(root, "Row" + std::to_string(r)), "Views");
        for (int w = 0; w < 20; ++w) {
            Child(views, "Icon" + std::to_string(w))->gameObject()->AddComponent<Widget>();
            // Must match the names given to the objects above. Row 7, icon 12 lands at index 7 *
            // 20 + 12 = 152, in both paths and bound.
            paths.push_back("Row" + std::to_string(r) + "/Views/Icon" + std::to_string(w));
        }
    }
    // One slot per path, allocated before the count and written again in each iteration.
    std::vector<Ref<Widget>> bound(paths.size());

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        for (std::size_t i = 0; i < paths.size(); ++i)
            Oru::Core::Extensions::TransformExtension::GetComponentAtPath(root, paths[i], bound[i]);
        benchmark::DoNotOptimize(bound.data());
    }
    // Divided by iterations times 1,000, so the figure is per single lookup and not per screen.
    state.counters["allocs/bind"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations() * paths.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
}
BENCHMARK(BindThousandWidgetsByPath);

}  // namespace

BENCHMARK_MAIN();
