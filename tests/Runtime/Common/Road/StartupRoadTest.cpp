/*
 * Walks the whole startup in one test: splash, loader, agreement, entry screen, login and the
 * switch to the game scene. The shipped settings and prefabs are copied to a content folder of the
 * test's own, and a play server on this machine answers the network calls. The server has to start
 * first, because its port is written into the settings before the assets are opened. After that
 * the test steps frames until a screen is ready, presses its button through the controller and
 * waits for the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tools/playserver/PlayServer.h"

namespace App::Runtime::Test {
namespace {

using Oru::Core::UI::UIManager;
namespace Views = Oru::App::Views;

std::filesystem::path RepoRoot() {
    // Without ORU_ROOT the working directory must be the repository root, or the asset reads below
    // find nothing.
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The shipped settings, screens and dialogs in a content folder of the test's,
// with the server address pointing at the local play server.
std::filesystem::path Content(int port) {
    const auto root = Vell::Files::persistentDataPath() / "content";
    std::filesystem::create_directories(root / "ui");
    // The shipped file is parsed and two keys are changed, so the remaining settings are tested as
    // they ship.
    nlohmann::json prefs =
        nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/settings/AppPreferences.json"));
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    prefs["server"]["enableDynamicServer"] = false;
    prefs["server"]["prodServerUrl"] = url;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(root / "AppPreferences.json") << prefs.dump();
    nlohmann::json entries = nlohmann::json::array();
    entries.push_back({{"address", "AppPreferences"},
                       {"kind", "settings"},
                       {"class", "AppPreferences"},
                       {"file", "AppPreferences.json"}});
    // Each prefab is copied and gets a catalog entry under its own name. A further screen opened
    // on the way to the game scene needs its name here.
    for (const char* name : {"UIMask", "UIToast", "AlertView", "WaitingView", "MessagePopupView",
                             "AgreementView", "EntryView"}) {
        // Without the overwrite option copy_file reports an error when an earlier run left the
        // file behind.
        std::filesystem::copy_file(RepoRoot() / "assets/ui" / (std::string(name) + ".json"),
                                   root / "ui" / (std::string(name) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
        entries.push_back(
            {{"address", name}, {"kind", "prefab"}, {"file", std::string("ui/") + name + ".json"}});
    }
    std::ofstream(root / "catalog.json") << nlohmann::json{{"version", "1"}, {"entries", entries}}.dump();
    return root;
}

class StartupRoadTest : public Vell::Test::EngineTest {};

TEST_F(StartupRoadTest, SplashLoaderAgreementAndLoginReachTheGameSceneAgainstThePlayServer) {
    PlayServer::Options options;
    options.dataDir = Vell::Files::persistentDataPath() / "playserver";
    PlayServer::Server server(options);
    ASSERT_TRUE(server.Start());
    Vell::Screen::SetSize(1080, 2160);
    Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
    Vell::Resources::SetRoot(RepoRoot() / "assets");
    Vell::Assets::UseDirectory(Content(server.Port()));
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    auto host = std::make_unique<Vell::FakeNativeHost>();
    // Set before the host is handed over, since the pointer is empty after the move. The value
    // returns as the first part of the version text "Default_1.0.0".
    host->SetResult("oru.utils.AndroidUtil", "getChannel", std::string("Default"));
    Vell::Native::SetHost(std::move(host));
    Oru::App::Stats::Settings().stateLogUrl = "http://127.0.0.1:" + std::to_string(server.Port()) + "/log";
    Views::InstallAppDialogs();
    Views::InstallStartupScreens();
    Oru::App::RegisterStartupScenes();
    bool inGame = false;
    // A flag takes the place of the game scene's content: reaching the scene is the end of the
    // road for this test.
    Vell::SceneManager::AddScene("Playground", [&inGame] { inGame = true; });

    Vell::SceneManager::LoadScene("Splash");
    // Sixteen steps of 0.25 make four seconds of game time, in which the splash must hand over to
    // the loader.
    for (int i = 0; i < 16; ++i) Vell::Engine::Step(0.25f);
    ASSERT_EQ(Vell::SceneManager::GetActiveScene().name(), "Loader");

    std::shared_ptr<Views::AgreementView> agreement;
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] {
        // The agreement may be held as a singleton or in the list of views of its type. Both are
        // looked up on each frame, and the list's first entry wins when there is one.
        agreement = UIManager::Instance()->GetSingletonView<Views::AgreementView>();
        const auto* v = UIManager::Instance()->GetViews(typeid(Views::AgreementView));
        if (v && !v->empty()) agreement = std::dynamic_pointer_cast<Views::AgreementView>(v->front());
        return agreement && agreement->IsInitialized;
    }));
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.1f);  // shown, its buttons wired
    agreement->Controller.As<Views::AgreementViewController>()->btnConfirm->onClick.Invoke();

    std::shared_ptr<Views::EntryView> entry;
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] {
        entry = UIManager::Instance()->GetSingletonView<Views::EntryView>();
        return entry && entry->IsInitialized;
    })) <<
        [] {
            // The macro evaluates its streamed message on failure alone, so the log is gathered
            // just when the entry screen never came.
            std::string all;
            for (const auto& e : Vell::Log::Entries()) all += e.text + "\n";
            return all;
        }();
    auto controller = entry->Controller.As<Views::EntryViewController>();
    EXPECT_EQ(controller->txtVersion->text(), "Default_1.0.0");
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.1f);
    controller->btnStart->onClick.Invoke();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return inGame; }));
    // The login is complete by the time the game scene loads, so the user record is there without
    // another wait.
    const auto info = Oru::App::Systems::LoginSystem::UserInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_GT(info->userId, 0);
    EXPECT_EQ(info->authSource, ::Oru::AuthSource_Quick_Android);
    server.Stop();
}

}  // namespace
}  // namespace App::Runtime::Test
