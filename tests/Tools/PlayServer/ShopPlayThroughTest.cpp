// The shop against requests sent straight to the play server: from the
// login's snapshot through draws, the merchant, the black market, energy and
// a new day, each reply checked; the equipment box's guarantee; the merchant's
// refresh times; draws that follow the player's seed alone. Its refusals are
// rows of the refusal table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tests/Tools/PlayServer/ShopDesignData.h"
#include "tests/Tools/PlayServer/ShopRequests.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Reply = ::Server::ServerMessage;
using namespace ShopData;

// 2023-11-15 00:00:00 UTC, the first midnight after the kit's clock starts.
constexpr std::int64_t kMidnight = 1'700'006'400;

Msg Field(const char* field) {
    Msg m;
    m.GetReflection()->MutableMessage(&m, Msg::descriptor()->FindFieldByName(field));
    return m;
}
using namespace ShopRequests;

std::int64_t Listed(const Reply& r, std::int32_t id) {
    std::int64_t n = 0;
    for (const auto& item : r.commonreward().items())
        if (item.id() == id) n += item.num();
    return n;
}
std::int64_t ListedCount(const Reply& r) {
    std::int64_t n = 0;
    for (const auto& item : r.commonreward().items()) n += item.num();
    return n;
}
std::string Items(const Reply& r) {
    std::string out;
    for (const auto& item : r.commonreward().items())
        out += std::to_string(item.id()) + "x" + std::to_string(item.num()) + " ";
    return out;
}

::App::ShopInfoData Shop(ForgedClient& kit) {
    return kit.Record<::App::ShopInfoData>(Records::kShop.key);
}

