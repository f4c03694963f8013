#include "App/Main/GameSetup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Game/GameInstall.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/EventSystems/ComparerAutoRegister.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Native/DesktopNativeHost.h"
#include "Vell/Platform/Screen.h"

#ifndef ORU_ASSETS_DIR
#define ORU_ASSETS_DIR "assets"
#endif

namespace GameSetup {
namespace {

// ORU_ASSETS overrides the content folder of the source tree this was built from.
std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("ORU_ASSETS"); dir && *dir) return dir;
    return ORU_ASSETS_DIR;
}

// The play server's address when the run command started it on another port
// than the one the shipped settings name; empty otherwise.
std::string PlayServerUrl() {
    const char* port = std::getenv("ORU_PLAYSERVER_PORT");
    if (!port || !*port) return {};
    char* end = nullptr;
    const long n = std::strtol(port, &end, 10);
    if (*end != '\0' || n <= 0 || n > 65535)
        throw std::invalid_argument(std::string("ORU_PLAYSERVER_PORT is not a port: ") + port);
    return "http://127.0.0.1:" + std::to_string(n);
}

// The analytics' state log goes to the game server the shipped settings name,
// which on the desktop is the local play server, not the internet.
void PointStateLogAtServer(const std::filesystem::path& assets, const std::string& playServer) {
    if (!playServer.empty()) {
        Oru::App::Stats::Settings().stateLogUrl = playServer + "/log";
        return;
    }
    std::ifstream in(assets / "settings/AppPreferences.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) {
        Vell::Log::Error("main: " + (assets / "settings/AppPreferences.json").string() +
                         " is missing or not JSON; the state log keeps its address");
        return;
    }
    const auto server = prefs.find("server");
    if (server == prefs.end() || !server->is_object()) return;
    const auto url = server->find("prodServerUrl");
    if (url != server->end() && url->is_string() && !url->get<std::string>().empty())
        Oru::App::Stats::Settings().stateLogUrl = url->get<std::string>() + "/log";
}

// The design data is a bytes asset of the catalog, loaded through the
// resource manager and kept loaded.
Vell::Task<cfg::SharedBytes> ConfigThroughResManager(std::string address) {
    Vell::Ref<Vell::TextAsset> asset =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::TextAsset>(address);
    if (!asset.IsSet()) throw Vell::Exception("The design data \"" + address + "\" could not be loaded");
    co_return std::make_shared<const cfg::Bytes>(asset->bytes());
}

}  // namespace

void InstallGame(bool enableGuide) {
    Oru::Core::DataBind::ComparerAutoRegister::AutoRegister();
    const std::filesystem::path assets = AssetsDir();
    if (!std::filesystem::is_regular_file(assets / "catalog.json"))
        throw std::runtime_error("No content at " + assets.string() + " (set ORU_ASSETS)");
    Vell::Screen::SetSize(kWidth, kHeight);
    Vell::Screen::SetSafeArea(Vell::Rect(0, 0, kWidth, kHeight));
    Vell::Resources::SetRoot(assets);
    Vell::Assets::UseDirectory(assets);
    Vell::Files::SetDataPath(assets);
#if ORU_DEV_TOOLS
    // The developer screens' own catalog, which a shipped build never reads.
    Vell::Assets::AddCatalog(assets / "catalog.developer.json", "DeveloperContentCatalog");
#endif
    Vell::Native::SetHost(std::make_unique<Vell::DesktopNativeHost>());
    const std::string playServer = PlayServerUrl();
    PointStateLogAtServer(assets, playServer);
    if (!playServer.empty())
        Oru::App::Settings::AppPreferences::AdjustOnLoad([playServer](Oru::App::Settings::AppPreferences& p) {
            p.server.prodServerUrl = playServer;
            p.server.stgServerUrl = playServer;
        });
    // Another compiled design data than the content's, as a check of a damaged one needs.
    if (const char* data = std::getenv("ORU_CONFIG_DATA"); data && *data)
        Oru::App::Config::ConfigManager::SetAssetLoader(
            Oru::App::Config::ConfigManager::FileAssetLoader(data));
    else
        Oru::App::Config::ConfigManager::SetAsyncAssetLoader(ConfigThroughResManager);
    Oru::App::Views::InstallAppDialogs();
    Oru::App::Views::InstallStartupScreens();
    Oru::App::RegisterStartupScenes();
    App::Runtime::Game::InstallGame(enableGuide);
}

bool InGame() {
    if (Vell::SceneManager::GetActiveScene().name() != "Playground") return false;
    const auto view =
        Oru::Core::UI::UIManager::Instance()->GetSingletonView<App::Runtime::Progression::MainView>();
    return view && view->IsInitialized;
}

}  // namespace GameSetup
