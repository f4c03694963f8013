#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
constexpr const char* kPath = "operationActivity/";
// The shipped design data: a cheats wish box (1002) paid in cheats tickets,
// free energy 12:00-14:00 and 18:00-20:00, the curiosa daily rewards, and
// the sign-lucky draw, tasks and welfare packs of 2023 to 2030.
constexpr std::int32_t kCheatsTicket = 100005, kTreasureToken = 100001, kEnergy = 3, kGold = 1;
// 2023-11-14 00:00:00 UTC, the test's day.
constexpr std::int64_t kMidnight = 1'699'920'000;

class OperationActivityServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        k.Register("activities");
        stick = k.ItemId("Stick");
    }

    ::Server::ServerMessage Send(const std::string& action, Msg m = Msg()) {
        return k.Send(kPath + action, m);
    }
    // A refusal that leaves every player's stored state as it was.
    void Refused(const ::Server::ServerMessage& reply, const ServerState& before) {
        EXPECT_NE(reply.result().errcode(), 0);
        EXPECT_EQ(k.State(), before);
    }
    static Msg Vitality(std::int32_t window) {
        Msg m;
        m.mutable_receiveactivityvitalityrequest()->set_vitalitytype(window);
        return m;
    }
    static Msg Welfare(std::int32_t id) {
        Msg m;
        m.mutable_buysignluckywelfarerequest()->set_welfareid(id);
        return m;
    }
    static Msg Draw(bool single) {
        Msg m;
        m.mutable_signluckydrawcardrequset()->set_issingledraw(single);
        return m;
    }

    // Orders, pays and rewards a package: the reward step's reply.
    ::Server::ServerMessage Pay(const std::string& product, const std::string& package) {
        Msg order;
        order.mutable_buyproductreq()->set_productid(product);
        order.mutable_buyproductreq()->set_packageid(package);
        const std::string id = k.Send("Payment/BuyProduct", order).buyproductresp().transactioninfo().id();
        EXPECT_EQ(k.ChannelPaid(id), 200);
        Msg verify;
        verify.mutable_verifytransactionreq()->set_transactionid(id);
        EXPECT_EQ(k.Send("Payment/VerifyTransaction", verify).result().errcode(), 0);
        Msg reward;
        reward.mutable_dorewardreq()->set_transactionid(id);
        return k.Send("Payment/DoRewardTransaction", reward);
    }

    ForgedClient k;
    std::int32_t stick = 0;
};

TEST_F(OperationActivityServiceTest, TheLoginReportsEveryActivityOnItsScheduleAndTheDaysCounters) {
    Msg again;
    again.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    again.mutable_loginreq()->set_authid("activities");
    const ::Server::ServerMessage login = k.Send("user/register", again);
    ASSERT_EQ(login.result().errcode(), 0) << login.result().errmsg();
    k.sender.token = login.loginreply().tokendata().accesstoken();
    const auto& data = login.operationactivitydataresponse();
    ASSERT_EQ(data.operationactivitydatas_size(), 10);
    for (const auto& a : data.operationactivitydatas()) EXPECT_TRUE(a.isopen()) << a.id();
    // The curiosa runs from the player's first local day for 3650 days.
    EXPECT_EQ(data.operationactivitydatas(2).starttime(), kMidnight);
    EXPECT_EQ(data.operationactivitydatas(2).endtime(), kMidnight + 3650LL * 86400);
    EXPECT_EQ(data.operationactivitybasedata().freesinglelotterynum(), 1);
    EXPECT_EQ(data.operationactivitybasedata().usesticktenlotterynum(), 1);
    EXPECT_EQ(data.operationactivitybasedata().recordtime(), k.now.load());

    Msg ask;
    ask.mutable_operationactivityresultrequest()->set_operationactivityid(1001);
    const ::Server::ServerMessage result = Send("OperationActivityResult", ask);
    ASSERT_EQ(result.result().errcode(), 0) << result.result().errmsg();
    EXPECT_TRUE(result.operationactivityresultresponse().operationactivitydata().isopen());
    // The lucky sign ends with 2030: past it, the server reports it closed.
    k.now = 1'924'992'000;  // 2031-01-01
    ask.mutable_operationactivityresultrequest()->set_operationactivityid(2001);
    EXPECT_FALSE(Send("OperationActivityResult", ask)
                     .operationactivityresultresponse()
                     .operationactivitydata()
                     .isopen());
    ask.mutable_operationactivityresultrequest()->set_operationactivityid(4242);
    Refused(Send("OperationActivityResult", ask), k.State());
}

