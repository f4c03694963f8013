/*
 * Drives the battle HUD against a FakeBattle whose fields stand in for a running battle. The
 * fixture tests open the view on that fake, change it, click or send events through the shared
 * GameArchitecture, let frames pass, and then read widget text, visibility and the fake's pause
 * state. The wording of the start banner is checked apart, as a plain function with no view open.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Screens/BattleReviveView.h"
#include "App/Runtime/Battle/Screens/BattleView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "tests/Runtime/Battle/Screens/ScreensFixture.h"

namespace App::Runtime::Battle::Screens::Test {
namespace {

class BattleViewTest : public ScreensFixture {
protected:
    // The param carries a raw pointer and the open view keeps reading through it, so the caller's
    // battle has to outlive the view's last frame.
    std::shared_ptr<BattleView> OpenHud(FakeBattle& battle) {
        auto p = std::make_shared<BattleViewParam>();
        p->BattleSystem = &battle;
        return Open<BattleView>(p);
    }
};

TEST(BattleViewTexts, TheStartBannerNamesTheGoalOrTheSecondsToHoldOut) {
    // With an empty goal the seconds are shown: 90.0 loses its decimals, 92.5 keeps its one. A
    // goal text wins over the seconds.
    EXPECT_EQ(ChallengeTipsText("", 90.0f), "坚持90秒");
    EXPECT_EQ(ChallengeTipsText("", 92.5f), "坚持92.5秒");
    EXPECT_EQ(ChallengeTipsText("击败所有敌人", 90.0f), "击败所有敌人");
}

TEST_F(BattleViewTest, TheHudShowsTheProgressAndTheGoalOfTheBattle) {
    FakeBattle battle;
    battle.showGoal = true;
    battle.goal = "击败所有敌人";
    auto view = OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Top/BattleProgressArea/ProcessTimeText"), "01:05");
    EXPECT_EQ(TextAt(view, "Top/BattleProgressArea/ProcessTimeRatioText"), "42.5%");
    EXPECT_EQ(TextAt(view, "Top/BattleProgressArea/StatusBar/Level"), "Lv.3");
    EXPECT_EQ(TextAt(view, "Top/GoalBg/GoalContent"), "挑战目标：击败所有敌人");
    EXPECT_FALSE(Shown(view, "BossHpBarRoot"));
    // No permanent card: no double speed.
    EXPECT_FALSE(Shown(view, "Left/SpeedBattleBtn"));
    // No event is sent: the view picks the new text up from the battle by itself within one frame.
    battle.timeText = "01:06";
    Frames(1);
    EXPECT_EQ(TextAt(view, "Top/BattleProgressArea/ProcessTimeText"), "01:06");
}

TEST_F(BattleViewTest, TheStartBannerHoldsTheBattleOnceWhileItSlidesInAndOut) {
    FakeBattle battle;
    battle.startTip = true;
    auto view = OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->IsChallengeTipsRunning());
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_EQ(TextAt(view, "ChallengeTips/ChallengeTime"), "坚持90秒");
    Frames(120);  // 0.3 + 0.7 + 0.3 s of real time
    EXPECT_FALSE(view->IsChallengeTipsRunning());
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_FALSE(Shown(view, "ChallengeTips"));
    // The test leaves startTip set, so these extra frames are there to catch a banner that runs,
    // and pauses the battle, a second time.
    Frames(60);
    EXPECT_FALSE(battle.IsPaused());
}

// The offer the battle raises always ends in a revive or its cancel, and the battle goes on.
TEST_F(BattleViewTest, TheReviveOfferEndsInAReviveOrACancelAndLetsTheBattleGo) {
    using Outcome = Oru::App::Ads::FakeAd::Outcome;
    struct Case {
        const char* button;
        Outcome ad;
        const char* answer;
    };
    // The close and cancel buttons give CancelRevive even with a rewarding ad set up; the ad's
    // outcome decides the answer for btnConfirm alone.
    for (const Case c : {Case{"Panel/btnClose", Outcome::Reward, "CancelRevive"},
                         Case{"Panel/btnCancel", Outcome::Reward, "CancelRevive"},
                         Case{"Panel/btnConfirm", Outcome::Reward, "Revive"},
                         Case{"Panel/btnConfirm", Outcome::NoReward, "CancelRevive"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.ad == Outcome::Reward ? " rewarded" : " declined"));
        ad->outcome = c.ad;
        FakeBattle battle;
        auto hud = OpenHud(battle);
        ASSERT_TRUE(hud);
        GameArchitecture::Interface().SendEvent(BattleReviveEvent{});
        Frames(30);
        auto revive = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleReviveView>();
        ASSERT_TRUE(revive);
        EXPECT_TRUE(battle.IsPaused());
        Click(revive, c.button);
        Frames(400);
        // The whole log is compared, so a second answer to the same offer fails too.
        EXPECT_EQ(battle.log, std::vector<std::string>{c.answer});
        EXPECT_FALSE(battle.IsPaused());
        // The HUD is closed and given frames while this pass's battle still exists; the next pass
        // opens its own HUD on a new one.
        hud->Close();
        Frames(30);
    }
}

// The boss comes only once the warning is handed back, so a missing effect must not keep it away.
TEST_F(BattleViewTest, TheBossWarningIsHandedBackEvenWithoutItsEffect) {
    FakeBattle battle;
    auto view = OpenHud(battle);
    ASSERT_TRUE(view);
    int shown = 0;
    // The callback counts its calls, so a warning handed back twice fails as well as one that is
    // dropped.
    GameArchitecture::Interface().SendEvent(ShowBossEarlyWarnEvent{[&](void*) { ++shown; }});
    Frames(10);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace App::Runtime::Battle::Screens::Test
