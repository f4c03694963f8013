/*
 * Feeds hand-built server messages to the shop model and checks what it stores, how it orders and
 * bounds the goods, and which change events it raises. Each test fills a response, hands it to the
 * model and reads the result back through the getters. Events are compared through the fixture's
 * `log`, which receives the labels chosen in the set-up in the order the events arrive. Where a
 * test loads goods beforehand and then looks at events, it clears `log` in between, so the
 * comparison covers the step under test alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Commerce/ShopFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

class ShopModelTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The three free-draw counts share one event type, so a full snapshot writes "free" three
        // times.
        Watch<ShopBoxFreeNumChangeEvent>("free");
        Watch<WatchEnergyAdNumChangeEvent>("energy ad");
        Watch<WatchGoldAdNumChangeEvent>("gold ad");
        Watch<WatchStickAdNumChangeEvent>("stick ad");
        Watch<ShopXingShangRedDotStatusChangeEvent>("merchant dot");
    }

    // Appends one merchant entry without looking for the id in the list, so a test can send goods
    // unsorted or repeat an id.
    static void Merchant(::App::ShopInfoData& d, std::int32_t id, std::int32_t parent,
                         std::int32_t bought = 0) {
        auto* e = d.add_xingshangreslist();
        e->set_id(id);
        e->set_parentid(parent);
        e->set_purchasenum(bought);
    }
    static void Market(::App::ShopInfoData& d, std::int32_t id, std::int32_t bought = 0) {
        auto* e = d.add_heishireslist();
        e->set_id(id);
        e->set_purchasenum(bought);
    }
    // Returns the ids in the model's own order, so comparing them checks the sorting as well as
    // the content.
    std::vector<std::int32_t> MerchantIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& e : model->GetXingShangResInfo()) ids.push_back(e.id());
        return ids;
    }
    std::vector<std::int32_t> MarketIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& e : model->GetHeiShiRes()) ids.push_back(e.id());
        return ids;
    }
};

TEST_F(ShopModelTest, SnapshotFillsEveryFieldSortsTheGoodsAndSendsOneEventPerSetter) {
    ::Server::GetShopDataResponse r;
    auto& d = *r.mutable_shopdata();
    d.set_lastlogintime(kNoon);
    d.set_freelotteryequipnum(1);
    d.set_freelotterycheatsnum(2);
    d.set_freelotterypetnum(3);
    d.set_watchadgetenergynum(4);
    d.set_watchadgetgoldnum(5);
    d.set_watchadgetsticknum(6);
    d.add_alreadybuyres(11010);
    d.set_xingshanglastrefreshtime(kNoon - kHour);
    // Sent as 5, 3, 4 and expected back as 3, 4, 5; the market's 9, 7 likewise comes back as 7, 9.
    Merchant(d, 5, 2);
    Merchant(d, 3, 1, 1);
    Merchant(d, 4, 1);
    d.set_xingshangrefreshnum(2);
    d.set_isshowxingshangreddot(true);
    Market(d, 9);
    Market(d, 7, 2);
    d.set_watchadgetcollegebadgenum(8);
    d.set_todayalreadybuyenergytimes(1);
    d.set_todayisenterbuyenergy(true);
    d.set_accumulatelotteryequipnum(30);
    d.set_todayusedsticklotteryequipcount(4);
    d.set_usedequipbaodicount(2);
    model->UpdateShopData(&r);

    // Seven events for the whole snapshot: three free-draw counts, three advert counts and the red
    // dot. The goods lists, the times and the college badge count change without one.
    EXPECT_EQ(log, (std::vector<std::string>{"free", "free", "free", "energy ad", "gold ad", "stick ad",
                                             "merchant dot"}));
    EXPECT_EQ(MerchantIds(), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(MarketIds(), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(model->GetXingShangResById(3)->purchasenum(), 1);
    EXPECT_EQ(model->GetXingShangResById(5)->parentid(), 2);
    EXPECT_EQ(model->LastLoginTime, kNoon);
    EXPECT_EQ(model->XingShangLastRefreshTime, kNoon - kHour);
    const std::int32_t counts[] = {model->FreeLotteryEquipNum(),
                                   model->FreeLotteryCheatsNum(),
                                   model->FreeLotteryPetNum(),
                                   model->GetWatchAdNumByType(::App::ShopWatchAdType_Energy),
                                   model->GetWatchAdNumByType(::App::ShopWatchAdType_Gold),
                                   model->GetWatchAdNumByType(::App::ShopWatchAdType_Stick),
                                   model->GetWatchAdNumByType(::App::ShopWatchAdType_CollegeBadge),
                                   model->XingShangRefreshNum,
                                   model->TodayAlreadyBuyEnergyTimes,
                                   model->AccumulateLotteryEquipNum,
                                   model->TodayUsedStickLotteryEquipCount,
                                   model->UsedEquipBaoDiCount};
    // Listed in the order of the array above. Neighbouring values differ, so two adjacent counts
    // that were swapped would show.
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(counts), std::end(counts)),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 8, 2, 1, 30, 4, 2}));
    EXPECT_TRUE(model->ResHaveBought(11010));
    EXPECT_TRUE(model->IsShowXingShangRedDot());
    EXPECT_TRUE(model->TodayIsEnterBuyEnergy());

    // An absent snapshot changes nothing; empty lists empty the goods.
    log.clear();
    model->UpdateShopData(nullptr);
    // The default instance carries no shop data, which counts as absent just like the null
    // pointer.
    model->UpdateShopData(&::Server::GetShopDataResponse::default_instance());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MerchantIds().size(), 3u);
    ::Server::GetShopDataResponse empty;
    // Setting one field is enough to make the shop data present. Its lists are then taken as
    // empty, so the goods and bought ids of the first snapshot go away.
    empty.mutable_shopdata()->set_lastlogintime(kNoon);
    model->UpdateShopData(&empty);
    EXPECT_TRUE(MerchantIds().empty());
    EXPECT_TRUE(MarketIds().empty());
    EXPECT_FALSE(model->ResHaveBought(11010));
}

TEST_F(ShopModelTest, OneEntryUpdatesOnlyAKnownGood) {
    ::Server::GetShopDataResponse r;
    Merchant(*r.mutable_shopdata(), 3, 1);
    Market(*r.mutable_shopdata(), 7);
    model->UpdateShopData(&r);
    log.clear();
    ::App::XingShangResInfo res;
    res.set_id(3);
    // The update names parent 9, yet the stored good keeps parent 1: the purchase count is taken
    // over and the parent is not.
    res.set_parentid(9);
    res.set_purchasenum(2);
    model->SetXingShangResData(&res);
    // Good 4 is not in the list, so its update is dropped instead of adding an entry. The null
    // after it changes nothing either.
    res.set_id(4);
    model->SetXingShangResData(&res);
    model->SetXingShangResData(nullptr);
    ::App::HeiShiResInfo black;
    // Market good 8 is unknown as well: its count of 5 lands nowhere and good 7 still reads 0.
    black.set_id(8);
    black.set_purchasenum(5);
    model->SetHeiShiResData(&black);

    EXPECT_EQ(MerchantIds(), std::vector<std::int32_t>{3});
    EXPECT_EQ(model->GetXingShangResById(3)->purchasenum(), 2);
    EXPECT_EQ(model->GetXingShangResById(3)->parentid(), 1);
    EXPECT_EQ(model->GetHeiShiResById(7)->purchasenum(), 0);
    EXPECT_TRUE(log.empty());
}

// The server's snapshot is kept as sent; only a time no calendar holds (pinned at its bounds), a repeated
// id and a huge list are bounded, and none of them throws.
TEST_F(ShopModelTest, HostileSnapshotIsKeptAsSentOrBounded) {
    ::Server::GetShopDataResponse first;
    // Ordinary times go in first, so the odd snapshots below replace existing data rather than
    // fill an empty model.
    first.mutable_shopdata()->set_lastlogintime(kNoon);
    first.mutable_shopdata()->set_xingshanglastrefreshtime(kNoon);
    model->UpdateShopData(&first);

    // Both bounds are themselves accepted. One second beyond either still has an exact double, so
    // kLast + 1 really differs from kLast and must come back as kLast.
    constexpr double kFirst = -62'135'596'800.0, kLast = 253'402'300'799.0;
    // `time` is what the server sends, `taken` what the model must hold. A small negative such as
    // -5 lies within the bounds and passes unchanged, each infinity ends at the bound on its side,
    // and NaN, which compares with neither bound, reads 0.
    const struct {
        double time;
        double taken;
    } times[] = {{-5, -5},
                 {kFirst, kFirst},
                 {kLast, kLast},
                 {kFirst - 1, kFirst},
                 {kLast + 1, kLast},
                 {1e300, kLast},
                 {-std::numeric_limits<double>::infinity(), kFirst},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), kLast}};
    for (const auto& c : times) {
        SCOPED_TRACE(c.time);
        // Back to a known time before each case. Several cases expect kLast, and a value left by
        // the case before could otherwise hide a snapshot that was ignored.
        model->LastLoginTime = model->XingShangLastRefreshTime = kNoon;
        ::Server::GetShopDataResponse r;
        auto& d = *r.mutable_shopdata();
        d.set_lastlogintime(c.time);
        d.set_xingshanglastrefreshtime(c.time);
        d.set_freelotterycheatsnum(-3);
        d.set_watchadgetgoldnum(std::numeric_limits<std::int32_t>::min());
        d.set_usedequipbaodicount(-1);
        // Good 5 is sent with parent 1 and then with parent 0. The sort puts parent 0 in front, so
        // the entry sent later is the one that survives.
        Merchant(d, 5, 1, -2);
        Merchant(d, 5, 0);
        Merchant(d, 6, 1, -2);
        Market(d, 7, 1);
        // The market keeps the first count sent for good 7, so 1 is expected below and not 4.
        Market(d, 7, 4);
        Market(d, 8, -9);
        model->UpdateShopData(&r);
        EXPECT_EQ(model->LastLoginTime, c.taken);
        EXPECT_EQ(model->XingShangLastRefreshTime, c.taken);
        EXPECT_EQ(model->FreeLotteryCheatsNum(), -3);
        EXPECT_EQ(model->WatchAdGetGoldNum(), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(model->UsedEquipBaoDiCount, -1);
        // A repeated id keeps one entry: the first of the sorted merchant list, the server's first in the
        // market.
        EXPECT_EQ(MerchantIds(), (std::vector<std::int32_t>{5, 6}));
        EXPECT_EQ(model->GetXingShangResById(5)->parentid(), 0);
        EXPECT_EQ(model->GetXingShangResById(6)->purchasenum(), -2);
        EXPECT_EQ(MarketIds(), (std::vector<std::int32_t>{7, 8}));
        EXPECT_EQ(model->GetHeiShiResById(7)->purchasenum(), 1);
        EXPECT_EQ(model->GetHeiShiResById(8)->purchasenum(), -9);
    }

    ::Server::GetShopDataResponse huge;
    auto& d = *huge.mutable_shopdata();
    // Ids go out from 100,000 down to 1, so the largest is the first one sent. The last check
    // finds it still held after the lists were cut to the limit.
    for (std::int32_t i = 100'000; i > 0; --i) {
        Merchant(d, i, i % 7);
        Market(d, i);
        d.add_alreadybuyres(i);
    }
    model->UpdateShopData(&huge);
    EXPECT_EQ(model->GetXingShangResInfo().size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(model->GetHeiShiRes().size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(model->AlreadyBuyRes.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_NE(model->GetXingShangResById(100'000), nullptr);
}

TEST_F(ShopModelTest, ValuesOutsideTheEnumerationsReadZero) {
    ::Server::GetShopDataResponse r;
    // Non-zero counts are loaded so that the zeros below come from the unknown type and not from
    // an empty model.
    r.mutable_shopdata()->set_freelotterypetnum(4);
    r.mutable_shopdata()->set_watchadgetenergynum(4);
    model->UpdateShopData(&r);
    EXPECT_EQ(model->GetFreeLotteryNumByType(static_cast<cfg::CardPoolType>(3)), 0);
    EXPECT_EQ(model->GetWatchAdNumByType(static_cast<::App::ShopWatchAdType>(4)), 0);
    EXPECT_EQ(system->GetWatchAdNumByType(-1), 0);
    log.clear();
    // A write to an unknown pool is dropped without an event. The badge count after it is a real
    // one, but its setter raises no event, as in the snapshot test.
    model->SetFreeLotteryNumByType(static_cast<cfg::CardPoolType>(3), 9);
    model->SetWatchAdGetCollegeBadgeNum(9);
    EXPECT_TRUE(log.empty());
    // The default is separate from the stored count: the snapshot left the equipment draws unset,
    // and the default still reads 1.
    EXPECT_EQ(model->GetDefaultFreeLotteryNumByType(cfg::CardPoolType::EquipPool), 1);
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
