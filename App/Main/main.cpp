// The game's entry point: installs the dialogs, the start-up screens, the
// scenes and the desktop's native side, then starts at "Splash". It runs in a
// window when there is a display, to a PNG with --screenshot FILE --frames N,
// or headless (the default where there is no display): for --frames N fixed
// steps, else in real time until the game scene's first screen is up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "App/Config/ConfigManager.h"
#include "App/Main/ScriptedTaps.h"
#include "App/Runtime/Common/GameStart.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Text/Escape.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Native/DesktopNativeHost.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlFrontEnd.h"

#ifndef ORU_ASSETS_DIR
#define ORU_ASSETS_DIR "assets"
#endif

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1080;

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

void InstallGame() {
    const std::filesystem::path assets = AssetsDir();
    if (!std::filesystem::is_regular_file(assets / "catalog.json"))
        throw std::runtime_error("No content at " + assets.string() + " (set ORU_ASSETS)");
    Vell::Screen::SetSize(kWidth, kHeight);
    Vell::Screen::SetSafeArea(Vell::Rect(0, 0, kWidth, kHeight));
    Vell::Resources::SetRoot(assets);
    Vell::Assets::UseDirectory(assets);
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
    // Another compiled design data than the build's, as a check of a damaged one needs.
    if (const char* data = std::getenv("ORU_CONFIG_DATA"); data && *data)
        Oru::App::Config::ConfigManager::SetAssetLoader(
            Oru::App::Config::ConfigManager::FileAssetLoader(data));
    Oru::App::Views::InstallAppDialogs();
    Oru::App::Views::InstallStartupScreens();
    Oru::App::RegisterStartupScenes();
    App::Runtime::GameStart::RegisterScene();
    App::Runtime::Common::StaticHelper::InstallLinks();
}

// The game scene with its first screen open.
bool InGame() {
    if (Vell::SceneManager::GetActiveScene().name() != "Playground") return false;
    const auto view =
        Oru::Core::UI::UIManager::Instance()->GetSingletonView<App::Runtime::PlaceholderMainView>();
    return view && view->IsInitialized;
}

// The --frames count; 0 when absent.
int Frames(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) {
            const int n = std::atoi(argv[i + 1]);
            if (n <= 0) throw std::invalid_argument("--frames needs a positive number");
            return n;
        }
    return 0;
}

bool Has(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Progress lines reach a pipe as they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        InstallGame();

        const auto screenshot = Vell::SdlFrontEnd::ParseScreenshotArgs(argc, argv);
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (screenshot || (display && !Has(argc, argv, "--headless"))) {
            Vell::SdlFrontEnd::Options options;
            options.title = "Oru";
            options.width = kWidth;
            options.height = kHeight;
            options.mode = screenshot ? Vell::SdlFrontEnd::Mode::Offscreen : Vell::SdlFrontEnd::Mode::Window;
            Vell::SdlFrontEnd frontEnd(options);
            Vell::SceneManager::LoadScene("Splash");
            if (screenshot) return frontEnd.Screenshot(*screenshot) ? 0 : 1;
            // The window waits for the player unless asked to tap through.
            if (!Has(argc, argv, "--tap-through")) {
                frontEnd.Run();
                return 0;
            }
            ScriptedTaps taps;
            bool reported = false;
            while (frontEnd.RunFrame(1.0f / 60.0f) && !Vell::Engine::QuitRequested()) {
                taps.Update();
                if (!reported && InGame()) {
                    reported = true;
                    std::printf("in the game scene after %d frames\n", Vell::Time::frameCount);
                }
            }
            return 0;
        }

        // Nobody can tap a headless run: it presses the agreement and the
        // start button itself, after they are shown.
        ScriptedTaps taps;
        const int frames = Frames(argc, argv);
        Vell::SceneManager::LoadScene("Splash");
        // An alert waits for a player who is not there.
        auto stopped = [&taps] {
            const std::optional<std::string> alert = taps.BlockingAlert();
            if (alert)
                std::fprintf(stderr, "the run stopped at an alert nobody can answer: %s\n",
                             Vell::Text::EscapeBytes(*alert).c_str());
            return alert.has_value();
        };
        if (frames > 0) {
            // Frames of 1/60 s, as a screenshot runs them, so a headless run
            // of N frames covers the same game time on any machine.
            for (int i = 0; i < frames && !Vell::Engine::QuitRequested(); ++i) {
                Vell::Engine::Step(1.0f / 60.0f);
                taps.Update();
                if (stopped()) return 1;
            }
        } else {
            // In real time, as the window would run, so the server's answers
            // and the time-outs keep their pace; at most ten minutes.
            using Clock = std::chrono::steady_clock;
            const auto frame = std::chrono::microseconds(16667);
            auto next = Clock::now();
            for (int i = 0; i < 36000 && !Vell::Engine::QuitRequested() && !InGame(); ++i) {
                Vell::Engine::Step(1.0f / 60.0f);
                taps.Update();
                if (stopped()) return 1;
                next += frame;
                std::this_thread::sleep_until(next);
            }
        }
        std::printf("engine stepped %d frames, %.3f s of game time, scene \"%s\"\n", Vell::Time::frameCount,
                    static_cast<double>(Vell::Time::time),
                    Vell::SceneManager::GetActiveScene().name().c_str());
        if (frames == 0 && !InGame()) {
            std::fprintf(stderr, "the run did not reach the game scene\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Vell::Log::Exception(e.what());
        return 1;
    }
}
