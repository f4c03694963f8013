/*
 * Drives the SDK manager from both ends: calls going out are recorded by a local channel that
 * stands in for the native activity, and results coming back are fed in as JSON through
 * OnNativeMessage. The fixture's listeners flatten each result into a string, so a test compares
 * whole lists and notices an extra or a lost notification as well as a wrong one. Dialogs are
 * recorded instead of shown, and their callbacks are pressed by hand.
 */
#include <gtest/gtest.h>

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Input/Input.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Oru/App/Startup/StartupFixture.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Pay {
namespace {

class QuickSdkTest : public Vell::Test::EngineTest {
protected:
    // The native host has to be set before Instance(), because creating the manager already sends
    // Init through it, and the first test looks for that call at the head of the channel's list.
    void SetUp() override {
        EngineTest::SetUp();
        channel = std::make_shared<LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // Reading currentActivity from the player class yields the channel, so what the manager
        // calls on the activity ends up in channel->calls.
        host->SetResult(Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        dialogs = std::make_shared<RecordingAppDialogs>();
        AppDialogs::Set(dialogs);
        sdk = QuickAndroidSDKManager::Instance();
        // Written as code:order. A success for t1 reads "0:t1", and an unreadable result, which
        // has no order to report, reads "1:".
        sdk->payListener = [this](int code, const std::string& order) {
            pays.push_back(std::to_string(code) + ":" + order);
        };
        sdk->loginListener = [this](const QuickAndroidLoginResult& r) { logins.push_back(r.sdkUserID); };
    }

    int Calls(const std::string& method) const {
        return static_cast<int>(std::count_if(channel->calls.begin(), channel->calls.end(),
                                              [&](const auto& c) { return c.method == method; }));
    }

    std::shared_ptr<LocalQuickChannel> channel;
    std::shared_ptr<RecordingAppDialogs> dialogs;
    Vell::Ref<QuickAndroidSDKManager> sdk;
    std::vector<std::string> pays;
    std::vector<std::string> logins;
};

TEST_F(QuickSdkTest, CreationInitialisesTheNativeSideWithTheObjectName) {
    ASSERT_FALSE(channel->calls.empty());
    EXPECT_EQ(channel->calls[0].method, "Init");
    // Has to be an ASSERT, since the next line indexes the argument.
    ASSERT_EQ(channel->calls[0].args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(channel->calls[0].args[0]), sdk->QuickAndroidSDKCallObjName);
}

// What each pay result text reaches the provider as.
TEST_F(QuickSdkTest, PayResultsBecomeCodesWithTheirOrder) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"isSuc":true,"isCancelPay":false,"sdkOrderID":"s","cpOrderID":"t1","msg":""})", "0:t1"},
        {R"({"isSuc":false,"isCancelPay":true,"cpOrderID":"t2"})", "1:t2"},  // a cancel is a failure
        {R"({"isSuc":false,"cpOrderID":"t3"})", "1:t3"},
        {R"({"isSuc":"yes","cpOrderID":"t4"})", "1:"},  // wrong member type: unreadable
        {"not json", "1:"},
        {R"([true])", "1:"},
    };
    // The list is cleared for each case, so comparing it with a single entry also proves that the
    // listener ran exactly once. The return value is true even for unreadable text: it says that
    // the callback name is known, not that the payload was good.
    for (const Case& c : cases) {
        pays.clear();
        EXPECT_TRUE(sdk->OnNativeMessage("PayCallback", c.json));
        EXPECT_EQ(pays, std::vector<std::string>{c.expected}) << c.json;
    }
}

// Names are matched by case, so "payCallback" is refused for its first letter alone. "ExitGame" is
// the name of an outgoing call; the result comes back as "ExitGameCallback".
TEST_F(QuickSdkTest, UnknownCallbackNamesAreRefused) {
    EXPECT_FALSE(sdk->OnNativeMessage("payCallback", R"({"isSuc":true})"));
    EXPECT_FALSE(sdk->OnNativeMessage("ExitGame", R"({"isSuc":true})"));
    EXPECT_TRUE(pays.empty());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "callback refused"));
}

// The filler alone is kMaxCallbackTextBytes long, so the members around it push the text over the
// limit. The JSON is well formed and names order t1, yet the provider gets failure without an
// order.
TEST_F(QuickSdkTest, OversizedResultTextIsUnreadable) {
    std::string big =
        R"({"isSuc":true,"cpOrderID":"t1","msg":")" + std::string(kMaxCallbackTextBytes, 'x') + "\"}";
    sdk->OnNativeMessage("PayCallback", big);
    EXPECT_EQ(pays, std::vector<std::string>{"1:"});
}

// The cancel gives the first Login call and the five broken texts give five more, which makes 6.
// The success then leaves the count at 6 and is the only result to reach the login listener.
TEST_F(QuickSdkTest, EveryFailedCancelledOrUnreadableLoginOpensTheLoginAgain) {
    sdk->OnNativeMessage("LoginCallback", R"({"isSuc":false,"isCancelLogin":true})");
    EXPECT_EQ(Calls("Login"), 1);
    for (int i = 0; i < 5; ++i) sdk->OnNativeMessage("LoginCallback", "{bad");
    EXPECT_EQ(Calls("Login"), 6);
    EXPECT_TRUE(logins.empty());
    sdk->OnNativeMessage("LoginCallback",
                         R"({"isSuc":true,"sdkUserID":"u1","token":"secret","channelID":12})");
    EXPECT_EQ(logins, std::vector<std::string>{"u1"});
    EXPECT_EQ(Calls("Login"), 6);
    EXPECT_EQ(sdk->GetChannlID(), 12);
    // The token came in with the successful login and must not show up in the info log.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Info, "secret"));
    // Every callback replaces the result: an unreadable one leaves none.
    sdk->OnNativeMessage("LoginCallback", "{bad");
    EXPECT_EQ(sdk->GetChannlID(), 0);
}