TEST(PlayServerShop, APlayerDrawsTradesBuysEnergyAndStartsANewDay) {
    ForgedClient kit(false, ShopDesignData());
    Msg login;
    login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    login.mutable_loginreq()->set_authid("shopper");
    const Reply first = kit.Send("user/register", login);
    ASSERT_EQ(first.result().errcode(), 0);
    kit.sender = {first.loginreply().userid(), first.loginreply().tokendata().accesstoken()};
    ASSERT_TRUE(first.getshopdataresponse().has_shopdata());
    const ::App::ShopInfoData& day = first.getshopdataresponse().shopdata();
    EXPECT_EQ(day.freelotterycheatsnum(), 1);
    EXPECT_EQ(day.watchadgetenergynum(), 2);
    EXPECT_EQ(day.xingshangrefreshnum(), 2);
    EXPECT_EQ(day.heishireslist_size(), 2);
    // Slot 1 offers two goods, slot 2 one, none twice.
    ASSERT_EQ(day.xingshangreslist_size(), 3);
    EXPECT_NE(day.xingshangreslist(0).id(), day.xingshangreslist(1).id());
    EXPECT_EQ(day.xingshangreslist(2).parentid(), 2);

    kit.SetBalance(kDiamond, 1000);
    kit.SetBalance(kBadge, 10);

    // The day's free cheats draw costs nothing; the next one is paid.
    const Reply free = kit.Send("shop/SingleLottery", ShopSingle(1));
    ASSERT_EQ(free.result().errcode(), 0) << free.result().errmsg();
    EXPECT_EQ(free.singlelotteryresponse().cardpooltype(), 1);
    EXPECT_EQ(free.singlelotteryresponse().freelotterynum(), 0);
    EXPECT_EQ(ListedCount(free), 1);
    EXPECT_EQ(kit.Balance(kDiamond), 1000);
    const Reply paid = kit.Send("shop/SingleLottery", ShopSingle(1));
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    EXPECT_EQ(kit.Balance(kDiamond), 1000 - kDrawCost);
    const std::int32_t drawn = paid.commonreward().items(0).id();
    EXPECT_TRUE(drawn == 30001 || drawn == 30002 || drawn == 30005) << drawn;
    EXPECT_GE(kit.Balance(drawn), 1);

    // The merchant's first good of slot 2 for its badges.
    const Reply traded = kit.Send("shop/ExchangXingShangRes", MerchantBuy(2, 21));
    ASSERT_EQ(traded.result().errcode(), 0) << traded.result().errmsg();
    EXPECT_EQ(traded.exchangexingshangresresponse().resinfo().id(), 21);
    EXPECT_EQ(traded.exchangexingshangresresponse().resinfo().purchasenum(), 1);
    EXPECT_EQ(kit.Balance(kBadge), 0);
    EXPECT_EQ(Listed(traded, kEnergy), 10);

    const std::int64_t books = kit.Balance(30006);
    const Reply market = kit.Send("shop/ExchangeHeiShiRes", MarketBuy(1));
    ASSERT_EQ(market.result().errcode(), 0) << market.result().errmsg();
    EXPECT_EQ(market.exchangeheishiresresponse().resinfo().purchasenum(), 1);
    EXPECT_EQ(kit.Balance(kDiamond), 1000 - kDrawCost - 50);
    EXPECT_EQ(kit.Balance(30006), books + 1);

    const std::int64_t energy = kit.Balance(kEnergy);
    const Reply entered = kit.Send("shop/EnterBuyEnergy", Field("EnterBuyEnergyRequest"));
    ASSERT_EQ(entered.result().errcode(), 0);
    EXPECT_TRUE(entered.enterbuyenergyresponse().todayisenterbuyenergy());
    const Reply bought = kit.Send("shop/BuyEnergy", Field("BuyEnergyRequest"));
    ASSERT_EQ(bought.result().errcode(), 0) << bought.result().errmsg();
    EXPECT_EQ(bought.buyenergyresponse().todayalreadybuyenergytimes(), 1);
    EXPECT_EQ(kit.Balance(kEnergy), energy + kEnergyBought);

    Msg ad;
    ad.mutable_shopwatchadrequest()->set_watchadtype(::App::ShopWatchAdType_CollegeBadge);
    const Reply watched = kit.Send("shop/WatchResAd", ad);
    ASSERT_EQ(watched.result().errcode(), 0) << watched.result().errmsg();
    EXPECT_EQ(watched.shopwatchadnumchangeresponse().watchadgetcollegebadgenum(), 1);
    EXPECT_EQ(watched.shopwatchadnumchangeresponse().watchadgetenergynum(), 2);
    EXPECT_EQ(kit.Balance(kBadge), 5);

    // Before midnight the new day changes nothing; after it the day's counts are back.
    const Reply same = kit.Send("shop/EnterNewDay", Field("ShopEnterNewDayRequest"));
    ASSERT_EQ(same.result().errcode(), 0);
    EXPECT_EQ(same.getshopdataresponse().shopdata().freelotterycheatsnum(), 0);
    kit.now = kMidnight;
    const Reply next = kit.Send("shop/EnterNewDay", Field("ShopEnterNewDayRequest"));
    ASSERT_EQ(next.result().errcode(), 0);
    const ::App::ShopInfoData& fresh = next.getshopdataresponse().shopdata();
    EXPECT_EQ(fresh.lastlogintime(), static_cast<double>(kMidnight));
    EXPECT_EQ(fresh.freelotterycheatsnum(), 1);
    EXPECT_EQ(fresh.watchadgetcollegebadgenum(), 2);
    EXPECT_EQ(fresh.todayalreadybuyenergytimes(), 0);
    EXPECT_FALSE(fresh.todayisenterbuyenergy());
    EXPECT_EQ(fresh.heishireslist(0).purchasenum(), 0);
}

