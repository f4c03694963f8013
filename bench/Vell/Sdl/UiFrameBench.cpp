#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/GlyphAtlas.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace Vell;

Ref<GameObject> Node(const Ref<GameObject>& parent, const std::string& name, Rect r) {
    Ref<GameObject> g = GameObject::Create<RectTransform>(name);
    g->transform()->SetParent(parent->transform(), false);
    auto rt = g->transform().As<RectTransform>();
    rt->anchorMin({0.0f, 0.0f});
    rt->anchorMax({0.0f, 0.0f});
    rt->pivot({0.0f, 0.0f});
    rt->sizeDelta(r.size());
    rt->anchoredPosition(r.min());
    return g;
}

// 25 masked list rows of 20 nodes: a row background, an icon with a sprite,
// eight small tiles and ten short labels (half of them rich text).
void BuildScreen(const Ref<Sprite>& icon) {
    Ref<GameObject> canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>()->scaleFactor(0.5f);
    for (int row = 0; row < 25; ++row) {
        Ref<GameObject> r = Node(canvas, "Row" + std::to_string(row), {20, 20.0f + 85.0f * row, 1040, 80});
        r->AddComponent<Image>()->color(Color(0.2f, 0.2f, 0.3f));
        r->AddComponent<RectMask2D>();
        Node(r, "Icon", {4, 4, 72, 72})->AddComponent<Image>()->sprite(icon);
        for (int t = 0; t < 8; ++t)
            Node(r, "Tile" + std::to_string(t), {90.0f + 40.0f * t, 20, 36, 36})
                ->AddComponent<Image>()
                ->color(Color(0.1f * t, 0.5f, 0.2f));
        for (int l = 0; l < 10; ++l) {
            Ref<UI::Text> text = Node(r, "Label" + std::to_string(l), {420.0f + 62.0f * l, 10, 60, 60})
                                     ->AddComponent<UI::Text>();
            text->fontSize = 24;
            text->text(l % 2 ? "<color=#ffcc00>12</color>" : "等级");
        }
    }
}

void DrawnUiFrame(benchmark::State& state) {
    Engine::ResetForTest();
    Log::SetEchoToStderr(false);
    Screen::SetSize(540, 1080);
    const std::string font = GlyphAtlas::FindDefaultFont();
    if (font.empty()) {
        state.SkipWithError("fonts-wqy-microhei is not installed");
        return;
    }
    auto atlas = std::make_shared<GlyphAtlas>(font);
    FontMetrics::SetDefault(atlas);
    auto texture = MakeRef<Texture2D>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200));
    auto icon = MakeRef<Sprite>();
    icon->texture = texture;
    icon->textureRect = {0, 0, 64, 64};
    BuildScreen(icon);
    {
        std::unique_ptr<SdlRenderTarget> target = SdlRenderTarget::ForSurface(540, 1080);
        SdlUiRenderer ui(*target, atlas.get());
        // Warm up: meshes, glyphs and textures are built once.
        for (int i = 0; i < 3; ++i) ui.DrawFrame();

        const std::size_t before = Bench::AllocationCount();
        for (auto _ : state) ui.DrawFrame();
        const std::size_t allocations = Bench::AllocationCount() - before;

        state.counters["graphics"] = static_cast<double>(ui.stats().graphics);
        state.counters["textQuads"] = static_cast<double>(ui.stats().textQuads);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    FontMetrics::SetDefault(nullptr);
    Engine::ResetForTest();
}
BENCHMARK(DrawnUiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
