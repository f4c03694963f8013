/*
 * Tests the shop system's offers from the choice of goods to the server's reply. The fixture plays
 * the surroundings: flags such as `canPay` and the stock in `owned` set the scene, `log` gathers
 * events, opened views, adverts and payments, and `sent` gathers requests. Where a test needs
 * goods or counts it loads a snapshot into the model first, then calls the system, checks what
 * went out and answers it. Replies are given in the order of the requests, so the two sequences
 * must be kept in step when a test is changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Common/Views/CommonGetResView.h"
#include "tests/Runtime/Commerce/ShopFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

namespace E = Oru::Endpoints;

class ShopOffersTest : public ShopTest {
protected:
    // Lists the ids in the order the system returns them and checks on the way that each row is
    // filed under its own id. It uses EXPECT because a fatal assertion cannot stand in a function
    // that returns a value.
    std::vector<std::int32_t> Listed(std::int32_t pos) const {
        std::vector<std::int32_t> ids;
        for (const auto& [id, row] : system->GetShopRes(pos)) {
            EXPECT_EQ(row->Id, id);
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(ShopOffersTest, ResourceGoodsFollowChannelChapterAndAdvertItem) {
    // Goods at position 1: 1 common, 2 for audited payers, 11010 and 4 by chapter, 5 by advert item.
    const struct {
        // Good 2 needs both flags: the second case lacks the audit, the third the payments, and
        // neither lists it. Chapter 3 brings 11010, chapter 4 brings 4 and chapter 99 neither.
        // Order counts too: 5 follows 11010, so the result is not sorted by id.
        bool canPay, audited, adByItem;
        std::int32_t chapter;
        std::vector<std::int32_t> listed;
    } cases[] = {
        {true, true, false, 3, {1, 2, 11010}}, {true, false, false, 3, {1, 11010}},
        {false, true, false, 4, {1, 4}},       {true, true, true, 3, {1, 2, 11010, 5}},
        {true, true, false, 99, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canPay << c.audited << c.adByItem << " chapter " << c.chapter);
        canPay = c.canPay;
        auditPassed = c.audited;
        adByItem = c.adByItem;
        chapter = c.chapter;
        EXPECT_EQ(Listed(1), c.listed);
    }
    EXPECT_EQ(Listed(2), std::vector<std::int32_t>{6});
    EXPECT_TRUE(Listed(3).empty());

    // A listed good starts the payment of its pack. Id 77 is unknown and leaves no trace, so one
    // log entry is expected for two calls.
    system->BuyRes(11010);
    system->BuyRes(77);
    EXPECT_EQ(log, std::vector<std::string>{"pay pack11010"});
}

TEST_F(ShopOffersTest, RewardAmountOfSpecialItems) {
    // Idle income 120; chapter 3 sells 3 gem essence per 100.
    const struct {
        // Essence rounds down: 150 * 3 / 100 is 4.5 and gives 4, 99 * 3 / 100 is 2.97 and gives 2.
        // Gold is multiplied by the idle income, 5 * 120 = 600, and idle gold counts in minutes, 2
        // * 60 * 120 = 14,400. Other ids keep their number. The last row would overflow 64 bits
        // and stops at the largest value.
        std::int32_t id;
        std::int64_t num, amount;
    } cases[] = {{kGemEssence, 150, 4},
                 {kGemEssence, 99, 2},
                 {kGold, 5, 600},
                 {kIdleGold, 2, 14'400},
                 {kStick, 7, 7},
                 {12345, 9, 9},
                 {kGold, std::int64_t{1} << 62, std::numeric_limits<std::int64_t>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " x" << c.num);
        EXPECT_EQ(system->GetRewardNumBySimple(Cost(c.id, c.num)), c.amount);
    }
}

TEST_F(ShopOffersTest, AdvertOfferShowsTheResourceAndClaimsAfterTheAd) {
    ::Server::GetShopDataResponse r;
    r.mutable_shopdata()->set_lastlogintime(kNoon);
    r.mutable_shopdata()->set_watchadgetgoldnum(2);
    r.mutable_shopdata()->set_watchadgetsticknum(1);
    r.mutable_shopdata()->set_watchadgetcollegebadgenum(3);
    model->UpdateShopData(&r);
    const struct {
        ::App::ShopWatchAdType type;
        // `left` repeats the snapshot's counts: 1 stick, 2 gold, 3 badge. The 7200 gold equals 60
        // times the idle income of 120. Type 7 is no known kind: the popup still opens, but
        // without title, resource or remaining views.
        std::string title;
        std::int32_t id;
        std::int64_t num;
        std::int32_t left;
    } cases[] = {{::App::ShopWatchAdType_Stick, "钻石免费获取", kStick, 20, 1},
                 {::App::ShopWatchAdType_Gold, "金币免费获取", kGold, 7200, 2},
                 {::App::ShopWatchAdType_CollegeBadge, "学院徽章免费获取", kBadge, 3, 3},
                 {static_cast<::App::ShopWatchAdType>(7), "", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        log.clear();
        system->ShowWatchAdToast(c.type);
        EXPECT_EQ(log, std::vector<std::string>{"open CommonGetResView"});
        // The parameter is stored under its base type. The cast proves that the popup got the
        // right kind, and the ASSERT stops the test before a null is read.
        const auto* p = dynamic_cast<const Common::CommonGetResViewParam*>(opened.get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Title, c.title);
        EXPECT_EQ(p->ResId, c.id);
        EXPECT_EQ(p->ResNum, c.num);
        EXPECT_EQ(p->Desc, "今日剩余次数：<color=#7AD048>" + std::to_string(c.left) + "</color>");
    }
    log.clear();
    // Energy has a screen of its own and is opened without a parameter, hence the null `opened`.
    system->ShowWatchAdToast(::App::ShopWatchAdType_Energy);
    EXPECT_EQ(log, std::vector<std::string>{"open BuyEnergyView"});
    EXPECT_EQ(opened, nullptr);

    // The offer's button plays the shop's ad; the claim goes out once it was watched.
    system->ShowWatchAdToast(::App::ShopWatchAdType_Gold);
    log.clear();
    Watch<SuccessWatchResAdEvent>("claimed");
    // Pressing the button only starts the advert. The claim is sent from the advert's callback,
    // which the test fires itself with `adDone(true)`.
    dynamic_cast<const Common::CommonGetResViewParam*>(opened.get())->GetResAction();
    EXPECT_EQ(log, std::vector<std::string>{"ad shop_draw"});
    adDone(true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, E::kShopWatchResAd.path);
    // In protobuf's wire format 08 announces field 1 as a varint and 02 is its value, the advert
    // type.
    EXPECT_EQ(Hex(sent[0].bytes), "08 02");
    Answer(Ok());
    EXPECT_EQ(log.back(), "claimed");

    // None left: no ad.
    log.clear();
    // The snapshot never set the energy count, so it is zero and the call ends before an advert is
    // asked for.
    system->WatchResAd(::App::ShopWatchAdType_Energy);
    EXPECT_TRUE(log.empty());
}

TEST_F(ShopOffersTest, PurchasesCheckTheBagAndTheLimitFirstAndApplyTheirReply) {
    Watch<SuccessExChangeXingShangResEvent>("merchant bought");
    Watch<SuccessExchangeHeiShiResEvent>("market bought");
    Watch<BuyEnergyEvent>("energy bought");
    Watch<TodayNotEnterEnergyEvent>("energy seen");
    Watch<ShopXingShangRedDotStatusChangeEvent>("merchant dot");
    ::Server::GetShopDataResponse r;
    auto& d = *r.mutable_shopdata();
    d.set_lastlogintime(kNoon);
    // Two purchases stand for a reached limit; further down the count is set to 1 and the same
    // call goes through.
    d.set_todayalreadybuyenergytimes(2);
    auto* good = d.add_xingshangreslist();
    good->set_id(11);
    good->set_parentid(1);
    d.add_heishireslist()->set_id(7);
    model->UpdateShopData(&r);
    log.clear();

    // Nothing affordable, energy at today's limit, no merchant news, the popup already seen... nothing goes
    // out.
    model->SetTodayIsEnterBuyEnergy(true);
    // Good 11 belongs to parent 1. The first call fails on the price, the second on an unknown id,
    // the third on the wrong parent.
    system->ExchangeXingShangRes(1, 11);
    system->ExchangeXingShangRes(1, 12);
    system->ExchangeXingShangRes(2, 11);
    system->ExchangeHeiShiRes(7);
    system->ExchangeHeiShiRes(8);
    // The sticks for energy are now there, so today's limit is what holds this purchase back.
    owned = {{kStick, 50}};
    system->BuyEnergy();
    system->EnterXingShang();
    system->EnterBuyEnergy();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.empty());

    // Opens the conditions that blocked the calls above: stock for each price, one energy purchase
    // left and the popup not yet seen.
    owned = {{kGold, 10}, {kBadge, 5}, {kStick, 50}};
    model->TodayAlreadyBuyEnergyTimes = 1;
    model->SetIsShowXingShangRedDot(false);
    model->SetTodayIsEnterBuyEnergy(false);
    system->ExchangeXingShangRes(1, 11);
    system->ExchangeHeiShiRes(7);
    system->BuyEnergy();
    system->EnterBuyEnergy();
    // The news must be set before the visit, because a visit without a red dot sends nothing.
    model->SetIsShowXingShangRedDot(true);
    system->EnterXingShang();
    ASSERT_EQ(Paths(), (std::vector<std::string>{E::kExchangXingShangRes.path, E::kExchangeHeiShiRes.path,
                                                 E::kBuyEnergy.path, E::kEnterBuyEnergy.path,
                                                 E::kEnterXingShang.path}));
    // Field 1 holds the parent 1 and field 2 the good 0B, which is 11, matching the arguments of
    // the call.
    EXPECT_EQ(Hex(sent[0].bytes), "08 01 10 0B");
    EXPECT_EQ(Hex(sent[1].bytes), "08 07");
    log.clear();

    auto merchant = Ok();
    auto* info = merchant->mutable_exchangexingshangresresponse()->mutable_resinfo();
    info->set_id(11);
    info->set_purchasenum(1);
    Answer(merchant);
    auto market = Ok();
    market->mutable_exchangeheishiresresponse()->mutable_resinfo()->set_id(7);
    market->mutable_exchangeheishiresresponse()->mutable_resinfo()->set_purchasenum(-4);
    Answer(market);
    auto energy = Ok();
    energy->mutable_buyenergyresponse()->set_todayalreadybuyenergytimes(-2);  // kept as sent
    Answer(energy);
    auto seen = Ok();
    seen->mutable_enterbuyenergyresponse()->set_todayisenterbuyenergy(true);
    Answer(seen);
    // The visit's reply without its message keeps the news.
    Answer(Ok());
    // Four entries for five replies: the visit's bare reply left the red dot alone, so no
    // "merchant dot" appears.
    EXPECT_EQ(log,
              (std::vector<std::string>{"merchant bought", "market bought", "energy bought", "energy seen"}));
    EXPECT_EQ(model->GetXingShangResById(11)->purchasenum(), 1);
    EXPECT_EQ(model->GetHeiShiResById(7)->purchasenum(), -4) << "kept as sent";
    EXPECT_EQ(model->TodayAlreadyBuyEnergyTimes, -2) << "kept as sent";
    EXPECT_TRUE(model->TodayIsEnterBuyEnergy());
    EXPECT_TRUE(model->IsShowXingShangRedDot());

    // The dot is still on, so a second visit sends a new request.
    system->EnterXingShang();
    auto visited = Ok();
    // Touching the sub-message makes it present although its fields stay at their defaults. Its
    // presence is what clears the dot.
    visited->mutable_enterxingshangresponse();
    Answer(visited);
    EXPECT_FALSE(model->IsShowXingShangRedDot());

    // An exchange's success without the good's record keeps the record and is still announced.
    log.clear();
    system->ExchangeXingShangRes(1, 11);
    system->ExchangeHeiShiRes(7);
    Answer(Ok());
    Answer(Ok());
    EXPECT_EQ(log, (std::vector<std::string>{"merchant bought", "market bought"}));
    EXPECT_EQ(model->GetXingShangResById(11)->purchasenum(), 1);
}

TEST_F(ShopOffersTest, PushedCountsAndBoughtGoodsReplaceTheModels) {
    Watch<WatchEnergyAdNumChangeEvent>("energy ad");
    Watch<WatchGoldAdNumChangeEvent>("gold ad");
    Watch<WatchStickAdNumChangeEvent>("stick ad");
    Watch<SuccessBuyResEvent>("bought");
    ::Server::ShopWatchAdNumChangeResponse counts;
    // The stick count is left unset here, yet its event is still expected: each push announces the
    // three counts whether or not they were sent.
    counts.set_watchadgetenergynum(3);
    counts.set_watchadgetgoldnum(-1);
    counts.set_watchadgetcollegebadgenum(2);
    system->OnWatchAdNumChange(&counts);
    ::Server::PurchaseShopResResponse bought;
    bought.add_alreadybuyres(4);
    system->OnPurchaseNewRes(&bought);
    // Each handler now gets the other one's message. The log below holds no second round of
    // events, so a message of the wrong type is dropped.
    system->OnPurchaseNewRes(&counts);
    system->OnWatchAdNumChange(&bought);
    EXPECT_EQ(log, (std::vector<std::string>{"energy ad", "gold ad", "stick ad", "bought"}));
    EXPECT_EQ(model->WatchAdGetEnergyNum(), 3);
    EXPECT_EQ(model->WatchAdGetGoldNum(), -1) << "kept as sent";
    EXPECT_EQ(model->WatchAdGetCollegeBadgeNum(), 2);
    EXPECT_EQ(model->AlreadyBuyRes, std::vector<std::int32_t>{4});
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
