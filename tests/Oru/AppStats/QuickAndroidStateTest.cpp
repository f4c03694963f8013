#include <gtest/gtest.h>

#include "Oru/App/IAP/PaymentEvents.h"
#include "Oru/App/Stats/QuickAndroidState.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/DeviceInfo.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Stats {
namespace {

using Core::Storage::PlayerPrefs;

constexpr std::string_view kPrefix = "https://log.test/DravelGameStatsHttpLog/save?log=";

std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

class QuickAndroidStateTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<Vell::FakeHttpClient>();
        http = owned.get();
        Vell::Http::SetClient(std::move(owned));
        Core::Utils::TimeUtil::SetServerTime(1'700'000'000.0);  // 2023-11-14 22:13:20 UTC
        Settings().stateLogUrl = "https://log.test";
        Settings().version = "1.2.3";
        Environment().userId = [] { return std::optional<std::int64_t>(7001); };
        Environment().localIPv4 = [] { return std::optional<std::string>("10.0.0.5"); };
        Vell::Task<void> started = state.Startup();
        Frames(1);
        deviceId = QuickAndroidStateReporter::GetDeviceIdForLog();
    }

    // The log lines sent, the query value decoded.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& sent : http->Requests()) {
            const std::string& url = sent.request.url;
            EXPECT_EQ(url.substr(0, kPrefix.size()), kPrefix);
            const std::string value = url.substr(kPrefix.size());
            // One parameter: nothing in the value can start another.
            EXPECT_EQ(value.find_first_of("&#?=, "), std::string::npos) << url;
            lines.push_back(Unescape(value));
        }
        return lines;
    }

    static constexpr std::string_view kBasic = "2023-11-14 22:13:20,zqv,1.2.3";
    Vell::FakeHttpClient* http = nullptr;
    QuickAndroidState state;
    std::string deviceId;
};

TEST_F(QuickAndroidStateTest, LogChannelIdFollowsTheSdkLogin) {
    const std::vector<std::pair<std::optional<std::int32_t>, std::int32_t>> cases = {
        {12, 23}, {16, 0}, {2376, 541}, {4, 3}, {std::nullopt, 0}};
    for (const auto& [sdk, expected] : cases) {
        Environment().sdkChannelId = [sdk = sdk] { return sdk; };
        EXPECT_EQ(QuickAndroidStateReporter::GetChannelID(), expected) << sdk.value_or(-1);
    }
}

TEST_F(QuickAndroidStateTest, ActivationReportsAreSentOncePerInstallation) {
    state.TrackActive();
    const std::string device = ",TestDevice,10.0.0.5";
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           std::string(kBasic) + ",activate,0," + deviceId,
                           std::string(kBasic) + ",loadsource,0," + deviceId + device,
                           std::string(kBasic) + ",regispage,0," + deviceId + device,
                       }));
    EXPECT_EQ(PlayerPrefs::GetInt(QuickAndroidState::DeviceActivateKey, 0), 1);

    QuickAndroidState nextStart;
    nextStart.Startup().Forget();
    Frames(1);
    nextStart.TrackActive();
    EXPECT_EQ(http->Requests().size(), 3u);
}

TEST_F(QuickAndroidStateTest, LogCarriesTheDeviceIdTheEngineReports) {
    EXPECT_FALSE(deviceId.empty());
    EXPECT_EQ(deviceId, Vell::DeviceInfo::Current().deviceUniqueIdentifier());
}

TEST_F(QuickAndroidStateTest, PaymentLinesKeepTheirFields) {
    Environment().sdkChannelId = [] { return std::optional<std::int32_t>(12); };
    PayEventData pay;
    pay.payAmount = 1999;
    pay.orderId = "ord-9";
    pay.payChannel = PayChannel::Alipay;
    state.TrackPay(pay);
    // Failed before the server made the order: no record, amount 0.
    state.TrackChargeTry(ChargeTryInfo{std::nullopt, PayChannel::WeChatPay, "tx-1"});
    state.TrackChargeTry(ChargeTryInfo{650, PayChannel::WeChatPay, "tx-2"});
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           std::string(kBasic) + ",recharge,1,23,7001,7001,1,19,Alipay,7001,ord-9, ",
                           std::string(kBasic) + ",1,23,7001,7001,1,0,WeChatPay,7001,tx-1",
                           std::string(kBasic) + ",1,23,7001,7001,1,6,WeChatPay,7001,tx-2",
                       }));
}

// The order attempts and the bag's changes reach the log by themselves, and
// only while the provider that listens exists.
TEST_F(QuickAndroidStateTest, PurchaseStatusAndItemChangesAreReportedWhileTheProviderLives) {
    std::function<void(const ItemCountChange&)> bag;
    Environment().itemChanges = [&bag](std::function<void(const ItemCountChange&)> sink) {
        bag = std::move(sink);
        return std::make_shared<Core::EventSystems::CustomUnregister>([&bag] { bag = nullptr; });
    };
    Environment().itemCount = [](std::int32_t) { return std::int64_t{4}; };
    auto order = std::make_shared<IAP::ClientTransaction>();
    order->transactionId = "tx-7";
    order->channel = ::Oru::PayChannel_QuickAndroidPay;
    order->transactionInfo.emplace().set_cents(1200);
    {
        QuickAndroidState listening;
        Vell::Task<void> started = listening.Startup();
        Frames(1);
        Core::EventSystems::TypeEventSystem::Global().Send(IAP::PurchaseStatusEvent{order});
        ASSERT_TRUE(bag);
        bag(ItemCountChange{true, 2, std::string("chapter")});
        bag(ItemCountChange{false, 1, std::string("shop")});
    }
    EXPECT_FALSE(bag);
    Core::EventSystems::TypeEventSystem::Global().Send(IAP::PurchaseStatusEvent{order});
    // The fixture's provider hears every order too; it started before the bag hook existed.
    const std::string attempt = std::string(kBasic) + ",1,0,7001,7001,1,12,QuickAndroidPay,7001,tx-7";
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           attempt,
                           attempt,
                           std::string(kBasic) + ",acquire,1,0,7001,7001,1,chapter,2,4,, ",
                           std::string(kBasic) + ",moneycost,1,0,7001,7001,1,shop,1,4,, ",
                           attempt,
                       }));
}

