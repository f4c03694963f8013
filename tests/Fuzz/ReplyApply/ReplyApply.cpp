// Reply envelopes applied to every installed apply path of a logged-in player:
// the play server on loopback logs a visitor in, the game's architecture is
// made, and each input is decoded as the transport decodes a reply body and
// fanned out to the subscribers of its fields, then a frame runs. A subscriber
// may refuse a reply (the transport logs what it throws); nothing may crash.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <google/protobuf/stubs/logging.h>
#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Net/Reachability.h"

#include "tests/Fuzz/FuzzTarget.h"
#include "tests/Support/LocalClientHooks.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace {

struct State {
    std::filesystem::path dataDir;
    std::unique_ptr<PlayServer::Server> server;
    std::optional<Oru::App::StoredAccount> account;
};

State& S() {
    static State s;
    return s;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "reply apply fuzz: %s\n", what.c_str());
    std::abort();
}

bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Vell::Engine::Step(0.0f);
        std::this_thread::yield();
    }
    return true;
}

// The answer to a head-only request on every route, as the server builds it.
std::vector<std::pair<std::string, Oru::App::ReplyPtr>> AskEveryRoute() {
    std::vector<std::pair<std::string, Oru::App::ReplyPtr>> replies;
    std::size_t answered = 0, asked = 0;
    for (const Oru::Endpoints::Endpoint& e : S().server->Routes()) {
        const std::string path = e.path;
        if (path.find("GM/") != std::string::npos || path.find("register") != std::string::npos) continue;
        ++asked;
        Oru::App::ApiManager::Send(path, nullptr, [&replies, &answered, path](const Oru::App::ReplyPtr& r) {
            if (r) replies.emplace_back(path, r);
            ++answered;
        });
    }
    if (!Until([&] { return answered == asked; })) Fail("the routes did not all answer");
    return replies;
}

}  // namespace

namespace Oru::Fuzz {

void SetUp() {
    // A damaged text field is refused with a log line per input: no use here.
    google::protobuf::SetLogHandler(nullptr);
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    State& s = S();
    auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    if (!tables) Fail("no design data");
    Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
    s.dataDir = std::filesystem::temp_directory_path() / ("oru-fuzz-apply-" + std::to_string(::getpid()));
    std::filesystem::remove_all(s.dataDir);
    Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    Oru::App::ApiManager::SetHooks(Oru::Test::LocalClientHooks([] { return S().account; }));
    PlayServer::Options options;
    options.dataDir = s.dataDir;
    options.clock = [] { return std::int64_t{1'700'000'000}; };
    s.server = std::make_unique<PlayServer::Server>(options);
    if (!s.server->Start()) Fail("the play server did not start");
    std::atexit([] {
        S().server.reset();
        std::filesystem::remove_all(S().dataDir);
    });
    Oru::App::ApiManager::Startup("http://127.0.0.1:" + std::to_string(s.server->Port()));
    auto req = std::make_shared<::Oru::LoginReq>();
    req->set_authsource(::Oru::AuthSource_Visitor);
    req->set_authid("fuzz");
    auto login = Oru::App::Api::UserApi::Instance().Register(req);
    if (!Until([&] { return login.IsCompleted(); }) || !login.Result().second)
        Fail("the visitor did not log in");
    s.account = Oru::App::StoredAccount{login.Result().second->userid(),
                                        login.Result().second->tokendata().accesstoken()};
    ::App::Runtime::Common::ItemManager::Instance()->Startup().Forget();
    ::App::Runtime::GameArchitecture::Interface();
    ::App::Runtime::GameArchitecture::MakeSureArchitecture();
    // What the architecture asked for at start is answered before the first input.
    bool answered = false;
    Oru::App::ApiManager::Send("api/v1/user/heartbeat", nullptr,
                               [&answered](const Oru::App::ReplyPtr&) { answered = true; });
    if (!Until([&answered] { return answered; })) Fail("the start-up requests were not answered");
}

// The login reply and every route's answer, as the play server sent them.
void MakeSeeds(const SeedSink& sink) {
    const Oru::App::ReplyPtr& login = Oru::App::Api::UserApi::Instance().LoginSnapshot();
    if (!login) Fail("no login reply");
    sink("login", login->SerializeAsString());
    for (const auto& [path, reply] : AskEveryRoute()) {
        std::string name = path.substr(path.find("v1/") + 3);
        for (char& c : name)
            if (c == '/') c = '-';
        sink(name, reply->SerializeAsString());
    }
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded =
        Oru::App::ApiManager::DecodeReply(std::string_view(reinterpret_cast<const char*>(data), size));
    if (decoded) {
        try {
            Oru::App::ApiManager::SendProtoMsg(decoded.envelope);
        } catch (const std::exception&) {
            // The transport logs it and drops the reply.
        }
        Vell::Engine::Step(0.0f);
    }
    Vell::Log::ClearEntries();
    return 0;
}