// Window 3 for the first guarantee, then 5: ten draws hold at least two SSR
// pieces, and the counters the reply gives are the ones kept.
TEST(PlayServerShop, TheEquipmentBoxGuaranteesAnSsrWithinItsWindow) {
    ForgedClient kit(false, ShopDesignData());
    kit.Register("armourer");
    kit.SetBalance(kDiamond, kTenCost);
    // The client sends the hundred toggle for this box too; it is the ten draw.
    const Reply r = kit.Send("shop/MultipleLottery", ShopMultiple(0, 2));
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(kit.Balance(kDiamond), 0);
    EXPECT_EQ(ListedCount(r), 10) << Items(r);
    EXPECT_GE(Listed(r, kSsrPiece), 2) << Items(r);
    // Equipment arrives as pieces, not as bag items.
    EXPECT_EQ(r.equipgenerateresponse().equipdatas_size(), 10);
    EXPECT_EQ(kit.Balance(kSsrPiece), 0);
    const auto& counts = r.shopmultiplelotteryresponse();
    EXPECT_GE(counts.usedequipbaodicount(), 1);
    EXPECT_LT(counts.accumulatelotteryequipnum(), 5);
    EXPECT_EQ(counts.todayusedsticklotteryequipcount(), 10);
    const ::App::ShopInfoData kept = Shop(kit);
    EXPECT_EQ(kept.usedequipbaodicount(), counts.usedequipbaodicount());
    EXPECT_EQ(kept.accumulatelotteryequipnum(), counts.accumulatelotteryequipnum());
}

TEST(PlayServerShop, TheMerchantRefreshesAtItsTimesAndItsNewsIsClearedOnEntry) {
    ForgedClient kit(false, ShopDesignData());
    kit.Register("trader");
    // Refreshed at the first visit (22:13); the next time is midnight.
    kit.now = kMidnight - 1;
    const Reply early = kit.Send("shop/RefreshXingShangRes", MerchantRefresh(false));
    EXPECT_EQ(early.result().errcode(), -1);
    EXPECT_EQ(early.refreshxingshangresresponse().thisrefreshtime(), static_cast<double>(kMidnight - 1));
    kit.now = kMidnight;
    const Reply due = kit.Send("shop/RefreshXingShangRes", MerchantRefresh(false));
    ASSERT_EQ(due.result().errcode(), 0) << due.result().errmsg();
    EXPECT_EQ(due.refreshxingshangresresponse().thisrefreshtime(), static_cast<double>(kMidnight));
    EXPECT_EQ(due.refreshxingshangresresponse().reslist_size(), 3);
    EXPECT_TRUE(due.refreshxingshangresresponse().isshowxingshangreddot());
    EXPECT_EQ(kit.Send("shop/RefreshXingShangRes", MerchantRefresh(false)).result().errcode(), -1);
    // 12:00 is the next.
    kit.now = kMidnight + 12 * 3600;
    EXPECT_EQ(kit.Send("shop/RefreshXingShangRes", MerchantRefresh(false)).result().errcode(), 0);

    const Reply entered = kit.Send("shop/EnterXingShang", Field("WatchAdRequest"));
    ASSERT_EQ(entered.result().errcode(), 0);
    EXPECT_FALSE(entered.enterxingshangresponse().isshowxingshangreddot());
    EXPECT_FALSE(Shop(kit).isshowxingshangreddot());

    // A paid refresh takes its price and one of the day's refreshes.
    kit.SetBalance(kDiamond, kRefreshCost);
    const Reply manual = kit.Send("shop/RefreshXingShangRes", MerchantRefresh(true));
    ASSERT_EQ(manual.result().errcode(), 0) << manual.result().errmsg();
    EXPECT_EQ(manual.refreshxingshangresresponse().xingshangrefreshnum(), 1);
    EXPECT_EQ(kit.Balance(kDiamond), 0);
}

// A hundred cheats draws: the same for one seed, another for another seed,
// and none of it names the seed.
TEST(PlayServerShop, DrawsFollowThePlayersSeedAlone) {
    auto hundred = [](const std::string& who) {
        ForgedClient kit(false, ShopDesignData());
        kit.Register(who);
        kit.SetBalance(kDiamond, kHundredCost);
        const Reply r = kit.Send("shop/MultipleLottery", ShopMultiple(1, 2));
        EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
        EXPECT_EQ(ListedCount(r), 100);
        EXPECT_EQ(r.SerializeAsString().find(kit.Store().Seed(kit.sender.userId)), std::string::npos);
        return Items(r);
    };
    const std::string mine = hundred("seer");
    EXPECT_EQ(hundred("seer"), mine);
    EXPECT_NE(hundred("other"), mine);
}

}  // namespace
}  // namespace PlayServer::Test
