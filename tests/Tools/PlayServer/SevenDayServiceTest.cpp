/*
 * Drives the seven-day login and the seven-day celebration through a ForgedClient, sending the
 * requests a game client would send and checking replies and balances. Small helpers build one
 * request each, and the tests chain them while moving the kit's clock forward in whole days. The
 * two features keep separate day state: the login row opens through its own new-day request, the
 * celebration day through a refresh request or a login. Claims are reported as bit masks or
 * counters, so a test can tell exactly which rewards have been taken.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Reply = ::Server::ServerMessage;
// Seconds in a day, the unit of the kit's clock; adding it moves to the same time on the next day.
constexpr std::int64_t kDay = 86'400;

// The shipped design data: seven login rows (day 1: 50 sticks, day 2: 5000
// gold), a seven-day celebration whose day 1 asks for a login, two battles
// and chapter 1, and packs of each day: free, 100 sticks, paid.
class SevenDayServiceTest : public ::testing::Test {
protected:
    // Registers the account that Login() later signs in to under the same auth id. The stick's
    // item id is looked up by name and kept because several tests compare its balance.
    void SetUp() override {
        k.Register("sevenday");
        stick = k.ItemId("Stick");
    }
    // Signs in again and hands back the whole reply, whose snapshots of both features the tests
    // inspect. The access token from the reply replaces the one held by the sender, so every later
    // request goes out with the newest token.
    Reply Login() {
        Msg login;
        login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
        login.mutable_loginreq()->set_authid("sevenday");
        const Reply r = k.Send("user/login", login);
        k.sender.token = r.loginreply().tokendata().accesstoken();
        return r;
    }
    // Claims one celebration task. The day counts from 1 but the index from 0, so Task(1, 1) is
    // day 1's second task, and the index is also the task's bit in the reply's state.
    Reply Task(int day, int index) {
        Msg m;
        m.mutable_receivesevendaycelebrationtaskrewardrequest()->set_day(day);
        m.mutable_receivesevendaycelebrationtaskrewardrequest()->set_index(index);
        return k.Send("SevenDayCelebration/ReceiveSevenDayCelebrationTaskReward", m);
    }
    Reply Node(int id) {
        Msg m;
        m.mutable_receivesevendaycelebrationnoderewardrequest()->set_nodeid(id);
        return k.Send("SevenDayCelebration/ReceiveSevenDayCelebrationNodeReward", m);
    }
    // Takes one pack, with the same numbering as Task(): day from 1, index from 0.
    Reply Pack(int day, int index) {
        Msg m;
        m.mutable_buysevendaycelebrationwelfarerewardrequest()->set_day(day);
        m.mutable_buysevendaycelebrationwelfarerewardrequest()->set_index(index);
        return k.Send("SevenDayCelebration/BuySevenDayCelebrationWelfareReward", m);
    }
    Reply Seen(int day) {
        Msg m;
        m.mutable_sevendaycelebrationwelfaredayreddotstaterequest()->set_day(day);
        return k.Send("SevenDayCelebration/SevenDayCelebrationWelfareDayRedDotState", m);
    }
    Reply ClaimLogin() { return k.Send("SevenDayLogin/ReceiveReward", Msg()); }
    Reply EnterLoginDay() { return k.Send("SevenDayLogin/EnterNewDay", Msg()); }
    // Starts a battle in chapter 1, which the celebration counts. It has to return void because
    // ASSERT_EQ leaves the enclosing function with a bare return.
    void Challenge() {
        Msg m;
        m.mutable_chapterchallengerequest()->set_chapterid(1);
        const Reply r = k.Send("ComBat/ChapterChallenge", m);
        ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    }
    // Expects the Fail code and exactly this message, so a request turned down for a different
    // reason also fails the test.
    void Refused(const Reply& reply, const ServerState& before, const std::string& why) {
        EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail);
        EXPECT_EQ(reply.result().errmsg(), why);
        EXPECT_EQ(k.State(), before);
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own kit and
    // clock.
    ForgedClient k;
    std::int32_t stick = 0;
};

TEST_F(SevenDayServiceTest, TheLoginPaysEachRowOnceOnItsOwnDay) {
    const Reply login = Login();
    ASSERT_TRUE(login.has_getsevendaylogindataresponse());
    const auto& start = login.getsevendaylogindataresponse().sevendaylogindata();
    // This counts the rows already claimed, not the day number: it is 0 before the first claim and
    // 1 after it.
    EXPECT_EQ(start.currreceiveday(), 0);
    EXPECT_FALSE(start.todayisreceived());
    EXPECT_EQ(start.lastlogintime(), static_cast<double>(k.now.load()));

    const std::int64_t sticks = k.Balance(stick);
    const Reply claimed = ClaimLogin();
    ASSERT_EQ(claimed.result().errcode(), 0) << claimed.result().errmsg();
    EXPECT_EQ(claimed.receivesevendayloginrewardresponse().currreceiveday(), 1);
    EXPECT_TRUE(claimed.receivesevendayloginrewardresponse().todayisreceived());
    EXPECT_EQ(k.Balance(stick), sticks + 50);
    ASSERT_EQ(claimed.commonreward().items_size(), 1);
    Refused(ClaimLogin(), k.State(), "今日已领取过奖励！");

    // The next local day is entered first, then its row is paid.
    k.now += kDay;
    // Moving the clock does not open the next row by itself. Until the new day is entered the
    // claim is refused, with a different message from a second claim on the same day.
    Refused(ClaimLogin(), k.State(), "the new day is not entered yet");
    const Reply day = EnterLoginDay();
    ASSERT_EQ(day.result().errcode(), 0);
    EXPECT_FALSE(day.sevendayloginenternewdayresponse().sevendaylogindata().todayisreceived());
    // Entering a day leaves the count at 1, because only a claim advances it.
    EXPECT_EQ(EnterLoginDay().sevendayloginenternewdayresponse().sevendaylogindata().currreceiveday(), 1)
        << "entering the same day again changes nothing";
    const std::int32_t gold = k.ItemId("Gold");
    const std::int64_t golds = k.Balance(gold);
    ASSERT_EQ(ClaimLogin().result().errcode(), 0);
    EXPECT_EQ(k.Balance(gold), golds + 5000);
}

TEST_F(SevenDayServiceTest, AfterTheLastRowNothingIsLeftToClaim) {
    Login();
    // The first pass claims on the day of the login and enters nothing; the other six each move
    // the clock and enter the day first, giving seven claims over six day changes.
    for (int d = 0; d < 7; ++d) {
        if (d > 0) {
            k.now += kDay;
            EnterLoginDay();
        }
        ASSERT_EQ(ClaimLogin().result().errcode(), 0) << "day " << d + 1;
    }
    k.now += kDay;
    const Reply day = EnterLoginDay();
    // With all seven rows paid, a new day still reports today's reward as received and the count
    // stays at 7. The claim is therefore refused with the same message as a repeated one.
    EXPECT_TRUE(day.sevendayloginenternewdayresponse().sevendaylogindata().todayisreceived());
    EXPECT_EQ(day.sevendayloginenternewdayresponse().sevendaylogindata().currreceiveday(), 7);
    Refused(ClaimLogin(), k.State(), "今日已领取过奖励！");
}

TEST_F(SevenDayServiceTest, TheCelebrationCountsTheHandlersEventsAndPaysEachTaskOnceWhenReached) {
    const Reply login = Login();
    ASSERT_TRUE(login.has_sevendaycelebrationdataresponse());
    const auto& state = login.sevendaycelebrationdataresponse();
    EXPECT_TRUE(state.isopen());
    EXPECT_EQ(state.curday(), 1);
    EXPECT_EQ(state.logindaycount(), 1);
    EXPECT_EQ(state.endtime() - state.starttime(), 7 * kDay);

    // Day 1's second task wants two battles: at one it is refused, at two it is paid.
    Challenge();
    Refused(Task(1, 1), k.State(), "not yet reached");
    Msg m;
    m.mutable_chapterchallengerequest()->set_chapterid(1);
    // Sent here rather than through Challenge(), because this reply is needed to see the pushed
    // counter.
    const Reply second = k.Send("ComBat/ChapterChallenge", m);
    ASSERT_EQ(second.result().errcode(), 0);
    ASSERT_TRUE(second.has_sevendaycelebrationdataresponse()) << "the counter's move is pushed";
    EXPECT_EQ(second.sevendaycelebrationdataresponse().battleandsweepcount(), 2);
    const std::int32_t gold = k.ItemId("Gold");
    const std::int64_t golds = k.Balance(gold);
    const Reply paid = Task(1, 1);
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    EXPECT_EQ(paid.receivesevendaycelebrationtaskrewardresponse().day(), 1);
    // The mask holds bit 1 alone: task 1 is claimed while task 0, reached by the login, is still
    // waiting.
    EXPECT_EQ(paid.receivesevendaycelebrationtaskrewardresponse().state(), 0b10);
    EXPECT_EQ(k.Balance(gold), golds + 3000);
    Refused(Task(1, 1), k.State(), "already claimed");
    // Day 1 has three tasks, indexes 0 to 2, so 3 is the first index past the end.
    Refused(Task(1, 3), k.State(), "no such task");
    Refused(Task(2, 0), k.State(), "day 2 is not unlocked");

    // Day 2: the login counts once more, its task opens.
    k.now += kDay;
    const Reply day = k.Send("SevenDayCelebration/SevenDayCelebrationRefreshNewDayData", Msg());
    ASSERT_EQ(day.result().errcode(), 0);
    EXPECT_EQ(day.sevendaycelebrationdataresponse().curday(), 2);
    // The refresh itself counts the new day as a login day, without another Login().
    EXPECT_EQ(day.sevendaycelebrationdataresponse().logindaycount(), 2);
    ASSERT_EQ(Task(2, 0).result().errcode(), 0);
    ASSERT_EQ(Task(1, 0).result().errcode(), 0) << "an earlier day's task stays takable";

    // Three tasks reached: the first node (3) is paid once, the second (8) is not reached.
    ASSERT_EQ(Node(1).result().errcode(), 0);
    Refused(Node(1), k.State(), "already claimed");
    Refused(Node(2), k.State(), "not yet reached");
    Refused(Node(99), k.State(), "no node 99");

    // Past the seventh day the event is over.
    k.now += 6 * kDay;
    // The clock has now moved 1 + 6 = 7 days since the start, the full length of the event.
    const Reply over = Login();
    EXPECT_FALSE(over.sevendaycelebrationdataresponse().isopen());
    Refused(Task(2, 0), k.State(), "the celebration is closed");
}

TEST_F(SevenDayServiceTest, AChapterPassedBeforeTheEventSawItCountsForItsTask) {
    // An account that reached chapter 3 by another road than a battle the event watched.
    ::Server::ChapterDataResponse chapters;
    chapters.set_passhighestchapter(3);
    // Saved straight into the store, so no battle request reports the chapter. It comes before
    // Login() because the snapshot in that reply is checked next.
    k.Store().Save(k.sender.userId, Records::kChapters, chapters);
    const Reply login = Login();
    ASSERT_TRUE(login.has_sevendaycelebrationdataresponse());
    EXPECT_EQ(login.sevendaycelebrationdataresponse().passchapterid(), 3);
    // Index 2 is the task asking for chapter 1, which the stored 3 more than covers.
    const Reply paid = Task(1, 2);
    EXPECT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
}

TEST_F(SevenDayServiceTest, PacksCostTheirSticksOnceAndPaidOnesOnlyGoThroughPayment) {
    Login();
    ASSERT_EQ(Pack(1, 0).result().errcode(), 0) << "the free pack";
    Refused(Pack(1, 0), k.State(), "already bought");
    // One stick short of the price of 100; the next balance meets it exactly and must end at 0.
    k.SetBalance(stick, 99);
    Refused(Pack(1, 1), k.State(), "货币不足！");
    k.SetBalance(stick, 100);
    const Reply bought = Pack(1, 1);
    ASSERT_EQ(bought.result().errcode(), 0);
    // Bit 0 is the free pack and bit 1 the one just bought with sticks.
    EXPECT_EQ(bought.buysevendaycelebrationwelfarerewardresponse().state(), 0b11);
    EXPECT_EQ(k.Balance(stick), 0);
    Refused(Pack(1, 2), k.State(), "a paid pack is bought through payment");
    Refused(Pack(1, 3), k.State(), "no such pack");
    Refused(Pack(2, 0), k.State(), "day 2 is not unlocked");

    // The paid pack through the payment road: bought once, its mask in the reward's reply.
    Msg order;
    order.mutable_buyproductreq()->set_productid("oru.sevenday.pack");
    order.mutable_buyproductreq()->set_packageid("mall.sevenday.1");
    const Reply o = k.Send("Payment/BuyProduct", order);
    ASSERT_EQ(o.result().errcode(), 0) << o.result().errmsg();
    // The transaction id from the order ties the remaining steps together: the channel reports the
    // payment, the client verifies it, and only then is the reward requested.
    const std::string id = o.buyproductresp().transactioninfo().id();
    ASSERT_EQ(k.ChannelPaid(id), 200);
    Msg verify;
    verify.mutable_verifytransactionreq()->set_transactionid(id);
    ASSERT_EQ(k.Send("Payment/VerifyTransaction", verify).result().errcode(), 0);
    Msg reward;
    reward.mutable_dorewardreq()->set_transactionid(id);
    const Reply r = k.Send("Payment/DoRewardTransaction", reward);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    // The paid pack at index 2 adds bit 2 to the earlier 0b11, so both ways of buying share one
    // mask.
    EXPECT_EQ(r.buysevendaycelebrationwelfarerewardresponse().state(), 0b111);
    const Reply again = k.Send("Payment/BuyProduct", order);
    EXPECT_NE(again.result().errcode(), 0) << "a bought pack is not ordered twice";
    order.mutable_buyproductreq()->set_packageid("mall.sevenday.2");
    // The clock has not moved in this test, so the celebration is still on day 1.
    EXPECT_NE(k.Send("Payment/BuyProduct", order).result().errcode(), 0) << "day 2's pack is not yet on sale";
}

TEST_F(SevenDayServiceTest, AWelfarePageIsMarkedSeenForAnyDayOfTheTable) {
    Login();
    ASSERT_EQ(Seen(3).result().errcode(), 0) << "a locked day's page may be looked at";
    ASSERT_EQ(Seen(7).result().errcode(), 0);
    Refused(Seen(8), k.State(), "no welfare page of day 8");
    Refused(Seen(0), k.State(), "no welfare page of day 0");
    // Here the bit is the day number itself, not a zero-based index: days 3 and 7 give 8 + 128 =
    // 136. The second Login() shows that the marks were kept.
    EXPECT_EQ(Login().sevendaycelebrationdataresponse().welfaredayreddotstate(), (1 << 3) | (1 << 7));
}

}  // namespace
}  // namespace PlayServer::Test
