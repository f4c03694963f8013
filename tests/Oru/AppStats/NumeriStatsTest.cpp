#include <gtest/gtest.h>

#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/NumeriStats.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/ObjectPool/ObjectPoolManager.h"
#include "Oru/Core/Utils/SecurityUtil.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Stats {
namespace {

class NumeriStatsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<Vell::FakeHttpClient>();
        http = owned.get();
        Vell::Http::SetClient(std::move(owned));
        // A desktop run reports the game's platform, Android, as the native bridge gives it.
        Vell::Application::platform(Vell::RuntimePlatform::LinuxPlayer);
        Core::Utils::TimeUtil::SetServerTime(1'700'000'000.0);
        Settings().numeriUrl = "https://numeri.test/v1";
        Settings().numeriAppIdForAndroid = "a";
        Settings().numeriSecretKeyForAndroid = "s3cret";
        Environment().userId = [] { return std::optional<std::int64_t>(7); };
    }

    // The form of the i-th post without its signature, and the signature.
    std::pair<std::string, std::string> Form(std::size_t i) const {
        const std::string& body = http->Requests().at(i).request.body;
        const std::size_t at = body.rfind("&sign=");
        return {body.substr(0, at), body.substr(at + 6)};
    }

    Vell::FakeHttpClient* http = nullptr;
};

TEST_F(NumeriStatsTest, SignatureIsMd5OfSortedFieldsThenTheSecret) {
    StatsProperties fields;
    fields.Add("appid", std::string("a"));
    fields.Add("userId", std::int64_t{7});
    fields.Add("platform", std::int32_t{1});
    fields.Add("source", std::int32_t{1});
    fields.Add("node", std::int32_t{1});
    fields.Add("timestamp", std::int32_t{1'700'000'000});
    fields.Add("len", std::int32_t{30});
    // md5("appid=a&len=30&node=1&platform=1&source=1&timestamp=1700000000&userId=7&s3cret")
    EXPECT_EQ(NumeriStats::CreateSign(fields), "4c7d7019dc93fa07d00d495d0c487d3c");
}

TEST_F(NumeriStatsTest, OnlineTimeIsOneSecondAtOnceThenThirtyPerSlice) {
    NumeriStats stats;
    Vell::Task<void> started = stats.Startup();
    ASSERT_EQ(http->Requests().size(), 1u);
    const Vell::HttpRequest& first = http->Requests()[0].request;
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.url, "https://numeri.test/v1/online_time");
    EXPECT_EQ(first.headers, (std::vector<std::pair<std::string, std::string>>{
                                 {"Content-Type", "application/x-www-form-urlencoded"}}));
    const auto [form, sign] = Form(0);
    EXPECT_EQ(form, "appid=a&userId=7&platform=1&source=1&node=1&timestamp=1700000000&len=1");
    EXPECT_EQ(sign.size(), 32u);

    Frames(59, 0.5f);  // 29.5 s
    EXPECT_EQ(http->Requests().size(), 1u);
    Frames(2, 0.5f);
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_NE(Form(1).first.find("&len=30"), std::string::npos);
    Frames(60, 0.5f);
    EXPECT_EQ(http->Requests().size(), 3u);
    EXPECT_TRUE(started.IsSucceeded());
}

TEST_F(NumeriStatsTest, ReportsCarryTheirOwnFieldsOnly) {
    NumeriStats stats;
    StatsProperties props;
    props.Add("secret_stuff", std::string("x"));
    stats.Track("battle_start", &props);
    PayEventData pay;
    pay.payReason = "pack.1";
    pay.payAmount = 600;
    stats.TrackPay(pay);
    AdShowEventData ad;
    ad.name = "double reward";
    ad.adUnitId = "u-9";
    stats.TrackAdRequest(ad);
    stats.TrackAdLoad(ad);
    stats.TrackAdRewards(ad);
    stats.TrackAdShow(ad);  // not mapped

    const std::string common = "appid=a&userId=7&platform=1&source=1&node=1&timestamp=1700000000";
    // Each report's own fields, after the common ones.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/custom_event", "&event=battle_start"},
        {"/recharge", "&name=pack.1&amount=600"},
        {"/video", "&name=double%20reward&type=2&unitId=video"},
        {"/video", "&name=double%20reward&type=3&unitId=u-9"},
        {"/video", "&name=double%20reward&type=4&unitId=u-9"},
    };
    ASSERT_EQ(http->Requests().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(http->Requests()[i].request.url, "https://numeri.test/v1" + expected[i].first);
        EXPECT_EQ(Form(i).first, common + expected[i].second);
    }
}

