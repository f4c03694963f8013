/*
 * Opens a view through UIManager, renders one frame off screen with the SDL renderer and compares
 * single pixels with the expected widget colours. SetUp registers the view, sizes the screen and
 * installs an in-memory prefab, which has to happen before OpenView asks for the asset. The
 * prefab's rectangles are in design units, and the test turns each sample point into a pixel by
 * halving it and flipping the vertical axis.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using namespace Oru::Core::UI;
using Vell::Color32;
using Vell::Ref;

class SampleView : public UIView {};

// A 1080x2160 design on a 540x1080 screen: one design unit is half a pixel.
class SampleScreenRenderTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A function-local static runs the registration once per process, however many tests use
        // the fixture.
        static const bool registered = UIViewRegistry::Register<SampleView>(UIViewInfo("SampleView"));
        (void)registered;
        Vell::Screen::SetSize(540, 1080);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 540, 1080));
        // Without ORU_ROOT the assets are looked up below the working directory, so the test then
        // has to be started from the folder that holds them.
        const char* root = std::getenv("ORU_ROOT");
        Vell::Resources::SetRoot(std::filesystem::path(root ? root : ".") / "assets");
        // Background stretches over the whole view. Panel covers 100 to 500 on both axes from the
        // bottom-left corner. Badge hangs from the top-right corner, which puts it at x 780 to 980
        // and y 1860 to 2060 of the 1080x2160 design. The sample points of the test are chosen
        // from these ranges.
        const nlohmann::json prefab = {
            {"name", "SampleView"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", {{{"type", "UIController"}}}},
            {"children",
             {{{"name", "Background"},
               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
               {"components", {{{"type", "Image"}, {"color", {1, 1, 1}}}}}},
              {{"name", "Panel"},
               {"rect",
                {{"anchorMin", {0, 0}},
                 {"anchorMax", {0, 0}},
                 {"pivot", {0, 0}},
                 {"anchoredPosition", {100, 100}},
                 {"sizeDelta", {400, 400}}}},
               {"components", {{{"type", "Image"}, {"color", {1, 0, 0}}}}}},
              {{"name", "Badge"},
               {"rect",
                {{"anchorMin", {1, 1}},
                 {"anchorMax", {1, 1}},
                 {"pivot", {1, 1}},
                 {"anchoredPosition", {-100, -100}},
                 {"sizeDelta", {200, 200}}}},
               {"components", {{{"type", "Image"}, {"color", {0, 0, 1}}}}}}}}};
        Vell::FakeAssetProvider::Item item;
        item.key = "SampleView";
        item.object = Vell::PrefabLoader::Load(prefab, "SampleView");
        item.kind = "prefab";
        Vell::FakeAssetProvider::Install({item});
    }
};

TEST_F(SampleScreenRenderTest, OpenedScreenIsDrawnWhereItsWidgetsAre) {
    auto task = UIManager::Instance()->OpenView<SampleView>();
    // Opening needs engine frames to finish; the limit of ten keeps a stuck open from hanging the
    // test.
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
    ASSERT_NE(task.Result(), nullptr);
    Vell::Engine::Step(1.0f / 60.0f);

    auto target = Vell::SdlRenderTarget::ForSurface(540, 1080);
    Vell::SdlUiRenderer ui(*target, nullptr);
    ui.DrawFrame();
    ASSERT_EQ(target->width(), 540);
    ASSERT_EQ(target->height(), 1080);
    const std::vector<std::uint8_t> px = target->ReadPixels();
    ASSERT_EQ(px.size(), 540u * 1080u * 4u);
    // The pixel at a design point, measured from the bottom-left corner.
    auto at = [&px](float x, float y) {
        const int col = static_cast<int>(x * 0.5f);
        // Rows are stored from the top while design y grows upwards, hence the flip. The point
        // (300, 300) becomes column 150 and row 1079 - 150 = 929. Points must stay below 1080 in x
        // and 2160 in y: y = 2160 would already give row -1.
        const int row = 1079 - static_cast<int>(y * 0.5f);
        const std::size_t i = (static_cast<std::size_t>(row) * 540u + static_cast<std::size_t>(col)) * 4u;
        return Color32{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    struct Case {
        const char* what;
        float x, y;
        Color32 expected;
    } cases[] = {
        {"panel", 300, 300, {255, 0, 0, 255}},
        {"background beside the panel", 600, 300, {255, 255, 255, 255}},
        {"badge in the top-right corner", 880, 1960, {0, 0, 255, 255}},
        {"background under the badge", 880, 1700, {255, 255, 255, 255}},
    };
    // A tolerance of 3 per channel absorbs small rounding in the renderer; alpha is not compared.
    for (const Case& c : cases) {
        const Color32 got = at(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 3) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 3) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 3) << c.what;
    }
}

}  // namespace
}  // namespace Oru::Test
