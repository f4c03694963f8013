/*
 * Renders two real screens into an off-screen target and compares single pixels with expected
 * colours. The fixture sets a fixed screen size, fakes the native host and the asset catalogue,
 * and loads the prefabs from the repository. Draw opens a view, steps the engine until it has
 * settled and returns the pixels; At and ExpectNear then pick and compare one point.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "App/Runtime/Game/GameStart.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Platform/Image/ImageDecoder.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

using Oru::Core::UI::UIManager;
using Vell::Color32;

std::filesystem::path RepoRoot() {
    // Assets are found relative to ORU_ROOT, or to the working directory when it is not set, so
    // without the variable the tests must be started from the repository root.
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The shipped entry screen and the game scene's first screen drawn at half
// size: one design unit is half a pixel.
class ScreenRenderTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The size must match the render target in Draw and the 540 and 1079 in At; changing one
        // means changing them all.
        Vell::Screen::SetSize(540, 1080);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 540, 1080));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        auto prefs = Vell::MakeRef<Oru::App::Settings::AppPreferences>();
        prefs->FromJson({{"general", {{"appVersion", "1.0.0"}}}});
        Oru::App::Settings::AppPreferences::SetInstance(prefs);
        auto host = std::make_unique<Vell::FakeNativeHost>();
        host->SetResult("oru.utils.AndroidUtil", "getChannel", std::string("Default"));
        Vell::Native::SetHost(std::move(host));
        std::vector<Vell::FakeAssetProvider::Item> items;
        // The first name is the catalogue key, the second the file under assets/ui. The keys have
        // no folder even where the file does, as with MainView.
        const std::pair<const char*, const char*> prefabs[] = {{"UIMask", "UIMask.json"},
                                                               {"UIToast", "UIToast.json"},
                                                               {"EntryView", "EntryView.json"},
                                                               {"MainView", "Progression/MainView.json"}};
        for (const auto& [name, file] : prefabs) {
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            // A file that cannot be opened gives the parser empty input, so the test stops here
            // with a parse exception.
            item.object = Vell::PrefabLoader::Load(
                nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/ui" / file)), name);
            item.kind = "prefab";
            items.push_back(item);
        }
        Vell::FakeAssetProvider::Item background;
        background.key = "Entry_Bg";
        background.object = EntryArt();
        background.kind = "sprite";
        items.push_back(background);
        // The catalogue is installed before the scene is registered, so the assets are in place by
        // the time a view is opened.
        Vell::FakeAssetProvider::Install(std::move(items));
        GameStart::RegisterScene();
    }

    // The entry screen's shipped background, as the catalog's sprite decoder gives it.
    static Vell::Ref<Vell::Sprite> EntryArt() {
        // Binary mode keeps the PNG bytes unchanged on platforms that translate line endings.
        std::ifstream in(RepoRoot() / "assets/art/ui/Entry_Bg.png", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto sprite = Vell::MakeRef<Vell::Sprite>();
        sprite->texture = Vell::Texture2D::FromPixels(Vell::ImageDecoder::Decode(bytes));
        sprite->textureRect = Vell::Rect(0, 0, static_cast<float>(sprite->texture->width()),
                                         static_cast<float>(sprite->texture->height()));
        return sprite;
    }

    std::vector<std::uint8_t> Draw(std::type_index view) {
        auto task = UIManager::Instance()->OpenView(view);
        // Opening is asynchronous, so the engine is stepped for up to 30 frames, half a second,
        // and the loop ends early once the task completes. A view that is still loading then fails
        // the check below.
        for (int i = 0; i < 30 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(task.IsSucceeded());
        // Another half second lets the opened view settle before it is drawn.
        for (int i = 0; i < 30; ++i) Vell::Engine::Step(1.0f / 60.0f);
        auto target = Vell::SdlRenderTarget::ForSurface(540, 1080);
        Vell::SdlUiRenderer ui(*target, nullptr);
        ui.DrawFrame();
        EXPECT_EQ(target->width(), 540);
        EXPECT_EQ(target->height(), 1080);
        return target->ReadPixels();
    }
    // The pixel at a design point measured from the bottom-left corner.
    static Color32 At(const std::vector<std::uint8_t>& px, float x, float y) {
        // The pixel rows run from the top, so y is flipped. Point (540, 580) gives column 270 and
        // row 1079 - 290 = 789, hence byte (789 * 540 + 270) * 4 = 1705320. x must stay below 1080
        // and y below 2160, since nothing checks the index.
        const int col = static_cast<int>(x * 0.5f);
        const int row = 1079 - static_cast<int>(y * 0.5f);
        const std::size_t i = (static_cast<std::size_t>(row) * 540u + static_cast<std::size_t>(col)) * 4u;
        return Color32{px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // A difference of 3 per channel is allowed for rounding and blending; alpha is not compared.
    static void ExpectNear(Color32 got, Color32 want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 3) << what;
        EXPECT_NEAR(got.g, want.g, 3) << what;
        EXPECT_NEAR(got.b, want.b, 3) << what;
    }
};

TEST_F(ScreenRenderTest, TheEntryScreenShowsItsBackgroundAndStartButton) {
    const auto px = Draw(typeid(Oru::App::Views::EntryView));
    ExpectNear(At(px, 540, 580), {242, 179, 51, 255}, "start button");
    // The art's own pixel there: its texture drawn the right way up at full size.
    const Vell::Color art = EntryArt()->texture->GetPixel(50, 750);
    // Design point (100, 1500) halves to (50, 750), the texel read above, so a flipped or scaled
    // background would give another colour wherever the art varies.
    ExpectNear(At(px, 100, 1500), Color32(art), "background");
}

TEST_F(ScreenRenderTest, TheMainScreenDrawsItsBackgroundChapterArtAndChallengeButton) {
    const auto px = Draw(typeid(Progression::MainView));
    // The background and the chapter frame are both dark and share the same blue, but they differ
    // by 10 in red and 15 in green, so a tolerance of 3 still tells them apart.
    ExpectNear(At(px, 540, 150), {41, 56, 51, 255}, "background");
    ExpectNear(At(px, 300, 1500), {31, 41, 51, 255}, "chapter art frame");
    ExpectNear(At(px, 400, 400), {217, 140, 38, 255}, "challenge button");
}

}  // namespace
}  // namespace App::Runtime::Test