// The answer comes on a later frame and not inside Login(), so a caller may still finish its own
// work after the call. Both logins must give the same id.
TEST_F(QuickSdkTest, LocalChannelLogsInWithAStableIdOnTheNextFrame) {
    sdk->Login();
    EXPECT_TRUE(logins.empty());
    Frames(1);
    sdk->Login();
    Frames(1);
    EXPECT_EQ(logins, (std::vector<std::string>{"local-player", "local-player"}));
}

TEST_F(QuickSdkTest, DefaultRoleRecordIsAllOnesUntilLoggedIn) {
    const std::string ones =
        R"({"serverid":"1","servername":"1","gamerolename":"1","gameroleid":"1","gamebalance":"1","viplevel":"1",)"
        R"("gameuserlevel":"1","partyname":"1","rolecreatetime":"1","partyid":"1","gamerolegender":"1",)"
        R"("gamerolepower":"1","partyroleid":"1","partyrolename":"1","professionid":"1","profession":"1",)"
        R"("friendlist":"1"})";
    // Checked once before any preferences are installed and once after, with nobody logged in:
    // neither state may change the record.
    EXPECT_EQ(ToJson(sdk->GetDefaultQuickAndroidGameRoleInfo()), ones);
    Oru::App::Test::InstallPreferences(Oru::App::Test::TestPreferences());
    EXPECT_EQ(ToJson(sdk->GetDefaultQuickAndroidGameRoleInfo()), ones);
    Systems::UserInfo account;
    // 2 to the power of 40 does not fit in 32 bits, so an id cut short on its way to the text
    // would be noticed.
    account.userId = 1ll << 40;
    account.createAt = 1700000000;
    Systems::LoginSystem::SaveLoaderInfo(account);
    const QuickAndroidGameRoleInfo r = sdk->GetDefaultQuickAndroidGameRoleInfo();
    EXPECT_EQ(r.gameroleid, "1099511627776");
    // The user id serves as the role name too, while fields the account does not supply, such as
    // serverid, keep their "1".
    EXPECT_EQ(r.gamerolename, "1099511627776");
    EXPECT_EQ(r.rolecreatetime, "1700000000");
    EXPECT_EQ(r.serverid, "1");
}

// Compared as text, so the order of the members counts, 0.99 must not gain digits, empty fields
// must still be written, and the quote inside extrasParams must come out escaped.
TEST_F(QuickSdkTest, PayRecordIsWrittenInFieldOrder) {
    QuickAndroidPayInfo p;
    p.goodsid = "g";
    p.cporderid = "t1";
    p.count = 1;
    p.amount = 0.99;
    p.price = 0.99;
    p.extrasParams = "productId:p\"1";
    EXPECT_EQ(ToJson(p),
              R"({"goodsid":"g","goodsname":"","cporderid":"t1","count":1,"amount":0.99,"price":0.99,)"
              R"("goodsdesc":"","extrasParams":"productId:p\"1","callbackUrl":""})");
}

TEST_F(QuickSdkTest, ExitUsesTheChannelDialogWhenThereIsOne) {
    // With a channel dialog the back key goes straight to the native ExitGame and no alert is
    // raised.
    channel->isShowExitDialog = true;
    sdk->OnBackKey();
    EXPECT_EQ(Calls("ExitGame"), 1);
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "点击手机返回按钮"));

    channel->isShowExitDialog = false;
    sdk->ExitGame();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].title, "提示");
    EXPECT_EQ(dialogs->alerts[0].content, "是否退出游戏");
    EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "确定");
    EXPECT_EQ(dialogs->alerts[0].btnCancelText, "取消");
    EXPECT_EQ(dialogs->alerts[0].btnCancelIcon, "CommonAtlas/Common_Btn_1_1_M");
    // Still 1, from the back key above: raising the alert must not exit by itself. Only its
    // confirm callback brings the count to 2.
    EXPECT_EQ(Calls("ExitGame"), 1);
    dialogs->alerts[0].btnConfirmCallback();
    EXPECT_EQ(Calls("ExitGame"), 2);
}

TEST_F(QuickSdkTest, TheBackKeyGoingDownAsksOnceToExit) {
    Vell::Input::SetKey(Vell::KeyCode::Escape, true);
    Frames(3);
    ASSERT_EQ(dialogs->alerts.size(), 1u) << "once for the press, not for every frame it is held";
    EXPECT_EQ(dialogs->alerts[0].content, "是否退出游戏");
    Vell::Input::SetKey(Vell::KeyCode::Escape, false);
    Frames(1);
    // The key was released for a frame first, so this is a new press and raises a second alert.
    Vell::Input::SetKey(Vell::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    Vell::Input::SetKey(Vell::KeyCode::Escape, false);
}

// A successful logout and a successful account switch both run onSwitchLogin, hence 2. The failed
// logout and the unreadable exit result run nothing, hence a single exit.
TEST_F(QuickSdkTest, SwitchAndExitResultsActOnlyOnSuccess) {
    int switches = 0, exits = 0;
    sdk->onSwitchLogin = [&] { ++switches; };
    sdk->onExitGame = [&] { ++exits; };
    sdk->OnNativeMessage("LogoutCallback", R"({"isSuc":false})");
    sdk->OnNativeMessage("SwitchAccountCallback", R"({"isSuc":true})");
    sdk->OnNativeMessage("LogoutCallback", R"({"isSuc":true,"msg":"bye"})");
    sdk->OnNativeMessage("ExitGameCallback", "{bad");
    sdk->OnNativeMessage("ExitGameCallback", R"({"isSuc":true})");
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace Oru::App::Pay