TEST_F(OperationActivityServiceTest, EnergyIsClaimedOncePerWindowInsideItsBoundsOnly) {
    const std::int64_t energy = k.Balance(kEnergy);
    struct Case {
        std::int64_t at;
        std::int32_t window;
        bool paid;
    } cases[] = {
        {kMidnight + 12 * 3600 - 1, 1, false},  // a second early
        {kMidnight + 12 * 3600, 1, true},       // at its start
        {kMidnight + 13 * 3600, 1, false},      // the same window again
        {kMidnight + 20 * 3600 + 1, 2, false},  // a second late
        {kMidnight + 20 * 3600, 2, true},       // its last second
        {kMidnight + 20 * 3600, 3, false},      // no such window
    };
    std::int64_t paid = 0;
    for (const Case& c : cases) {
        k.now = c.at;
        const ServerState before = k.State();
        const ::Server::ServerMessage reply = Send("ReceiveVitality", Vitality(c.window));
        if (!c.paid) {
            Refused(reply, before);
            continue;
        }
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        paid += 60;
        EXPECT_EQ(k.Balance(kEnergy), energy + paid);
    }
    // The next day both windows are open to claim again.
    k.now = kMidnight + 86400 + 12 * 3600;
    EXPECT_EQ(Send("ReceiveVitality", Vitality(1)).receiveactivityvitalityresponse().vitalitysate(), 2);
}

TEST_F(OperationActivityServiceTest, WishDrawsTakeTheirPriceFromTheDesignDataAndTheFreeDrawOnce) {
    k.SetBalance(kCheatsTicket, 8 + 10 - 1);
    Msg pick;
    pick.mutable_selectwishitemrequest()->set_wishitemid(kGold);  // not a cheats book
    Refused(Send("SelectWishItem", pick), k.State());
    pick.mutable_selectwishitemrequest()->set_wishitemid(30005);
    EXPECT_EQ(Send("SelectWishItem", pick).selectwishitemresponse().wishitemid(), 30005);

    const ::Server::ServerMessage free = Send("SingleLottery");
    ASSERT_EQ(free.result().errcode(), 0) << free.result().errmsg();
    EXPECT_EQ(free.wishboxsinglelotteryresponse().freesinglelotterynum(), 0);
    EXPECT_EQ(k.Balance(kCheatsTicket), 17);  // free

    Msg ten;
    ten.mutable_wishboxmultiplelotteryrequest()->set_lotterytype(1);
    const ::Server::ServerMessage first = Send("MultipleLottery", ten);
    ASSERT_EQ(first.result().errcode(), 0) << first.result().errmsg();
    EXPECT_EQ(first.wishboxmultiplelotteryresponse().usesticktenlotterynum(), 0);
    EXPECT_EQ(k.Balance(kCheatsTicket), 9);  // the first ten at 8
    // The full price is 10: one short, refused with nothing kept (no draw is used up).
    Refused(Send("MultipleLottery", ten), k.State());
    for (const std::int32_t type : {0, 3, -1}) {
        ten.mutable_wishboxmultiplelotteryrequest()->set_lotterytype(type);
        Refused(Send("MultipleLottery", ten), k.State());
    }
    k.SetBalance(kCheatsTicket, 0);
    Refused(Send("SingleLottery"), k.State());
}

TEST_F(OperationActivityServiceTest, TheCuriosaRewardIsPaidOnceADayAndExchangesStopAtTheirLimit) {
    const std::int64_t tokens = k.Balance(kTreasureToken);
    const ::Server::ServerMessage got = Send("ReceiveCuriosaReward");
    ASSERT_EQ(got.result().errcode(), 0) << got.result().errmsg();
    EXPECT_EQ(got.receivecuriosarewardresponse().curiosareceivecount(), 1);
    EXPECT_EQ(k.Balance(kTreasureToken), tokens + 1);
    Refused(Send("ReceiveCuriosaReward"), k.State());
    k.now = k.now + 86400;
    EXPECT_EQ(Send("ReceiveCuriosaReward").receivecuriosarewardresponse().curiosareceivecount(), 2);

    // Exchange 1: one allowed, for 2 tokens.
    k.SetBalance(kTreasureToken, 4);
    Msg ex;
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(1);
    EXPECT_EQ(Send("ExchangeCuriosa", ex).exchangecuriosaresponse().curiosaexchangeinfodata().exchangecount(),
              1);
    EXPECT_EQ(k.Balance(kTreasureToken), 2);
    Refused(Send("ExchangeCuriosa", ex), k.State());
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(3);  // 3 tokens: short
    Refused(Send("ExchangeCuriosa", ex), k.State());
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(77);
    Refused(Send("ExchangeCuriosa", ex), k.State());
}

