#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Catalog.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using Vell::Ref;

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The shipped content: every prefab of the catalog loads, and every registered
// view opens headless, without an unresolved reference or a "not found" log.
class PrefabCatalogTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(RepoRoot() / "assets");
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        // The start-up screens read the shipped settings, which the loader
        // installs before any of them opens.
        auto prefs = Vell::MakeRef<Oru::App::Settings::AppPreferences>();
        prefs->FromJson(
            nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/settings/AppPreferences.json")));
        Oru::App::Settings::AppPreferences::SetInstance(prefs);
    }
    static std::string Logged() {
        std::string all;
        for (const Vell::LogEntry& e : Vell::Log::Entries()) all += e.text + "\n";
        return all;
    }
    // Opened without arguments, a screen reports their absence itself ("XParam not found").
    static bool NotFoundLogged(bool argumentsMissing = false) {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.text.find("not found") != std::string::npos &&
                !(argumentsMissing && e.text.ends_with("Param not found"))) {
                ADD_FAILURE() << e.text;
                return true;
            }
        return false;
    }
};

TEST_F(PrefabCatalogTest, EveryPrefabLoadsWithItsReferencesResolved) {
    const Vell::Catalog catalog = Vell::Catalog::Load(RepoRoot() / "assets/catalog.json");
    int prefabs = 0;
    for (const Vell::CatalogEntry& e : catalog.entries()) {
        if (e.kind != "prefab") continue;
        ++prefabs;
        auto task = Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(e.address);
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        ASSERT_TRUE(task.IsSucceeded()) << e.address;
        EXPECT_TRUE(task.Result().IsSet()) << e.address << "\n" << Logged();
    }
    EXPECT_GE(prefabs, 2);  // the framework's own mask and toast at least
    EXPECT_FALSE(NotFoundLogged());
    EXPECT_TRUE(Oru::Core::UI::UISetting::Instance().IsSet());
}

TEST_F(PrefabCatalogTest, EveryRegisteredViewOpensHeadless) {
    for (const Oru::Core::UI::UIViewRegistry::Entry* entry : Oru::Core::UI::UIViewRegistry::All()) {
        auto task = Oru::Core::UI::UIManager::Instance()->OpenView(entry->type);
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
        ASSERT_TRUE(task.IsCompleted()) << entry->info.Name;
        // Built and bound like the others; without its arguments it stops where it reads them.
        if (entry->isParam) continue;
        ASSERT_TRUE(task.IsSucceeded()) << entry->info.Name;
        EXPECT_NE(task.Result(), nullptr) << entry->info.Name;
    }
    EXPECT_FALSE(NotFoundLogged(/*argumentsMissing=*/true));
}

}  // namespace
}  // namespace Oru::Test