// A comma inside a value travels as it is (the receiver sees one more
// field), but nothing in it can end the query value. Each line is logged.
TEST_F(QuickAndroidStateTest, OutsideTextIsSentAsItIsInsideTheOneParameter) {
    Environment().itemCount = [](std::int32_t) { return std::int64_t{12}; };
    const ItemCountChange gain{true, 5, std::string("shop&x=1#frag?, 礼包")};
    const ItemCountChange spend{false, 3, std::nullopt};
    state.TrackStick(&gain);
    state.TrackStick(&spend);
    state.TrackStick(nullptr);
    const std::vector<std::string> lines = {
        std::string(kBasic) + ",acquire,1,0,7001,7001,1,shop&x=1#frag?, 礼包,5,12,, ",
        std::string(kBasic) + ",moneycost,1,0,7001,7001,1,,3,12,, ",
    };
    EXPECT_EQ(Lines(), lines);
    // The engine log gets the line as it is built, address first.
    for (const std::string& line : lines)
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, std::string(kPrefix) + line)) << line;
}

TEST_F(QuickAndroidStateTest, LevelUpsAndChapterResultsAreReportedWithTheBattleHero) {
    std::function<void(const ChapterResult&)> chapters;
    Environment().chapterResults = [&chapters](std::function<void(const ChapterResult&)> sink) {
        chapters = std::move(sink);
        return std::make_shared<Core::EventSystems::CustomUnregister>([&chapters] { chapters = nullptr; });
    };
    std::optional<BattleHeroNames> hero = BattleHeroNames{"Blade", std::string("Whirl")};
    Environment().battleHero = [&hero] { return hero; };
    QuickAndroidState listening;
    Vell::Task<void> started = listening.Startup();
    Frames(1);
    ASSERT_TRUE(chapters);
    listening.RoleLevelUp(nullptr);
    listening.ChapterChallangeResult(nullptr);
    chapters(ChapterResult{1003, true});
    hero = BattleHeroNames{"Blade", std::nullopt};
    chapters(ChapterResult{1004, false});
    hero.reset();
    chapters(ChapterResult{1005, false});
    // Both providers hear a level-up on the global bus.
    Core::EventSystems::TypeEventSystem::Global().Send(HeroLevelChange{4, 5});
    const std::string fight = std::string(kBasic) + ",pvefight,1,0,7001,7001,1,";
    const std::string up = std::string(kBasic) + ",levelup,1,7001,7001,7001,4,5";
    EXPECT_EQ(Lines(), (std::vector<std::string>{fight + "1003,Blade,Whirl,0", fight + "1004,Blade,,1",
                                                 fight + "1005,,,1", up, up}));
}

TEST_F(QuickAndroidStateTest, OnlyTheFourteenNamesAreSent) {
    StatsProperties props;
    props.Add("basicContent", std::string("x"));
    state.Track("game_start", nullptr);
    state.Track("game_start", &props);
    state.Track("item_change", &props);
    EXPECT_TRUE(http->Requests().empty());
    state.Track(QuickAndroidState::logout, &props);
    EXPECT_EQ(http->Requests().size(), 1u);
}

TEST_F(QuickAndroidStateTest, RegistrationAndLoginTellTheChannelSdkTheRole) {
    std::vector<bool> roles;
    Environment().setGameRoleInfo = [&](bool isNew) { roles.push_back(isNew); };
    state.TrackRegister(nullptr);
    Core::Utils::TimeUtil::SetServerTime(1'700'000'000.0);
    state.TrackLogin();
    Core::Utils::TimeUtil::SetServerTime(1'700'000'090.0);
    state.TrackLogout();
    EXPECT_EQ(roles, (std::vector<bool>{true, false}));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], std::string(kBasic) + ",rolebuild,1,0,7001,7001,7001");
    EXPECT_EQ(lines[1], std::string(kBasic) + ",rolepage,0,7001," + deviceId + ",TestDevice,10.0.0.5");
    EXPECT_EQ(lines[2].substr(kBasic.size(), 9), ",choosez,");
    EXPECT_EQ(lines[3],
              std::string(kBasic) + ",login,1,0,7001,7001,7001,7001,1,TestDevice," + deviceId + ",10.0.0.5");
    EXPECT_EQ(lines[4], "2023-11-14 22:14:50,zqv,1.2.3,logout,1,0,7001,7001,7001,7001,1,90");
}

}  // namespace
}  // namespace Oru::App::Stats
