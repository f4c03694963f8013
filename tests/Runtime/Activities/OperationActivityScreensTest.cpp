/*
 * Drives the activity hub and its child screens over the play server. Taps go through the real
 * buttons, a claim travels to the server and comes back into the model, and the screen is read
 * after that. Other tests write flags into the model or a design row and send the matching event,
 * since the screens draw from the model when told to. Results that need a round trip or a few
 * frames are waited for with Until, Answered or Frames before they are checked. The countdown test
 * at the end needs no screen and calls the text function directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/Views/AccruedRechargeView.h"
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"
#include "App/Runtime/Activities/Views/ActivityVitalityView.h"
#include "App/Runtime/Activities/Views/OperationActivityView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "tests/Runtime/Commerce/PaidScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Activities::Test {
namespace {

using Kind = cfg::OperationActivityType;
using Oru::Core::UI::UIManager;

// Parent of the tab objects. Hidden tabs may remain under it, so its child count is not the number
// of tabs on show.
constexpr const char* kTabs = "TitleCanvas/TitleBtnScrollRect/TitleBtnScrRoot";
// 2023-11-14 00:00:00 UTC; the tests pin the zone to UTC.
constexpr std::int64_t kMidnight = 1'699'920'000;
constexpr std::int32_t kStick = 2, kEnergy = 3;

// The shipped activities over the play server at 12:30, inside the morning's
// free-energy window: vitality, wish box, curiosa, cumulative recharge and
// recharge days in the first show group.
class OperationActivityScreensTest : public Commerce::Test::PaidScreensFixture {
protected:
    // The zone is pinned before the base SetUp so that nothing started there sees another one. The
    // clock becomes midnight plus 45,000 seconds, 12:30, which lies between 12:00 and 14:00. Tests
    // call Start() themselves, after this time is in place.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // setenv changes just the environment; tzset makes the C library take up the new zone.
        tzset();
        PaidScreensFixture::SetUp();
        now = kMidnight + 12 * 3600 + 30 * 60;
    }
    OperationActivityModel& Model() {
        return *GameArchitecture::Interface().GetModel<OperationActivityModel>();
    }

    std::shared_ptr<OperationActivityView> OpenHubFromTheMainScreen() {
        const auto main = Open<Progression::MainView>();
        // EXPECT with a plain return, because ASSERT returns without a value and does not compile
        // in a function that returns one. Callers must assert the result before using it.
        EXPECT_TRUE(main);
        if (!main) return nullptr;
        Click(main, "Right/Row/ActiveBtn");
        EXPECT_TRUE(Until([] {
            const auto hub = Singleton<OperationActivityView>();
            // The singleton can exist before it has finished loading, so its presence alone is not
            // enough.
            return hub && hub->IsInitialized;
        }));
        // Gives the hub a few frames to open its first tab's screen, which the first test reads
        // straight after this call.
        Frames(5);
        return Singleton<OperationActivityView>();
    }
    // The shown tabs' objects, in bar order.
    static std::vector<Vell::Ref<Vell::GameObject>> Tabs(const std::shared_ptr<Oru::Core::UI::UIView>& hub) {
        std::vector<Vell::Ref<Vell::GameObject>> out;
        const auto root = Find(hub, kTabs);
        // A missing root gives an empty list, the same answer as a bar with no shown tab.
        if (!root.IsSet()) return out;
        for (int i = 0; i < root->transform()->childCount(); ++i)
            if (const auto t = root->transform()->GetChild(i)->gameObject(); t->activeSelf())
                out.push_back(t);
        return out;
    }
    static std::vector<std::string> TabNames(const std::shared_ptr<Oru::Core::UI::UIView>& hub) {
        std::vector<std::string> out;
        for (const auto& t : Tabs(hub))
            out.push_back(t->transform()->Find("Name")->gameObject()->GetComponent<Vell::UI::Text>()->text());
        return out;
    }
    static bool Active(const Vell::Ref<Vell::GameObject>& tab, const char* child) {
        const auto t = tab->transform()->Find(child);
        // A missing child counts as inactive, so false does not prove that the node exists.
        return t.IsSet() && t->gameObject()->activeSelf();
    }
    // The tab at `i` shows the selected look and every other the normal one.
    static void ExpectSelected(const std::shared_ptr<Oru::Core::UI::UIView>& hub, std::size_t i) {
        const auto tabs = Tabs(hub);
        // Checks both looks on all the tabs, so a tab left highlighted from an earlier choice
        // fails as well as a wrong new one.
        for (std::size_t k = 0; k < tabs.size(); ++k) {
            EXPECT_EQ(Active(tabs[k], "High"), k == i) << k;
            EXPECT_EQ(Active(tabs[k], "Default"), k != i) << k;
        }
    }
    static void Tap(const Vell::Ref<Vell::GameObject>& tab) {
        tab->GetComponent<Vell::Button>()->onClick.Invoke();
    }
    // The child screen of that type under the hub's child node, if open.
    template <class T>
    static std::shared_ptr<T> Child(const std::shared_ptr<OperationActivityView>& hub) {
        // A child still loading is treated as absent. That is why callers poll with Until after a
        // tap instead of reading once.
        for (const auto& s : hub->Subviews())
            if (auto t = std::dynamic_pointer_cast<T>(s); t && t->IsInitialized) return t;
        return nullptr;
    }
};

TEST_F(OperationActivityScreensTest, TheHubListsTheOpenActivitiesInSortOrderAndOpensTheChosenOnesScreen) {
    Start();
    const auto hub = OpenHubFromTheMainScreen();
    ASSERT_TRUE(hub);
    // The exact list also shows what is left out: activities of other show groups get no tab here,
    // even when they are open.
    EXPECT_EQ(TabNames(hub),
              (std::vector<std::string>{"免费体力", "许愿宝箱", "珍品兑换", "累计充值", "积天豪礼"}));
    ExpectSelected(hub, 0);
    const auto vitality = Child<ActivityVitalityView>(hub);
    ASSERT_TRUE(vitality) << "the first tab's screen opens under the hub";
    EXPECT_EQ(vitality->Controller->transform()->parent(), Find(hub, "ChildViewRoot")->transform());

    // Another tab switches the child screen; the shown one again changes nothing.
    const auto tabs = Tabs(hub);
    Tap(tabs.at(3));
    ASSERT_TRUE(Until([&] { return Child<AccruedRechargeView>(hub) != nullptr; }));
    // The new screen can be ready while the old one is still closing; these frames let it go
    // before the check that one child remains.
    Frames(20);
    ExpectSelected(hub, 3);
    EXPECT_FALSE(Child<ActivityVitalityView>(hub)) << "one child screen at a time";
    const auto accrued = Child<AccruedRechargeView>(hub);
    Tap(tabs[3]);
    Frames(5);
    // Compares the pointers: a reopened screen of the same type would be another object and fail
    // here.
    EXPECT_EQ(Child<AccruedRechargeView>(hub), accrued);
    EXPECT_EQ(hub->Subviews().size(), 1u);

    // The server opening or closing an activity starts again from the first tab.
    GameArchitecture::Interface().SendEvent(OperationActivityResultEvent{true});
    // Nothing in the model changed before the event, so the event alone moves the hub from the
    // fourth tab back to the first.
    ASSERT_TRUE(Until([&] { return Child<ActivityVitalityView>(hub) != nullptr; }));
    ExpectSelected(hub, 0);
    EXPECT_EQ(hub->ShownType(), Kind::VitalityType);

    // So does opening the hub again after a close.
    Tap(Tabs(hub)[3]);
    // Leaves the first tab before closing; otherwise the reopened hub could show it simply by
    // remembering the last choice.
    ASSERT_TRUE(Until([&] { return Child<AccruedRechargeView>(hub) != nullptr; }));
    Click(hub, "TitleCanvas/CloseBtn");
    ASSERT_TRUE(Until([] { return !IsOpen<OperationActivityView>(); }));
    const auto again = OpenHubFromTheMainScreen();
    ASSERT_TRUE(again);
    ExpectSelected(again, 0);
    EXPECT_TRUE(Until([&] { return Child<ActivityVitalityView>(again) != nullptr; }));

    // With nothing of the group open the bar empties; the screen shown before stays.
    for (const auto& a : Model().GetAllOperationActivity()) a->IsOpen = false;
    // The loop above writes through the model's own records, and the hub learns of it from this
    // event. There is no first tab to go to this time, so no child screen is switched.
    GameArchitecture::Interface().SendEvent(OperationActivityResultEvent{false});
    EXPECT_TRUE(Tabs(again).empty());
    EXPECT_TRUE(Child<ActivityVitalityView>(again));
}

TEST_F(OperationActivityScreensTest, TheSortValueNotTheKindOrdersTheTabsAndPicksTheFirstScreen) {
    Start();
    // The design data moves the cumulative recharge before the free energy.
    auto* row = const_cast<cfg::OperationActivityCfg*>(OperationActivityModel::GetOperationActivityCfg(1004));
    ASSERT_TRUE(row);
    // Edits the loaded design row in place, hence the const_cast. It must happen before the hub
    // opens and builds its bar. With 0 the cumulative recharge comes first, while the other four
    // keep their order.
    row->ActivitySort = 0;
    const auto hub = OpenHubFromTheMainScreen();
    ASSERT_TRUE(hub);
    EXPECT_EQ(TabNames(hub),
              (std::vector<std::string>{"累计充值", "免费体力", "许愿宝箱", "珍品兑换", "积天豪礼"}));
    ExpectSelected(hub, 0);
    // The first screen follows the sorted bar, not the lowest kind: vitality would have opened
    // otherwise.
    EXPECT_TRUE(Until([&] { return Child<AccruedRechargeView>(hub) != nullptr; }));
    EXPECT_FALSE(Child<ActivityVitalityView>(hub));
}

TEST_F(OperationActivityScreensTest, ATabReusedForAKindWithoutADotHidesItAndShowsItAgainForOneWithADot) {
    Start();
    const auto hub = OpenHubFromTheMainScreen();
    ASSERT_TRUE(hub);
    const auto tab = Tabs(hub).at(0);
    // Wraps a tab the hub has already built, so both Set calls work on an object that has had a
    // dot before.
    ActivityTitleBtn btn(tab);
    int taps = 0;
    btn.Set(
        "签运抽签", [&taps] { ++taps; }, "");
    // An empty dot path means that the kind has no dot: the dot object stays under the tab but is
    // switched off, ready for the next Set.
    EXPECT_FALSE(Active(tab, "RedDotTip(Clone)"));
    EXPECT_EQ(TabNames(hub).at(0), "签运抽签");
    btn.Set(
        "累计充值", [&taps] { taps += 10; }, Common::RedDotSystem::AccruedRecharge());
    EXPECT_TRUE(Active(tab, "RedDotTip(Clone)"));
    // Being visible again is not enough; the dot must also follow the new kind's path, not the one
    // it had before.
    EXPECT_EQ(btn.RedDotTipUI->Path, Common::RedDotSystem::AccruedRecharge());
    Tap(tab);
    // The two actions add 1 and 10, so the total tells them apart: 11 would mean both ran, 1 that
    // the old one was kept.
    EXPECT_EQ(taps, 10) << "the tap runs the action last set";
}

// The two windows as the model reports them: the claim is the server's, the
// hours the client's clock.
TEST_F(OperationActivityScreensTest, EachFreeEnergyWindowShowsItsClaimOrItsStateAndOnlyAnOpenOneTakesATap) {
    Start();
    const auto view = Open<ActivityVitalityView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/AM/AMTip"), "12:00-14:00");
    EXPECT_EQ(TextAt(view, "Panel/PM/PMTip"), "18:00-20:00");
    EXPECT_EQ(TextAt(view, "Panel/AM/RewardItemsRoot1/Item/num"), "X60");
    EXPECT_EQ(TextAt(view, "Panel/PM/RewardItemsRoot2/Item/num"), "60");

    const Vell::Color brown = *Oru::Core::Extensions::ColorExtension::TryParseHtmlString("#A64B00");
    const Vell::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    // A claim hides the button whatever the hours say. For an unclaimed window, overdue decides
    // the caption and open decides whether the button takes a tap. The claimed cases expect
    // `interactable` true although the button is hidden, also for the evening one, which is not
    // open at 12:30.
    struct Case {
        const char* what;
        bool claimed, open, overdue;
        bool button;
        const char* caption;
        bool interactable;
    } cases[] = {
        {"claimed while open", true, true, false, false, "领取", true},
        {"claimed, then overdue", true, false, true, false, "已过期", true},
        {"before its start", false, false, false, true, "领取", false},
        {"overdue", false, false, true, true, "已过期", false},
        {"open", false, true, false, true, "领取", true},
    };
    for (const Case& c : cases) {
        ActivityVitalityData& d = Model().VitalityData;
        // Both windows get the same flags, so one refresh is enough to check the two sides against
        // the same row.
        d.AMReceive = d.PMReceive = c.claimed;
        d.AMIsOpen = d.PMIsOpen = c.open;
        d.AMIsOverdue = d.PMIsOverdue = c.overdue;
        // The view has to redraw inside this call: no frame runs before the checks, which also
        // keeps the clock's own refresh from replacing the flags just written.
        GameArchitecture::Interface().SendEvent(Common::RefreshVitalityStateEvent{});
        for (const std::string side : {"AM", "PM"}) {
            const std::string btn = "Panel/" + side + "/" + side + "ReceiveBtn";
            EXPECT_EQ(Shown(view, btn), c.button) << c.what << " " << side;
            EXPECT_EQ(Shown(view, "Panel/" + side + "/" + side + "Receiveed"), c.claimed)
                << c.what << " " << side;
            EXPECT_EQ(TextAt(view, btn + "/Text"), c.caption) << c.what << " " << side;
            const auto node = Find(view, btn);
            EXPECT_EQ(node->GetComponent<Vell::Button>()->interactable(), c.interactable)
                << c.what << " " << side;
            // The caption's colour goes with `interactable`: brown when the button takes a tap,
            // grey when it does not.
            EXPECT_EQ(node->transform()->Find("Text")->gameObject()->GetComponent<Vell::UI::Text>()->color(),
                      c.interactable ? brown : grey)
                << c.what << " " << side;
        }
    }
}

TEST_F(OperationActivityScreensTest, TheMorningClaimFromTheScreenPaysTheWindowOnceAndMarksIt) {
    Start();
    const auto view = Open<ActivityVitalityView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Model().VitalityData.AMIsOpen);
    EXPECT_FALSE(Model().VitalityData.PMIsOpen);
    // At 12:30 the evening window, from 18:00, has not begun: its button is there but takes no
    // tap.
    EXPECT_FALSE(Find(view, "Panel/PM/PMReceiveBtn")->GetComponent<Vell::Button>()->interactable());
    const std::int64_t energy = Count(kEnergy);
    Click(view, "Panel/AM/AMReceiveBtn");
    // The mark can appear before the reply's other effects are in, so Answered follows before the
    // energy is counted.
    ASSERT_TRUE(Until([&] { return Shown(view, "Panel/AM/AMReceiveed"); }));
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(Shown(view, "Panel/AM/AMReceiveBtn"));
    EXPECT_TRUE(Model().VitalityData.AMReceive);
    EXPECT_EQ(Count(kEnergy), energy + 60);
    // Measured once the claim is over: with nothing happening, 120 steps of the open screen must
    // not allocate on this thread.
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

TEST_F(OperationActivityScreensTest,
       CumulativeRechargeTiersFollowTheServersTotalAndOnlyAReachedOneIsClaimed) {
    Start();
    const auto view = Open<AccruedRechargeView>();
    ASSERT_TRUE(view);
    const auto list = Find(view, "Panel/List")->GetComponent<AccruedRechargeRewardListAdapter>();
    ASSERT_TRUE(list.IsSet());
    // Finds a row by tier id among the visible holders, and is called anew for each check instead
    // of keeping a pointer, since a holder may be given other data. Null means that the tier is
    // not on screen.
    const auto row = [&](std::int32_t id) -> const AccruedRechargeItemViewsHolder* {
        for (const auto& h : list->visibleHolders())
            if (const auto* r = static_cast<const AccruedRechargeItemViewsHolder*>(h.get());
                r->TierId() == id)
                return r;
        return nullptr;
    };
    // Tiers of 6, 30 and 98 yuan; nothing recharged yet.
    ASSERT_EQ(list->Data(), (std::vector<std::int32_t>{1, 2, 3}));
    // The checks below dereference these rows without looking, so all three must be visible first.
    ASSERT_TRUE(row(1) && row(2) && row(3));
    EXPECT_EQ(TextAt(*row(1), "Title"), "累计充值6元");
    EXPECT_EQ(TextAt(*row(1), "RechargeNum"), "<color=#E53734>0</color>/6");
    EXPECT_EQ(TextAt(*row(1), "ReceiveBtn/Text"), "未达成");
    EXPECT_FALSE(Shown(*row(1), "ReceiveBtn/RedDotTip"));
    EXPECT_EQ(TextAt(*row(3), "Rewards/Reward/Num"), "x5000");
    // Compares just the start of the text, because the hours, minutes and seconds after the days
    // move with the clock.
    EXPECT_TRUE(TextAt(view, "Panel/Time").starts_with("活动剩余时间：<color=#7FDA40>3649</color>天"))
        << TextAt(view, "Panel/Time");
    const std::int64_t sticks = Count(kStick);
    Click(*row(1), "ReceiveBtn");
    // Lets any request the tap might have caused be answered first; unchanged sticks and claims
    // then mean something.
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kStick), sticks);
    EXPECT_TRUE(Model().AccruedRechargeData.AlreadyReceiveRewards.empty());

    // 30 yuan paid: the server's total reaches the second tier exactly.
    Common::PayBuyProduct("mall.stick.300");
    ASSERT_TRUE(Until([&] { return Model().AccruedRechargeData.RechargeNum == 30; }));
    ASSERT_TRUE(Paid());
    Frames(2);
    // A tier is reached at exactly its amount: a total of 30 lights both the 6 and the 30 tier,
    // while 98 stays out of reach.
    for (const std::int32_t id : {1, 2}) {
        EXPECT_EQ(TextAt(*row(id), "ReceiveBtn/Text"), "领取") << id;
        EXPECT_TRUE(Shown(*row(id), "ReceiveBtn/RedDotTip")) << id;
    }
    EXPECT_EQ(TextAt(*row(2), "RechargeNum"), "<color=#7FDA40>30</color>/30");
    EXPECT_EQ(TextAt(*row(3), "RechargeNum"), "<color=#E53734>30</color>/98");
    EXPECT_EQ(TextAt(*row(3), "ReceiveBtn/Text"), "未达成");

    // The balance is read again after the purchase, so the difference below is the claim's 1500
    // and nothing else.
    const std::int64_t paid = Count(kStick);
    Click(*row(2), "ReceiveBtn");
    ASSERT_TRUE(Until([&] { return Shown(*row(2), "AlreadyReceive"); }));
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(Shown(*row(2), "ReceiveBtn"));
    EXPECT_EQ(Count(kStick), paid + 1500);
    Click(*row(3), "ReceiveBtn");
    ASSERT_TRUE(Answered());
    // Holds tier 2 alone: the tap on tier 3 added nothing, and claiming the second tier did not
    // claim the first, though it was reached too.
    EXPECT_EQ(Model().AccruedRechargeData.AlreadyReceiveRewards, std::vector<std::int32_t>{2});
    // Warm: the countdown has rewritten its text a few times.
    ASSERT_TRUE(Settled());
    // The countdown goes on during these 300 steps, so rewriting its text must not allocate
    // either.
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(300), 0) << "idle frames that allocated";
}

TEST(AccruedRechargeCountdown, LeavesOutTheLeadingPartsBelowOneAndNeverGoesBelowZero) {
    // Parts are dropped from the front until one is at least 1, and those after it stay even at
    // zero: 3600 gives 1 hour, 0 minutes, 0 seconds. The seconds are shown in any case, so 0 and
    // the negative -5000 both read as 0 seconds. The last case is 172,805 seconds, or 2 days, 0
    // hours, 0 minutes, 5 seconds.
    struct Case {
        std::int64_t left;
        const char* text;
    } cases[] = {
        {30, "<color=#7FDA40>30</color>秒"},
        {0, "<color=#7FDA40>0</color>秒"},
        {-5000, "<color=#7FDA40>0</color>秒"},
        {61, "<color=#7FDA40>1</color>分<color=#7FDA40>1</color>秒"},
        {3600, "<color=#7FDA40>1</color>时<color=#7FDA40>0</color>分<color=#7FDA40>0</color>秒"},
        {2 * 86400 + 5,
         "<color=#7FDA40>2</color>天<color=#7FDA40>0</color>时<color=#7FDA40>0</color>分<color=#7FDA40>5</"
         "color>秒"},
    };
    // One string serves all cases, so the function has to replace the old content; appending would
    // fail from the second case on.
    std::string out;
    for (const Case& c : cases) {
        ActivityTimeLeftText(c.left, out);
        EXPECT_EQ(out, std::string("活动剩余时间：") + c.text) << c.left;
    }
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
