#include <gtest/gtest.h>

#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Storage/SaveCipher.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Oru/App/Startup/StartupFixture.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Oru::App::Test {
namespace {

using Core::Storage::PlayerPrefs;
using Systems::LoginSystem;
using Systems::UserInfo;

UserInfo SampleRecord() {
    UserInfo info;
    info.userId = 9007199254740993;  // beyond a double's exact range
    info.authId = "23_local-player";
    info.unionId = std::nullopt;
    info.authSource = ::Oru::AuthSource_Quick_Android;
    info.createAt = 1700000000;
    info.accessToken = "tok";
    return info;
}

class AccountRecordTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallPreferences(TestPreferences());
    }
};

TEST_F(AccountRecordTest, TheRecordIsEncipheredJsonInFieldOrderAndReadBackInANewRun) {
    EXPECT_EQ(SampleRecord().ToJson(),
              R"({"userId":9007199254740993,"authId":"23_local-player","unionId":null,"authSource":10,)"
              R"("createAt":1700000000,"accessToken":"tok"})");
    LoginSystem::SaveLoaderInfo(SampleRecord());
    const std::string stored = PlayerPrefs::GetString(LoginSystem::LOGIN_KEY);
    EXPECT_EQ(stored.find("tok"), std::string::npos);
    const Storage::SaveCipher cipher("test-key-for-the-account-record");
    EXPECT_EQ(cipher.DecodeString(stored), SampleRecord().ToJson());

    // A new run: nothing held in memory, the preference as the last run left it.
    Vell::Engine::ResetForTest();
    InstallPreferences(TestPreferences());
    EXPECT_FALSE(LoginSystem::UserInfo().has_value());
    PlayerPrefs::SetString(LoginSystem::LOGIN_KEY, stored);
    EXPECT_EQ(LoginSystem::UserInfo(), SampleRecord());
}

TEST_F(AccountRecordTest, TheKeysPresenceDecidesEvenWithARecordHeld) {
    LoginSystem::SaveLoaderInfo(SampleRecord());
    ASSERT_TRUE(LoginSystem::UserInfo().has_value());
    PlayerPrefs::DeleteKey(LoginSystem::LOGIN_KEY);
    EXPECT_FALSE(LoginSystem::UserInfo().has_value());
    LoginSystem::SaveLoaderInfo(std::nullopt);
    EXPECT_FALSE(PlayerPrefs::HasKey(LoginSystem::LOGIN_KEY));
}

TEST_F(AccountRecordTest, AnUnreadableRecordCountsAsAbsentAndIsKeptAside) {
    const Storage::SaveCipher cipher("test-key-for-the-account-record");
    const std::string cases[] = {"not base64 !", Storage::SaveCipher("another key").EncodeString("{}"),
                                 cipher.EncodeString("[1,2]"), cipher.EncodeString(R"({"userId":"1"})")};
    for (const std::string& text : cases) {
        PlayerPrefs::SetString(LoginSystem::LOGIN_KEY, text);
        EXPECT_FALSE(LoginSystem::UserInfo().has_value());
        EXPECT_FALSE(PlayerPrefs::HasKey(LoginSystem::LOGIN_KEY));
        EXPECT_EQ(PlayerPrefs::GetString("Oru.Login.corrupt"), text);
    }
}

TEST_F(AccountRecordTest, MembersTheRecordLacksKeepTheirDefaults) {
    const Storage::SaveCipher cipher("test-key-for-the-account-record");
    PlayerPrefs::SetString(LoginSystem::LOGIN_KEY, cipher.EncodeString(R"({"userId":5,"authId":"a"})"));
    const std::optional<UserInfo> info = LoginSystem::UserInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->userId, 5);
    EXPECT_EQ(info->authId, "a");
    EXPECT_EQ(info->unionId, std::nullopt);
    EXPECT_EQ(static_cast<int>(info->authSource), 0);
    EXPECT_EQ(info->createAt, 0);
    EXPECT_EQ(info->accessToken, std::nullopt);
}

TEST_F(AccountRecordTest, WithoutAConfiguredKeyNothingIsStoredInTheClear) {
    nlohmann::json j = TestPreferences();
    j["security"]["encryptionKey"] = "";
    InstallPreferences(j);
    LoginSystem::SaveLoaderInfo(SampleRecord());
    EXPECT_FALSE(PlayerPrefs::HasKey(LoginSystem::LOGIN_KEY));
}

