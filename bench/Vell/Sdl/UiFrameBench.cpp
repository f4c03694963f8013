/*
 * Measures the time and allocations of drawing UI through the SDL renderer into a 540 by 1080
 * surface. One benchmark draws a screen of masked rows with icons, tiles and labels; the other
 * draws a grid of animated figures. Both build their canvas with the same node helper, draw three
 * frames to fill caches, and then count allocations around the timed loop. The first times drawing
 * alone on an unchanging screen, while the second also steps the engine so the figures move
 * between frames.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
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

// Creates a child whose rectangle is given in its parent's space. With both anchors and the pivot
// at zero, the position is simply the offset from the parent's origin corner and the size does not
// depend on the parent's.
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
    // At a scale of 0.5 the 540 by 1080 screen is 1080 by 2160 canvas units, the space the numbers
    // below are laid out in.
    canvas->AddComponent<Canvas>()->scaleFactor(0.5f);
    for (int row = 0; row < 25; ++row) {
        // Rows are 80 high and 85 apart. The last starts at 20 + 85 * 24 = 2060 and ends at 2140,
        // so all 25 fit in the 2160 units.
        Ref<GameObject> r = Node(canvas, "Row" + std::to_string(row), {20, 20.0f + 85.0f * row, 1040, 80});
        r->AddComponent<Image>()->color(Color(0.2f, 0.2f, 0.3f));
        r->AddComponent<RectMask2D>();
        Node(r, "Icon", {4, 4, 72, 72})->AddComponent<Image>()->sprite(icon);
        // The last tile ends at 90 + 280 + 36 = 406, just short of the first label at 420.
        for (int t = 0; t < 8; ++t)
            Node(r, "Tile" + std::to_string(t), {90.0f + 40.0f * t, 20, 36, 36})
                ->AddComponent<Image>()
                ->color(Color(0.1f * t, 0.5f, 0.2f));
        // The last label ends at 420 + 558 + 60 = 1038, within the row's width of 1040, so no
        // label is cut off by its position.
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
    // Without a font the labels could not be drawn, so the run is reported as an error instead of
    // timing a different screen.
    if (font.empty()) {
        state.SkipWithError("fonts-wqy-microhei is not installed");
        return;
    }
    auto atlas = std::make_shared<GlyphAtlas>(font);
    // Set before the screen is built, and the renderer below gets the same atlas, so text is
    // measured and drawn from one font.
    FontMetrics::SetDefault(atlas);
    // Four bytes for each of the 64 by 64 pixels, 16384 in all, each set to 200.
    auto texture = MakeRef<Texture2D>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200));
    auto icon = MakeRef<Sprite>();
    icon->texture = texture;
    icon->textureRect = {0, 0, 64, 64};
    BuildScreen(icon);
    {
        // The inner scope ends the renderer first and then the target it refers to, both before
        // the font default is cleared and the engine is reset.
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
    // The default is global, so it is cleared to keep this atlas from carrying over into a later
    // benchmark.
    FontMetrics::SetDefault(nullptr);
    Engine::ResetForTest();
}
BENCHMARK(DrawnUiFrame)->Unit(benchmark::kMicrosecond);

// A placeholder figure: a body, a head and two limbs on bones, idling on a
// clip that turns and moves them.
const char* const kFigure = R"({
  "bones": [{"name": "hip", "y": 60}, {"name": "torso", "parent": "hip"}, {"name": "head", "parent": "torso", "y": 54},
            {"name": "armR", "parent": "torso", "x": 15, "y": 48}, {"name": "legR", "parent": "hip", "x": 8}],
  "slots": [{"name": "leg", "bone": "legR", "shape": "polygon", "points": [-6, 2, 6, 2, 5, -54, -5, -54]},
            {"name": "torso", "bone": "torso", "shape": "polygon", "points": [-17, -6, 17, -6, 19, 50, -19, 50]},
            {"name": "belt", "bone": "torso", "box": [-18, 2, 36, 6], "color": [0.9, 0.7, 0.3, 1]},
            {"name": "head", "bone": "head", "shape": "ellipse", "box": [-15, 0, 30, 32]},
            {"name": "arm", "bone": "armR", "shape": "polygon", "points": [-5, 4, 5, 4, 4, -38, -4, -38]}],
  "animations": {"Idleui": {"duration": 1.6,
    "bones": {"hip": {"translate": [{"t": 0, "x": 0, "y": 0}, {"t": 0.8, "x": 0, "y": 3}, {"t": 1.6, "x": 0, "y": 0}]},
              "armR": {"rotate": [{"t": 0, "r": 0}, {"t": 0.8, "r": -6}, {"t": 1.6, "r": 0}]},
              "torso": {"scale": [{"t": 0, "x": 1, "y": 1}, {"t": 0.8, "x": 1, "y": 1.03}, {"t": 1.6, "x": 1, "y": 1}]}}}}})";

// Thirty idling figures posed and drawn each frame, as a screen of models.
void DrawnFiguresFrame(benchmark::State& state) {
    Engine::ResetForTest();
    Log::SetEchoToStderr(false);
    Screen::SetSize(540, 1080);
    const std::string json = kFigure;
    // Parsed once, outside the timing, and given to all 30 figures.
    auto data = SkeletonDataAsset::FromJson({json.begin(), json.end()}, "Figure");
    Ref<GameObject> canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>()->scaleFactor(0.5f);
    for (int i = 0; i < 30; ++i) {
        // Six columns by five rows, the row coming from integer division. Figure 29 lands at x =
        // 100 + 140 * 5 = 800 and y = 200 + 350 * 4 = 1600.
        Ref<SkeletonGraphic> s =
            Node(canvas, "Figure", {100.0f + 140.0f * (i % 6), 200.0f + 350.0f * (i / 6), 10, 10})
                ->AddComponent<SkeletonGraphic>();
        s->SetData(data);
        s->AnimationName = "Idleui";
        s->loop = true;
        // Called last, once the data, clip name and loop flag are in place.
        s->Initialize(true);
    }
    {
        std::unique_ptr<SdlRenderTarget> target = SdlRenderTarget::ForSurface(540, 1080);
        // No glyph atlas is passed, as this canvas holds no text.
        SdlUiRenderer ui(*target, nullptr);
        for (int i = 0; i < 3; ++i) {
            Engine::Step(1.0f / 60.0f);
            ui.DrawFrame();
        }
        const std::size_t before = Bench::AllocationCount();
        // The step comes before the draw so each drawn frame shows the new pose, and both are
        // timed. The 1.6 clip repeats about every 96 frames, so a long run covers all its poses.
        for (auto _ : state) {
            Engine::Step(1.0f / 60.0f);
            ui.DrawFrame();
        }
        const std::size_t allocations = Bench::AllocationCount() - before;
        state.counters["triangles"] = static_cast<double>(ui.stats().triangles);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    Engine::ResetForTest();
}
BENCHMARK(DrawnFiguresFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
