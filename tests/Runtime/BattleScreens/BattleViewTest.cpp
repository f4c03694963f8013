/*
 * Opens the battle HUD over a fake battle and checks what the player sees and what the battle is
 * told in return. The fixture tests build the fake as a local, hand its address to the HUD through
 * OpenHud, then change a field, tap a button or send an event through GameArchitecture. Frames
 * must run between such a step and its check wherever the UI reacts over time. Results are read
 * from widget text and visibility, from the fake's pause state and from its log. The UI manager,
 * the popup texts and the registered services are shared, so the tests that loop or touch popups
 * tidy up before their locals go.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/Views/EliteChapterAutoTouchPrepareView.h"
#include "Oru/Core/Utils/PositionConverter.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/Canvas.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

class BattleViewTest : public ScreensFixture {
protected:
    // The view gets the battle's plain address, not a share in it, so the battle has to outlive
    // its use by the HUD. Tests that open several HUDs in turn therefore close each one and run
    // frames before its battle leaves scope.
    std::shared_ptr<BattleView> OpenHud(FakeBattle& battle) {
        auto p = std::make_shared<BattleViewParam>();
        p->BattleSystem = &battle;
        return Open<BattleView>(p);
    }
};

TEST(BattleViewTexts, TheStartBannerNamesTheGoalOrTheSecondsToHoldOut) {
    // An empty goal selects the seconds. A whole number drops its fraction, so 90.0 reads 90,
    // while 92.5 keeps its half; a goal that is set wins and the 90 seconds go unmentioned.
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
    // The HUD puts its own label before the goal; the fake supplies only the part after the colon.
    EXPECT_EQ(TextAt(view, "Top/GoalBg/GoalContent"), "挑战目标：击败所有敌人");
    EXPECT_FALSE(Shown(view, "BossHpBarRoot"));
    // No permanent card: no double speed.
    EXPECT_FALSE(Shown(view, "Left/SpeedBattleBtn"));
    // No event announces the new time: the HUD has to pick it up from the battle within one frame.
    battle.timeText = "01:06";
    Frames(1);
    EXPECT_EQ(TextAt(view, "Top/BattleProgressArea/ProcessTimeText"), "01:06");
}

// The canvas whose pass draws a node.
const Vell::Canvas* DrawnBy(Vell::Ref<Vell::Transform> node) {
    // The walk starts at the node itself. A nested canvas that doesn't override sorting is passed
    // over, since it draws in the order of the canvas above it. With no match up to the top, the
    // result is null.
    for (; node.IsSet(); node = node->parent())
        if (const auto c = node->gameObject()->GetComponent<Vell::Canvas>();
            c.IsSet() && (c->isRootCanvas() || c->overrideSorting))
            return c.get();
    return nullptr;
}

// A node counts as being under itself, so a canvas sitting directly on the root is included.
bool IsUnder(Vell::Ref<Vell::Transform> node, const Vell::Ref<Vell::Transform>& root) {
    for (; node.IsSet(); node = node->parent())
        if (node == root) return true;
    return false;
}

TEST_F(BattleViewTest, DamageNumbersDrawBeneathTheBattleScreensOverTheFightersHead) {
    Vell::Ref<Vell::GameObject> cam = Battle::Test::MakeBattleCamera();
    FakeBattle battle;
    ASSERT_TRUE(OpenHud(battle));
    auto revive = std::make_shared<BattleReviveParam>();
    revive->BattleSystem = &battle;
    ASSERT_TRUE(Open<BattleReviveView>(revive));

    // The role, its config row, the logic and the controller are joined by plain pointers, so
    // these locals must stay alive until the links are cut at the end of the test.
    Battle::Logic logic;
    cfg::Combat::FFHeroCfg row;
    row.RoleHeight = 100;
    Battle::Role enemy;
    enemy.BaseData = &row;
    enemy.Side = cfg::SideType::Enemy;
    Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("holder");
    Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create("model");
    model->transform()->SetParent(holder->transform(), false);
    Battle::RoleController* view = model->AddComponent<Battle::RoleController>().get();
    view->SetRole(&enemy);
    enemy.SetController(view);
    enemy.Logic = &logic;
    view->Init();
    view->SetPosition({300, 0, 0});

    Battle::FFAllPopupText& texts = Battle::FFAllPopupText::Instance();
    texts.CreateText(cfg::PopupType::Hurt, "", "120", &enemy, nullptr, false, 1, nullptr, "", nullptr);
    Frames(2);
    // Exactly one entry is required before begin() is dereferenced below; an empty map would have
    // nothing to read.
    ASSERT_EQ(texts.allUIPopupTextClass.size(), 1u);
    const Battle::FFUIPoputTextthing& shown = texts.allUIPopupTextClass.begin()->second;
    const Vell::Ref<Vell::Transform> number = shown.TextPopup->transform();

    const auto& ui = Oru::Core::UI::UIManager::Instance();
    const Vell::Canvas* numberPass = DrawnBy(number);
    ASSERT_NE(numberPass, nullptr);
    int screens = 0;
    for (const Vell::Canvas* c : Vell::Canvas::Enabled()) {
        // Only canvases that sort on their own under the UI root are compared, and the number's
        // own canvas is left out because it can't be below itself.
        if (c == numberPass || !c->overrideSorting || !IsUnder(c->transform(), ui->UIRoot->transform()))
            continue;
        ++screens;
        EXPECT_LT(numberPass->sortKey(), c->sortKey()) << c->gameObject()->name();
    }
    // Without this count the loop could pass by comparing nothing. The HUD and the revive view are
    // both open at this point.
    EXPECT_GE(screens, 2);
    // In the UI's space, where the battle camera shows the head.
    const Vell::Vector2 seen =
        Oru::Utils::Converter::PositionConverter::UIToScreenPoint(ui->UICamera, number->position());
    // Projecting the number's position through the UI camera must land within half a pixel of the
    // screen point recorded for it, on both axes.
    EXPECT_NEAR(seen.x, shown.LastPos.x, 0.5f);
    EXPECT_NEAR(seen.y, shown.LastPos.y, 0.5f);

    // The popup list is a singleton that outlives this test, so its entry for the local enemy is
    // removed first, and then the role's links are cut.
    texts.ClearAllTexts();
    enemy.SetController(nullptr);
    enemy.Logic = nullptr;
}

TEST_F(BattleViewTest, TheStartBannerHoldsTheBattleOnceWhileItSlidesInAndOut) {
    FakeBattle battle;
    // Set before the HUD opens, because the banner is expected to be running as soon as OpenHud
    // returns.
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
    // Further frames show that the finished banner doesn't start again and take a second pause.
    Frames(60);
    EXPECT_FALSE(battle.IsPaused());
}

// The offer the battle raises always ends in a revive or its cancel, and the battle goes on.
TEST_F(BattleViewTest, TheReviveOfferEndsInAReviveOrACancelAndLetsTheBattleGo) {
    using Outcome = Oru::App::Ads::FakeAd::Outcome;
    // One row is a button, what the ad would yield, and the single answer the battle must log. The
    // first two rows leave the ad ready to reward, so their cancel comes from the button and not
    // from a declined ad.
    struct Case {
        const char* button;
        Outcome ad;
        const char* answer;
    };
    for (const Case c : {Case{"Panel/btnClose", Outcome::Reward, "CancelRevive"},
                         Case{"Panel/btnCancel", Outcome::Reward, "CancelRevive"},
                         Case{"Panel/btnConfirm", Outcome::Reward, "Revive"},
                         Case{"Panel/btnConfirm", Outcome::NoReward, "CancelRevive"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.ad == Outcome::Reward ? " rewarded" : " declined"));
        ad->outcome = c.ad;
        FakeBattle battle;
        auto hud = OpenHud(battle);
        ASSERT_TRUE(hud);
        // The offer is raised by the event, as in a battle; the test doesn't open the revive view
        // itself.
        GameArchitecture::Interface().SendEvent(Battle::BattleReviveEvent{});
        Frames(30);
        auto revive = Oru::Core::UI::UIManager::Instance()->GetSingletonView<BattleReviveView>();
        ASSERT_TRUE(revive);
        EXPECT_TRUE(battle.IsPaused());
        Click(revive, c.button);
        Frames(400);
        // Comparing the whole log also rejects a second answer, such as a cancel following a
        // revive.
        EXPECT_EQ(battle.log, std::vector<std::string>{c.answer});
        EXPECT_FALSE(battle.IsPaused());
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
    // The callback stands for the warning being handed back. It captures the counter by reference,
    // and the check for 1 catches both a lost call and a repeated one.
    GameArchitecture::Interface().SendEvent(Battle::ShowBossEarlyWarnEvent{[&](void*) { ++shown; }});
    Frames(10);
    EXPECT_EQ(shown, 1);
}

// OpenHud takes a FakeBattle&, so the HUD can tell this battle from a normal one only by the
// object's run-time type.
class FakeEliteBattle : public FakeBattle, public BattleModes::IEliteChapterBattleMode {
public:
    bool IsRunning() const override { return true; }
    bool IsBattle() const override { return true; }
    bool IsBattleReady() const override { return ready; }
    std::int32_t ChapterId() const override { return 1; }
    bool IsQuickBattle() const override { return false; }
    double TotalTime() const override { return 0; }
    std::int32_t BattleResult() const override { return 999; }
    std::int64_t GoldGain() const override { return 0; }
};

// The loop flips the month field on the one registered object, so both passes share a single
// registration.
struct MonthCard final : Common::ICardStateQueries {
    bool month = false;
    bool IsHavePermanentCard() const override { return false; }
    bool IsHaveMonthCard() const override { return month; }
};

// Auto-play belongs to elite chapters and is bought with the month card: without
// it the button only says so; with it the settings open over a paused battle.
TEST_F(BattleViewTest, TheEliteAutoPlayButtonShowsInEliteBattlesAndOpensItsSettingsWithTheMonthCard) {
    using Settings = Progression::EliteChapterAutoTouchPrepareView;
    const auto cards = std::make_shared<MonthCard>();
    GameArchitecture::Interface().RegisterUtility<Common::ICardStateQueries>(cards);
    GameArchitecture::Interface().RegisterSystem(std::make_shared<Progression::EliteChapterSystem>());
    {
        // The normal battle comes first, with no month card held, and must hide the button
        // altogether instead of showing it locked.
        FakeBattle normal;
        auto view = OpenHud(normal);
        ASSERT_TRUE(view);
        EXPECT_FALSE(Shown(view, "Left/EliteAutoTouchbtn"));
        view->Close();
        Frames(30);
    }
    // With false, the lock shows and a tap leaves the battle running and raises a toast; with
    // true, the lock is gone and the tap opens the settings and pauses.
    for (const bool month : {false, true}) {
        SCOPED_TRACE(month ? "month card" : "no month card");
        cards->month = month;
        FakeEliteBattle elite;
        auto view = OpenHud(elite);
        ASSERT_TRUE(view);
        EXPECT_TRUE(Shown(view, "Left/EliteAutoTouchbtn"));
        EXPECT_EQ(Shown(view, "Left/EliteAutoTouchbtn/EliteAutoTouchbtnLock"), !month);
        Click(view, "Left/EliteAutoTouchbtn");
        EXPECT_EQ(IsOpen<Settings>(), month);
        EXPECT_EQ(elite.IsPaused(), month);
        if (!month) {
            // The list must hold something before back() is read.
            ASSERT_FALSE(Oru::Test::ToastTexts().empty());
            EXPECT_EQ(Oru::Test::ToastTexts().back(), "购买月卡后解锁该功能！");
        }
        // Closing is requested in both passes, although the settings are open only in the one with
        // the card; after it the battle must be running either way.
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(Settings));
        Frames(30);
        EXPECT_FALSE(elite.IsPaused());
        view->Close();
        Frames(30);
    }
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