TEST_F(OperationActivityServiceTest, WelfarePacksStopAtTheDaysLimitAndTheirSticksCountForTheSpendingRewards) {
    EXPECT_EQ(Send("BuySignLuckyWelfare", Welfare(1))
                  .updatedaywelfareinfodataresponse()
                  .daywelfareinfodatas(0)
                  .buyedcount(),
              1);
    Refused(Send("BuySignLuckyWelfare", Welfare(1)), k.State());  // the free pack, once a day
    k.SetBalance(stick, 3 * 200);
    for (int i = 1; i <= 3; ++i) {
        const ::Server::ServerMessage r = Send("BuySignLuckyWelfare", Welfare(2));
        ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        EXPECT_EQ(r.signluckycoststickresponse().signluckycoststick(), 200 * i);
    }
    k.SetBalance(stick, 200);
    Refused(Send("BuySignLuckyWelfare", Welfare(2)), k.State());  // past the limit of 3
    Refused(Send("BuySignLuckyWelfare", Welfare(9)), k.State());

    // 600 sticks spent: the 500 reward (the first row) is paid once; 2000 is not reached.
    Msg claim;
    claim.mutable_receivedsignluckycoststickrewardrequest()->set_rewardid(1);
    EXPECT_EQ(Send("ReceivedSignLuckyCostStickReward", claim)
                  .receivedsignluckycoststickrewardresponse()
                  .signluckycoststickrewardstate(),
              1);
    Refused(Send("ReceivedSignLuckyCostStickReward", claim), k.State());
    claim.mutable_receivedsignluckycoststickrewardrequest()->set_rewardid(2);
    Refused(Send("ReceivedSignLuckyCostStickReward", claim), k.State());
    // Nothing recharged: no recharge reward.
    Msg recharge;
    recharge.mutable_receivedsignluckyaccruedrechargerewardrequset()->set_rewardid(1);
    Refused(Send("ReceivedSignLuckyAccruedRechargeReward", recharge), k.State());
    Msg tier;
    tier.mutable_receiveaccruedrechargerewardrequest()->set_id(1);
    Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());
}

TEST_F(OperationActivityServiceTest, LuckyDrawsComeFromTheSeedAndMilestonesAndTasksPayOnceReached) {
    k.SetBalance(stick, 900 + 100);
    const ::Server::ServerMessage ten = Send("SignLuckyDrawCard", Draw(false));
    ASSERT_EQ(ten.result().errcode(), 0) << ten.result().errmsg();
    EXPECT_EQ(ten.signluckydrawcardresponse().poolids_size(), 10);
    EXPECT_EQ(ten.signluckydrawcardresponse().luckydrawcount(), 10);
    EXPECT_GT(ten.commonreward().items_size(), 0);
    std::int64_t won = 0;
    for (const auto& item : ten.commonreward().items())
        if (item.id() == stick) won += item.num();
    EXPECT_EQ(k.Balance(stick), 100 + won);  // 900 paid

    // Milestone 0 at 10 draws, 1 at 30: the second is refused.
    Msg milestone;
    milestone.mutable_signluckyaccruedluckydrawrequset()->set_index(0);
    EXPECT_EQ(Send("SignLuckyAccruedLuckyDraw", milestone)
                  .signluckyaccruedluckydrawresponse()
                  .accruedluckydrawrewardreceivedstate(),
              1);
    Refused(Send("SignLuckyAccruedLuckyDraw", milestone), k.State());
    for (const std::int32_t index : {1, 3, -1}) {
        milestone.mutable_signluckyaccruedluckydrawrequset()->set_index(index);
        Refused(Send("SignLuckyAccruedLuckyDraw", milestone), k.State());
    }

    // The login task is done on the day's first request; the chapter task is not.
    Msg task;
    task.mutable_receivedactivitytaskrewardrequset()->set_taskid(1);
    const ::Server::ServerMessage claimed = Send("ReceivedActivityTaskReward", task);
    ASSERT_EQ(claimed.result().errcode(), 0) << claimed.result().errmsg();
    EXPECT_TRUE(claimed.luckydrawtaskdataresponse().luckydrawtaskinfodatas(0).isreward());
    Refused(Send("ReceivedActivityTaskReward", task), k.State());
    task.mutable_receivedactivitytaskrewardrequset()->set_taskid(2);
    Refused(Send("ReceivedActivityTaskReward", task), k.State());

    // Draws are short of sticks now: refused, and no draw is spent.
    k.SetBalance(stick, 99);
    Refused(Send("SignLuckyDrawCard", Draw(true)), k.State());
}

