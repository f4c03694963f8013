#include "tests/Runtime/Progression/ProgressionFixture.h"

#include <unistd.h>

#include <chrono>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tests/Support/LocalClientHooks.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace App::Runtime::Progression::Test {

void ProgressionFixture::SetUp() {
    EngineTest::SetUp();
    auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    ASSERT_TRUE(tables);
    Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
    dataDir = std::filesystem::temp_directory_path() /
              ("progression-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
}

void ProgressionFixture::Login() {
    Oru::App::ApiManager::SetHooks(Oru::Test::LocalClientHooks([this] { return account; }));
    // A phone's clock agrees with its server's: the day checks that go by the
    // device would otherwise see another day on every tick. A server time past
    // what the device clock can hold (a test of such a server) leaves it running.
    const auto lastSecond = std::chrono::duration_cast<std::chrono::seconds>(
                                Vell::DeviceClock::TimePoint::max().time_since_epoch())
                                .count();
    if (now.load() < lastSecond) Vell::DeviceClock::PinUnixMilliseconds(now.load() * 1000);
    PlayServer::Options options;
    options.dataDir = dataDir;
    options.clock = [this] { return now.load(); };
    options.developer = developer;
    options.onNewPlayer = prepare;
    server = std::make_unique<PlayServer::Server>(options);
    ASSERT_TRUE(server->Start());
    Oru::App::ApiManager::Startup("http://127.0.0.1:" + std::to_string(server->Port()));
    auto req = std::make_shared<::Oru::LoginReq>();
    req->set_authsource(::Oru::AuthSource_Visitor);
    req->set_authid("progression");
    auto login = Oru::App::Api::UserApi::Instance().Register(req);
    ASSERT_TRUE(Until([&] { return login.IsCompleted(); }));
    ASSERT_TRUE(login.Result().second);
    account = Oru::App::StoredAccount{login.Result().second->userid(),
                                      login.Result().second->tokendata().accesstoken()};
    Common::ItemManager::Instance()->Startup().Forget();
    GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    if (fakeModes) {
        GameArchitecture& game = GameArchitecture::Interface();
        game.RegisterUtility<BattleModes::IChapterBattleMode>(mode);
        game.RegisterUtility<BattleModes::IEliteChapterBattleMode>(mode);
    }
}

void ProgressionFixture::TearDown() {
    auto& switcher = Common::SwitchAccountManager::Instance();
    for (Common::IClearData* c : switcher.ClearDatas) c->ClearData();
    switcher.ClearDatas.clear();
    server.reset();
    std::filesystem::remove_all(dataDir);
    Vell::DeviceClock::Unpin();
    EngineTest::TearDown();
}

Battle::BattleRoleData ProgressionFixture::StrongHero() {
    Battle::BattleRoleData hero;
    hero.heroTid = 1001;
    hero.heroLevel = 2;
    hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 500000},
                                {cfg::Role::AttrType::Attack, 4000},
                                {cfg::Role::AttrType::MoveSpeed, 300}};
    return hero;
}

bool ProgressionFixture::Until(const std::function<bool()>& done) {
    return Vell::Test::StepFramesUntil(done);
}

bool ProgressionFixture::Answered() {
    // The queue sends in order: once a heartbeat queued last is answered, so is everything before it.
    bool done = false;
    Oru::App::ApiManager::Send("api/v1/user/heartbeat", nullptr,
                               [&done](const Oru::App::ReplyPtr&) { done = true; });
    return Until([&done] { return done; });
}

bool ProgressionFixture::Settled() {
    // Each timed frame waits for what it sent before the clock moves on, so the
    // day checks end at the same point however slowly the server answers;
    // timed frames racing the replies left a loaded machine's checks still
    // going after the wait.
    const auto inFlight = [] {
        return Oru::App::ApiManager::Instance().QueueCount() > 0 || Vell::Http::Client().PendingCount() > 0;
    };
    for (int i = 0; i < 330; ++i) {
        Frames(1);
        if (inFlight() && !(Answered() && Until([&] { return !inFlight(); }))) return false;
    }
    return Answered() && Until([&] { return !inFlight(); });
}

bool ProgressionFixture::Quiet() {
    const auto inFlight = [] {
        return Oru::App::ApiManager::Instance().QueueCount() > 0 || Vell::Http::Client().PendingCount() > 0;
    };
    for (int round = 0; round < 20; ++round) {
        if (!Answered() || !Until([&] { return !inFlight(); })) return false;
        // A reply's follow-up may be sent a frame or two after it is handled.
        Frames(3);
        if (!inFlight()) return true;
    }
    return false;
}

std::int64_t ProgressionFixture::Count(std::int32_t itemId) const {
    return Common::ItemManager::Instance()->GetItemCount(itemId);
}

}  // namespace App::Runtime::Progression::Test
