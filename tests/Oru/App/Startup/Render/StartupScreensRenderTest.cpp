#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Image/ImageDecoder.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/GlyphAtlas.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The first two scenes of the game drawn as the window would show them, on
// the window's 540x1080 pixels, from the shipped content.
class StartupScreensRenderTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(540, 1080);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 540, 1080));
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(RepoRoot() / "assets");
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        auto prefs = Vell::MakeRef<App::Settings::AppPreferences>();
        prefs->FromJson(
            nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/settings/AppPreferences.json")));
        App::Settings::AppPreferences::SetInstance(prefs);
        App::RegisterStartupScenes();
        target_ = Vell::SdlRenderTarget::ForSurface(540, 1080);
    }

    static Vell::PixelBuffer Art(const std::string& file) {
        std::ifstream in(RepoRoot() / "assets/art/ui" / file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return Vell::ImageDecoder::Decode(bytes);
    }

    std::unique_ptr<Vell::SdlRenderTarget> target_;
};

TEST_F(StartupScreensRenderTest, SplashAndLoaderShowTheirBackgroundArtOverTheWholeScreen) {
    struct Case {
        const char* scene;
        const char* art;
    } cases[] = {{"Splash", "Splash_Bg.png"}, {"Loader", "Loader_Bg.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Vell::SceneManager::LoadScene(c.scene);
        // The art arrives at an asset pump after the scene starts.
        for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);
        Vell::SdlUiRenderer ui(*target_, nullptr);
        ui.DrawFrame();
        const std::vector<std::uint8_t> px = target_->ReadPixels();
        const Vell::PixelBuffer art = Art(c.art);
        ASSERT_EQ(art.width, 540);
        ASSERT_EQ(art.height, 1080);

        // A grid over the screen: nearly every point shows the art's own
        // pixel there (labels and bars cover a few), and none is black.
        int points = 0, matching = 0, black = 0;
        for (int y = 5; y < 1080; y += 30)
            for (int x = 5; x < 540; x += 30) {
                const std::size_t i = (static_cast<std::size_t>(y) * 540u + static_cast<std::size_t>(x)) * 4u;
                ++points;
                if (px[i] < 8 && px[i + 1] < 8 && px[i + 2] < 8) ++black;
                bool same = true;
                for (int k = 0; k < 3; ++k) same = same && std::abs(px[i + k] - art.rgba[i + k]) <= 3;
                if (same) ++matching;
            }
        EXPECT_EQ(black, 0);
        EXPECT_GE(matching, points * 95 / 100) << matching << " of " << points;
    }
}

// Off the production server the loader writes its warning in red across the
// middle of the screen, in a band as tall as its font.
TEST_F(StartupScreensRenderTest, TheLoaderMarksARunOffProductionInRedAcrossTheMiddle) {
    const std::string font = Vell::GlyphAtlas::FindDefaultFont();
    if (font.empty()) GTEST_SKIP() << "no CJK font installed";
    Vell::GlyphAtlas glyphs(font);
    Vell::SceneManager::LoadScene("Loader");
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);
    // The loader has read the shipped settings by now; these replace them.
    nlohmann::json settings =
        nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/settings/AppPreferences.json"));
    settings["server"]["enableProdServer"] = false;
    auto prefs = Vell::MakeRef<App::Settings::AppPreferences>();
    prefs->FromJson(settings);
    App::Settings::AppPreferences::SetInstance(prefs);
    Vell::Engine::Step(1.0f / 60.0f);
    Vell::SdlUiRenderer ui(*target_, &glyphs);
    ui.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    // The font is 135 / 2 = 67 pixels, from y 540 - 33.
    int inBand = 0, outside = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 540; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 540u + static_cast<std::size_t>(x)) * 4u;
            const bool red = px[i] > 200 && px[i + 1] < 60 && px[i + 2] < 60;
            if (!red) continue;
            (y >= 507 && y < 507 + 67 ? inBand : outside)++;
        }
    EXPECT_GT(inBand, 2000);
    EXPECT_LT(outside, inBand / 20);
}

// Once the loader is up, nothing holds the splash's full-screen art any more:
// its pixels are freed, while the loader's own art stays loaded.
TEST_F(StartupScreensRenderTest, TheSplashsArtIsFreedOnceTheLoaderIsUp) {
    using Core::Manager::ResManager;
    auto pixelsOf = [](const char* address) {
        const auto it = ResManager::LoadedBook().find(address);
        if (it == ResManager::LoadedBook().end() || !it->second.IsValid())
            return std::weak_ptr<Vell::Texture2D>();
        const Vell::Ref<Vell::Sprite> sprite = it->second.Result().As<Vell::Sprite>();
        return sprite.IsSet() ? std::weak_ptr<Vell::Texture2D>(sprite->texture.shared())
                              : std::weak_ptr<Vell::Texture2D>();
    };
    Vell::SceneManager::LoadScene("Splash");
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);
    const std::weak_ptr<Vell::Texture2D> splash = pixelsOf("Splash_Bg");
    ASSERT_FALSE(splash.expired());

    Vell::SceneManager::LoadScene("Loader");
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(splash.expired());
    EXPECT_FALSE(ResManager::LoadedBook().contains("Splash_Bg"));
    EXPECT_FALSE(pixelsOf("Loader_Bg").expired());
}

}  // namespace
}  // namespace Oru::Test
