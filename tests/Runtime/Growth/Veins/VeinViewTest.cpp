/*
 * Takes the main vein screen through its punch cycle and checks each way the cycle can end. A tap
 * or a direct call to the system sends a punch, the test answers it, and the screen plays quality
 * stages over many frames before it opens the tips, punches again or goes idle, so checks on the
 * outcome must come after Animate. Game time brings requests of its own, which is why the long
 * loop test uses Punches and AnswerPunch instead of the whole list. The last test opens the vein
 * screens one by one and counts idle frames that allocate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/Views/AutoPunchHoleSettingView.h"
#include "App/Runtime/Growth/Veins/Views/PubicRegionViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinGiftViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinRealmViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinTipsView.h"
#include "App/Runtime/Growth/Veins/Views/VeinView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Growth/Veins/VeinViewsFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Growth::ScreenTest {
namespace {

using Oru::Test::FindWidget;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

class VeinViewTest : public VeinViewsTest {
protected:
    // How many quality stages the punch effect has played so far.
    static int Stages(const std::shared_ptr<VeinView>& view) {
        // The skeleton keeps its call history, so this is a total for the view and not for the
        // last punch; a test that wants a new count opens a new view. A missing node or a dead
        // skeleton gives 0.
        const auto node = FindWidget(view, "PunchEffect");
        const auto skeleton =
            node.IsSet() ? node->GetComponent<Vell::SkeletonGraphic>() : Vell::Ref<Vell::SkeletonGraphic>();
        if (!skeleton.IsAlive()) return 0;
        int n = 0;
        for (const auto& call : skeleton->calls.calls())
            if (call.op == "SetAnimation") ++n;
        return n;
    }
    // The punch requests sent, without the day and dantian ticks that game time brings.
    std::vector<std::string> Punches() const {
        std::vector<std::string> out;
        for (const std::string& s : Sent())
            if (s.rfind("PunchHole", 0) == 0) out.push_back(s);
        return out;
    }
    // Answers the oldest punch request, leaving the ticks' requests waiting.
    void AnswerPunch(const Oru::App::ReplyPtr& reply) {
        const auto it = std::find_if(sent.begin(), sent.end(), [](const SentVeinRequest& r) {
            return r.what.rfind("PunchHole", 0) == 0;
        });
        // A failed ASSERT leaves only this helper and the calling test goes on, so later failures
        // may merely follow from this one.
        ASSERT_NE(it, sent.end());
        // The callback is moved out and its entry erased before the call, because a reply may make
        // the system send again at once, and adding to sent could invalidate the iterator.
        auto cb = std::move(it->callback);
        sent.erase(it);
        ASSERT_TRUE(cb);
        cb(reply);
    }
    // Runs the punch animation to its end.
    static void Animate() { Frames(120); }
};

TEST_F(VeinViewTest, ShowsTheDressedVeinsTheirSumsAndTheCost) {
    model->VeinExp = 10;
    // Both veins carry attack, so the main total must be 1000 + 200 = 1200. The secondary 150
    // reads as 1.5%, and the realm's 1250 as 12.5%.
    Dress(Vein(2, {{static_cast<int>(AttrType::Attack), 1000}},
               {{static_cast<int>(AttrType::CritHurtP), 150}}, 3));
    Dress(Vein(3, {{static_cast<int>(AttrType::Attack), 200}}));
    Bag({{kMedicine, 9876}});
    const auto view = Open<VeinView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "VeinGroup/Slot0/Name"), "第1脉");
    EXPECT_TRUE(WidgetShown(view, "VeinGroup/Slot0/Icon"));
    EXPECT_EQ(WidgetText(view, "VeinGroup/Slot0/Level"), "Lv.3");
    EXPECT_EQ(WidgetText(view, "VeinGroup/Slot3/Name"), "第4脉");
    EXPECT_FALSE(WidgetShown(view, "VeinGroup/Slot3/Icon"));
    // The slots fill one after another, each once the one before has its effect.
    Frames(10);
    EXPECT_TRUE(WidgetShown(view, "VeinGroup/Slot1/Icon"));
    EXPECT_TRUE(WidgetShown(view, "VeinGroup/Slot1/Quality"));
    EXPECT_EQ(WidgetText(view, "Info/Exp/VeinExp"), "10/40");
    // Main totals are whole numbers, the others hundredths of a percent; the realm adds its 1250.
    const auto mains = FindWidget(view, "Info/MainAttrsRoot/MainAttrs")->transform();
    EXPECT_EQ(Oru::Test::WidgetText(mains->GetChild(0), "Name"), "攻击");
    EXPECT_EQ(Oru::Test::WidgetText(mains->GetChild(0), "Value"), "+1200");
    EXPECT_EQ(Oru::Test::WidgetText(mains->GetChild(1), "Value"), "+0");
    const auto others = FindWidget(view, "Info/SecondaryAttrsRoot/SecondaryAttrs")->transform();
    EXPECT_EQ(Oru::Test::WidgetText(others->GetChild(0), "Value"), "+1.5%");
    EXPECT_EQ(Oru::Test::WidgetText(others->GetChild(1), "Value"), "+12.5%");
    EXPECT_EQ(WidgetText(view, "Punch/CostNum"), "9876");
    EXPECT_EQ(WidgetText(view, "Bottom/PubicRegionBtn/Level"), "Lv.1");
    EXPECT_TRUE(WidgetShown(view, "Bottom/AutoPunchBtn/Lock"));
    EXPECT_FALSE(WidgetShown(view, "AdditionalVein"));
}

TEST_F(VeinViewTest, WithoutPayingTheGiftAndFundEntriesAreHidden) {
    // IsCanPay returns a reference, so this assignment turns paying off for whatever asks
    // afterwards. It comes before Open because the entries are checked with no later refresh.
    Common::StaticHelper::IsCanPay() = false;
    const auto view = Open<VeinView>();
    EXPECT_FALSE(WidgetShown(view, "Bottom/GiftBtn"));
    EXPECT_FALSE(WidgetShown(view, "Bottom/GrowthFundBtn"));
    EXPECT_TRUE(WidgetShown(view, "Bottom/PubicRegionBtn"));
}

TEST_F(VeinViewTest, TheDantianDotLightsOnItsEventOnlyWhenItsUpgradeCanStart) {
    // The bag and the punch count change without the dot's event; the game's main screen sends it again.
    const std::tuple<const char*, std::int32_t, std::int64_t, bool> cases[] = {
        {"punches and cost reached", 5, 10, true},
        {"a punch short", 4, 10, false},
        {"an item short", 5, 9, false},
    };
    for (const auto& [name, punches, cost, lit] : cases) {
        SCOPED_TRACE(name);
        // Each failing case misses one condition by a single unit, 4 of 5 punches or 9 of 10
        // items. Together with the lit case this shows that both are needed and that both bounds
        // are inclusive.
        model->CurPunchHoleCount = punches;
        Bag({{kCost, cost}});
        const auto view = Open<VeinView>();
        // Sent after Open so that the new view hears it. The view is closed at the end of the
        // case, so the next one can't inherit a lit dot.
        GameArchitecture::Interface().SendEvent(CanUpPubicRegionRedDotEvent{});
        Frames(2);
        EXPECT_EQ(WidgetShown(view, "Bottom/PubicRegionBtn/RedDot"), lit);
        view->Close(true);
        Frames(2);
    }
}

TEST_F(VeinViewTest, AManualPunchAnimatesThenOpensTheTipsOfTheKeptVein) {
    Bag({{kMedicine, 5}});
    const auto view = Open<VeinView>();
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"PunchHole"}) << "a second tap waits for the first";
    Answer(Punched(2, true));
    Animate();
    // Quality 2 climbs through the rows of 0, 1 and 2.
    EXPECT_EQ(Stages(view), 3);
    // By now the stages have run out: the control is free again, and the kept vein shows both on
    // the screen and in the tips.
    EXPECT_FALSE(view->IsOpeningPunchHole());
    EXPECT_TRUE(WidgetShown(view, "AdditionalVein"));
    const auto tips = Oru::Core::UI::UIManager::Instance()->GetSingletonView<VeinTipsView>();
    ASSERT_TRUE(tips);
    EXPECT_EQ(Vell::Time::timeScale, 1.0f);
    // With a vein pending, the punch control opens its tips instead of punching.
    tips->Close(true);
    Frames();
    // Frames may have brought requests from passing game time; without the clear they would break
    // the check that no punch was sent.
    sent.clear();
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    Frames();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<VeinTipsView>());
}

TEST_F(VeinViewTest, ALowestQualityPunchPlaysOneStageAndADecomposedManualPunchOpensNothing) {
    Bag({{kMedicine, 5}});
    const auto view = Open<VeinView>();
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    // Vein 1 has the lowest quality, 0, so the climb is over after one row. It is decomposed and
    // the punch was manual, so there is neither a vein to decide on nor a loop to carry on.
    Answer(Punched(1, false));
    Animate();
    EXPECT_EQ(Stages(view), 1);
    EXPECT_FALSE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<VeinTipsView>());
    EXPECT_FALSE(view->IsOpeningPunchHole());
}

// The first stage ends the climb exactly for the lowest quality, even where
// the table does not list that quality first.
TEST_F(VeinViewTest, TheFirstStageEndsOnlyALowestQualityClimbWhateverTheTableOrder) {
    std::vector<cfg::VeinQualityTypeCfg> qualities(3);
    // Quality 2 stands first in the table. A climb that stopped whenever the first row matched the
    // vein's quality would play one stage for vein 2 instead of three, and would run on past the
    // first stage for vein 1.
    const int order[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        qualities[i].VeinQuality = static_cast<cfg::VeinTypeQuality>(order[i]);
        qualities[i].TypeName = "品";
        qualities[i].ColorStr.push_back("#FFFFFF");
        qualities[i].PunchSkeletonName = "VeinPunchBtnEffect";
        qualities[i].PunchAnimationName = "FX_JM_ChongXueanniu";
    }
    // The fixture is already set up when a test body runs, so the replaced quality block takes
    // effect only through another LoadTables, and before a view is opened.
    extraBlocks[cfg::VeinQualityType::kBlockName] = cfg::WriteTable(qualities);
    LoadTables();
    const std::tuple<const char*, std::int32_t, int> cases[] = {
        {"the lowest quality, listed second", 1, 1},
        {"quality 2, listed first: no row matches after the first stage", 2, 3},
    };
    for (const auto& [name, vein, stages] : cases) {
        SCOPED_TRACE(name);
        Bag({{kMedicine, 5}});
        const auto view = Open<VeinView>();
        ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
        Answer(Punched(vein, false));
        Animate();
        EXPECT_EQ(Stages(view), stages);
        EXPECT_FALSE(view->IsOpeningPunchHole());
        view->Close(true);
        Frames(2);
    }
}

TEST_F(VeinViewTest, ARefusedPunchGivesTheControlBack) {
    Bag({{kMedicine, 5}});
    const auto view = Open<VeinView>();
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    // The refusal comes before any stage is played, so the end of the animation can't free the
    // control. If this path left the busy state set, the second tap would be swallowed.
    Answer(Reply({}, -1));
    Frames();
    EXPECT_FALSE(view->IsOpeningPunchHole());
    // The refusal is logged as an error; it is this test's own.
    Vell::Log::ClearEntries();
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"PunchHole"});
}

TEST_F(VeinViewTest, TheAutomaticLoopPunchesAgainAfterADecomposedVeinAndStopsAtAKeptOne) {
    Bag({{kMedicine, 50}});
    model->IsAddPunchHoleSpeed = true;
    const auto view = Open<VeinView>();
    system->SetOpenAutoPunchHoleState(true);
    system->PunchHole(true);
    ASSERT_TRUE(TapWidget(view, "Punch/PunchHoleBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"PunchHole auto"})
        << "the punch control is inert while automatic";
    Answer(Punched(1, false));
    EXPECT_EQ(Vell::Time::timeScale, 2.0f);
    // The next punch is sent when the animation ends, not when the reply arrives, so frames have
    // to run before it can be expected.
    Animate();
    EXPECT_EQ(Sent(), std::vector<std::string>{"PunchHole auto"});
    Answer(Punched(3, true));
    Animate();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Vell::Time::timeScale, 1.0f);
    EXPECT_TRUE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<VeinTipsView>());
    // A kept vein halts the loop but leaves the mode on, so that dressing or decomposing it can
    // carry the automatic punching on.
    EXPECT_TRUE(system->IsOpeningAutoPunchHole);
}

TEST_F(VeinViewTest, EveryWayOutOfTheLoopStopsItAndPutsTheTimeScaleBack) {
    enum class Exit { Closed, AllClosed, Refused };
    const std::pair<Exit, const char*> exits[] = {
        {Exit::Closed, "the screen closed"},
        {Exit::AllClosed, "every screen closed at once, as a scene change does"},
        {Exit::Refused, "the next automatic punch refused, the stalled loop then left"},
    };
    for (const auto& [exit, name] : exits) {
        SCOPED_TRACE(name);
        Bag({{kMedicine, 50}});
        model->IsAddPunchHoleSpeed = true;
        const auto view = Open<VeinView>();
        system->SetOpenAutoPunchHoleState(true);
        system->PunchHole(true);
        // The loop is now in mid-animation, with the scale at 2 and the next punch still to come.
        // Closed and AllClosed leave from here, so that outstanding step has to be dropped along
        // with the screen.
        Answer(Punched(1, false));
        ASSERT_EQ(Vell::Time::timeScale, 2.0f);
        switch (exit) {
            case Exit::Closed:
                ASSERT_TRUE(TapWidget(view, "BackBtn"));
                break;
            case Exit::AllClosed:
                Oru::Core::UI::UIManager::Instance()->CloseAllView(nullptr, true);
                break;
            case Exit::Refused:
                // This exit needs one more round: the animation ends, the second punch goes out,
                // and it is that one which is refused.
                Animate();
                ASSERT_EQ(Punches(), std::vector<std::string>{"PunchHole auto"});
                AnswerPunch(Reply({}, -1));
                // The refusal's error line is this case's own.
                Vell::Log::ClearEntries();
                // The loop stalls as it stands until the player leaves it.
                Frames(120);
                EXPECT_TRUE(system->IsOpeningAutoPunchHole);
                EXPECT_EQ(Vell::Time::timeScale, 2.0f);
                EXPECT_TRUE(Punches().empty());
                ASSERT_TRUE(TapWidget(view, "BackBtn"));
                break;
        }
        Frames();
        EXPECT_FALSE(system->IsOpeningAutoPunchHole);
        EXPECT_EQ(Vell::Time::timeScale, 1.0f);
        // Long enough for a leftover animation step to fire, had one survived the exit.
        Frames(120);
        EXPECT_TRUE(Punches().empty()) << "nothing punches once the loop is left";
        Oru::Core::UI::UIManager::Instance()->CloseAllView(nullptr, true);
        Frames(2);
        sent.clear();
    }
}

TEST_F(VeinViewTest, TheAutomaticPunchOpensOnlyFromItsVeinLevel) {
    const auto view = Open<VeinView>();
    ASSERT_TRUE(TapWidget(view, "Bottom/AutoPunchBtn"));
    Frames();
    EXPECT_EQ(toasts, std::vector<std::string>{"经脉等级达到2级后解锁"});
    EXPECT_FALSE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<AutoPunchHoleSettingView>());
    // The level is read at the tap, so raising it on the open screen is enough to unlock the
    // button.
    model->VeinLevel = 2;
    ASSERT_TRUE(TapWidget(view, "Bottom/AutoPunchBtn"));
    Frames();
    EXPECT_TRUE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<AutoPunchHoleSettingView>());
}

TEST_F(VeinViewTest, ADecomposeRewardIsToasted) {
    const auto view = Open<VeinView>();
    // The toast is expected with no frames run in between, so the event is handled within
    // SendEvent itself.
    GameArchitecture::Interface().SendEvent(GetDecomposeVeinRewardEvent{kMedicine, 3});
    EXPECT_EQ(toasts, std::vector<std::string>{"经脉丹+3"});
}

TEST_F(VeinViewTest, IdleFramesWithEachVeinScreenOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    using Screen = std::shared_ptr<Oru::Core::UI::UIView>;
    const VeinPtr dressed = Vein(2, {{static_cast<int>(AttrType::Attack), 1000}});
    Dress(dressed);
    model->AdditionalVein = Vein(3, {{static_cast<int>(AttrType::HP), 50}});
    // No day change falls due meanwhile: its request would be the server's, not a screen's.
    model->LastLoginTime = VeinModel::NowUnixTime();
    auto tips = std::make_shared<VeinTipsParam>();
    tips->CurrVeinData = dressed;
    tips->NewVeinData = model->AdditionalVein;
    // Each opener returns the base view type, which lets one table hold screens of different
    // classes. The tips parameter is captured by reference and must live until the loop is done.
    const std::pair<const char*, std::function<Screen()>> screens[] = {
        {"main", [] { return Screen(Open<VeinView>()); }},
        {"automatic punch settings", [] { return Screen(Open<AutoPunchHoleSettingView>()); }},
        {"dantian", [] { return Screen(Open<PubicRegionView>()); }},
        {"dantian speed-up", [] { return Screen(Open<PubicRegionUpSpeedView>()); }},
        {"gifts", [] { return Screen(Open<VeinGiftView>()); }},
        {"growth fund", [] { return Screen(Open<VeinGrowthFundView>()); }},
        {"comparison tips", [&tips] { return Screen(Open<VeinTipsView>(tips)); }},
        {"realm", [] { return Screen(Open<VeinRealmView>()); }},
    };
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        const Screen view = open();
        ASSERT_TRUE(view);
        // Opening and settling may allocate, so 90 frames pass before counting starts. Then 120
        // frames are measured, and a single one that allocates fails the case. Closing everything
        // before the next screen opens makes a failure belong to the screen named in the trace.
        Frames(90);
        EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
        Oru::Core::UI::UIManager::Instance()->CloseAllView(nullptr, true);
        Frames(2);
    }
}

}  // namespace
}  // namespace App::Runtime::Growth::ScreenTest