std::string LoginReply(int errCode, const std::string& errMsg, bool freezing, bool isNewUser) {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(errCode));
    sm.mutable_result()->set_errmsg(errMsg);
    sm.mutable_result()->set_timestamp(1700000100);
    if (errCode == 0) {
        auto* r = sm.mutable_loginreply();
        r->set_userid(42);
        r->set_createat(1700000000);
        r->set_authsource(::Oru::AuthSource_Quick_Android);
        r->set_authid("0_local-player");
        r->set_isfreezing(freezing);
        r->set_isnewuser(isNewUser);
        r->mutable_tokendata()->set_accesstoken("server-token");
    }
    return sm.SerializeAsString();
}

std::string Ok() {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    return sm.SerializeAsString();
}

// The analytics calls of the login, in order.
class RecordingStats final : public Stats::IStats {
public:
    explicit RecordingStats(std::vector<std::string>& log) : log_(log) {}
    void Track(std::string_view name, const Stats::StatsProperties*) override { log_.emplace_back(name); }
    void TrackRegister(const void*) override { log_.push_back("(register)"); }
    void TrackLogin() override { log_.push_back("(login)"); }

private:
    std::vector<std::string>& log_;
};

// The login road against a scripted loopback server, the local channel SDK
// and recorded dialogs.
class LoginFlowTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallPreferences(TestPreferences());
        dialogs = std::make_shared<RecordingAppDialogs>();
        AppDialogs::Set(dialogs);
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        TransportHooks hooks;
        hooks.account = []() -> std::optional<StoredAccount> {
            auto info = LoginSystem::UserInfo();
            if (!info) return std::nullopt;
            return StoredAccount{info->userId, info->accessToken.value_or("")};
        };
        ApiManager::SetHooks(std::move(hooks));
        ApiManager::Startup(server.Url(""));
        Vell::SceneManager::AddScene("Playground", [] {});
        Vell::SceneManager::AddScene("Transition", [] {});
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        LoginSystem::RegisterHandlers();
        server.On("POST", "/api/v1/QuickAndroid/VerifyAccount", Vell::Test::ScriptedReply::Ok(Ok()));
        server.On("POST", "/api/v1/function/GetAll", Vell::Test::ScriptedReply::Ok(Ok()));
        server.On("GET", "/log", Vell::Test::ScriptedReply::Ok(""));
        Stats::Settings().stateLogUrl = server.Url("/log");
        Stats::StatsService::Instance()->AddProvider(std::make_unique<RecordingStats>(tracked));
        Stats::StatsService::Instance()->Startup().Forget();
    }

    void StartLogin() {
        // An earlier account's record, which the login must forget first.
        LoginSystem::SaveLoaderInfo(SampleRecord());
        Core::EventSystems::TypeEventSystem::Global().Send(Events::StartLoginEvent{});
    }

    int Count(const std::string& path) const {
        int n = 0;
        for (const auto& r : server.Requests())
            if (r.path == path) ++n;
        return n;
    }

    Vell::Test::LoopbackHttpServer server;
    std::shared_ptr<RecordingAppDialogs> dialogs;
    std::vector<std::string> tracked;
};

