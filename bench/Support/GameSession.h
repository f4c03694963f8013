#pragma once
// A logged-in player over an in-process play server, with the game's
// architecture made as the game scene makes it, for the benchmarks that run
// the game's screens. Header-only: each benchmark that uses it links the
// game and the play server anyway.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/LocalClientHooks.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace Vell::Bench {

// Steps zero-length frames until done() holds, for at most 20 s of wall time.
inline bool StepUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Vell::Engine::Step(0.0f);
    }
    return true;
}

struct GameSession {
    static constexpr std::int64_t kStart = 1'700'000'000;
    std::filesystem::path dir;
    std::unique_ptr<PlayServer::Server> server;
    std::optional<Oru::App::StoredAccount> account;
    // The server's clock in seconds, read by its thread, when `ownClock`; else the wall clock.
    bool ownClock = false;
    std::atomic<std::int64_t> now{kStart};
    // Prepares the player the server creates at the first login, when set.
    std::function<void(PlayServer::PlayerStore&, std::int64_t userId)> onNewPlayer;

    // Empty text once logged in with the shipped screens and design data; else what went wrong.
    std::string Start(const std::string& name, const std::filesystem::path& assets) {
        Vell::Engine::ResetForTest();
        Vell::Log::SetEchoToStderr(false);
        Vell::Screen::SetSize(1080, 2160);
        Vell::Resources::SetRoot(assets);
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(assets);
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        if (!tables) return "no design data";
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        dir = std::filesystem::temp_directory_path() / (name + "-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        PlayServer::Options options;
        options.dataDir = dir;
        if (ownClock) {
            options.clock = [this] { return now.load(); };
            // A phone's clock agrees with its server's: the day checks that go by the
            // device would otherwise see another day and ask the server at every check.
            Vell::DeviceClock::PinUnixMilliseconds(now.load() * 1000);
        }
        options.onNewPlayer = onNewPlayer;
        server = std::make_unique<PlayServer::Server>(options);
        if (!server->Start()) return "the play server did not start";
        Oru::App::ApiManager::SetHooks(Oru::Test::LocalClientHooks([this] { return account; }));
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
        return {};
    }
    ~GameSession() {
        server.reset();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace Vell::Bench
