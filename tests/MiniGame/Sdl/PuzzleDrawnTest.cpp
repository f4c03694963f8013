/*
 * Builds the puzzle scene, draws one frame into an off-screen surface and compares four pixels
 * with expected colours, so a misplaced or missing picture shows up as a wrong colour.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "App/MiniGame/PuzzleScene.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "tests/Support/EngineTest.h"

namespace Pinewick::Game::Test {
namespace {

struct Probe {
    const char* what;
    int x, y;  // pixels from the top left
    std::uint8_t r, g, b;
};

// A 1024 x 576 screen shows the 2048 x 1152 picture at half size.
TEST(PuzzleDrawnTest, ThePictureFillsTheScreenWithTheActorsAndPiecesInPlace) {
    Vell::Engine::ResetForTest();
    Vell::Screen::SetSize(1024, 576);
    auto target = Vell::SdlRenderTarget::ForSurface(1024, 576);
    PuzzleScene::Build();
    // A few frames let the scene start and lay itself out before it is drawn.
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);
    Vell::SdlUiRenderer ui(*target, nullptr);
    ui.DrawFrame();
    // Set to keep the picture for a look.
    if (const char* out = std::getenv("PUZZLE_PNG")) {
        EXPECT_TRUE(target->SavePng(out));
    }
    const std::vector<std::uint8_t> px = target->ReadPixels();
    const Probe probes[] = {
        {"background", 300, 100, 140, 191, 153},
        {"fire", 202, 228, 237, 102, 38},
        {"role's body", 452, 300, 230, 199, 158},
        {"first piece", 72, 538, 77, 140, 217},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // Four bytes per pixel, rows from the top: the fire at (202, 228) starts at (228 * 1024 +
        // 202) * 4 = 934696.
        const std::size_t at = (static_cast<std::size_t>(p.y) * 1024 + static_cast<std::size_t>(p.x)) * 4;
        // A difference of up to 3 per channel is allowed for rounding in scaling and blending.
        EXPECT_NEAR(px[at], p.r, 3);
        EXPECT_NEAR(px[at + 1], p.g, 3);
        EXPECT_NEAR(px[at + 2], p.b, 3);
    }
    Vell::Engine::ResetForTest();
}

}  // namespace
}  // namespace Pinewick::Game::Test
