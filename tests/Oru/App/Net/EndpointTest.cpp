/*
 * Drives the user, version and function wrappers against a scripted server and checks both the
 * requests they send and the answers they derive from replies. A test scripts a path, starts a
 * task on an API singleton, steps frames until it completes, then decodes the recorded requests.
 * The version and blacklist parsers are called directly, without a server. The expected values in
 * the version and function tables depend on the fixture identity, TapTap build 1.2.3, so a change
 * to that identity changes those tables too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Api/VersionApi.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/DeviceInfo.h"
#include "tests/Oru/App/Net/TransportFixture.h"

namespace Oru::App::Test {
namespace {

using Api::BlacklistInfo;
using Api::FunctionApi;
using Api::UserApi;
using Api::VersionApi;
using Vell::Test::ScriptedReply;

template <class T>
T Await(TransportTest& t, Vell::Task<T> task) {
    EXPECT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
    (void)t;
    return task.Result();
}

// Only the identifier varies between cases. The other properties are fixed, so the outcome does
// not depend on the machine that runs the tests.
class FakeDevice final : public Vell::DeviceInfo {
public:
    explicit FakeDevice(std::string id) : id_(std::move(id)) {}
    std::string deviceUniqueIdentifier() const override { return id_; }
    std::string deviceModel() const override { return "m"; }
    std::string deviceName() const override { return "n"; }
    std::string operatingSystem() const override { return "o"; }

private:
    std::string id_;
};

::Oru::LoginReq SentLogin(const Vell::Test::RecordedRequest& r) {
    return Sent(r).loginreq();
}

TEST_F(TransportTest, RegisterFillsOnlyABlankVisitorId) {
    server.On("POST", "/api/v1/user/register", ScriptedReply::Ok(Reply(0)));
    struct Case {
        ::Oru::AuthSource source;
        std::string authId;
        std::string device;
        std::string expected;  // "guid" for a fresh random id
    };
    // Only a visitor with a blank id gets one filled in: two spaces become "dev-1", while "own" is
    // kept and the WeChat id stays as given. The device identifier "n/a" does not count as an id,
    // so a random one is made. That case stands twice so that two random ids can be compared.
    const std::vector<Case> cases = {
        {::Oru::AuthSource_Visitor, "  ", "dev-1", "dev-1"},
        {::Oru::AuthSource_Visitor, "own", "dev-1", "own"},
        {::Oru::AuthSource_WeChat, "", "dev-1", ""},
        {::Oru::AuthSource_Visitor, "", "n/a", "guid"},
        {::Oru::AuthSource_Visitor, "", "n/a", "guid"},
    };
    std::set<std::string> guids;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Vell::DeviceInfo::SetCurrent(std::make_unique<FakeDevice>(c.device));
        auto req = std::make_shared<::Oru::LoginReq>();
        req->set_authsource(c.source);
        req->set_authid(c.authId);
        Await(*this, UserApi::Instance().Register(req));
        // Each case sends exactly one request, so request i belongs to case i.
        const std::string sent = SentLogin(server.Requests()[i]).authid();
        // Register writes the chosen id back into the caller's request object, so the caller can
        // read which id was used.
        EXPECT_EQ(req->authid(), sent) << i;
        if (c.expected == "guid") {
            // The layout is 8-4-4-4-12 digits with hyphens at 8, 13, 18 and 23, counted from 0.
            // Index 14 therefore opens the third group and index 19 the fourth.
            EXPECT_EQ(sent.size(), 36u) << sent;
            EXPECT_EQ(sent[8], '-');
            EXPECT_EQ(sent.find_first_not_of("0123456789abcdef-"), std::string::npos) << sent;
            EXPECT_EQ(sent[14], '4') << "a version 4 identifier: " << sent;
            EXPECT_NE(std::string("89ab").find(sent[19]), std::string::npos) << "its variant: " << sent;
            guids.insert(sent);
        } else {
            EXPECT_EQ(sent, c.expected) << i;
        }
    }
    // The set drops duplicates, so two entries prove that the two random cases got different ids.
    EXPECT_EQ(guids.size(), 2u) << "a fresh id each time";
}

TEST_F(TransportTest, LoginSnapshotHandsOutTheEnvelopesOwnFields) {
    // This must run before the login: the API is a singleton, and null here shows that no snapshot
    // from an earlier test is visible.
    EXPECT_EQ(UserApi::Instance().GetFromLoginData<::Server::PlayerInfoDataResponse>(), nullptr);
    // Calling the mutable accessor marks the player info as present although nothing is filled in.
    // Presence alone decides whether the lookup below finds it.
    server.On("POST", "/api/v1/user/login", ScriptedReply::Ok(Reply(6, 0, [](::Server::ServerMessage& sm) {
                  sm.mutable_playerinfodataresponse();
                  sm.mutable_loginreply()->set_userid(9);
              })));
    auto [result, reply] = Await(*this, UserApi::Instance().Login(::Oru::LoginReq()));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->errcode(), 6);  // a failed login replaces the snapshot too
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->userid(), 9);
    const auto a = UserApi::Instance().GetFromLoginData<::Server::PlayerInfoDataResponse>();
    ASSERT_NE(a, nullptr);
    // Equal addresses show that both lookups hand out the same kept object and not a new copy per
    // call.
    EXPECT_EQ(a.get(), UserApi::Instance().GetFromLoginData<::Server::PlayerInfoDataResponse>().get());
    EXPECT_EQ(UserApi::Instance().GetFromLoginData<::Server::GetWingDataResponse>(), nullptr);
    EXPECT_EQ(UserApi::Instance().GetFromLoginData<::Oru::LoginReq>(), nullptr);
}

// The number is major * 100000000 + minor * 10000 + patch, so 10.9999.1 gives 1000000000 +
// 99990000 + 1 = 1099990001. Blank text gives 0 silently, while malformed text gives 0 and logs an
// error. The last two cases overflow 64 bits, one in the multiplication by 100000000 and one in
// the final sum, and count as malformed.
TEST(VersionParse, NumbersAndMalformedTexts) {
    struct Case {
        const char* text;
        std::int64_t number;
        bool logs;
    };
    for (const Case& c : {Case{"1.2.3", 100020003, false}, Case{"1.2", 0, true}, Case{"", 0, false},
                          Case{"  ", 0, false}, Case{"1.0.a", 0, true}, Case{"10.9999.1", 1099990001, false},
                          Case{"92233720369.0.0", 0, true}, Case{"1.0.9223372036854775807", 0, true}}) {
        // Entries outlive a case, so an error logged for "1.2" would otherwise be counted against
        // the case after it.
        Vell::Log::ClearEntries();
        EXPECT_EQ(VersionApi::ParseVersion(c.text), c.number) << c.text;
        EXPECT_EQ(Vell::Log::Contains(Vell::LogLevel::Error, ""), c.logs) << c.text;
    }
}

TEST_F(TransportTest, VersionCheckTable) {
    struct Case {
        const char* latest;
        const char* minimum;
        const char* forceList;
        int errCode;
        // The two flags are independent: with latest 1.2.3 and minimum 1.2.5 the build is forced
        // although nothing newer is announced. An error code clears both, even when the reply
        // names 9.9.9.
        bool newer, forced;
    };
    // The build is 1.2.3 (fixture identity).
    const std::vector<Case> cases = {
        {"1.2.4", "1.0.0", "", 0, true, false},
        {"1.2.3", "1.2.5", "", 0, false, true},
        {"1.2.5", "1.0.0", "1.2.0,1.2.3", 0, true, true},
        {"1.2.5", "1.0.0", "1.2.30", 0, true, true},  // a substring test: 1.2.3 occurs in 1.2.30
        {"1.2.5", "1.0.0", "1.2.0;1.2.4", 0, true, false},
        {"1.2.5", "1.0.0", "1.2", 0, true, false},
        {"9.9.9", "9.9.9", "", 1, false, false},
    };
    for (const Case& c : cases) {
        // The path is scripted anew in each round, so the next check sees this case's reply.
        server.On("POST", "/api/v1/version/get",
                  ScriptedReply::Ok(Reply(c.errCode, 0, [&](::Server::ServerMessage& sm) {
                      auto* info = sm.mutable_getversionreply()->mutable_info();
                      info->set_version(c.latest);
                      info->set_minversion(c.minimum);
                      info->set_forceupdatelist(c.forceList);
                  })));
        const VersionApi::UpdateCheck check = Await(*this, VersionApi::Instance().CheckVersionUpdate());
        EXPECT_EQ(check.hasNewer, c.newer) << c.latest << " " << c.forceList;
        EXPECT_EQ(check.forced, c.forced) << c.latest << " " << c.forceList;
    }
    const ::Client::ClientMessage sent = Sent(server.Requests()[0]);
    EXPECT_EQ(sent.getversionreq().gamechannel(), ::Oru::GameChannel_TapTap);
}

TEST(Blacklist, ParseAndWrite) {
    // Blank text yields no list at all, whereas a lone bar yields a list without entries. The
    // optional keeps the two apart.
    EXPECT_FALSE(BlacklistInfo::StringToList(" ").has_value());
    EXPECT_TRUE(BlacklistInfo::StringToList("|")->empty());
    // Bars separate entries; within an entry the first comma piece is the channel and the rest are
    // versions. The doubled bar leaves an empty piece, which is dropped, so the size is 2 and not
    // 3.
    const auto two = BlacklistInfo::StringToList("Default,1.0.1||TapTap");
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].channel, ::Oru::GameChannel_Default);
    EXPECT_EQ((*two)[0].versionList, std::vector<std::string>{"1.0.1"});
    EXPECT_TRUE((*two)[1].versionList.empty());
    // A channel may also be written as its number, here 8 for TapTap.
    EXPECT_EQ(BlacklistInfo::StringToList("8,1.0.1")->at(0).channel, ::Oru::GameChannel_TapTap);
    // Names must match exactly, including case. An unknown one becomes None and its entry is kept,
    // which matters because the function switches apply such an entry to every channel.
    EXPECT_EQ(BlacklistInfo::StringToList("Tap,1.0.1")->at(0).channel, ::Oru::GameChannel_None);
    EXPECT_EQ(BlacklistInfo::StringToList("taptap")->at(0).channel, ::Oru::GameChannel_None);
    // Blanks around a channel are ignored; a version keeps its own.
    const auto padded = BlacklistInfo::StringToList(" TapTap, 1.0.1|\t8\t");
    ASSERT_EQ(padded->size(), 2u);
    EXPECT_EQ((*padded)[0].channel, ::Oru::GameChannel_TapTap);
    EXPECT_EQ((*padded)[0].versionList, std::vector<std::string>{" 1.0.1"});
    EXPECT_EQ((*padded)[1].channel, ::Oru::GameChannel_TapTap);
    // Writing uses channel names, never numbers, and puts no comma after a channel without
    // versions.
    EXPECT_EQ(BlacklistInfo::ListToString(std::vector<BlacklistInfo>{
                  {::Oru::GameChannel_Default, {"1.0.1", "1.0.2"}}, {::Oru::GameChannel_TapTap, {}}}),
              "Default,1.0.1,1.0.2|TapTap");
}

// The build is TapTap 1.2.3 (fixture identity).
TEST_F(TransportTest, FunctionSwitchesFromTheBlacklists) {
    struct Case {
        ::Oru::GameFunction func;
        bool open;
    };
    server.On("POST", "/api/v1/function/GetAll",
              ScriptedReply::Ok(Reply(0, 0, [](::Server::ServerMessage& sm) {
                  auto add = [&](::Oru::GameFunction f, std::string blacklist) {
                      auto* info = sm.mutable_getallfunctionreply()->add_infos();
                      info->set_gamefunction(f);
                      info->set_blacklist(std::move(blacklist));
                  };
                  add(::Oru::GameFunction_RedeemCode, "");                  // open everywhere
                  add(::Oru::GameFunction_Pay, "Default");                  // other channel
                  add(::Oru::GameFunction_AndroidPay, "TapTap, 1.2.3");     // the space keeps it open
                  add(::Oru::GameFunction_MonthCard, "0,1.2.3");            // every channel, this version
                  add(::Oru::GameFunction_Audit, "Tap,1.2.3");              // unknown token: every channel
                  add(::Oru::GameFunction_RechargeRebates, "8");            // this channel, every version
                  add(::Oru::GameFunction_TransitionGame, "TapTap,1.2.3");  // listed: the transition opens
              })));
    // No entry and an entry with a blank blacklist are opposites: IosScoreReward is closed,
    // RedeemCode is open.
    const std::vector<Case> cases = {
        {::Oru::GameFunction_RedeemCode, true},      {::Oru::GameFunction_Pay, true},
        {::Oru::GameFunction_AndroidPay, true},      {::Oru::GameFunction_MonthCard, false},
        {::Oru::GameFunction_Audit, false},          {::Oru::GameFunction_RechargeRebates, false},
        {::Oru::GameFunction_IosScoreReward, false},  // no entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(Await(*this, FunctionApi::Instance().CanUnlockFunction(c.func, false)), c.open) << c.func;
    EXPECT_TRUE(Await(*this, FunctionApi::Instance().CanPay()));
    EXPECT_TRUE(Await(*this, FunctionApi::Instance().OpenTransitionGame()));
    // Seven lookups plus CanPay and OpenTransitionGame make nine questions answered from one
    // reply.
    EXPECT_EQ(server.RequestCount(), 1u) << "the list is fetched once";
}

TEST_F(TransportTest, FailedFunctionFetchAnswersClosedAndIsRetried) {
    server.On("POST", "/api/v1/function/GetAll", ScriptedReply::Ok(Reply(-1)));
    EXPECT_FALSE(
        Await(*this, FunctionApi::Instance().CanUnlockFunction(::Oru::GameFunction_RedeemCode, false)));
    EXPECT_FALSE(Await(*this, FunctionApi::Instance().OpenTransitionGame()));
    server.On(
        "POST", "/api/v1/function/GetAll", ScriptedReply::Ok(Reply(0, 0, [](::Server::ServerMessage& sm) {
            sm.mutable_getallfunctionreply()->add_infos()->set_gamefunction(::Oru::GameFunction_RedeemCode);
        })));
    EXPECT_TRUE(
        Await(*this, FunctionApi::Instance().CanUnlockFunction(::Oru::GameFunction_RedeemCode, false)));
    // Still closed, but now for another reason: the fetch succeeded, and the list has no entry for
    // the transition.
    EXPECT_FALSE(Await(*this, FunctionApi::Instance().OpenTransitionGame()));
    // A failed fetch is not kept, so the first two questions send one request each. The third
    // sends another and succeeds, and the fourth uses that list: 1 + 1 + 1 + 0 = 3.
    EXPECT_EQ(server.RequestCount(), 3u);
}

}  // namespace
}  // namespace Oru::App::Test
