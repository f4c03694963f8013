/*
 * Tests the remaining-time text and the recharge-day arithmetic as plain functions over case
 * tables, then drives the curiosa and recharge-day screens through clicks. The screen tests share
 * a fixture that starts the game with one token and checks that the activity is open. Each follows
 * one story in order: look at the screen, click, wait for the model or the item count to change,
 * step a few frames for the redraw, then read the widgets again. Later steps rely on the balances
 * left by earlier ones, so they cannot be reordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "App/Runtime/Activities/ActivityData.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"
#include "App/Runtime/Activities/Views/CuriosaView.h"
#include "App/Runtime/Activities/Views/RechargeDayView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "Vell/UI/Selectable.h"
#include "tests/Runtime/Commerce/PaidScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Activities::Test {
namespace {

constexpr std::int32_t kToken = 100002;  // the curiosa currency
constexpr std::int32_t kStick = 2;

// Matches the whole toast text, not a part of it, against the toasts recorded so far.
bool Toasted(const std::string& text) {
    const auto toasts = Oru::Test::ToastTexts();
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
}

// Only the number sits inside the colour tag; the unit follows the closing tag in the default
// colour.
std::string Part(int v, const char* unit) {
    return "<color=#7FDA40>" + std::to_string(v) + "</color>" + unit;
}

// A zero part is kept once a larger part has been written: 86400 + 303 seconds gives 1 day, 0
// hours, 5 minutes, 3 seconds, while 303 seconds alone starts at the minutes. Seconds are written
// even at zero, and a negative time reads as zero.
TEST(CuriosaTimeTextTest, PartsDropOutOnlyWhileEveryLargerPartIsZero) {
    const std::string head = "活动剩余时间：";
    const struct {
        std::int64_t seconds;
        std::string text;
    } cases[] = {
        {86400 + 5 * 60 + 3, head + Part(1, "天") + Part(0, "时") + Part(5, "分") + Part(3, "秒")},
        {2 * 3600, head + Part(2, "时") + Part(0, "分") + Part(0, "秒")},
        {5 * 60 + 3, head + Part(5, "分") + Part(3, "秒")},
        {59, head + Part(59, "秒")},
        {0, head + Part(0, "秒")},
        {-3600, head + Part(0, "秒")},  // past the end
    };
    // One string serves all cases, so the function has to replace what it holds; text left from a
    // longer case would fail the next comparison.
    std::string out;
    for (const auto& c : cases) {
        ActivityTimeLeftText(c.seconds, out);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

TEST(RechargeDayCountsTest, TheOffsetIsTakenOffAndMilestones32ApartShareABit) {
    const struct {
        std::int32_t milestone, accumulated, offset, mask;
        std::int64_t days;
        bool reached, claimed;
    } cases[] = {
        {2, 7, 5, 0, 2, true, false},         // 7 paid days less an offset of 5: exactly the milestone
        {3, 7, 5, 0, 2, false, false},        // one short
        {1, 9, 0, 1 << 1, 9, true, true},     // claimed, and still reached
        {33, 40, 0, 1 << 1, 40, true, true},  // 33 & 31 is milestone 1's bit
        {3, 2, 5, 0, -3, false, false},       // an offset past the count reads as the difference
    };
    for (const auto& c : cases) {
        cfg::RechargeDayCfg row;
        row.RechargeDay = c.milestone;
        ActivityRechargeDayData data;
        // Despite its name this field is the offset subtracted from the accumulated days, while
        // the next one is the bit mask of claimed milestones.
        data.ReceiveRechargeDayRewardCount = c.offset;
        data.ReceiveRechargeDayRewardData = c.mask;
        const RechargeDayCounts got = RechargeDayCountsOf(row, c.accumulated, data);
        EXPECT_EQ(got.days, c.days) << c.milestone << " of " << c.accumulated;
        EXPECT_EQ(got.reached, c.reached) << c.milestone << " of " << c.accumulated;
        EXPECT_EQ(got.claimed, c.claimed) << c.milestone << " of " << c.accumulated;
    }
}

// The shipped curiosa and recharge-day screens over the play server, for a new player.
class CuriosaScreensTest : public Commerce::Test::PaidScreensFixture {
protected:
    void SetUp() override {
        PaidScreensFixture::SetUp();
        // The grant has to come before Start. One token plus the one from the day 1 reward makes
        // two, exactly the price of exchange 1 further down.
        GrantAtStart({{kToken, 1}});
        Start();
        model = GameArchitecture::Interface().GetModel<OperationActivityModel>();
        ASSERT_TRUE(model);
        ASSERT_TRUE(model->CuriosaData.BaseData) << "the shipped curiosa is open for a new player";
    }
    OperationActivityModel* model = nullptr;
};

TEST_F(CuriosaScreensTest, TodaysRewardIsClaimedOnceAndTheShopSellsWithinItsLimitAndClosesWithTheActivity) {
    const auto view = Open<CuriosaView>();
    ASSERT_TRUE(view);
    Frames(3);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test. The exact time depends on the clock and is left unchecked.
    EXPECT_EQ(TextAt(view, "Panel/Time").rfind("活动剩余时间：<color=#7FDA40>", 0), 0u)
        << TextAt(view, "Panel/Time");
    EXPECT_NE(TextAt(view, "Panel/Time").find("</color>天"), std::string::npos) << "years are left";
    EXPECT_EQ(TextAt(view, "Panel/RewardItemsRoot/Day1/num"), "X1");
    EXPECT_EQ(TextAt(view, "Panel/RewardItemsRoot/Day7/num"), "X5");
    EXPECT_TRUE(Shown(view, "Panel/RewardItemsRoot/Day1/Spine")) << "today's reward";
    EXPECT_FALSE(Shown(view, "Panel/RewardItemsRoot/Day2/Spine"));
    EXPECT_FALSE(Shown(view, "Panel/RewardItemsRoot/Day1/Received"));
    EXPECT_EQ(TextAt(view, "Panel/ReceiveBtn/Text"), "领取");

    Click(view, "Panel/ReceiveBtn");
    // The wait ends when the model records the claim; the two frames after it give the screen time
    // to redraw.
    ASSERT_TRUE(Until([&] { return model->CuriosaData.IsReceiveCuriosaReward; }));
    Frames(2);
    EXPECT_EQ(Count(kToken), 2);
    EXPECT_EQ(TextAt(view, "Panel/ReceiveBtn/Text"), "已领取");
    EXPECT_TRUE(Shown(view, "Panel/RewardItemsRoot/Day1/Received"));
    // Day2 is checked as well, so that the highlight has not simply moved on to the next day.
    for (const char* day : {"Day1", "Day2"})
        EXPECT_FALSE(Shown(view, std::string("Panel/RewardItemsRoot/") + day + "/Spine"))
            << "a claimed day lights no slot";
    EXPECT_FALSE(Find(view, "Panel/ReceiveBtn")->GetComponent<Vell::Button>()->interactable());

    // Replies and redraws from the claim must be over before counting starts, or their allocations
    // would be charged to the 120 idle steps.
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    // The shop: exchange 1 costs 2 tokens, once.
    Click(view, "Panel/ExchangeBtn");
    ASSERT_TRUE(Until([] { return IsOpen<CuriosaExchangeView>(); }));
    const auto shop = Singleton<CuriosaExchangeView>();
    ASSERT_TRUE(shop);
    Frames(2);
    EXPECT_EQ(TextAt(shop, "Panel/Cost/Num"), "2");
    auto* grid = Find(shop, "Panel/Grid")->GetComponent<CuriosaExchangeViewGridAdapter>().get();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Data().size(), 3u);
    // The row is looked up by its id, so the test does not depend on the grid's order. If no row
    // matches, -1 stays and the assertion below stops the test before it is used as an index.
    int first = -1;
    for (int i = 0; i < 3; ++i)
        if (grid->Data()[static_cast<std::size_t>(i)].CfgId == 1) first = i;
    ASSERT_GE(first, 0);
    const Vell::ViewsHolder* cell = grid->GetHolderIfVisible(first);
    ASSERT_TRUE(cell);
    EXPECT_EQ(TextAt(*cell, "Views/ExchangeTip"), "限购：1/1");
    EXPECT_EQ(TextAt(*cell, "Views/ExchangeBtn/Cotent/num"), "2");
    Click(*cell, "Views/ExchangeBtn");
    // The purchase takes 2 of the 2 tokens, so a balance of 0 marks its completion.
    ASSERT_TRUE(Until([&] { return Count(kToken) == 0; }));
    Frames(2);
    // The holder is asked for again after the refresh, so the checks do not rely on the grid
    // having kept the same one.
    cell = grid->GetHolderIfVisible(first);
    ASSERT_TRUE(cell);
    EXPECT_EQ(TextAt(*cell, "Views/ExchangeTip"), "限购：0/1");
    EXPECT_EQ(Find(*cell, "Views/ExchangeTip")->GetComponent<Vell::UI::Text>()->color(),
              Vell::Color(1, 0, 0, 1));
    EXPECT_EQ(TextAt(shop, "Panel/Cost/Num"), "0");
    // The balance is now 0 as well, yet the toast expected is the one about the purchase limit,
    // not one about missing tokens.
    Click(*cell, "Views/ExchangeBtn");
    Frames(3);
    EXPECT_TRUE(Toasted("兑换次数已达上限！"));

    // The result events are sent straight to the architecture, with no server reply behind them.
    // The flag decides the outcome: true keeps the shop open, false closes it.
    GameArchitecture::Interface().SendEvent(OperationActivityResultEvent{true});
    Frames(3);
    EXPECT_TRUE(IsOpen<CuriosaExchangeView>()) << "an opened activity refreshes the shop";
    GameArchitecture::Interface().SendEvent(OperationActivityResultEvent{false});
    Frames(20);
    EXPECT_FALSE(IsOpen<CuriosaExchangeView>()) << "a closed activity closes the shop";
    EXPECT_TRUE(IsOpen<CuriosaView>()) << "the daily screen stays";
}

TEST_F(CuriosaScreensTest, ARechargeDayIsClaimedOnceThePaidDaysReachIt) {
    const auto view = Open<RechargeDayView>();
    ASSERT_TRUE(view);
    auto* list = Find(view, "Panel/List")->GetComponent<RechargeDayViewRewardListAdapter>().get();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Data().size(), 3u);
    const Vell::ViewsHolder* first = list->GetHolderIfVisible(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(TextAt(*first, "Title"), "累计充值1天");
    EXPECT_EQ(TextAt(*first, "RechargeNum"), "<color=#E53734>0</color>/1");
    EXPECT_EQ(TextAt(*first, "ReceiveBtn/Text"), "未达成");
    EXPECT_FALSE(Shown(*first, "ReceiveBtn/RedDotTip"));
    EXPECT_EQ(TextAt(*first, "Rewards/Reward/Num"), "x200");
    // The balance before the click is the baseline; it must be unchanged five frames later.
    const std::int64_t sticks = Count(kStick);
    Click(*first, "ReceiveBtn");
    Frames(5);
    EXPECT_EQ(Count(kStick), sticks) << "an unreached milestone sends nothing";

    // One payment is one paid day; the screen shows it on its next refresh.
    Common::PayBuyProduct("mall.stick.980");
    const auto* player = GameArchitecture::Interface().GetModel<Progression::PlayerModel>();
    ASSERT_TRUE(Until([&] { return player->AccumulatedDayCount == 1; }));
    ASSERT_TRUE(Paid());
    // Read only after the payment has settled, so that sticks from the purchase itself are in the
    // baseline and the later rise of 200 can come only from the milestone.
    const std::int64_t paidSticks = Count(kStick);
    // Closing and reopening is what brings the refresh; the frames in between let the first view
    // finish closing.
    view->Close();
    Frames(20);
    const auto again = Open<RechargeDayView>();
    ASSERT_TRUE(again);
    // The old list and holder belonged to the closed view, so both are fetched anew from the
    // reopened one.
    list = Find(again, "Panel/List")->GetComponent<RechargeDayViewRewardListAdapter>().get();
    first = list->GetHolderIfVisible(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(TextAt(*first, "RechargeNum"), "<color=#7FDA40>1</color>/1");
    EXPECT_EQ(TextAt(*first, "ReceiveBtn/Text"), "领取");
    EXPECT_TRUE(Shown(*first, "ReceiveBtn/RedDotTip"));
    // One paid day reaches the first milestone only; the second must still be refused.
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(1), "ReceiveBtn/Text"), "未达成");
    Click(*first, "ReceiveBtn");
    ASSERT_TRUE(Until([&] { return Count(kStick) == paidSticks + 200; }));
    Frames(3);
    // Index 0 is read again after the claim: a list that moved claimed rows to the end would show
    // another title here.
    first = list->GetHolderIfVisible(0);
    EXPECT_TRUE(Shown(*first, "AlreadyReceive"));
    EXPECT_FALSE(Shown(*first, "ReceiveBtn"));
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(0), "Title"), "累计充值1天")
        << "a claimed milestone keeps its place";

    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
