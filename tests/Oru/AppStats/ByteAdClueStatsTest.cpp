#include <gtest/gtest.h>

#include "Oru/App/Stats/ByteAdClueStats.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Stats {
namespace {

class ByteAdClueStatsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<Vell::FakeHttpClient>();
        http = owned.get();
        Vell::Http::SetClient(std::move(owned));
        Settings().adClueRelayUrl = "https://relay.test/";
        Settings().productName = "game";
        Environment().authId = [] { return std::optional<std::string>("open-1"); };
        stats.Startup().Forget();
        Frames(1);
    }

    static Vell::HttpResponse Reply(std::string body) {
        Vell::HttpResponse r;
        r.status = 200;
        r.body = std::move(body);
        return r;
    }
    // Logs in through the relay with the given reply.
    Vell::Task<void> LogIn(Vell::HttpResponse reply) {
        Vell::Task<void> done = stats.SuccessCallback("c0de", "anon", true);
        http->CompleteOldest(std::move(reply));
        Frames(1);
        return done;
    }
    void SendEverything() {
        stats.Track("battle_start", nullptr);
        PayEventData pay;
        pay.payAmount = 600;
        stats.TrackPay(pay);
        stats.TrackAdShow({});
        stats.TrackRegister(nullptr);
    }

    Vell::FakeHttpClient* http = nullptr;
    ByteAdClueStats stats;
};

TEST_F(ByteAdClueStatsTest, NothingIsSentBeforeTheRelayAcceptsTheLogin) {
    SendEverything();
    EXPECT_TRUE(http->Requests().empty());

    Vell::Task<void> login = LogIn(Reply(R"({"code":0})"));
    EXPECT_TRUE(login.IsSucceeded());
    EXPECT_EQ(http->Requests()[0].request.url,
              "https://relay.test/getZjOpenId?code=c0de&game=game&clickid=&promotionid=");
    SendEverything();
    std::vector<std::string> urls;
    for (std::size_t i = 1; i < http->Requests().size(); ++i) urls.push_back(http->Requests()[i].request.url);
    EXPECT_EQ(urls, (std::vector<std::string>{
                        "https://relay.test/adZhiTou?openid=open-1&eventType=battle_start&properties=null",
                        "https://relay.test/adZhiTou?openid=open-1&eventType=active_pay&properties="
                        "%7B%22pay_amount%22%3A600%7D",
                        "https://relay.test/adkanwan?openid=open-1",
                        "https://relay.test/zjRegister?openid=open-1",
                    }));
}

TEST_F(ByteAdClueStatsTest, RelayOutcomeDecidesTheLoginState) {
    Vell::HttpResponse httpError;
    httpError.status = 500;
    httpError.errorKind = Vell::HttpErrorKind::Http;
    struct Case {
        const char* what;
        Vell::HttpResponse reply;
        bool faulted;
        bool isInit;
    };
    const std::vector<Case> cases = {
        {"code 0", Reply(R"({"code":0})"), false, true},
        {"code 1", Reply(R"({"code":1})"), false, false},
        {"code 0 again", Reply(R"({"code":0})"), false, true},
        {"HTTP error", httpError, false, false},
        {"code 0 once more", Reply(R"({"code":0})"), false, true},
        {"not JSON", Reply("<html>"), true, true},  // an unreadable reply leaves the state
        {"no code", Reply(R"({"msg":"ok"})"), true, true},
    };
    for (const Case& c : cases) {
        Vell::Task<void> login = LogIn(c.reply);
        ASSERT_TRUE(login.IsCompleted()) << c.what;
        EXPECT_EQ(login.IsFaulted(), c.faulted) << c.what;
        EXPECT_EQ(stats.isInit(), c.isInit) << c.what;
    }
}

TEST_F(ByteAdClueStatsTest, QueryValuesAreEscapedAndKeysAreNot) {
    StatsProperties data;
    EXPECT_EQ(ByteAdClueStats::BuildQuery(data), "?");
    data.Add("a&b", std::string("x&y=z #"));
    data.Add("name", std::string("礼"));
    EXPECT_EQ(ByteAdClueStats::BuildQuery(data), "?a&b=x%26y%3Dz%20%23&name=%E7%A4%BC");
}

TEST_F(ByteAdClueStatsTest, ConversionBodyHasItsMembersInOrder) {
    Settings().adConversionUrl = "https://conv.test/api/v2/conversion";
    Core::Utils::TimeUtil::SetServerTime(1'700'000'000.0);
    ByteAdClueStats::Request("active_pay", 600).Forget();
    ASSERT_EQ(http->Requests().size(), 1u);
    const Vell::HttpRequest& r = http->Requests()[0].request;
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://conv.test/api/v2/conversion");
    EXPECT_EQ(r.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"}}));
    EXPECT_EQ(
        r.body,
        R"({"event_type":"active_pay","timestamp":1700000000,"context":{"ad":{}},"properties":{"pay_amount":600}})");
}

}  // namespace
}  // namespace Oru::App::Stats
