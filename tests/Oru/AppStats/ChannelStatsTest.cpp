#include <gtest/gtest.h>

#include "Oru/App/Stats/ChannelStats.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/U8ExtraData.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Stats {
namespace {

using ChannelStatsTest = Vell::Test::EngineTest;

std::string Text(const StatsProperties& map) {
    std::string out;
    for (const auto& [k, v] : map) out += k + "=" + ToText(v) + ";";
    return out;
}

TEST_F(ChannelStatsTest, ThinkingDataPurchaseAmountFollowsThePriceUnit) {
    struct Case {
        std::int32_t cents, ratio;
        bool first;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {600, 100, true, "purchase_placement=pack;purchase_amount=6;first_pay=1;"},
        {600, 1, false, "purchase_placement=pack;purchase_amount=600;first_pay=0;"},
        {600, 0, false, "purchase_placement=pack;purchase_amount=0;first_pay=0;"},
        {-650, 100, false, "purchase_placement=pack;purchase_amount=-6;first_pay=0;"},
    };
    for (const Case& c : cases) {
        Settings().tdPriceUnitRatio = c.ratio;
        PayEventData pay;
        pay.payReason = "pack";
        pay.payAmount = c.cents;
        pay.isFirstPay = c.first;
        EXPECT_EQ(Text(ThinkingDataStats::PayProperties(pay)), c.expected);
    }
    AdShowEventData ad;
    ad.name = "chest";
    ad.adUnitId = "u1";
    ad.isCompletePlay = true;
    EXPECT_EQ(Text(ThinkingDataStats::AdProperties(ad)),
              "ad_placement_name=chest;ad_placement_id=u1;is_complete_play=True;");
}

TEST_F(ChannelStatsTest, UmengTextsEveryValueAndTakesANullMapAsEmpty) {
    EXPECT_EQ(UmengStats::TextProperties(nullptr).Count(), 0);
    StatsProperties map;
    map.Add("value", std::int64_t{5'000'000'000});
    map.Add("none", StatsValue());
    auto texts = UmengStats::TextProperties(&map);
    EXPECT_EQ(texts["value"], "5000000000");
    EXPECT_EQ(texts["none"], "");
}

TEST_F(ChannelStatsTest, U8ReportsWithAndWithoutAStoredAccount) {
    std::vector<U8Report> reports;
    Environment().u8Report = [&](const U8Report& r) { reports.push_back(r); };
    std::vector<Pay::U8ExtraData> roles;
    Pay::SubmitExtraDataHook() = [&](const Pay::U8ExtraData& d) { roles.push_back(d); };

    U8Stats u8;
    U8AndroidStats android;
    u8.TrackAdShow({});
    android.TrackLogin();  // no account: no role report
    EXPECT_TRUE(roles.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].u8UserId.has_value());
    EXPECT_EQ(reports[0].eventType, "98");
    EXPECT_EQ(reports[0].extension, "{}");

    Environment().userId = [] { return std::optional<std::int64_t>(42); };
    Environment().authId = [] { return std::optional<std::string>("ch_9"); };
    u8.TrackAdClose({});
    EXPECT_EQ(reports.at(1).u8UserId, "ch_9");
    EXPECT_EQ(reports[1].eventType, "99");
    PayEventData pay;
    pay.payAmount = 1999;
    android.TrackPay(pay);
    android.TrackRegister(nullptr);
    android.TrackLogin();
    ASSERT_EQ(roles.size(), 3u);
    const std::vector<std::pair<int, int>> kinds = {{6, 1999}, {2, 1}, {3, 0}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(roles[i].dataType, kinds[i].first);
        EXPECT_EQ(roles[i].moneyNum, kinds[i].second);
        EXPECT_EQ(roles[i].roleID, "42");
        EXPECT_EQ(roles[i].roleName, "42");
    }
}

TEST_F(ChannelStatsTest, OceanEngineCallsItsNativeObjectInOrder) {
    auto owned = std::make_unique<Vell::FakeNativeHost>();
    Vell::FakeNativeHost* host = owned.get();
    Vell::Native::SetHost(std::move(owned));
    Settings().oeAppIdForAndroid = "oe-1";
    Environment().gameChannelName = [] { return std::string("TapTap"); };

    OceanEngineStats stats;
    Vell::Task<void> started = stats.Startup();
    PayEventData pay;
    pay.payReason = "pack";
    pay.orderId = "o-7";
    pay.quantity = 1;
    pay.payChannel = PayChannel::QuickAndroidPay;
    for (const std::int32_t cents : {199, 0}) {
        pay.payAmount = cents;
        stats.TrackPay(pay);
    }
    stats.TrackRegister(nullptr);
    Frames(1);
    EXPECT_TRUE(started.IsSucceeded());

    std::vector<std::string> calls;
    for (const auto& c : host->Calls()) {
        std::string line = c.className + "." + c.member + "(";
        for (const auto& a : c.args) {
            if (const auto* s = std::get_if<std::string>(&a)) line += *s;
            if (const auto* i = std::get_if<int>(&a)) line += std::to_string(*i);
            if (const auto* b = std::get_if<bool>(&a)) line += *b ? "true" : "false";
            line += ",";
        }
        calls.push_back(line + ")");
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "oru.stats.OceanEngineStats.()",
                  "oru.app.GamePlayer.currentActivity()",
                  "oru.stats.OceanEngineStats.init(,oe-1,TapTap,false,)",
                  "oru.stats.OceanEngineStats.onEventPurchase(pack,pack,o-7,1,QuickAndroidPay,￥,true,1,)",
                  "oru.stats.OceanEngineStats.onEventPurchase(pack,pack,o-7,1,QuickAndroidPay,￥,true,0,)",
                  "oru.stats.OceanEngineStats.onEventRegister(register,true,)",
              }));
}

TEST_F(ChannelStatsTest, GravityStartsOnlyOnceItsSdkIsReady) {
    GravityStats stats;
    Vell::Task<void> started = stats.Startup();
    Frames(3);
    EXPECT_FALSE(started.IsCompleted());
    GravityStats::_isInit = true;
    Frames(1);
    EXPECT_TRUE(started.IsSucceeded());
}

}  // namespace
}  // namespace Oru::App::Stats
