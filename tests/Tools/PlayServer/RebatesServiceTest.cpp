/*
 * Plays recharges and everyday gift purchases against the play server and checks what the rebate
 * claim pays and which orders are refused. Pay takes a package from its order to its reward, while
 * the test of the window's edges writes payments straight into the stored record, since it needs
 * exact times. Window reads the activity's start and end from the tables, and the tests set the
 * kit's clock to seconds around them before they claim. Refusals go through one helper that
 * compares code, message and stored state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
constexpr std::int32_t kTreasureToken = 100002;

// The shipped design data: the rebate row's window, 10 sticks a yuan up to 1000 yuan, a token per 50
// yuan; the everyday bundle 100 of children 1 to 3.
class RebatesServiceTest : public ::testing::Test {
protected:
    void SetUp() override { k.Register("rebates"); }

    ::Server::ServerMessage Order(const std::string& product, const std::string& package) {
        Msg m;
        m.mutable_buyproductreq()->set_productid(product);
        m.mutable_buyproductreq()->set_packageid(package);
        return k.Send("Payment/BuyProduct", m);
    }
    // Orders, pays and rewards a package: the reward step's reply.
    ::Server::ServerMessage Pay(const std::string& product, const std::string& package) {
        const ::Server::ServerMessage order = Order(product, package);
        EXPECT_EQ(order.result().errcode(), 0) << order.result().errmsg();
        return k.PaidAndRewarded(order.buyproductresp().transactioninfo().id());
    }
    ::Server::ServerMessage Claim() { return k.Send("RechargeRebates/ReceiveRechargeRebatesReward", Msg()); }
    // The activity id comes from one table and its row from another. A missing row fails the test
    // yet still returns an empty window, because a function with a return value cannot use a fatal
    // assertion.
    cfg::Rules::RebateWindow Window() const {
        const auto* row =
            k.Tables().RechargeRebates()->GetOrDefault(k.Tables().Vertical()->RechargeRebatesActivityID());
        EXPECT_TRUE(row);
        return row ? cfg::Rules::RebateWindowSeconds(*row).value_or(cfg::Rules::RebateWindow{})
                   : cfg::Rules::RebateWindow{};
    }
    // A refusal that leaves every player's stored state as it was.
    void Refused(const ::Server::ServerMessage& reply, const ServerState& before, const std::string& why) {
        EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail);
        EXPECT_EQ(reply.result().errmsg(), why);
        EXPECT_EQ(k.State(), before);
    }

    ForgedClient k;
};

TEST_F(RebatesServiceTest, TheRebateIsPaidOnceFromTheWindowsEndAndNeverBefore) {
    const ::Server::ServerMessage reward = Pay("oru.gems.980", "mall.stick.980");
    ASSERT_EQ(reward.result().errcode(), 0);
    ASSERT_EQ(reward.updaterechargerebatesdataresponse().rechargeinfodatas_size(), 1);
    // The payment is recorded as 98, the amount in yuan that the rebate is later worked out from,
    // and not as the 980 of the product's name.
    EXPECT_EQ(reward.updaterechargerebatesdataresponse().rechargeinfodatas(0).rechargecount(), 98);
    EXPECT_EQ(reward.updaterechargerebatesdataresponse().rechargeinfodatas(0).recharegtime(), k.now.load());

    const cfg::Rules::RebateWindow window = Window();
    // One second before the end the claim is still refused. At the end second it is accepted, so
    // the end is the first moment to claim.
    k.now = window.second - 1;
    Refused(Claim(), k.State(), "the rebate's window is open");

    k.now = window.second;
    const std::int32_t stick = k.ItemId("Stick");
    // Read after the purchase has been rewarded, so the differences below are the claim's alone:
    // 98 times 10 gives 980 sticks, and 98 holds 50 once, which gives one token.
    const std::int64_t sticks = k.Balance(stick), tokens = k.Balance(kTreasureToken);
    const ::Server::ServerMessage claimed = Claim();
    ASSERT_EQ(claimed.result().errcode(), 0) << claimed.result().errmsg();
    EXPECT_EQ(k.Balance(stick), sticks + 980);
    EXPECT_EQ(k.Balance(kTreasureToken), tokens + 1);
    ASSERT_EQ(claimed.receiverechargerebatesrewardresponse().rechargereceiveinfodatas_size(), 1);
    EXPECT_TRUE(claimed.receiverechargerebatesrewardresponse().rechargereceiveinfodatas(0).isreceived());

    Refused(Claim(), k.State(), "已领取");
}

TEST_F(RebatesServiceTest, OnlyPaymentsInsideTheWindowEarnARebate) {
    const cfg::Rules::RebateWindow window = Window();
    ::Server::GetRechargeRebatesDataResponse stored;
    // One payment a second before the window and one a second after it, so 1000 yuan are on record
    // and none of it counts.
    for (const std::int64_t at : {window.first - 1, window.second + 1}) {
        auto* p = stored.add_rechargeinfodatas();
        p->set_rechargecount(500);
        p->set_recharegtime(at);
    }
    k.SetRecord("rechargeRebates", stored);
    k.now = window.second + 100;
    Refused(Claim(), k.State(), "nothing recharged in the rebate's window");

    // Both edges belong to the window, giving 600 + 600. The two outside payments are still in the
    // record; had they counted, 2200 yuan would have paid 12400 sticks instead of 10400.
    for (const std::int64_t at : {window.first, window.second}) {
        auto* p = stored.add_rechargeinfodatas();
        p->set_rechargecount(600);
        p->set_recharegtime(at);
    }
    k.SetRecord("rechargeRebates", stored);
    const std::int32_t stick = k.ItemId("Stick");
    const std::int64_t sticks = k.Balance(stick);
    ASSERT_EQ(Claim().result().errcode(), 0);
    // 1200 yuan: 1000 at 10 sticks and 200 past the cap at 2.
    EXPECT_EQ(k.Balance(stick), sticks + 10400);
}

TEST_F(RebatesServiceTest, AChildIsSoldOnceADayAndTheBundleOnlyWhileNothingWasBought) {
    const ::Server::ServerMessage reward = Pay("oru.everyday.1", "mall.everyday.1");
    ASSERT_EQ(reward.result().errcode(), 0);
    ASSERT_EQ(reward.buyeverydaygiftresponse().alreadybuygift_size(), 1);
    EXPECT_EQ(reward.buyeverydaygiftresponse().alreadybuygift(0), 1);

    Refused(Order("oru.everyday.1", "mall.everyday.1"), k.State(), "已购买");
    Refused(Order("oru.everyday.bundle", "mall.everyday.bundle"), k.State(), "已购买");
    // Another child can still be ordered. This order is not paid, so it adds nothing to the day's
    // list of bought gifts.
    EXPECT_EQ(Order("oru.everyday.2", "mall.everyday.2").result().errcode(), 0);

    // The server's next day empties the list, and the new-day request says so.
    k.now += 86'400;
    // The list is emptied before the bundle is ordered, and the bundle that was refused the day
    // before is now accepted.
    const ::Server::ServerMessage day = k.Send("EverydayGift/EnterNewDay", Msg());
    ASSERT_EQ(day.result().errcode(), 0);
    EXPECT_EQ(day.everydaygiftenternewdayresponse().lastlogintime(), k.now.load());
    EXPECT_EQ(day.everydaygiftenternewdayresponse().alreadybuygift_size(), 0);
    EXPECT_EQ(Order("oru.everyday.bundle", "mall.everyday.bundle").result().errcode(), 0);
}

TEST_F(RebatesServiceTest, TheWholeBundleBoughtLeavesNoChildToBuyThatDay) {
    // Paying for the bundle has to mark its children as bought too, so the loop tries each of the
    // three singly.
    ASSERT_EQ(Pay("oru.everyday.bundle", "mall.everyday.bundle").result().errcode(), 0);
    for (const char* child : {"1", "2", "3"})
        Refused(Order(std::string("oru.everyday.") + child, std::string("mall.everyday.") + child), k.State(),
                "已购买");
}

}  // namespace
}  // namespace PlayServer::Test
