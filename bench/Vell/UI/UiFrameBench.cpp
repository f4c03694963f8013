/*
 * Measures what a UI frame costs, in time and heap allocations, for layout with a raycast, for
 * pointer movement and for collecting the draw list. Each benchmark resets the engine, builds the
 * same screen through BuildScreen and runs its operation three times before it reads the
 * allocation counter, so allocs/frame covers the timed loop alone. The engine's objects are global
 * state, so each benchmark resets them again at its end and leaves nothing for the next to count
 * or walk.
 */
#include <benchmark/benchmark.h>

#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/UIDrawList.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace Vell;

Ref<GameObject> Child(const char* name, const Ref<GameObject>& parent, Vector2 size) {
    Ref<GameObject> g = GameObject::Create<RectTransform>(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform().As<RectTransform>()->sizeDelta(size);
    return g;
}

// A portrait screen of 500 nodes: a vertical list of 50 rows, each a button
// with an icon, a frame, two labels and a badge with its own label.
Ref<GameObject> BuildScreen() {
    Screen::SetSize(1080, 2160);
    Ref<GameObject> root = GameObject::Create<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    // No reference is kept here: the benchmarks reach this object through EventSystem::current().
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Ref<GameObject> list = Child("List", root, {1080, 2160});
    auto group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    // Rows keep their own height. 50 rows of 40 and 49 gaps of 4 ask for 2196 units, 36 more than
    // the list's 2160.
    group->childForceExpandHeight = false;
    for (int i = 0; i < 50; ++i) {
        // A row comes to ten objects with its children, so the rows make up 500; the canvas, the
        // list and the event system come on top.
        Ref<GameObject> row = Child("Row", list, {1080, 40});
        row->AddComponent<Image>();
        row->AddComponent<Button>();
        row->AddComponent<LayoutElement>()->preferredHeight_ = 40;
        Child("Icon", row, {36, 36})->AddComponent<Image>();
        Child("Frame", row, {40, 40})->AddComponent<Image>();
        Child("Name", row, {300, 30})->AddComponent<UI::Text>()->text("名字 Name");
        Child("Count", row, {100, 30})->AddComponent<UI::Text>()->text("x99");
        Ref<GameObject> badge = Child("Badge", row, {20, 20});
        badge->AddComponent<Image>();
        Child("Num", badge, {20, 20})->AddComponent<UI::Text>()->text("9");
        // Glow and Spacer carry no graphic, so they add to the hierarchy walked but give nothing
        // to draw or hit. Shadow is the opposite case: an image that is drawn but is no raycast
        // target.
        Child("Glow", row, {40, 40});
        Child("Spacer", row, {10, 10});
        Child("Shadow", row, {40, 40})->AddComponent<Image>()->raycastTarget = false;
    }
    return list;
}

void LayoutAndRaycast(benchmark::State& state) {
    Engine::ResetForTest();
    Log::SetEchoToStderr(false);
    Ref<GameObject> list = BuildScreen();
    RectTransform& rt = *list->transform().As<RectTransform>();
    EventSystem& es = *EventSystem::current();
    // Kept outside the loop so its capacity carries over; a vector made in each pass would
    // allocate and show up in allocs/frame.
    std::vector<RaycastResult> hits;
    // Warm up: caches, scratch lists and meshes grow once.
    for (int i = 0; i < 3; ++i) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        es.RaycastAll({540, 1000}, hits);
    }
    const std::size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        es.RaycastAll({540, 1000}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Taken before the counters are filled in, because adding entries to that map allocates too.
    const std::size_t allocations = Bench::AllocationCount() - before;
    state.counters["nodes"] = static_cast<double>(GameObject::All().size());
    // kAvgIterations divides the total by the iteration count: 3000 allocations over 1000
    // iterations show as 3.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    Engine::ResetForTest();
}
BENCHMARK(LayoutAndRaycast);

// The pointer moving over the screen: raycast plus enter and exit.
void PointerMove(benchmark::State& state) {
    Engine::ResetForTest();
    Log::SetEchoToStderr(false);
    Ref<GameObject> list = BuildScreen();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list->transform().As<RectTransform>());
    EventSystem& es = *EventSystem::current();
    float y = 0;
    for (int i = 0; i < 3; ++i) es.PointerMove(-1, {540, 100.0f + static_cast<float>(i)});
    const std::size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Steps of 7 give 7, 14 and so on up to 2002, the first value above 2000, then 0 and round
        // again: 287 positions. A row and its gap take 44 units, so the pointer stays on a row for
        // several steps before it crosses to the next.
        y = y > 2000 ? 0 : y + 7;
        es.PointerMove(-1, {540, y});
    }
    const std::size_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    Engine::ResetForTest();
}
BENCHMARK(PointerMove);

// What a front end asks for each frame: every graphic's mesh, matrix, alpha
// and clip, back to front. Meshes are cached, so a still screen only walks.
void DrawList(benchmark::State& state) {
    Engine::ResetForTest();
    Log::SetEchoToStderr(false);
    Ref<GameObject> list = BuildScreen();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list->transform().As<RectTransform>());
    std::vector<UIDrawItem> items;
    for (int i = 0; i < 3; ++i) UIDrawList::Collect(items);
    const std::size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        UIDrawList::Collect(items);
        benchmark::DoNotOptimize(items.data());
    }
    const std::size_t allocations = Bench::AllocationCount() - before;
    // Eight of a row's ten objects carry an Image or a Text, 400 over the whole screen.
    state.counters["graphics"] = static_cast<double>(items.size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    Engine::ResetForTest();
}
BENCHMARK(DrawList);

}  // namespace

BENCHMARK_MAIN();