TEST_F(LoginFlowTest, AChannelLoginRegistersStoresTheRecordAndEntersTheGameScene) {
    server.On("POST", "/api/v1/user/register", Vell::Test::ScriptedReply::Ok(LoginReply(0, "", false, true)));
    bool succeeded = false;
    auto handle = Core::EventSystems::TypeEventSystem::Global().Register<Events::LoginSuccessEvent>(
        [&](const Events::LoginSuccessEvent&) { succeeded = true; });
    StartLogin();
    EXPECT_FALSE(LoginSystem::UserInfo().has_value());
    ASSERT_TRUE(Vell::Test::StepFramesUntil(
        [] { return Vell::SceneManager::GetActiveScene().name() == "Playground"; }));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Count("/api/v1/user/login"), 0);
    EXPECT_EQ(Count("/api/v1/user/register"), 1);
    const auto info = LoginSystem::UserInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->userId, 42);
    EXPECT_EQ(info->authSource, ::Oru::AuthSource_Quick_Android);
    EXPECT_EQ(info->accessToken, "server-token");
    EXPECT_NEAR(Core::Utils::TimeUtil::CurrentUnixTime(), 1700000100, 5);
    // The request carried the channel id and the SDK user id.
    for (const auto& r : server.Requests()) {
        if (r.path != "/api/v1/user/register") continue;
        ::Client::ClientMessage cm;
        ASSERT_TRUE(cm.ParseFromString(r.body));
        EXPECT_EQ(cm.loginreq().authid(), "0_local-player");
        EXPECT_EQ(cm.loginreq().authsource(), ::Oru::AuthSource_Quick_Android);
    }
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(LoginFlowTest, ALoginReplyWithoutATimeKeepsTheServerClock) {
    ::Server::ServerMessage sm;
    ASSERT_TRUE(sm.ParseFromString(LoginReply(0, "", false, true)));
    sm.mutable_result()->clear_timestamp();
    server.On("POST", "/api/v1/user/register", Vell::Test::ScriptedReply::Ok(sm.SerializeAsString()));
    Core::Utils::TimeUtil::SetServerTime(1800000000);
    StartLogin();
    ASSERT_TRUE(Vell::Test::StepFramesUntil(
        [] { return Vell::SceneManager::GetActiveScene().name() == "Playground"; }));
    EXPECT_NEAR(Core::Utils::TimeUtil::CurrentUnixTime(), 1800000000, 5);
}

