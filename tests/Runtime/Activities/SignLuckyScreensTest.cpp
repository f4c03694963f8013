/*
 * Checks the lucky-sign screens from two sides: the functions for the bar width and the day
 * countdown are fed plain numbers, while the draw, task and welfare screens are opened over the
 * play server and worked by clicks on node paths. A click leads to a change in the model or to an
 * opened window, which the test awaits with Until; a few Frames then follow before the redrawn
 * text is read. One account lasts through a whole test, so later steps rely on the draws, claims
 * and purchases made before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/Views/SignLuckyDayWelfareView.h"
#include "App/Runtime/Activities/Views/SignLuckyTaskView.h"
#include "App/Runtime/Activities/Views/SignLuckyView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Vell/UI/Shadow.h"
#include "tests/Runtime/Commerce/PaidScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Activities::Test {
namespace {

constexpr std::int32_t kStick = 2, kGold = 100001;

TEST(SignLuckyBarTest, TheBarFollowsTheSlotsAndNeverDividesByAnEmptySpan) {
    // One row holds the milestones' draw counts, the x of each milestone's slot, the draws made
    // and the expected width. The two lists may differ in length, as in the last row.
    struct Case {
        const char* what;
        std::vector<std::int32_t> counts;
        std::vector<float> xs;
        std::int64_t draws;
        float width;
    };
    // Between two slots the width grows in proportion: 20 draws lie (20 - 10) / (30 - 10) = 0.5 of
    // the way from 250 to 500, so 375. A first milestone of 0 and two milestones of 10 make a span
    // of no draws, where the width must be the slot's own x. With one slot for three milestones,
    // 20 draws have no second x to move towards and the bar is full.
    const std::vector<Case> cases = {
        {"no draws", {10, 30, 50}, {250, 500, 715}, 0, 0},
        {"at the first milestone", {10, 30, 50}, {250, 500, 715}, 10, 250},
        {"half way to the second", {10, 30, 50}, {250, 500, 715}, 20, 375},
        {"at the last", {10, 30, 50}, {250, 500, 715}, 50, 715},
        {"past the last", {10, 30, 50}, {250, 500, 715}, 51, kSignLuckyBarFull},
        {"a first milestone of 0 at 0 draws", {0, 10}, {100, 400}, 0, 100},
        {"two equal milestones", {10, 10, 30}, {250, 500, 715}, 10, 250},
        {"a milestone without a slot", {10, 30, 50}, {250}, 20, kSignLuckyBarFull},
    };
    for (const Case& c : cases) {
        const float w = SignLuckyBarWidth(c.counts, c.xs, c.draws);
        EXPECT_TRUE(std::isfinite(w)) << c.what;
        EXPECT_FLOAT_EQ(w, c.width) << c.what;
    }
}

// The text is 86399 minus the seconds passed, written without zero padding. For 12:30:15 that is
// 86399 - 45015 = 41384 s, or 11:29:44.
TEST(SignLuckyBarTest, TheDayCountdownRunsToTheLastSecondOfTheLocalDay) {
    EXPECT_EQ(SignLuckyDayLeftText(0), "23:59:59");
    EXPECT_EQ(SignLuckyDayLeftText(86'399), "0:0:0");
    EXPECT_EQ(SignLuckyDayLeftText(12 * 3600 + 30 * 60 + 15), "11:29:44");
}

bool Toasted(const std::string& text) {
    const auto toasts = Oru::Test::ToastTexts();
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
}

// The shipped lucky-sign screens over the play server, for a new account past
// chapter 2 (whose lucky sign, the first week of the account, is open).
class SignLuckyScreensTest : public Commerce::Test::PaidScreensFixture {
protected:
    // The chapters and the sticks are arranged before Start, and the model is fetched after it. A
    // fatal failure here makes gtest skip the test body, so the tests use model and BaseData
    // without checking them again.
    void SetUp() override {
        PaidScreensFixture::SetUp();
        PassChapters(2);  // the main screen's button unlocks with chapter 2
        GrantAtStart({{kStick, 1000}});
        Start();
        model = GameArchitecture::Interface().GetModel<OperationActivityModel>();
        ASSERT_TRUE(model && model->ActivityLuckyDrawData.BaseData);
    }
    // Both list screens keep their list on the same node path. The plain pointer keeps nothing
    // alive, so a reopened view has to be asked for its list anew.
    template <class List>
    static List* ListOf(const std::shared_ptr<Oru::Core::UI::UIView>& view) {
        return Find(view, "Panel/List")->GetComponent<List>().get();
    }
    OperationActivityModel* model = nullptr;
};

TEST_F(SignLuckyScreensTest, TheMainScreenOpensTheDrawWhoseDrawShowsItsPresentationThenTheReward) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    Frames(2);
    // A week's countdown in hours, not the years of a far end.
    const std::string left = TextAt(main, "Right/Row/SignLuckyBtn/SignLuckyTimeText");
    ASSERT_FALSE(left.empty());
    EXPECT_LT(std::stoi(left.substr(0, left.find(':'))), 7 * 24) << left;
    Click(main, "Right/Row/SignLuckyBtn");
    ASSERT_TRUE(Until([] { return IsOpen<SignLuckyView>(); }));
    Frames(2);
    const auto view = Singleton<SignLuckyView>();
    ASSERT_TRUE(view);
    // A whole screen: nothing of the main screen shows through its background.
    EXPECT_FLOAT_EQ(Find(view, "Bg")->GetComponent<Vell::Image>()->color().a, 1.0f);
    EXPECT_EQ(TextAt(view, "Top/DrawNum"), "0");
    // The count follows the items flagged "SignLuckyItem"; the shipped draw is paid in sticks, which it does
    // not count.
    EXPECT_EQ(TextAt(view, "Top/CostBtn/Num"), "0");
    EXPECT_EQ(TextAt(view, "Draw/SingleDrawbtn/Num"), "100");
    EXPECT_EQ(TextAt(view, "Draw/MutipleDrawbtn/Num"), "900");
    EXPECT_EQ(TextAt(view, "Center/Pool1/txt"), "金币");
    // Each pool's name is shadowed in its own quality's colour.
    const auto shadowOf = [&](const char* path) { return Find(view, path)->GetComponent<Vell::Shadow>(); };
    ASSERT_TRUE(shadowOf("Center/Pool1/txt").IsAlive());
    EXPECT_EQ(shadowOf("Center/Pool1/txt")->effectColor(), Common::QualityColor(cfg::TypeQuality::R));
    EXPECT_EQ(shadowOf("Center/Pool3/txt")->effectColor(), Common::QualityColor(cfg::TypeQuality::SSR));
    EXPECT_FALSE(Shown(view, "Center/Pool1/countLimit"));
    EXPECT_FALSE(Shown(view, "Center/Pool1/maxLimit"));
    // Pool 3 has both limits: 5 of 5 are left, and 0 of 30 draws count towards the guarantee. Pool
    // 1 has neither, so its labels stay hidden.
    EXPECT_EQ(TextAt(view, "Center/Pool3/countLimit"), "限量：5/5");
    EXPECT_EQ(TextAt(view, "Center/Pool3/maxLimit"), "保底：0/30");
    EXPECT_EQ(TextAt(view, "Top/Bar/Rewards/Reward2/Process"), "30");
    EXPECT_FALSE(Shown(view, "Top/Bar/Rewards/Reward1/Spine"));
    const auto* base = model->ActivityLuckyDrawData.BaseData;
    // The expected text is built from the activity's own start and end, so the test does not
    // depend on the day it runs.
    EXPECT_EQ(TextAt(view, "Top/TimeTxt"), SignLuckyPeriodText(base->StartTime, base->EndTime));
    EXPECT_NE(TextAt(view, "Top/TimeTxt").find('-'), std::string::npos);

    // The ten draw: the mask holds the screen 1.2 s, the drawn pools light for 0.5 s, then the reward.
    Click(view, "Draw/MutipleDrawbtn");
    ASSERT_TRUE(Until([&] { return model->ActivityLuckyDrawData.DrawCount == 10; }));
    Frames(1, 0);
    EXPECT_TRUE(Shown(view, "Mask"));
    EXPECT_TRUE(Shown(view, "DrawSpine"));
    EXPECT_EQ(TextAt(view, "Top/DrawNum"), "10") << "the counters are redrawn while it runs";
    EXPECT_EQ(TextAt(view, "Top/CostBtn/Num"), "0");
    // At 60 frames a second the checks stand on both sides of each limit: 66 frames are 1.1 s and
    // 75 are 1.25 s, around the 1.2 s of the draw effect; 99 are 1.65 s and 108 are 1.8 s, around
    // 1.2 + 0.5 = 1.7 s, when the mask goes.
    Frames(66);  // 1.1 s
    EXPECT_TRUE(Shown(view, "DrawSpine"));
    Frames(9);  // 1.25 s
    EXPECT_FALSE(Shown(view, "DrawSpine"));
    // The test does not fix which pools the ten draws hit, so one lit pool of the three is enough.
    const bool lit = Shown(view, "Center/Pool1/spine") || Shown(view, "Center/Pool2/spine") ||
                     Shown(view, "Center/Pool3/spine");
    EXPECT_TRUE(lit);
    EXPECT_TRUE(Shown(view, "Mask"));
    Frames(24);  // 1.65 s
    EXPECT_TRUE(Shown(view, "Mask"));
    Frames(9);  // 1.8 s
    EXPECT_FALSE(Shown(view, "Mask"));
    EXPECT_FALSE(Shown(view, "Center/Pool1/spine"));
    ASSERT_TRUE(Until([] { return IsOpen<Common::CommonGainRewardView>(); }));

    // Ten draws reach the first milestone: it glows, a click claims it, then it shows received.
    EXPECT_TRUE(Shown(view, "Top/Bar/Rewards/Reward1/Spine"));
    EXPECT_TRUE(Shown(view, "Top/Bar/Rewards/Reward1/SSRSpine"));
    EXPECT_TRUE(Shown(view, "Top/Bar/Rewards/Reward1/URSpine"));
    // Ten draws equal the first milestone, so the fill must end exactly at that reward's slot, as
    // in the bar table above.
    EXPECT_FLOAT_EQ(Find(view, "Top/Bar/Fill")->GetComponent<Vell::RectTransform>()->sizeDelta().x,
                    Find(view, "Top/Bar/Rewards/Reward1")->transform()->localPosition().x);
    // Read after the draw, which may itself pay gold, so that the difference of 10000 is the
    // milestone's alone.
    const std::int64_t gold = Count(kGold);
    Click(view, "Top/Bar/Rewards/Reward1");
    // Rewards are numbered from 0 in the model and from 1 in the node names, so index 0 is
    // Reward1. The value is 1 once received and -1 for the unreached second milestone at the end
    // of this test.
    ASSERT_TRUE(
        Until([&] { return model->ActivityLuckyDrawData.GetAccruedLuckyDrawRewardIsReceived(0) == 1; }));
    Frames(2);
    EXPECT_EQ(Count(kGold), gold + 10000);
    EXPECT_TRUE(Shown(view, "Top/Bar/Rewards/Reward1/Received"));
    EXPECT_FALSE(Shown(view, "Top/Bar/Rewards/Reward1/Spine"));
    // The second milestone is not reached: a click shows its tips and claims nothing.
    Click(view, "Top/Bar/Rewards/Reward2");
    Frames(5);
    EXPECT_EQ(model->ActivityLuckyDrawData.GetAccruedLuckyDrawRewardIsReceived(1), -1);
}

// The stick, recharge and task buttons open the same SignLuckyTaskView, and the marker is expected
// at the task button's x for all three. The welfare button opens another screen and takes the
// marker to its own x.
TEST_F(SignLuckyScreensTest, TheFunctionButtonsOpenEachTrackAndMoveTheMarker) {
    const auto view = Open<SignLuckyView>();
    ASSERT_TRUE(view);
    const float taskX = Find(view, "Bottom/TaskBtn")->transform()->localPosition().x;
    for (const char* button : {"Bottom/StickBtn", "Bottom/RechargeBtn", "Bottom/TaskBtn"}) {
        Click(view, button);
        ASSERT_TRUE(Until([] { return IsOpen<SignLuckyTaskView>(); })) << button;
        const auto marker = Find(view, "Bottom/FunctionSelect")->transform()->localPosition();
        EXPECT_FLOAT_EQ(marker.x, taskX) << button;
        EXPECT_FLOAT_EQ(marker.y, -4.75f);
        Click(Singleton<SignLuckyTaskView>(), "Panel/CloseBtn");
        // Without this wait the next turn could find the window of the turn before still open and
        // pass without opening its own.
        ASSERT_TRUE(Until([] { return !IsOpen<SignLuckyTaskView>(); }));
    }
    Click(view, "Bottom/WelfareBtn");
    ASSERT_TRUE(Until([] { return IsOpen<SignLuckyDayWelfareView>(); }));
    EXPECT_FLOAT_EQ(Find(view, "Bottom/FunctionSelect")->transform()->localPosition().x,
                    Find(view, "Bottom/WelfareBtn")->transform()->localPosition().x);
}

// One screen serves three tracks: the opening parameter picks the task track, and the two handlers
// called further down switch the open screen to recharge and consumption. The list pointer is
// taken once and read for all three.
TEST_F(SignLuckyScreensTest, TheTaskTracksListTheirRowsClaimTheReachedAndSendTheRestAway) {
    auto p = std::make_shared<SignLuckyTaskViewParam>();
    p->ViewType = SignLuckyTaskViewType::Activity;
    const auto view = Open<SignLuckyTaskView>(p);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "签运任务");
    EXPECT_TRUE(Shown(view, "Panel/ActivityTip"));
    EXPECT_FALSE(Shown(view, "Panel/AccruedTip"));
    auto* list = ListOf<SignLuckyTaskViewListAdapter>(view);
    ASSERT_TRUE(list && list->Data().size() == 3);
    // The login task is done on the day's first request: claimable, listed first.
    const Vell::ViewsHolder* first = list->GetHolderIfVisible(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(TextAt(*first, "Views/Title1"), "登录游戏");
    EXPECT_EQ(TextAt(*first, "Views/Process"), "1/1");
    EXPECT_TRUE(Shown(*first, "Views/ReceivedBtn"));
    EXPECT_FALSE(Shown(*first, "Views/TodoBtn"));
    const Vell::ViewsHolder* second = list->GetHolderIfVisible(1);
    EXPECT_EQ(TextAt(*second, "Views/Title1"), "挑战章节3次");
    EXPECT_EQ(TextAt(*second, "Views/Process"), "0/3");
    EXPECT_TRUE(Shown(*second, "Views/TodoBtn"));
    EXPECT_FALSE(Shown(*second, "Views/ReceivedBtn"));
    const std::int64_t sticks = Count(kStick);
    Click(*first, "Views/ReceivedBtn");
    // The claimed row gets State 1 and moves from the top to the end, so the wait looks at index
    // 2. The size is tested first to keep that index in range.
    ASSERT_TRUE(Until([&] { return list->Data().size() == 3 && list->Data()[2].State == 1; }));
    Frames(2);
    EXPECT_EQ(Count(kStick), sticks + 50);
    // The row is asked for again by its new index, because the first holder was taken before the
    // list was reordered.
    const Vell::ViewsHolder* claimed = list->GetHolderIfVisible(2);
    EXPECT_TRUE(Shown(*claimed, "Views/ReceivedState"));
    EXPECT_FALSE(Shown(*claimed, "Views/Process"));
    EXPECT_FALSE(Shown(*claimed, "Views/ReceivedBtn"));
    EXPECT_FALSE(Shown(*claimed, "Views/TodoBtn"));
    Frames(70);
    const std::string left = TextAt(view, "Panel/ActivityTip/Text");
    EXPECT_EQ(std::count(left.begin(), left.end(), ':'), 2) << left;

    // The recharge track: nothing recharged, so every row sends the player to the shop.
    auto* screen = static_cast<SignLuckyTaskView*>(view.get());
    screen->AccruedBtnOnclick();
    Frames(2);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "签运累积充值");
    EXPECT_TRUE(Shown(view, "Panel/AccruedTip"));
    EXPECT_FALSE(Shown(view, "Panel/ActivityTip"));
    ASSERT_EQ(list->Data().size(), 3u);
    // The label holds a \r\n break, so both characters belong to the expected text. Tasks use
    // Title1, this track Title2 and consumption Title3.
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(0), "Views/Title2"), "活动期间\r\n累计充值6元");
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(0), "Views/Process"), "0/6");
    EXPECT_FALSE(Shown(*list->GetHolderIfVisible(0), "Views/Title1"));
    screen->CostBtnOnclick();
    Frames(2);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "签运累积消费");
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(1), "Views/Title3/Title3"), "2000");

    ASSERT_TRUE(Settled());
    // These frames run before the measurement, so that work left over from the last track switch
    // is not counted in the 120 steps.
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
    Click(*list->GetHolderIfVisible(0), "Views/TodoBtn");
    Frames(5);
    EXPECT_FALSE(IsOpen<SignLuckyTaskView>());
}

// Rows 0, 1 and 2 are the free pack, the one for 200 sticks and the one for 6 yuan. The model's
// welfare ids start at 1, so row 0 is checked through state 1 and row 2 through state 3.
TEST_F(SignLuckyScreensTest, TheWelfarePacksAreBoughtFreeWithSticksOrPaidEachToItsDailyLimit) {
    const auto view = Open<SignLuckyDayWelfareView>();
    ASSERT_TRUE(view);
    auto* list = ListOf<SignLuckyDayWelfareViewListAdapter>(view);
    ASSERT_TRUE(list && list->Data().size() == 3);
    const Vell::ViewsHolder* free = list->GetHolderIfVisible(0);
    EXPECT_EQ(TextAt(*free, "Views/Title"), "每日免费礼包");
    EXPECT_EQ(TextAt(*free, "Views/Btn/MoneyText"), "免费");
    EXPECT_FALSE(Shown(*free, "Views/Btn/Stick"));
    EXPECT_EQ(TextAt(*free, "Views/TipsDesc"), "每日限购<color=#7AD34E>1</color>/1");
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(1), "Views/Btn/Stick/StickText"), "200");
    EXPECT_FALSE(Shown(*list->GetHolderIfVisible(1), "Views/Btn/MoneyText"));
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(2), "Views/Btn/MoneyText"), "6元");
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(2), "Views/Content/Reward/Count"), "X300");

    Click(*free, "Views/Btn");
    ASSERT_TRUE(Until([&] { return model->ActivityWelfareData.GetWelfareState(1) == 1; }));
    Frames(2);
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(0), "Views/TipsDesc"), "每日限购<color=#7AD34E>0</color>/1");
    // At the limit the button still forwards the click, and the system refuses it.
    Click(*list->GetHolderIfVisible(0), "Views/Btn");
    Frames(2);
    EXPECT_TRUE(Toasted("礼包已达购买上限！"));

    const std::int64_t sticks = Count(kStick);
    Click(*list->GetHolderIfVisible(2), "Views/Btn");
    // The click alone does not complete a money pack: the payment must go through before the state
    // and the stick count are checked.
    ASSERT_TRUE(Paid());
    ASSERT_TRUE(Until([&] { return model->ActivityWelfareData.GetWelfareState(3) == 1; }));
    Frames(2);
    EXPECT_EQ(Count(kStick), sticks + 300);
    EXPECT_EQ(TextAt(*list->GetHolderIfVisible(2), "Views/TipsDesc"), "每日限购<color=#7AD34E>0</color>/1");

    // Without paying allowed the money pack leaves the list.
    Common::StaticHelper::IsAuditPassed() = false;
    // The flag is shared state, not part of the view, so the screen is closed and opened again to
    // get a list made under the new value.
    view->Close();
    Frames(5);
    const auto again = Open<SignLuckyDayWelfareView>();
    ASSERT_TRUE(again);
    EXPECT_EQ(ListOf<SignLuckyDayWelfareViewListAdapter>(again)->Data().size(), 2u);
    const auto draw = Open<SignLuckyView>();
    EXPECT_FALSE(Shown(draw, "Bottom/RechargeBtn"));
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
