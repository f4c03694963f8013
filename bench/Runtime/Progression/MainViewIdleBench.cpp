// One frame of the main screen with nothing happening, once warm: a logged-in
// player over the local play server, the game's systems running, the shipped
// main screen open. Reports the time and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "bench/Support/AllocCounter.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/Services/ProgressionService.h"

#ifndef ORU_ASSETS_DIR
#define ORU_ASSETS_DIR "assets"
#endif

namespace {

using App::Runtime::Progression::MainView;
using Oru::Core::UI::UIManager;

constexpr float kFrame = 1.0f / 60.0f;
// Ten seconds of frames before the count starts: loads, first refreshes and
// the first energy sync are done by then.
constexpr int kWarmFrames = 600;

bool StepUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Vell::Engine::Step(0.0f);
    }
    return true;
}

struct Session {
    std::filesystem::path dir;
    std::unique_ptr<PlayServer::Server> server;
    std::optional<Oru::App::StoredAccount> account;
    std::shared_ptr<MainView> view;

    // Empty text when the main screen is up; else what went wrong.
    std::string Start() {
        Vell::Engine::ResetForTest();
        Vell::Log::SetEchoToStderr(false);
        Vell::Screen::SetSize(1080, 2160);
        Vell::Resources::SetRoot(ORU_ASSETS_DIR);
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(ORU_ASSETS_DIR);
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        if (!tables) return "no design data";
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        dir = std::filesystem::temp_directory_path() / ("mainview-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        PlayServer::Options options;
        options.dataDir = dir;
        server = std::make_unique<PlayServer::Server>(options);
        if (!server->Start()) return "the play server did not start";
        Oru::App::TransportHooks hooks;
        hooks.identity = [] {
            Oru::App::ClientIdentity id;
            id.version = "1.0.0";
            id.appIdentifier = "com.oru.local";
            return id;
        };
        hooks.account = [this] { return account; };
        Oru::App::ApiManager::SetHooks(hooks);
        Oru::App::ApiManager::Startup("http://127.0.0.1:" + std::to_string(server->Port()));
        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(::Oru::AuthSource_Visitor);
        req->set_authid("bench");
        auto login = Oru::App::Api::UserApi::Instance().Register(req);
        if (!StepUntil([&] { return login.IsCompleted(); }) || !login.Result().second) return "no login";
        account = Oru::App::StoredAccount{login.Result().second->userid(),
                                          login.Result().second->tokendata().accesstoken()};
        App::Runtime::Common::ItemManager::Instance()->Startup().Forget();
        App::Runtime::GameArchitecture::Interface();
        App::Runtime::GameArchitecture::MakeSureArchitecture();
        MainView::InstallHooks();
        auto open = UIManager::Instance()->OpenView(typeid(MainView));
        if (!StepUntil([&] { return open.IsCompleted(); }) || !open.IsSucceeded()) return "no main screen";
        view = std::dynamic_pointer_cast<MainView>(open.Result());
        for (int i = 0; i < kWarmFrames; ++i) Vell::Engine::Step(kFrame);
        return {};
    }
    ~Session() {
        view.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }
};

void MainViewIdleFrame(benchmark::State& state) {
    Session session;
    if (const std::string error = session.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) Vell::Engine::Step(kFrame);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(Vell::Bench::AllocationCount() - before) / (frames > 0 ? frames : 1);
}
BENCHMARK(MainViewIdleFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
