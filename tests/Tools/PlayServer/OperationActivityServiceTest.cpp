/*
 * Drives the play server's timed activities through a forged client and checks both the replies
 * and the stored balances. Each test gets its own fixture and player, registered in SetUp; it then
 * moves the client's clock, sets item balances to exact amounts and sends one protobuf message per
 * action. Two helpers carry most of the flow: one sends to the activity routes, the other walks a
 * purchase through order, channel notice, verification and reward. Balances are chosen to sit on a
 * limit or one below a price, so changing a number in the design data usually means recomputing
 * the amounts here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>

#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
// Send puts this in front of the action name. Payment and user routes lie outside it, so those
// requests go straight to k.Send with their full path.
constexpr const char* kPath = "operationActivity/";
// The shipped design data: a cheats wish box (1002) paid in wish tickets,
// free energy 12:00-14:00 and 18:00-20:00, the curiosa daily rewards, and
// the sign-lucky draw, tasks and welfare packs of the account's first week.
constexpr std::int32_t kTreasureToken = 100002, kEnergy = 3, kGold = 100001;
// A UR cheats book of the wish pool.
constexpr std::int32_t kWishBook = 30007;
// 2023-11-14 00:00:00 UTC, the test's day.
constexpr std::int64_t kMidnight = 1'699'920'000;

// GoogleTest builds a new fixture object for each TEST_F, so clock changes, balances and claims
// made through k's members in one test are not carried over in this object to the next.
class OperationActivityServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The windows and day changes are written as UTC offsets from kMidnight, so local time has
        // to be UTC before the player is registered. tzset makes the C library pick up the new
        // value; without it, a machine in another zone could place 12:00 at a different second.
        setenv("TZ", "UTC", 1);
        tzset();
        k.Register("activities");
        // Looked up by name after registration; the tests then use this id for balances and for
        // finding sticks among the rewards.
        stick = k.ItemId("Stick");
    }

    ::Server::ServerMessage Send(const std::string& action, Msg m = Msg()) {
        // The default empty message serves actions that need no fields, such as SingleLottery and
        // ReceiveCuriosaReward.
        return k.Send(kPath + action, m);
    }
    // A refusal that leaves every player's stored state as it was.
    void Refused(const ::Server::ServerMessage& reply, const ServerState& before) {
        // Zero is success in these replies, so any other code counts as a refusal. The particular
        // code is not checked, which is why callers pick balances that leave only one reason to
        // refuse.
        EXPECT_NE(reply.result().errcode(), 0);
        EXPECT_EQ(k.State(), before);
    }
    // Window 1 is the midday one and 2 the evening one; any number can be passed, so the tests
    // also use this to ask for a window that does not exist.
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
    // True asks for one card, false for ten.
    static Msg Draw(bool single) {
        Msg m;
        m.mutable_signluckydrawcardrequset()->set_issingledraw(single);
        return m;
    }

    // Orders, pays and rewards a package: the reward step's reply.
    ::Server::ServerMessage Pay(const std::string& product, const std::string& package) {
        // The transaction id from the order ties the four steps together, and their order matters:
        // the channel reports the payment, the client has it verified, and only then is the reward
        // asked for. The checks on the way are non-fatal, so the last reply is returned even after
        // a failed step and callers test its error code themselves.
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

    // The tests steer time by assigning k.now, which the server's schedule follows, and set up
    // prices with k.SetBalance, which replaces the amount instead of adding to it.
    ForgedClient k;
    std::int32_t stick = 0;
};

TEST_F(OperationActivityServiceTest, TheLoginReportsEveryActivityOnItsScheduleAndTheDaysCounters) {
    // Registers the same auth id as SetUp, so this is the existing player coming back and not a
    // second one. The reply carries a new access token, which is put into k.sender so that the
    // later requests go out under it.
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
    // The end is the first local midnight plus 3650 whole days: 1,699,920,000 + 315,360,000 =
    // 2,015,280,000.
    EXPECT_EQ(data.operationactivitydatas(2).endtime(), kMidnight + 3650LL * 86400);
    // Both counters hold what is left today, not what was used: they start at 1 and the wish draw
    // test sees each fall to 0 after its draw.
    EXPECT_EQ(data.operationactivitybasedata().freesinglelotterynum(), 1);
    EXPECT_EQ(data.operationactivitybasedata().usesticktenlotterynum(), 1);
    EXPECT_EQ(data.operationactivitybasedata().recordtime(), k.now.load());

    Msg ask;
    ask.mutable_operationactivityresultrequest()->set_operationactivityid(1001);
    const ::Server::ServerMessage result = Send("OperationActivityResult", ask);
    ASSERT_EQ(result.result().errcode(), 0) << result.result().errmsg();
    EXPECT_TRUE(result.operationactivityresultresponse().operationactivitydata().isopen());
    // The lucky sign runs for the account's first week from its first local day (the
    // account is stamped by the wall clock): open on its last second, closed after.
    const std::int64_t firstDay = std::time(nullptr) / 86'400 * 86'400;
    ask.mutable_operationactivityresultrequest()->set_operationactivityid(2001);
    // The week is half open. Seven days are 604,800 seconds, so firstDay + 604,799 is still inside
    // and firstDay + 604,800 is the first second outside. firstDay itself is the wall clock
    // rounded down to midnight by the integer division.
    const std::pair<std::int64_t, bool> bounds[] = {{firstDay + 7 * 86'400 - 1, true},
                                                    {firstDay + 7 * 86'400, false}};
    for (const auto& [at, open] : bounds) {
        k.now = at;
        const ::Server::ServerMessage reply = Send("OperationActivityResult", ask);
        const auto& state = reply.operationactivityresultresponse().operationactivitydata();
        EXPECT_EQ(state.isopen(), open) << at;
        // The end time is the same in both replies, so a closed activity still reports its
        // schedule.
        EXPECT_EQ(state.endtime(), firstDay + 7 * 86'400);
    }
    // No activity has this id, so the query is refused instead of answered with a closed one.
    ask.mutable_operationactivityresultrequest()->set_operationactivityid(4242);
    Refused(Send("OperationActivityResult", ask), k.State());
}

TEST_F(OperationActivityServiceTest, EnergyIsClaimedOncePerWindowInsideItsBoundsOnly) {
    // The balance before any claim is the base, since the check must hold whatever energy a new
    // player starts with.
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
    // The cases share one player and run in order: the third is refused only because the second
    // was paid. Both bounds belong to the window, so 12:00:00 and 20:00:00 pay while 11:59:59 and
    // 20:00:01 do not.
    for (const Case& c : cases) {
        k.now = c.at;
        // Taken in its own statement ahead of the request, so a refused claim is compared with the
        // state from before it was sent.
        const ServerState before = k.State();
        const ::Server::ServerMessage reply = Send("ReceiveVitality", Vitality(c.window));
        if (!c.paid) {
            Refused(reply, before);
            continue;
        }
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        // Each paid window gives 60 energy, so the balance is 60 above the start after the midday
        // claim and 120 after the evening one.
        paid += 60;
        EXPECT_EQ(k.Balance(kEnergy), energy + paid);
    }
    // The next day both windows are open to claim again.
    k.now = kMidnight + 86400 + 12 * 3600;
    // A protobuf number that was never set reads as 0, so the 2 also shows that the claim response
    // was filled in.
    EXPECT_EQ(Send("ReceiveVitality", Vitality(1)).receiveactivityvitalityresponse().vitalitysate(), 2);
}

TEST_F(OperationActivityServiceTest, WishDrawsTakeTheirPriceFromTheDesignDataAndTheFreeDrawOnce) {
    const std::int32_t wishTicket = k.ItemId("WishCheats");
    ASSERT_NE(wishTicket, 0);
    // 17 tickets cover the discounted ten at 8 and leave 9, one short of the full price of 10. The
    // free single draw in between must not touch them or the later sums shift.
    k.SetBalance(wishTicket, 8 + 10 - 1);
    Msg pick;
    // The wish pool is the UR books: gold, an SR book, a pet and an unknown id are refused.
    for (const std::int32_t id : {kGold, 30005, 3001, 99999, 0}) {
        // One message is reused through the loop; the setter overwrites the id of the round
        // before.
        pick.mutable_selectwishitemrequest()->set_wishitemid(id);
        Refused(Send("SelectWishItem", pick), k.State());
    }
    pick.mutable_selectwishitemrequest()->set_wishitemid(kWishBook);
    EXPECT_EQ(Send("SelectWishItem", pick).selectwishitemresponse().wishitemid(), kWishBook);

    const ::Server::ServerMessage free = Send("SingleLottery");
    ASSERT_EQ(free.result().errcode(), 0) << free.result().errmsg();
    EXPECT_EQ(free.wishboxsinglelotteryresponse().freesinglelotterynum(), 0);
    EXPECT_EQ(k.Balance(wishTicket), 17);  // free

    Msg ten;
    // Type 1 is the ten draw and type 2 the hundred.
    ten.mutable_wishboxmultiplelotteryrequest()->set_lotterytype(1);
    const ::Server::ServerMessage first = Send("MultipleLottery", ten);
    ASSERT_EQ(first.result().errcode(), 0) << first.result().errmsg();
    // The discounted ten is used up here, which is why the same request next costs 10 instead of
    // 8.
    EXPECT_EQ(first.wishboxmultiplelotteryresponse().usesticktenlotterynum(), 0);
    EXPECT_EQ(k.Balance(wishTicket), 9);  // the first ten at 8
    // The full price is 10: one short, refused with nothing kept (no draw is used up).
    Refused(Send("MultipleLottery", ten), k.State());
    for (const std::int32_t type : {0, 3, -1}) {
        ten.mutable_wishboxmultiplelotteryrequest()->set_lotterytype(type);
        Refused(Send("MultipleLottery", ten), k.State());
    }
    // With the free draw spent and no tickets left, nothing can pay for a single draw.
    k.SetBalance(wishTicket, 0);
    Refused(Send("SingleLottery"), k.State());
}

// Counts of a draw's common reward: what the cheats box's pool holds, and the wish.
std::map<std::int32_t, std::int64_t> Drawn(const ::Server::ServerMessage& reply) {
    std::map<std::int32_t, std::int64_t> out;
    // A book can appear in several reward rows, so the amounts are added per id: rows of 1 and 2
    // for the same book give 3.
    for (const auto& item : reply.commonreward().items()) out[item.id()] += item.num();
    return out;
}

// The draws are random, so the test checks only what must hold for any outcome: which ids may
// appear, the exact number of items and the lowest count of rare ones.
TEST_F(OperationActivityServiceTest, WishDrawsComeFromTheBoxsPoolWithTheTenAndHundredGuarantees) {
    const std::int32_t wishTicket = k.ItemId("WishCheats");
    Msg pick;
    pick.mutable_selectwishitemrequest()->set_wishitemid(kWishBook);
    // The wish has to be chosen first, because the loop below counts the chosen book as the UR
    // result.
    ASSERT_EQ(Send("SelectWishItem", pick).result().errcode(), 0);
    Msg draw;
    for (const std::int32_t type : {1, 1, 2}) {
        // Topped up before each round so that a lack of tickets can't be what fails a draw; 100 is
        // enough for the hundred as well.
        k.SetBalance(wishTicket, 100);
        draw.mutable_wishboxmultiplelotteryrequest()->set_lotterytype(type);
        const ::Server::ServerMessage reply = Send("MultipleLottery", draw);
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        const auto got = Drawn(reply);
        std::int64_t total = 0, srOrBetter = 0;
        for (const auto& [id, num] : got) {
            // The cheats box's pools hold the books 30001 to 30006; the wish is 30007.
            EXPECT_TRUE((id >= 30001 && id <= 30006) || id == kWishBook) << id;
            total += num;
            if (id == 30005 || id == 30006 || id == kWishBook) srOrBetter += num;
        }
        // Counts copies, not reward rows, so a row with three copies of a book adds 3 to the
        // total.
        EXPECT_EQ(total, type == 1 ? 10 : 100);
        EXPECT_GE(srOrBetter, 1) << "a ten holds an SR or better";
        if (type == 2) {
            // The lookup is guarded because at() throws when the book was not drawn; a missing
            // wish should fail as 0 instead of ending the test with an exception.
            EXPECT_GE(got.count(kWishBook) ? got.at(kWishBook) : 0, 2) << "a hundred two UR";
        }
    }
}

TEST_F(OperationActivityServiceTest, TheCuriosaRewardIsPaidOnceADayAndExchangesStopAtTheirLimit) {
    const std::int64_t tokens = k.Balance(kTreasureToken);
    const ::Server::ServerMessage got = Send("ReceiveCuriosaReward");
    ASSERT_EQ(got.result().errcode(), 0) << got.result().errmsg();
    EXPECT_EQ(got.receivecuriosarewardresponse().curiosareceivecount(), 1);
    // The day's reward holds one treasure token.
    EXPECT_EQ(k.Balance(kTreasureToken), tokens + 1);
    Refused(Send("ReceiveCuriosaReward"), k.State());
    // One day later the claim opens again, and the count goes on from 1 to 2 instead of starting
    // over.
    k.now = k.now + 86400;
    EXPECT_EQ(Send("ReceiveCuriosaReward").receivecuriosarewardresponse().curiosareceivecount(), 2);

    // Exchange 1: one allowed, for 2 tokens.
    k.SetBalance(kTreasureToken, 4);
    Msg ex;
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(1);
    EXPECT_EQ(Send("ExchangeCuriosa", ex).exchangecuriosaresponse().curiosaexchangeinfodata().exchangecount(),
              1);
    EXPECT_EQ(k.Balance(kTreasureToken), 2);
    // Two tokens are left, exactly the price of exchange 1, so the refusal comes from its limit of
    // one and not from the balance.
    Refused(Send("ExchangeCuriosa", ex), k.State());
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(3);  // 3 tokens: short
    Refused(Send("ExchangeCuriosa", ex), k.State());
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(77);
    Refused(Send("ExchangeCuriosa", ex), k.State());
}

TEST_F(OperationActivityServiceTest, WelfarePacksStopAtTheDaysLimitAndTheirSticksCountForTheSpendingRewards) {
    // Pack 1 is free, and it adds nothing to the spending total: the first paid pack below brings
    // that to 200, not more.
    EXPECT_EQ(Send("BuySignLuckyWelfare", Welfare(1))
                  .updatedaywelfareinfodataresponse()
                  .daywelfareinfodatas(0)
                  .buyedcount(),
              1);
    Refused(Send("BuySignLuckyWelfare", Welfare(1)), k.State());  // the free pack, once a day
    // Exactly three packs at 200 sticks. The reported total runs 200, 400, 600 and is what the
    // spending reward is measured against.
    k.SetBalance(stick, 3 * 200);
    for (int i = 1; i <= 3; ++i) {
        const ::Server::ServerMessage r = Send("BuySignLuckyWelfare", Welfare(2));
        ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        EXPECT_EQ(r.signluckycoststickresponse().signluckycoststick(), 200 * i);
    }
    // Refilled with the price of one more pack, so the fourth purchase can fail only on the day's
    // limit.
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
    // The second reward needs 2000 sticks spent and the total stands at 600.
    claim.mutable_receivedsignluckycoststickrewardrequest()->set_rewardid(2);
    Refused(Send("ReceivedSignLuckyCostStickReward", claim), k.State());
    // Nothing recharged: no recharge reward.
    Msg recharge;
    recharge.mutable_receivedsignluckyaccruedrechargerewardrequset()->set_rewardid(1);
    Refused(Send("ReceivedSignLuckyAccruedRechargeReward", recharge), k.State());
    Msg tier;
    // The recharge tiers and the sign-lucky recharge rewards are separate lists with their own
    // requests, so both are tried.
    tier.mutable_receiveaccruedrechargerewardrequest()->set_id(1);
    Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());
}

TEST_F(OperationActivityServiceTest, LuckyDrawsComeFromTheSeedAndMilestonesAndTasksPayOnceReached) {
    // A ten draw costs 900, which leaves 100 plus whatever sticks the draw itself pays out.
    k.SetBalance(stick, 900 + 100);
    const ::Server::ServerMessage ten = Send("SignLuckyDrawCard", Draw(false));
    ASSERT_EQ(ten.result().errcode(), 0) << ten.result().errmsg();
    EXPECT_EQ(ten.signluckydrawcardresponse().poolids_size(), 10);
    EXPECT_EQ(ten.signluckydrawcardresponse().luckydrawcount(), 10);
    EXPECT_GT(ten.commonreward().items_size(), 0);
    EXPECT_TRUE(ten.commonreward().ishide()) << "the draw screen shows it after its animation";
    std::int64_t won = 0;
    // Sticks can be among the prizes, so they are added up and allowed for; comparing with a flat
    // 100 would fail on some draws.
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
    // Index 1 is 20 draws away, with 10 of 30 made, and -1 lies below the zero-based list.
    for (const std::int32_t index : {1, 3, -1}) {
        milestone.mutable_signluckyaccruedluckydrawrequset()->set_index(index);
        Refused(Send("SignLuckyAccruedLuckyDraw", milestone), k.State());
    }

    // The login task is done on the day's first request; the chapter task is not.
    Msg task;
    task.mutable_receivedactivitytaskrewardrequset()->set_taskid(1);
    const ::Server::ServerMessage claimed = Send("ReceivedActivityTaskReward", task);
    ASSERT_EQ(claimed.result().errcode(), 0) << claimed.result().errmsg();
    // The task's own row comes back marked as rewarded, and a second claim is then refused.
    EXPECT_TRUE(claimed.luckydrawtaskdataresponse().luckydrawtaskinfodatas(0).isreward());
    Refused(Send("ReceivedActivityTaskReward", task), k.State());
    task.mutable_receivedactivitytaskrewardrequset()->set_taskid(2);
    Refused(Send("ReceivedActivityTaskReward", task), k.State());

    // Draws are short of sticks now: refused, and no draw is spent.
    k.SetBalance(stick, 99);
    Refused(Send("SignLuckyDrawCard", Draw(true)), k.State());
}

TEST_F(OperationActivityServiceTest, TheMoneyWelfarePackIsSoldOnlyThroughPaymentsOnceADayWhileItRuns) {
    constexpr const char* kProduct = "oru.signlucky.welfare.1";
    constexpr const char* kPackage = "mall.signlucky.welfare.1";
    // Pack 3 is sold for money, so the stick purchase route must turn it down.
    Refused(Send("BuySignLuckyWelfare", Welfare(3)), k.State());  // never without a payment
    const ::Server::ServerMessage paid = Pay(kProduct, kPackage);
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    ASSERT_EQ(paid.updatedaywelfareinfodataresponse().daywelfareinfodatas_size(), 1);
    EXPECT_EQ(paid.updatedaywelfareinfodataresponse().daywelfareinfodatas(0).welfareid(), 3);
    EXPECT_EQ(paid.updatedaywelfareinfodataresponse().daywelfareinfodatas(0).buyedcount(), 1);
    // The day's limit of 1 is reached: the next order is refused before anything is paid.
    Msg order;
    order.mutable_buyproductreq()->set_productid(kProduct);
    order.mutable_buyproductreq()->set_packageid(kPackage);
    // Taken before the order is sent, so the refused order is compared with the state ahead of it.
    const ServerState before = k.State();
    Refused(k.Send("Payment/BuyProduct", order), before);
    // The next day it is sold again; after the activity's week it is not.
    k.now = k.now + 86'400;
    // The count is 1 again and not 2, because the day's purchases start from zero on the new day.
    EXPECT_EQ(Pay(kProduct, kPackage).updatedaywelfareinfodataresponse().daywelfareinfodatas(0).buyedcount(),
              1);
    // The activity's week hangs on the wall clock time at which the account was made, not on
    // k.now, so the first second after it is worked out from std::time.
    k.now = std::time(nullptr) / 86'400 * 86'400 + 7 * 86'400;
    Refused(k.Send("Payment/BuyProduct", order), k.State());
}

TEST_F(OperationActivityServiceTest, PaymentsCountTowardTheRechargeTiersEachPaidOnce) {
    Msg tier;
    tier.mutable_receiveaccruedrechargerewardrequest()->set_id(1);
    Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());  // 0 of 6 yuan
    const ::Server::ServerMessage paid = Pay("oru.gems.980", "mall.stick.980");
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    // The payment feeds two running totals at once, one for the recharge tiers and one for the
    // sign-lucky rewards, both in whole yuan.
    EXPECT_EQ(paid.accruedrechargenumchangeresponse().rechargenum(), 98);
    EXPECT_EQ(paid.accruedrechargenumchangeresponse().signluckyaccruedrecharge(), 98);
    // 9800 cents is 98 yuan: every tier is reached, each paid once.
    for (const std::int32_t id : {3, 1}) {
        // Tier 3 is claimed before tier 1: taking a higher tier must not close a lower one.
        tier.mutable_receiveaccruedrechargerewardrequest()->set_id(id);
        const ::Server::ServerMessage r = Send("ReceiveAccruedRechargeReward", tier);
        ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());
    }
    tier.mutable_receiveaccruedrechargerewardrequest()->set_id(99);
    Refused(Send("ReceiveAccruedRechargeReward", tier), k.State());
    Msg sign;
    // The state is a bit set with bit id - 1 for each claimed reward, so reward 3 alone gives 1 <<
    // 2 = 4. The tiers 1 and 3 claimed above leave no bits here, since the two lists are kept
    // apart.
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
        // The clock moves on after each claim, so when the loop ends it stands on the eighth day
        // with no claim made yet.
        const ::Server::ServerMessage r = Send("ReceiveCuriosaReward");
        ASSERT_EQ(r.result().errcode(), 0) << "day " << day << ": " << r.result().errmsg();
        k.now = k.now + 86400;
    }
    Refused(Send("ReceiveCuriosaReward"), k.State());

    Msg ex;
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(3);  // 3 tokens, once
    // One token below the price, then exactly the price: the first try is refused and the second
    // takes the balance to 0.
    k.SetBalance(kTreasureToken, 2);
    Refused(Send("ExchangeCuriosa", ex), k.State());
    k.SetBalance(kTreasureToken, 3);
    const ::Server::ServerMessage bought = Send("ExchangeCuriosa", ex);
    ASSERT_EQ(bought.result().errcode(), 0) << bought.result().errmsg();
    EXPECT_EQ(k.Balance(kTreasureToken), 0);
    ex.mutable_exchangecuriosarequest()->set_curiosaexchangeid(2);  // 1 token, five times
    // Ten tokens would pay for ten exchanges. Five go through and 5 tokens remain, so the sixth is
    // stopped by the limit and not by the price.
    k.SetBalance(kTreasureToken, 10);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Send("ExchangeCuriosa", ex).result().errcode(), 0) << i;
    Refused(Send("ExchangeCuriosa", ex), k.State());
    EXPECT_EQ(k.Balance(kTreasureToken), 5);
}

TEST_F(OperationActivityServiceTest, RechargeDaysCountLocalDaysWithAPaymentAndEachMilestoneOnce) {
    // The id passed is the milestone's number of paid days, not its place in a list: 1, 3 and 7
    // exist and 2 does not.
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
    // Read after both payments, so that anything the purchases add stays out of the 200 sticks
    // checked below.
    const std::int64_t sticks = k.Balance(stick);
    const ::Server::ServerMessage first = claim(1);
    ASSERT_EQ(first.result().errcode(), 0) << first.result().errmsg();
    // The bit is the day number itself, so day 1 sets 1 << 1 = 2. The sign-lucky rewards count
    // their bits from id - 1 instead.
    EXPECT_EQ(first.receiverechargedayrewardresponse().receiverechargedayrewarddata(), 1 << 1);
    EXPECT_EQ(k.Balance(stick), sticks + 200);
    Refused(claim(1), k.State());
    Refused(claim(3), k.State());  // 1 of 3 days
    Refused(claim(2), k.State());  // no such milestone

    for (int day = 2; day <= 3; ++day) {
        // Each round pays once on a new day, which brings the count to 2 and then 3, just enough
        // for the day 3 milestone.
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
