/*
 * Checks the gift code, archive, payment, ad and account services, from the exact text that gets
 * signed to the fields found in the sent requests. Replies are scripted per path; task-based calls
 * are awaited by stepping frames, while callbacks and fire-and-forget reports are polled with
 * Until. The gift code tests set the shared signing key before computing any signature, because
 * both directions read it. Recorded requests are looked up by position, so the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Stats/ChannelStats.h"
#include "Vell/Core/Crypto/Md5.h"
#include "tests/Oru/App/Net/TransportFixture.h"

namespace Oru::App::Test {
namespace {

using namespace Api;
using Vell::Test::ScriptedReply;

template <class T>
T Await(Vell::Task<T> task) {
    EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
}

// The digest is lower-case hex. The upper-case cases below rely on this, since changing the case
// must produce a different string.
std::string Md5(const std::string& s) {
    return Vell::Md5::Hex(std::string_view(s));
}

TEST(GiftCodeSigning, TextsAreJoinedWithTheSigningKey) {
    GiftPackCodeApi::Settings().signingKey = "K23456789012345678901234";
    EXPECT_EQ(GiftPackCodeApi::RequestSign("ABC", ::Oru::GameChannel_Default),
              Md5("ABCDefaultK23456789012345678901234"));
    // A channel value without a name enters the text as its decimal number, here 99.
    EXPECT_EQ(GiftPackCodeApi::RequestSign("ABC", static_cast<::Oru::GameChannel>(99)),
              Md5("ABC99K23456789012345678901234"));
    ::Oru::UseGiftPackCodeReply reply;
    reply.set_giftpackid(12);
    // The parts are joined without separators: pack id 12, a 0, the rewards, then the key. Without
    // rewards that part is simply absent.
    EXPECT_EQ(GiftPackCodeApi::ReplySign(reply), Md5("120K23456789012345678901234"));
    auto* r = reply.add_rewards();
    r->set_itemid(1001);
    r->set_itemcount(50);
    r = reply.add_rewards();
    r->set_itemid(2002);
    r->set_itemcount(3);
    // Each reward is written as id,count and the rewards are joined by bars in the order they were
    // added.
    EXPECT_EQ(GiftPackCodeApi::ReplySign(reply), Md5("1201001,50|2002,3K23456789012345678901234"));
}

TEST_F(TransportTest, GiftCodeRepliesAreCheckedBeforeTheCallback) {
    GiftPackCodeApi::Settings().signingKey = "K23456789012345678901234";
    ::Oru::UseGiftPackCodeReply good;
    good.set_giftpackid(12);
    // Signing comes after the pack id is set, because the id is part of the signed text.
    good.set_sign(GiftPackCodeApi::ReplySign(good));
    ::Oru::UseGiftPackCodeReply upper = good;
    std::string up = good.sign();
    for (char& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    upper.set_sign(up);
    struct Case {
        const char* name;
        int errCode;
        std::optional<::Oru::UseGiftPackCodeReply> reply;
        int expectedCode;
        std::string expectedMsg;
    };
    // The sign is compared exactly, so an upper-case copy fails with -1. The last case carries
    // that same bad sign but keeps the server's code 3: a refusal is passed on without the sign
    // check replacing it.
    const std::vector<Case> cases = {
        {"signed", 0, good, 0, ""},
        {"upper case sign", 0, upper, -1, "Validation fail"},
        {"no reply", 0, std::nullopt, -1, "Invalid data"},
        {"refused", 3, upper, 3, ""},
    };
    for (const Case& c : cases) {
        server.On("POST", "/api/v1/GiftPackCode/use",
                  ScriptedReply::Ok(Reply(c.errCode, 0, [&](::Server::ServerMessage& sm) {
                      if (c.reply) *sm.mutable_usegiftpackcodereply() = *c.reply;
                  })));
        // The optional tells "callback not run yet" apart from a result whose code is 0.
        std::optional<::Oru::Result> got;
        bool hadReply = false;
        GiftPackCodeApi::Instance().Use(
            "ABC", [&](::Oru::Result r, std::shared_ptr<const ::Oru::UseGiftPackCodeReply> p) {
                got = r;
                hadReply = p != nullptr;
            });
        ASSERT_TRUE(Until([&] { return got.has_value(); })) << c.name;
        EXPECT_EQ(got->errcode(), c.expectedCode) << c.name;
        EXPECT_EQ(got->errmsg(), c.expectedMsg) << c.name;
        // A reply that fails validation still reaches the callback, so a non-null pointer does not
        // mean success; callers must go by the result code.
        EXPECT_EQ(hadReply, c.reply.has_value()) << c.name;
    }
    const ::Oru::UseGiftPackCodeReq sent = Sent(server.Requests()[0]).usegiftpackcodereq();
    EXPECT_EQ(sent.code(), "ABC");
    EXPECT_EQ(sent.gamechannel(), ::Oru::GameChannel_TapTap);
    // The request is signed over the code, the name of the build's own channel and the key.
    EXPECT_EQ(sent.sign(), Md5("ABCTapTapK23456789012345678901234"));
}

TEST_F(TransportTest, ArchiveDownloadIsCheckedAgainstTheHash) {
    const std::string body = "save-bytes";
    server.On("GET", "/archive/1", ScriptedReply::Ok(body));
    server.On("GET", "/archive/empty", ScriptedReply::Ok(""));
    server.On("GET", "/archive/missing", ScriptedReply::Status(404, "no"));
    std::string upperHash = Md5(body);
    for (char& ch : upperHash) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Case {
        std::string url, hash;
        int code;
        bool bytes;
    };
    // The hash must match exactly, so the same digest in upper case is rejected. An empty file is
    // a valid download: it returns code 0 with bytes present but of length zero. The missing file
    // is given the correct hash of its own body "no", which shows that the 404 status alone makes
    // it fail.
    const std::vector<Case> cases = {
        {server.Url("/archive/1"), Md5(body), 0, true},
        {server.Url("/archive/1"), upperHash, -1, false},
        {server.Url("/archive/1"), "", -1, false},
        {server.Url("/archive/empty"), Md5(""), 0, true},
        {server.Url("/archive/missing"), Md5("no"), -1, false},
        {"file:///etc/passwd", "", -1, false},
    };
    for (const Case& c : cases) {
        auto [result, bytes] = Await(ArchiveApi::Instance().DownloadArchive(c.url, c.hash));
        EXPECT_EQ(result.errcode(), c.code) << c.url << " " << c.hash;
        EXPECT_EQ(bytes.has_value(), c.bytes) << c.url;
        if (c.hash == upperHash) {
            EXPECT_EQ(result.errmsg(), "校验失败");
        }
    }
}

TEST_F(TransportTest, RequestsCarryWhatTheServicesExpect) {
    for (const char* path :
         {"/api/v1/archive/UploadArchive", "/api/v1/Payment/VerifyTransaction",
          "/api/v1/Payment/DoRewardTransaction", "/api/v1/Payment/CompleteTransaction",
          "/api/v1/ad/GetADInfo", "/api/v1/QuickAndroid/VerifyAccount", "/api/v1/ueight/report",
          "/api/v1/ad/GetADInfos"})
        server.On("POST", path, ScriptedReply::Ok(Reply(0)));
    Await(ArchiveApi::Instance().UploadArchive(5, "", 3));
    Await(PaymentApi::Instance().VerifyPay("t1", ""));
    Await(PaymentApi::Instance().DoReward("t1"));
    Await(PaymentApi::Instance().CompletePay("t1"));
    Await(ADApi::Instance().GetADInfo(::Oru::ADChannel_Default));
    Await(QuickAndroidApi::Instance().VerifyAccount("u", "t"));
    Await(UEightApi::Instance().Report("u8", "98", "", "", "1", "{}"));
    // The stored account is read when a report is made, so setting it between the two reports
    // gives one without an account and one with user 77.
    account = StoredAccount{77, "tok"};
    Await(UEightApi::Instance().Report("u8", "99", "", "", "1", "{}"));
    Await(ADApi::Instance().GetADInfos());

    const auto reqs = server.Requests();
    // This has to stop the test on failure, because the checks below index up to request 8.
    ASSERT_EQ(reqs.size(), 9u);
    const auto upload = Sent(reqs[0]).uploadarchivereq();
    // Presence is checked, not content: the field has to be set even when there is nothing in it.
    EXPECT_TRUE(upload.has_data());
    EXPECT_EQ(upload.hash(), Md5(""));
    const auto verify = Sent(reqs[1]).verifytransactionreq();
    EXPECT_TRUE(verify.has_verifydata());
    EXPECT_EQ(reqs[2].path, "/api/v1/Payment/DoRewardTransaction");
    EXPECT_EQ(reqs[3].path, "/api/v1/Payment/CompleteTransaction");
    // The default ad channel is still sent explicitly, which sets this request apart from the one
    // for all ads, where the channel is left out.
    EXPECT_TRUE(Sent(reqs[4]).getadinforeq().has_adchannel());
    EXPECT_FALSE(Sent(reqs[5]).quickandroidverifyaccountreq().has_channelid());
    const auto before = Sent(reqs[6]).u8reportreq();
    EXPECT_EQ(before.os(), "android");
    // Without an account the user id is sent as a blank and not omitted; with one it is the number
    // as text.
    EXPECT_TRUE(before.has_userid());
    EXPECT_EQ(before.userid(), "");
    EXPECT_EQ(Sent(reqs[7]).u8reportreq().userid(), "77");
    // Asking for all ads reuses the single-ad message with no channel set. Only the path differs,
    // and the message named for the plural stays unused.
    const ::Client::ClientMessage all = Sent(reqs[8]);
    EXPECT_TRUE(all.has_getadinforeq());
    EXPECT_FALSE(all.getadinforeq().has_adchannel());
    EXPECT_FALSE(all.has_getadinfosreq());
}

// The start-up's U8 hook: with no stored account the ad report still goes
// out, its U8 user id left unset.
TEST_F(TransportTest, TheU8AdReportGoesOutWithoutAUserIdWhenNoAccountIsStored) {
    server.On("POST", "/api/v1/ueight/report", ScriptedReply::Ok(Reply(0)));
    // A fresh preferences object keeps values stored by other tests out of this one. Both it and
    // the stats hook must be in place before the ad event is tracked.
    Settings::AppPreferences::SetInstance(Vell::MakeRef<Settings::AppPreferences>());
    InstallStatsEnvironment();
    Stats::U8Stats().TrackAdShow({});
    // TrackAdShow gives the test nothing to await, so it polls until the request has arrived.
    ASSERT_TRUE(Until([&] { return server.Requests().size() == 1; }));
    const auto report = Sent(server.Requests()[0]).u8reportreq();
    EXPECT_FALSE(report.has_u8userid());
    EXPECT_EQ(report.eventtype(), "98");
    EXPECT_EQ(report.serverid(), "1");
}

}  // namespace
}  // namespace Oru::App::Test