TEST_F(LoginFlowTest, TheAccountsNewnessAndTheTransitionSwitchDecideTheReportsAndTheScene) {
    using V = std::vector<std::string>;
    struct Case {
        bool isNewUser;
        std::string transitionBlacklist;  // empty: the function is not listed
        std::string scene;
        V events;
    };
    const Case cases[] = {
        {true, "", "Playground",
         V{"get_server_list", "sdk_start", "game_login", "(register)", "role_new", "(login)", "enter_game"}},
        {false, "0", "Transition", V{"get_server_list", "sdk_start", "game_login", "(login)", "enter_game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Vell::Engine::ResetForTest();
        tracked.clear();
        SetUp();
        server.On("POST", "/api/v1/user/register",
                  Vell::Test::ScriptedReply::Ok(LoginReply(0, "", false, c.isNewUser)));
        ::Server::ServerMessage functions;
        functions.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
        if (!c.transitionBlacklist.empty()) {
            auto* info = functions.mutable_getallfunctionreply()->add_infos();
            info->set_gamefunction(::Oru::GameFunction_TransitionGame);
            info->set_blacklist(c.transitionBlacklist);
        }
        server.On("POST", "/api/v1/function/GetAll",
                  Vell::Test::ScriptedReply::Ok(functions.SerializeAsString()));
        bool newUser = !c.isNewUser;
        auto handle = Core::EventSystems::TypeEventSystem::Global().Register<Events::LoginSuccessEvent>(
            [&](const Events::LoginSuccessEvent& e) { newUser = e.isNewUser; });
        StartLogin();
        ASSERT_TRUE(Vell::Test::StepFramesUntil(
            [&] { return Vell::SceneManager::GetActiveScene().name() == c.scene; }));
        EXPECT_EQ(newUser, c.isNewUser);
        EXPECT_EQ(tracked, c.events);
    }
}

TEST_F(LoginFlowTest, TheRetentionReportRunsOncePerLocalDayByTheAccountsAge) {
    using V = std::vector<std::string>;
    constexpr double kDay = 86400;
    const double created = 1700006400;  // 2023-11-15 00:00 UTC
    struct Case {
        double now;
        V events;
    };
    const Case cases[] = {
        {created + 3600, V{}},                                      // the creation day
        {created + kDay + 60, V{"retention_2d", "next_day_open"}},  // the next day
        {created + kDay + 7200, V{}},                               // the same day again
        {created + 2 * kDay + 1, V{"retention_3d"}},
        {created + 6 * kDay + 100, V{"retention_7d"}},
        {created + 7 * kDay + 100, V{}},  // past a week
    };
    UserInfo info = SampleRecord();
    info.createAt = static_cast<std::int64_t>(created);
    LoginSystem::SaveLoaderInfo(info);
    for (const Case& c : cases) {
        tracked.clear();
        Core::Utils::TimeUtil::SetServerTime(c.now);
        LoginSystem::ReportEvent();
        V retention;
        for (const auto& e : tracked)
            if (e != "(login)") retention.push_back(e);
        EXPECT_EQ(retention, c.events) << static_cast<std::int64_t>(c.now - created);
        // Whole seconds, so a report near midnight stays on its day.
        EXPECT_EQ(PlayerPrefs::GetString(LoginSystem::REPORT_TIME_KEY).find('.'), std::string::npos);
    }
}

TEST_F(LoginFlowTest, EachFailureShowsItsTextWithTheSingleQuitButtonAndStoresNothing) {
    struct Case {
        const char* name;
        Vell::Test::ScriptedReply verify;
        Vell::Test::ScriptedReply reg;
        std::string text;
        bool failureEvent;
    };
    const Case cases[] = {
        {"verify refused", Vell::Test::ScriptedReply::Ok(LoginReply(5, "x", false, false)),
         Vell::Test::ScriptedReply::Ok(LoginReply(0, "", false, false)), "登录失败", false},
        {"server error", Vell::Test::ScriptedReply::Ok(Ok()),
         Vell::Test::ScriptedReply::Ok(LoginReply(-1, "信息错误", false, false)), "Fail: 信息错误", true},
        {"code without a name", Vell::Test::ScriptedReply::Ok(Ok()),
         Vell::Test::ScriptedReply::Ok(LoginReply(777, "bad", false, false)), "777: bad", true},
        {"frozen", Vell::Test::ScriptedReply::Ok(Ok()),
         Vell::Test::ScriptedReply::Ok(LoginReply(0, "", true, false)), "账号（42）已冻结", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vell::Engine::ResetForTest();
        SetUp();
        server.On("POST", "/api/v1/QuickAndroid/VerifyAccount", c.verify);
        server.On("POST", "/api/v1/user/register", c.reg);
        int failures = 0;
        auto handle = Core::EventSystems::TypeEventSystem::Global().Register<Events::LoginFailureEvent>(
            [&](const Events::LoginFailureEvent&) { ++failures; });
        StartLogin();
        ASSERT_TRUE(Vell::Test::StepFramesUntil([this] { return !dialogs->alerts.empty(); }));
        const AlertParam& a = dialogs->alerts.back();
        EXPECT_EQ(a.content, c.text);
        EXPECT_TRUE(a.onlyOneButton);
        EXPECT_TRUE(a.dontCloseOnConfirm);
        EXPECT_EQ(a.btnConfirmText, "退出游戏");
        EXPECT_EQ(failures, c.failureEvent ? 1 : 0);
        EXPECT_FALSE(LoginSystem::UserInfo().has_value());
        a.btnConfirmCallback();
        EXPECT_TRUE(Vell::Application::isQuitting());
    }
}

TEST_F(LoginFlowTest, ALoginWithoutATokenAndWithoutRegistrationFailsLocally) {
    ::Oru::LoginReq req;
    auto t = LoginSystem::Login(req, false);
    ASSERT_TRUE(RunUntilDone(t));
    EXPECT_FALSE(t.Result());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "Fail: 信息错误");
    EXPECT_EQ(server.RequestCount(), 0u);

    auto blank = LoginSystem::ReLogin(true, " ", req);
    ASSERT_TRUE(RunUntilDone(blank));
    EXPECT_EQ(dialogs->alerts.back().content, "openid获取失败");
}

TEST_F(LoginFlowTest, AStoredTokenLogsInInsteadOfRegistering) {
    server.On("POST", "/api/v1/user/login", Vell::Test::ScriptedReply::Ok(LoginReply(0, "", false, false)));
    LoginSystem::SaveLoaderInfo(SampleRecord());
    auto t = LoginSystem::Login(::Oru::LoginReq(), false);
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return t.IsCompleted(); }));
    EXPECT_TRUE(t.Result());
    EXPECT_EQ(Count("/api/v1/user/login"), 1);
    EXPECT_EQ(LoginSystem::UserInfo()->userId, 42);
}

}  // namespace
}  // namespace Oru::App::Test
