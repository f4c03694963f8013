// The cards and the first-charge gift against requests sent straight to the
// play server over the shipped design data: bought through the payment
// steps, claimed once a server day while held, a run-out month card cleared;
// each refusal at its bound and just past it, nothing kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Reply = ::Server::ServerMessage;

constexpr std::int64_t kDay = 86'400;
constexpr std::int32_t kStick = 2;
constexpr std::int32_t kEnergy = 3;
constexpr std::int32_t kGold = 100001;
constexpr std::int32_t kCharteredBook = 100027;

Msg Buy(const std::string& product, const std::string& package) {
    Msg m;
    m.mutable_buyproductreq()->set_productid(product);
    m.mutable_buyproductreq()->set_packageid(package);
    return m;
}

Msg Empty(const char* field) {
    Msg m;
    if (field) m.GetReflection()->MutableMessage(&m, Msg::descriptor()->FindFieldByName(field));
    return m;
}

// Pays an order through every step; the reward step's reply, or the refusal of the order.
Reply Purchase(ForgedClient& k, const std::string& product, const std::string& package) {
    const Reply order = k.Send("Payment/BuyProduct", Buy(product, package));
    if (order.result().errcode() != 0) return order;
    const std::string id = order.buyproductresp().transactioninfo().id();
    const Reply rewarded = k.PaidAndRewarded(id);
    Msg complete;
    complete.mutable_completepayreq()->set_transactionid(id);
    EXPECT_EQ(k.Send("Payment/CompleteTransaction", complete).result().errcode(), 0);
    return rewarded;
}

// Logs in again as the sender; later requests carry the new token.
Reply Login(ForgedClient& k) {
    Msg login;
    login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    login.mutable_loginreq()->set_authid("cardholder");
    const Reply r = k.Send("user/login", login);
    k.sender.token = r.loginreply().tokendata().accesstoken();
    return r;
}

::Server::GetCardDataResponse Cards(ForgedClient& k) {
    return k.Record<::Server::GetCardDataResponse>(Records::kCards.key);
}

class PlayServerCards : public testing::Test {
protected:
    void SetUp() override { k.Register("cardholder"); }
    // A refused request leaves every player's state as it was.
    void ExpectRefused(const std::string& path, const Msg& m, int code, const std::string& text) {
        const ServerState before = k.State();
        const Reply r = k.Send(path, m);
        EXPECT_EQ(r.result().errcode(), code) << path;
        EXPECT_EQ(r.result().errmsg(), text) << path;
        EXPECT_EQ(k.State(), before) << path << " kept something";
    }
    ForgedClient k;
};

TEST_F(PlayServerCards, AMonthCardIsBoughtRenewedClaimedOnceADayAndClearedOnceRunOut) {
    const std::int64_t start = k.now;
    const Reply bought = Purchase(k, "oru.card.month", "mall.card.month");
    ASSERT_EQ(bought.result().errcode(), 0);
    ASSERT_TRUE(bought.has_monthcardchangeresponse());
    EXPECT_TRUE(bought.monthcardchangeresponse().ishavemonthcard());
    EXPECT_EQ(bought.monthcardchangeresponse().monthcardendtime(), static_cast<double>(start + 30 * kDay));
    EXPECT_EQ(k.Balance(kStick), 300) << "the package's own contents";

    // A renewal runs on from the end still ahead.
    k.now += kDay;
    ASSERT_EQ(Purchase(k, "oru.card.month", "mall.card.month").monthcardchangeresponse().monthcardendtime(),
              static_cast<double>(start + 60 * kDay));

    // The login carries the card.
    EXPECT_TRUE(Login(k).getcarddataresponse().ishavemonthcard());

    const std::int64_t energy = k.Balance(kEnergy);
    const Reply claimed = k.Send("card/ReceiveMonthCardReward", Empty("ReceiveMonthCardRewardRequest"));
    ASSERT_EQ(claimed.result().errcode(), 0);
    EXPECT_EQ(claimed.monthcardchangeresponse().lastreceivemonthcardrewardtime(), static_cast<double>(k.now));
    EXPECT_EQ(k.Balance(kStick), 600 + 100);
    EXPECT_EQ(k.Balance(kEnergy), energy + 20);

    // At the bound: the same server day is refused; past it, the next day is granted.
    ExpectRefused("card/ReceiveMonthCardReward", Empty("ReceiveMonthCardRewardRequest"),
                  ::Oru::ErrorCode_TimesLimit, "今日已领取");
    k.now += kDay;
    EXPECT_EQ(
        k.Send("card/ReceiveMonthCardReward", Empty("ReceiveMonthCardRewardRequest")).result().errcode(), 0);

    // The run-out report: at the end time the card still holds; a second later it is cleared.
    ::Server::GetCardDataResponse cards = Cards(k);
    k.now = static_cast<std::int64_t>(cards.monthcardendtime());
    ExpectRefused("card/CardOverdue", Empty(nullptr), -1, "月卡未过期");
    k.now += 1;
    ExpectRefused("card/ReceiveMonthCardReward", Empty("ReceiveMonthCardRewardRequest"), -1, "月卡已过期");
    const Reply cleared = k.Send("card/CardOverdue", Empty(nullptr));
    ASSERT_EQ(cleared.result().errcode(), 0);
    EXPECT_FALSE(cleared.monthcardchangeresponse().ishavemonthcard());
    EXPECT_FALSE(Cards(k).ishavemonthcard());
    ExpectRefused("card/CardOverdue", Empty(nullptr), -1, "未拥有");
    ExpectRefused("card/ReceiveMonthCardReward", Empty("ReceiveMonthCardRewardRequest"), -1, "未拥有");
}