TEST_F(OperationActivityServiceTest, PaymentsCountTowardTheRechargeTiersEachPaidOnce) {
    Msg tier;
    tier.mutable_receiveaccruedrechargerewardrequest()->set_id(1);
    Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());  // 0 of 6 yuan
    const ::Server::ServerMessage paid = Pay("oru.gems.980", "mall.stick.980");
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    EXPECT_EQ(paid.accruedrechargenumchangeresponse().rechargenum(), 98);
    EXPECT_EQ(paid.accruedrechargenumchangeresponse().signluckyaccruedrecharge(), 98);
    // 9800 cents is 98 yuan: every tier is reached, each paid once.
    for (const std::int32_t id : {3, 1}) {
        tier.mutable_receiveaccruedrechargerewardrequest()->set_id(id);
        const ::Server::ServerMessage r = Send("ReceiveAccruedRechargeReward", tier);
        ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());
    }
    tier.mutable_receiveaccruedrechargerewardrequest()->set_id(99);
    Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());
    Msg sign;
    sign.mutable_receivedsignluckyaccruedrechargerewardrequset()->set_rewardid(3);
    EXPECT_EQ(Send("ReceivedSignLuckyAccruedRechargeReward", sign)
                  .receivedsignluckyaccruedrechargerewardresponse()
                  .signluckyaccruedrechargerewardstate(),
              1 << 2);
    Refused(Send("ReceivedSignLuckyAccruedRechargeReward", sign), k.State());
}

TEST_F(OperationActivityServiceTest, TheCuriosaSequenceEndsWithItsLastDayAndAnExchangeNeedsItsWholeCost) {
    // Seven daily rewards: the seventh day is paid, an eighth is not.
    for (int day = 1; day <= 7; ++day) {
        const ::Server::ServerMessage r = Send("ReceiveCuriosaReward");
        ASSERT_EQ(r.result().errcode(), 0) << "day " << day << ": " << r.result().errmsg();
        k.now = k.now + 86400;
    }
    Refused(Send("ReceiveCuriosaReward"), k.State());

    Msg ex;
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(3);  // 3 tokens, once
    k.SetBalance(kTreasureToken, 2);
    Refused(Send("ExchangeCuriosa", ex), k.State());
    k.SetBalance(kTreasureToken, 3);
    const ::Server::ServerMessage bought = Send("ExchangeCuriosa", ex);
    ASSERT_EQ(bought.result().errcode(), 0) << bought.result().errmsg();
    EXPECT_EQ(k.Balance(kTreasureToken), 0);
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(2);  // 1 token, five times
    k.SetBalance(kTreasureToken, 10);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Send("ExchangeCuriosa", ex).result().errcode(), 0) << i;
    Refused(Send("ExchangeCuriosa", ex), k.State());
    EXPECT_EQ(k.Balance(kTreasureToken), 5);
}

TEST_F(OperationActivityServiceTest, RechargeDaysCountLocalDaysWithAPaymentAndEachMilestoneOnce) {
    auto claim = [this](std::int32_t day) {
        Msg m;
        m.mutable_receiverechargedayrewardrequest()->set_dayrewardid(day);
        return Send("ReceiveRechargeDayReward", m);
    };
    Refused(claim(1), k.State());  // no paid day yet
    ::Server::ServerMessage paid = Pay("oru.gems.980", "mall.stick.980");
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    EXPECT_EQ(paid.updateplayerinfodataresponse().accumulateddaycount(), 1);
    // A second payment the same day is the same paid day.
    EXPECT_EQ(Pay("oru.gems.980", "mall.stick.980").updateplayerinfodataresponse().accumulateddaycount(), 1);
    const std::int64_t sticks = k.Balance(stick);
    const ::Server::ServerMessage first = claim(1);
    ASSERT_EQ(first.result().errcode(), 0) << first.result().errmsg();
    EXPECT_EQ(first.receiverechargedayrewardresponse().receiverechargedayrewarddata(), 1 << 1);
    EXPECT_EQ(k.Balance(stick), sticks + 200);
    Refused(claim(1), k.State());
    Refused(claim(3), k.State());  // 1 of 3 days
    Refused(claim(2), k.State());  // no such milestone

    for (int day = 2; day <= 3; ++day) {
        k.now = k.now + 86400;
        EXPECT_EQ(Pay("oru.gems.980", "mall.stick.980").updateplayerinfodataresponse().accumulateddaycount(),
                  day);
    }
    ASSERT_EQ(claim(3).result().errcode(), 0);  // at its bound
    Refused(claim(3), k.State());
    Refused(claim(7), k.State());  // 3 of 7 days
}

}  // namespace
}  // namespace PlayServer::Test
