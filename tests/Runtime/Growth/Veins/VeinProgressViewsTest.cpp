/*
 * Opens the dantian, speed-up, gift, growth fund and realm screens on fixed table data and checks
 * what they show, which requests their buttons send and which toasts come instead. A test sets the
 * model and bag, opens a view, taps a widget and compares the recorded requests and toasts. These
 * records outlive a single step, so an unanswered request must be cleared before a later check
 * that nothing was sent. Replies come in through Answer or straight into the system's handler.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Growth/Veins/Views/PubicRegionViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinGiftViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinRealmViews.h"
#include "tests/Runtime/Growth/Veins/VeinViewsFixture.h"

namespace App::Runtime::Growth::ScreenTest {
namespace {

using Oru::Test::FindWidget;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// Looks up the open view of type V. The result is null when none is open, so the tests check it
// before use.
template <class V>
std::shared_ptr<V> Current() {
    return Oru::Core::UI::UIManager::Instance()->GetSingletonView<V>();
}

// 90061 is 86400 + 3600 + 60 + 1, so the upgrade text shows one day, one hour and one minute and
// drops the last second; -30 shows as zero in each field. SpanText keeps the seconds, and its day
// field appears at 86461 but not at 10800.
TEST(VeinDantianTimes, DropSecondsAndShowNothingBelowZero) {
    EXPECT_EQ(PubicRegionView::TimeText(cfg::Rules::UpgradeDuration(90061)),
              "升级所需时间：<color=#7FDA41>1天1小时1分</color>");
    EXPECT_EQ(PubicRegionView::TimeText(cfg::Rules::RemainingDuration(-30)),
              "升级所需时间：<color=#7FDA41>0天0小时0分</color>");
    EXPECT_EQ(PubicRegionUpSpeedView::SpanText(3600 * 3), "03:00:00");
    EXPECT_EQ(PubicRegionUpSpeedView::SpanText(86400 + 61), "01:00:01:01");
}

class DantianViewTest : public VeinViewsTest {
protected:
    // Reads the chance list as the player sees it, one string per row: name, current chance, next
    // chance. Inactive rows are skipped, so comparing the whole vector also proves that no spare
    // row is left visible.
    std::vector<std::string> Rates(const std::shared_ptr<PubicRegionView>& view) {
        std::vector<std::string> out;
        const auto content = FindWidget(view, "Panel/RateList/Content")->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            const auto row = content->GetChild(i);
            if (!row->gameObject()->activeSelf()) continue;
            out.push_back(Oru::Test::WidgetText(row, "QualityName") + " " +
                          Oru::Test::WidgetText(row, "CurrLevelRate") + " " +
                          Oru::Test::WidgetText(row, "NextLevelRate"));
        }
        return out;
    }
};

// The cost of 10 is covered from the start, so the fifth punch is all that is missing at the first
// tap. The view stays open while the count goes from 4 to 5: the condition is judged again at each
// tap.
TEST_F(DantianViewTest, ShowsTheChancesAndTheConditionsOfTheUpgrade) {
    model->CurPunchHoleCount = 4;
    Bag({{kCost, 10}});
    const auto view = Open<PubicRegionView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Panel/Title"), "丹田等级：1");
    EXPECT_EQ(WidgetText(view, "Panel/CurrLevel"), "当前等级：1");
    EXPECT_EQ(WidgetText(view, "Panel/NextLevel"), "下一等级：2");
    // Both columns over the current level's sum.
    EXPECT_EQ(Rates(view), (std::vector<std::string>{"凡品 25% 10%", "良品 0% 10%", "上品 75% 80%"}));
    EXPECT_TRUE(WidgetShown(view, "Panel/Bottom/UpLevelCostTrans"));
    EXPECT_FALSE(WidgetShown(view, "Panel/Bottom/UpSpeedTrans"));
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpLevelCostTrans/PunchNum"), "冲穴5次（4/5）");
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpLevelCostTrans/UpLevelCostNum"), "<color=#FFFFFF>10</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpLevelTimeBg/NeedTime"),
              "升级所需时间：<color=#7FDA41>1天1小时1分</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpLevelBtn/UpLevelBtnDesc"), "升级");
    ASSERT_TRUE(TapWidget(view, "Panel/Bottom/UpLevelBtn"));
    EXPECT_EQ(toasts, std::vector<std::string>{"未达到升级条件"});
    EXPECT_TRUE(Sent().empty());
    model->CurPunchHoleCount = 5;
    ASSERT_TRUE(TapWidget(view, "Panel/Bottom/UpLevelBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"PubicRegionStartUpLevel"});
}

// Level 2 is the last one, so both chance columns show that level's own values. Frames run after
// the tap to give a late request or toast time to appear before both lists are checked empty.
TEST_F(DantianViewTest, TheTopLevelOffersNothingAndRepeatsItsChances) {
    model->PubicRegionLevel = 2;
    const auto view = Open<PubicRegionView>();
    EXPECT_EQ(WidgetText(view, "Panel/NextLevel"), "已满级");
    EXPECT_EQ(Rates(view), (std::vector<std::string>{"凡品 10% 10%", "良品 10% 10%", "上品 80% 80%"}));
    EXPECT_TRUE(WidgetShown(view, "Panel/Bottom/FullLevelTrans"));
    EXPECT_FALSE(WidgetShown(view, "Panel/Bottom/UpLevelTimeBg"));
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpLevelBtn/UpLevelBtnDesc"), "已满级");
    ASSERT_TRUE(TapWidget(view, "Panel/Bottom/UpLevelBtn"));
    Frames();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(DantianViewTest, ARunningUpgradeCountsDownAndOpensTheSpeedUp) {
    Bag({{kFire, 2}});
    model->IsUpdatingPubicRegionLevel = true;
    // With 3 hours and 120 seconds left, the rule of whole hours plus one would allow four items.
    // The bag holds two, so the count opens at 2, and at one hour an item the value reads
    // 02:00:00.
    model->PubicRegionUpLevelEndTime = VeinModel::NowUnixTime() + 3 * 3600 + 120;
    const auto view = Open<PubicRegionView>();
    EXPECT_TRUE(WidgetShown(view, "Panel/Bottom/UpSpeedTrans"));
    EXPECT_FALSE(WidgetShown(view, "Panel/Bottom/UpLevelCostTrans"));
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpSpeedTrans/UpSpeedItemNum"), "2");
    EXPECT_EQ(WidgetText(view, "Panel/Bottom/UpLevelBtn/UpLevelBtnDesc"), "快速升级");
    ASSERT_TRUE(TapWidget(view, "Panel/Bottom/UpLevelBtn"));
    Frames();
    const auto speed = Current<PubicRegionUpSpeedView>();
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->CostItemNum(), 2) << "never more than the bag holds";
    EXPECT_EQ(WidgetText(speed, "Panel/CostNum"), "2/2");
    EXPECT_EQ(WidgetText(speed, "Panel/UpSpeedValue"), "02:00:00");
    ASSERT_TRUE(TapWidget(speed, "Panel/ConfirmBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"ReducePubicRegionUpLevelTime 2"});
}

// The cap is the whole hours left plus one: 7230 / 3600 gives 2, plus 1 is 3, and the bag of ten
// does not lower it. The extra item covers the seconds beyond the last whole hour. Adding at 3
// changes nothing, and three subtractions go 2, 1, 1, because the count has a floor of one.
TEST_F(DantianViewTest, TheSpeedUpReachesOneItemPastTheWholeHoursLeft) {
    Bag({{kFire, 10}});
    model->IsUpdatingPubicRegionLevel = true;
    // Two whole hours and a little more than the opening's frames take.
    model->PubicRegionUpLevelEndTime = VeinModel::NowUnixTime() + 2 * 3600 + 30;
    auto speed = Open<PubicRegionUpSpeedView>();
    EXPECT_EQ(speed->CostItemNum(), 3);
    ASSERT_TRUE(TapWidget(speed, "Panel/AddBtn"));
    EXPECT_EQ(speed->CostItemNum(), 3);
    ASSERT_TRUE(TapWidget(speed, "Panel/SubBtn"));
    ASSERT_TRUE(TapWidget(speed, "Panel/SubBtn"));
    ASSERT_TRUE(TapWidget(speed, "Panel/SubBtn"));
    EXPECT_EQ(speed->CostItemNum(), 1);
    speed->Close(true);
    Frames();
    // Past its end the count stays 1, and with no fire at all confirming only explains.
    Bag({{kFire, 0}});
    model->PubicRegionUpLevelEndTime = VeinModel::NowUnixTime() - 5;
    speed = Open<PubicRegionUpSpeedView>();
    EXPECT_EQ(speed->CostItemNum(), 1);
    EXPECT_EQ(WidgetText(speed, "Panel/CostNum"), "1/0");
    EXPECT_EQ(WidgetText(speed, "Panel/RemainTime"), "0天0小时0分");
    // The floor of one stands even over an empty bag, hence the 1/0 above. It is the confirm step
    // that notices the shortage and toasts instead of sending.
    ASSERT_TRUE(TapWidget(speed, "Panel/ConfirmBtn"));
    EXPECT_EQ(toasts, std::vector<std::string>{"凤凰火不足"});
    EXPECT_TRUE(Sent().empty());
}

class VeinShopViewsTest : public VeinViewsTest {
protected:
    // The blocks must be in extraBlocks before the base SetUp runs, so that call comes last. Rows
    // are joined by their ids: gift 2 names a package, the reward row of that package names
    // product p2, and p2 holds the price, 600 cents, shown as 6 yuan. The fund names its product
    // directly.
    void SetUp() override {
        std::vector<cfg::VeinEveryDayGiftCfg> gifts(2);
        gifts[0].Id = 1, gifts[0].IsFree = true, gifts[0].Title = "免费礼包", gifts[0].EverdayLimitCount = 1;
        gifts[0].GiftContent = Amounts({{kMedicine, 5}});
        gifts[1].Id = 2, gifts[1].Title = "超值礼包", gifts[1].PackageId = "vein_gift_2",
        gifts[1].EverdayLimitCount = 3;
        gifts[1].GiftContent = Amounts({{kMedicine, 10}, {kFire, 1}, {kCost, 100}});
        std::vector<cfg::VeinGiftRewardCfg> rewards(1);
        rewards[0].PackageId = "vein_gift_2", rewards[0].ProductId = "p2",
        rewards[0].VipExp = Amount(kCost, 60);
        std::vector<cfg::Mall::ProductCfg> products(2);
        products[0].ID = "p2", products[0].Cents = 600;
        products[1].ID = "fund", products[1].Cents = 3000;
        std::vector<cfg::VeinGrowthFundCfg> funds(1);
        funds[0].Id = 1, funds[0].Name = "经脉基金", funds[0].PackageId = "vein_fund",
        funds[0].ProductId = "fund";
        funds[0].GiftContent = Amounts({{kMedicine, 100}});
        funds[0].VipExp = Amount(kCost, 300);
        std::vector<cfg::VeinGrowthFundRewardCfg> nodes(2);
        // Node i is reached at level i + 1. It gets three paid items, one more than the screen
        // shows, so that the limit of two per node is exercised.
        for (int i = 0; i < 2; ++i) {
            nodes[i].Id = i + 1, nodes[i].Level = i + 1, nodes[i].NodeDes = fmt::format("丹田{}级", i + 1);
            nodes[i].FreeReward = Amount(kMedicine, 1);
            nodes[i].PaidReward = Amounts({{kFire, 1}, {kCost, 2}, {kMedicine, 3}});
        }
        extraBlocks = {{cfg::VeinEveryDayGift::kBlockName, cfg::WriteTable(gifts)},
                       {cfg::VeinGiftReward::kBlockName, cfg::WriteTable(rewards)},
                       {cfg::Mall::Product::kBlockName, cfg::WriteTable(products)},
                       {cfg::VeinGrowthFund::kBlockName, cfg::WriteTable(funds)},
                       {cfg::VeinGrowthFundReward::kBlockName, cfg::WriteTable(nodes)}};
        VeinViewsTest::SetUp();
    }
    // Rows follow the table here: 0 is the free gift, 1 the paid one. The test fetches the row
    // again after a reply instead of relying on the old row object.
    static Vell::Ref<Vell::Transform> Row(const std::shared_ptr<VeinGiftView>& view, int i) {
        return FindWidget(view, "Panel/GiftList/Content")->transform()->GetChild(i);
    }
    static int Active(const Vell::Ref<Vell::Transform>& parent) {
        int n = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            n += parent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(VeinShopViewsTest, AFreeGiftIsTakenOnceADayAndAPaidOneShowsItsVipExperience) {
    const auto view = Open<VeinGiftView>();
    ASSERT_TRUE(view);
    const auto free = Row(view, 0);
    EXPECT_EQ(Oru::Test::WidgetText(free, "BuyBtn/Price"), "免费");
    EXPECT_TRUE(Oru::Test::WidgetShown(free, "BuyBtn/RedDot"));
    EXPECT_EQ(Oru::Test::WidgetText(free, "LimitNum"), "限购<color=#79CD46>0</color>/1次");
    const auto paid = Row(view, 1);
    EXPECT_EQ(Oru::Test::WidgetText(paid, "BuyBtn/Price"), "6元");
    // Three content items plus a fourth cell for the VIP experience of the reward row, which comes
    // last, at index 3.
    EXPECT_EQ(Active(paid->Find("Rewards")), 4);
    EXPECT_EQ(Oru::Test::WidgetText(paid->Find("Rewards")->GetChild(3), "Num"), "60");
    ASSERT_TRUE(TapWidget(view, Oru::Test::FindWidget(free, "BuyBtn")));
    EXPECT_EQ(Sent(), std::vector<std::string>{"ReceiveFreeGift 1"});
    ::Server::ServerMessage reply;
    // The reply goes straight to the system's handler, so the request from the tap is never
    // answered and stays in the list; this is why sent is cleared before the second tap. One
    // purchase against a daily limit of 1 uses the gift up.
    auto* record = reply.mutable_receiveveingiftrewardresponse()->add_buygiftrecords();
    record->set_id(1), record->set_boughtnum(1);
    system->OnReceiveGiftReward(reply.receiveveingiftrewardresponse());
    Frames();
    const auto taken = Row(view, 0);
    EXPECT_EQ(Oru::Test::WidgetText(taken, "BuyBtn/Price"), "已购买");
    EXPECT_FALSE(Oru::Test::WidgetShown(taken, "BuyBtn/RedDot"));
    EXPECT_EQ(Oru::Test::FindWidget(taken, "BuyBtn/Price")->GetComponent<Vell::UI::Text>()->color(),
              Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#525252"));
    sent.clear();
    ASSERT_TRUE(TapWidget(view, Oru::Test::FindWidget(taken, "BuyBtn")));
    EXPECT_TRUE(Sent().empty());
}

// Level 1 reaches the first node and not the second. The node's items are the free one, with
// reward index 0, and the first two of its three paid ones, with index 1. The free item has state
// 0 and can be taken, as the tap below does; the paid ones have -1 while the fund is not bought.
TEST_F(VeinShopViewsTest, TheFundShowsTwoPaidRewardsANodeAndWhatIsReached) {
    model->PubicRegionLevel = 1;
    const auto nodes = VeinGrowthFundView::Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].Items.size(), 3u);
    EXPECT_EQ(nodes[0].ItemRewardIndex, (std::vector<std::int32_t>{0, 1, 1}));
    EXPECT_EQ(nodes[0].ItemState, (std::vector<std::int32_t>{0, -1, -1}));
    EXPECT_TRUE(nodes[0].IsTarget);
    EXPECT_FALSE(nodes[1].IsTarget);
    const auto view = Open<VeinGrowthFundView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Panel/CommonGrowthFundView/BuyBtn/Text"), "30元激活");
    const auto first = FindWidget(view, "Panel/CommonGrowthFundView/List/Content")->transform()->GetChild(0);
    EXPECT_EQ(Oru::Test::WidgetText(first, "NodeTxt"), "丹田1级");
    // Cell1 holds the free item, so the request carries node id 1 and reward index 0.
    ASSERT_TRUE(TapWidget(view, first->Find("Cell1")->gameObject()));
    EXPECT_EQ(Sent(), std::vector<std::string>{"ReceiveTokenReward 1 0"});
}

class VeinRealmViewTest : public VeinViewsTest {};

// Vein level 5 of 5 counts as met, so the bound is inclusive, while elite chapter 1 of 2 falls
// short and is enough on its own to block the promotion.
TEST_F(VeinRealmViewTest, ConditionsAreMetAtTheirBoundsAndThePromotionFollows) {
    model->VeinLevel = 5;
    elite = 1;
    const auto view = Open<VeinRealmView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Panel/Curr/LevelLimit"), "经脉等级上限：<color=#FFFFFF>10</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Next/LevelLimit"), "经脉等级上限：<color=#80DA43>20</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Curr/Attrs/Attr0/AttrValue"), "<color=#FFFFFF>+12.5%</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Next/Attrs/Attr0/AttrValue"), "<color=#80DA43>+12.2%</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Next/Attrs/Attr0/AttrName"), "攻击加成");
    EXPECT_TRUE(WidgetShown(view, "Panel/Conditions/Cond1/Select1"));
    EXPECT_EQ(WidgetText(view, "Panel/Conditions/Cond1/Condition1"),
              "经脉达到5级<color=#7CCF47>（5/5）</color>");
    EXPECT_FALSE(WidgetShown(view, "Panel/Conditions/Cond3/Select3"));
    EXPECT_EQ(WidgetText(view, "Panel/Conditions/Cond3/Condition3"),
              "通关精英章节第2章<color=#FFFFFF>（1/2）</color>");
    EXPECT_EQ(FindWidget(view, "Panel/PromoteBtn/Text")->GetComponent<Vell::UI::Text>()->color(),
              Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#484848"));
    ASSERT_TRUE(TapWidget(view, "Panel/PromoteBtn"));
    EXPECT_TRUE(Sent().empty());

    elite = 2;
    // No reopening is needed after elite becomes 2, because the tap judges the conditions afresh.
    ASSERT_TRUE(TapWidget(view, "Panel/PromoteBtn"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"PromoteRealm"});
    // Realm 2 is the last one. The reply both turns the open view to its full-level form and opens
    // the success popup, and both need frames before they can be checked.
    Answer(
        Reply([](::Server::ServerMessage& m) { m.mutable_veinrealmpromoteresponse()->set_realmlevel(2); }));
    Frames();
    // At the top both panels show the last realm and the conditions give way.
    EXPECT_EQ(WidgetText(view, "Panel/Curr/LevelLimit"), "经脉等级上限：<color=#FFFFFF>20</color>");
    EXPECT_EQ(WidgetText(view, "Panel/Next/LevelLimit"), "经脉等级上限：<color=#80DA43>20</color>");
    EXPECT_FALSE(WidgetShown(view, "Panel/Conditions"));
    EXPECT_TRUE(WidgetShown(view, "Panel/RealmLimit"));
    EXPECT_EQ(WidgetText(view, "Panel/PromoteBtn/Text"), "已满级");
    const auto popup = Current<VeinRealmSuccessPromoteView>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(WidgetText(popup, "Panel/LevelLimit"), "经脉等级上限：<color=#7CCF47>20</color>");
    EXPECT_EQ(WidgetText(popup, "Panel/Attrs/Attr0/AttrValue"), "+12.2%");
}

}  // namespace
}  // namespace App::Runtime::Growth::ScreenTest