TEST_F(PlayServerCards, TheOtherCardsAreOwnedOnceAndClaimedOnlyWhileHeld) {
    const struct {
        const char* name;
        std::string product, package, claimPath, claimField;
        std::int32_t dailyItem;
        std::int64_t daily;
    } cases[] = {
        {"permanent", "oru.permanentcard", "mall.permanentcard", "card/ReceivePermanentCardReward",
         "ReceivePermanentCardRewardRequest", kGold, 5000},
        {"chartered book", "oru.charteredbook", "mall.charteredbook", "card/ReceiveCharteredBookCardReward",
         "ReceiveCharteredBookCardRewardRequest", kCharteredBook, 1},
        {"free ad", "oru.card.freead", "mall.card.freead", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.claimPath.empty()) ExpectRefused(c.claimPath, Empty(c.claimField.c_str()), -1, "未拥有");
        const Reply bought = Purchase(k, c.product, c.package);
        ASSERT_EQ(bought.result().errcode(), 0);
        // The second order is refused before anything is opened.
        ExpectRefused("Payment/BuyProduct", Buy(c.product, c.package), -1, "已拥有");
        if (c.claimPath.empty()) {
            EXPECT_TRUE(bought.freeadcardchangeresponse().ishavefreeadcard());
            continue;
        }
        const std::int64_t before = k.Balance(c.dailyItem);
        ASSERT_EQ(k.Send(c.claimPath, Empty(c.claimField.c_str())).result().errcode(), 0);
        EXPECT_EQ(k.Balance(c.dailyItem), before + c.daily);
        ExpectRefused(c.claimPath, Empty(c.claimField.c_str()), ::Oru::ErrorCode_TimesLimit, "今日已领取");
    }
    const Reply status = k.Send("card/GetFreeAdCardStatus", Empty(nullptr));
    EXPECT_EQ(status.result().errcode(), 0);
    EXPECT_TRUE(status.getfreeadcardstatusresponse().ishavefreead());
}

TEST_F(PlayServerCards, TheFirstChargeGiftIsOfferedAtLoginAndBoughtOnce) {
    const Reply first = Login(k);
    ASSERT_TRUE(first.has_getchargegiftactivityresponse());
    EXPECT_EQ(first.getchargegiftactivityresponse().data().giftid(), 1);
    EXPECT_FALSE(first.getchargegiftactivityresponse().data().iscomplete());

    const Reply bought = Purchase(k, "oru.firstcharge.1", "mall.firstcharge.1");
    ASSERT_EQ(bought.result().errcode(), 0);
    EXPECT_TRUE(bought.getchargegiftactivityresponse().data().iscomplete());
    EXPECT_EQ(k.Balance(kStick), 120);
    ExpectRefused("Payment/BuyProduct", Buy("oru.firstcharge.1", "mall.firstcharge.1"), -1, "已购买");
    EXPECT_TRUE(Login(k).getchargegiftactivityresponse().data().iscomplete());
}

}  // namespace
}  // namespace PlayServer::Test
