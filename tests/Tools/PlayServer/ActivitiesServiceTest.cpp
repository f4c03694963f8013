/*
 * Plays one registered player against the activity routes through a forged client and checks
 * replies, balances and stored state. Login, Data, Rate and Claim each build one request and
 * return the reply unjudged, so the tests decide what counts as success. Login also stores the new
 * token in the client's sender. The tests cover the lookup of each activity, the path from rating
 * to a single payment, and the closed switch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
constexpr std::int32_t kGold = 100001;
constexpr std::int32_t kDiamond = 2;

// The shipped design data: the store rating (activity 3) needs chapter 2 and
// pays 100 diamonds and 5000 gold; the questionnaire is activity 2, the
// charge gift activity 1.
class ActivitiesServiceTest : public ::testing::Test {
protected:
    // Login sends the same name as its authid, so that both mean one player.
    void SetUp() override { k.Register("activities"); }

    ::Server::ServerMessage Login() {
        Msg m;
        m.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
        m.mutable_loginreq()->set_authid("activities");
        ::Server::ServerMessage reply = k.Send("user/register", m);
        // Logging in again gives a new token.
        k.sender.token = reply.loginreply().tokendata().accesstoken();
        return reply;
    }
    ::Server::ServerMessage Data(std::int32_t activityId, std::int32_t type) {
        Msg m;
        m.mutable_getactivitydatarequest()->set_activityid(activityId);
        m.mutable_getactivitydatarequest()->set_activitytype(type);
        return k.Send("Activity/GetActivityData", m);
    }
    ::Server::ServerMessage Rate() {
        Msg m;
        // Calling the mutable accessor is what marks the request as present; no field is filled,
        // and without this line the message would go out with no request in it.
        m.mutable_setscoreiosscorerewardrequest();
        return k.Send("Activity/SetScoreIosScoreReward", m);
    }
    ::Server::ServerMessage Claim() {
        Msg m;
        m.mutable_receiveiosscorerewardrequest();
        return k.Send("Activity/ReceiveIosScoreReward", m);
    }
    // A refusal that leaves every player's stored state as it was.
    void Refused(const ::Server::ServerMessage& reply, const ServerState& before, const std::string& why) {
        EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail);
        EXPECT_EQ(reply.result().errmsg(), why);
        EXPECT_FALSE(reply.has_getiosscorerewarddataresponse());
        EXPECT_EQ(k.State(), before);
    }

    ForgedClient k;
};

TEST_F(ActivitiesServiceTest, TheLoginNamesTheActivitiesAndEachAnswersWithItsState) {
    const ::Server::ServerMessage login = Login();
    ASSERT_EQ(login.result().errcode(), 0);
    const auto& list = login.getfunctiondatalistresponse().functiondatalist();
    // Stops here on any other size, because list[0] and list[1] below are read without a check of
    // their own.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].functionid(), static_cast<int>(cfg::FunctionType::ChargeGiftFunc));
    EXPECT_EQ(list[0].activitybasedata().activitytype(), 10001);
    EXPECT_EQ(list[1].functionid(), static_cast<int>(cfg::FunctionType::Questionnaire));
    EXPECT_EQ(login.getquestionnairedataresponse().questionnairedata().questionnaireid(), 1);
    const auto& rating = login.getiosscorerewarddataresponse().iosscorerewardinfodata();
    EXPECT_EQ(rating.activityid(), 3);
    EXPECT_FALSE(rating.isscore());
    EXPECT_FALSE(rating.iscomplete());

    for (const auto& f : list) {
        SCOPED_TRACE(f.functionid());
        const ::Server::ServerMessage reply =
            Data(f.activitybasedata().activityid(), f.activitybasedata().activitytype());
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        // Compares both ways: type 10001 must bring the charge gift and no questionnaire, type
        // 10002 the reverse.
        EXPECT_EQ(reply.has_getchargegiftactivityresponse(), f.activitybasedata().activitytype() == 10001);
        EXPECT_EQ(reply.has_getquestionnairedataresponse(), f.activitybasedata().activitytype() == 10002);
    }
    EXPECT_TRUE(Data(3, 10003).getiosscorerewarddataresponse().has_iosscorerewardinfodata());

    const ServerState before = k.State();
    // The first three rows pair a known type with an id that is not its own, such as the
    // questionnaire's 2 under 10001; the last two pair the existing id 1 with an unknown type.
    const struct {
        std::int32_t id, type;
        const char* why;
    } refused[] = {{2, 10001, "no such charge gift"},
                   {1, 10002, "no such questionnaire"},
                   {4, 10003, "no such store rating"},
                   {1, 10004, "no such activity"},
                   {1, -1, "no such activity"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        const ::Server::ServerMessage reply = Data(r.id, r.type);
        EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail);
        EXPECT_EQ(reply.result().errmsg(), r.why);
        EXPECT_EQ(k.State(), before);
    }
}

TEST_F(ActivitiesServiceTest, TheRatingRewardIsPaidOnceAfterRatingAndItsChapter) {
    // Chapter 2 is passed before anything else, so the missing rating is the one condition left to
    // refuse the first claim.
    k.SetPassedChapter(2);
    Refused(Claim(), k.State(), "请评分后领取奖励！");

    const ::Server::ServerMessage rated = Rate();
    ASSERT_EQ(rated.result().errcode(), 0) << rated.result().errmsg();
    EXPECT_TRUE(rated.getiosscorerewarddataresponse().iosscorerewardinfodata().isscore());

    // At the bound: a chapter short is refused, the chapter itself pays.
    k.SetPassedChapter(1);
    Refused(Claim(), k.State(), "通关第2章后领取");
    k.SetPassedChapter(2);
    // Read just before the claim, so the differences of 100 and 5000 are the claim's alone.
    const std::int64_t diamonds = k.Balance(kDiamond), gold = k.Balance(kGold);
    const ::Server::ServerMessage claimed = Claim();
    ASSERT_EQ(claimed.result().errcode(), 0) << claimed.result().errmsg();
    EXPECT_EQ(k.Balance(kDiamond), diamonds + 100);
    EXPECT_EQ(k.Balance(kGold), gold + 5000);
    EXPECT_TRUE(claimed.getiosscorerewarddataresponse().iosscorerewardinfodata().iscomplete());
    EXPECT_EQ(claimed.commonreward().items_size(), 2);

    Refused(Claim(), k.State(), "已领取");
    // A fresh login has to show the reward as taken, so the mark must be kept with the player and
    // not just in the claim's reply.
    EXPECT_TRUE(Login().getiosscorerewarddataresponse().iosscorerewardinfodata().iscomplete());
}

TEST_F(ActivitiesServiceTest, WithTheSwitchOffNeitherRatingNorClaimIsTaken) {
    // Rated and with the chapter passed, the player meets both conditions for the reward, so the
    // claim below is left to fail on the switch alone.
    k.SetPassedChapter(2);
    ASSERT_EQ(Rate().result().errcode(), 0);
    k.closedFunctions = {::Oru::GameFunction_IosScoreReward};
    k.Restart();
    // Taken after the restart, so one snapshot serves both refusals and nothing the restart does
    // counts against them.
    const ServerState before = k.State();
    Refused(Claim(), before, "评分奖励未开启");
    Refused(Rate(), before, "评分奖励未开启");

    Msg all;
    const ::Server::ServerMessage switches = k.Send("function/GetAll", all);
    // Starts as false, so a switch missing from the list fails as well; an entry counts as off
    // when its blacklist reads "None".
    bool listedOff = false;
    for (const auto& f : switches.getallfunctionreply().infos())
        if (f.gamefunction() == ::Oru::GameFunction_IosScoreReward) listedOff = f.blacklist() == "None";
    EXPECT_TRUE(listedOff) << "the client reads the same switch as off";
}

}  // namespace
}  // namespace PlayServer::Test