// The login asks the game server for the player's Gravity record first.
TEST_F(NumeriStatsTest, LoginAttributionSetsTheSourceOfLaterReports) {
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    TransportHooks hooks;
    hooks.identity = [] { return ClientIdentity{}; };
    hooks.account = [] { return std::optional<StoredAccount>(); };
    ApiManager::SetHooks(std::move(hooks));
    ApiManager::Startup("https://game.test");
    const struct {
        int errCode;
        bool withRecord;
        std::optional<std::string> platform;
        const char* source;
    } cases[] = {
        {0, true, "tencent", "source=3"},     {0, true, "bytedance", "source=2"},
        {0, true, "Tencent", "source=1"},     {0, true, "tencent ", "source=1"},
        {0, true, std::nullopt, "source=1"},  {1, true, "tencent", "source=1"},
        {0, false, std::nullopt, "source=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.value_or("none"));
        http->SetAutoReply([&c](const Vell::HttpRequest& r) -> std::optional<Vell::HttpResponse> {
            if (r.url != "https://game.test/api/v1/user/GetGravityUserData") return std::nullopt;
            ::Server::ServerMessage sm;
            sm.mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(c.errCode));
            if (c.withRecord) {
                auto* record = sm.mutable_getgravityuserdatareply();
                if (c.platform) record->set_adplatform(*c.platform);
            }
            Vell::HttpResponse response;
            response.status = 200;
            response.body = sm.SerializeAsString();
            return response;
        });
        const std::size_t before = http->Requests().size();
        NumeriStats stats;
        stats.TrackLogin();
        for (int i = 0; i < 20 && http->Requests().size() < before + 2; ++i) Frames(1);
        ASSERT_EQ(http->Requests().size(), before + 2);
        stats.Track("after", nullptr);
        ASSERT_EQ(http->Requests().size(), before + 3);
        EXPECT_EQ(http->Requests()[before].request.url, "https://game.test/api/v1/user/GetGravityUserData");
        EXPECT_EQ(http->Requests()[before + 1].request.url, "https://numeri.test/v1/login");
        EXPECT_NE(Form(before + 1).first.find(c.source), std::string::npos);
        EXPECT_NE(Form(before + 2).first.find(c.source), std::string::npos);
    }
}

// The key is configuration: without one the report is still signed and sent.
TEST_F(NumeriStatsTest, AnEmptySigningKeyStillSignsAndSends) {
    Settings().numeriSecretKeyForAndroid.clear();
    NumeriStats stats;
    stats.Track("battle_start", nullptr);
    ASSERT_EQ(http->Requests().size(), 1u);
    const auto [form, sign] = Form(0);
    EXPECT_EQ(form, "appid=a&userId=7&platform=1&source=1&node=1&timestamp=1700000000&event=battle_start");
    // md5("appid=a&event=battle_start&node=1&platform=1&source=1&timestamp=1700000000&userId=7&")
    EXPECT_EQ(sign,
              Core::Utils::SecurityUtil::MD5(
                  "appid=a&event=battle_start&node=1&platform=1&source=1&timestamp=1700000000&userId=7&"));
}

TEST_F(NumeriStatsTest, BothFieldMapsOfAReportGoBackToThePoolOnceItIsAnswered) {
    NumeriStats stats;
    stats.Track("a", nullptr);
    stats.Track("b", nullptr);
    auto pool = ObjectPool::ObjectPoolManager::Instance();
    const auto fields = pool->GetPool<StatsProperties>();
    const auto texts = pool->GetPool<NumeriStats::TextFields>();
    EXPECT_EQ(fields->UsedCount(), 2);
    EXPECT_EQ(texts->UsedCount(), 2);
    ASSERT_TRUE(http->CompleteOldest(Vell::HttpResponse{.status = 500}));
    Frames(1);
    EXPECT_EQ(fields->UsedCount(), 1);
    EXPECT_EQ(texts->UsedCount(), 1);
    ASSERT_TRUE(http->CompleteOldest(Vell::HttpResponse{.status = 200}));
    Frames(1);
    EXPECT_EQ(fields->UsedCount(), 0);
    EXPECT_EQ(texts->UsedCount(), 0);
    // The next report reuses them, emptied.
    stats.Track("c", nullptr);
    EXPECT_EQ(fields->TotalCount(), 2);
    EXPECT_EQ(Form(2).first.find("event=a"), std::string::npos);
}

}  // namespace
}  // namespace Oru::App::Stats
