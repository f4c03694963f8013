/*
 * Plays the puzzle level from the outside: pieces are dropped on actors, time is stepped by hand,
 * and the tests read back counters, sounds and panel state. The step count in PowuCommon and the
 * manager's curLevelObj tie the cases together: right drops raise the count, while a reset sets it
 * to zero and swaps the level object. Destruction and rebuilding take effect over frames, so the
 * checks on object life step at least one frame first. Later cases cover leaving for the entry
 * scene, the tip and answer panels, and the clamp on the background's scroll position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>

#include "App/MiniGame/PowuTipsPanel.h"
#include "Oru/App/Scenes/SceneSetting.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/UI/EventSystem.h"
#include "tests/MiniGame/PuzzleFixture.h"
#include "tests/Support/RepoFiles.h"

namespace Pinewick::Game::Test {
namespace {

using Vell::GameObject;
using Vell::Ref;

class PuzzleLevelTest : public PuzzleTest {
protected:
    // The nine right steps, each piece on the actor that takes it.
    void SolveUpToLastStep() {
        // Eight drops are made here and the count stands at 8 on return. The winning drop,
        // "finally" on "Role", is left to the caller so that it can check the state on both sides
        // of it.
        Drop("come", "Fire");
        Drop("explosion", "Fire");
        Drop("start", "Snake");
        // The waits are part of the solution: the next drops rely on what the running animation
        // leaves behind, so shortening one can make a later drop miss.
        Seconds(4.0f);  // the snake crawls to the role and bites
        Drop("grass", "Role");
        Drop("bengdai", "Role");
        Seconds(5.0f);  // the snake knocks and goes into the hole
        Drop("knock", "Wall");
        Seconds(4.0f);  // three knocks break the wall; the fire diffuses and the role changes
        Drop("muban", "Wall");
        Drop("die", "FaHai");
        Seconds(0.5f);
    }

    // Counts the live level components in the scene; IsAlive adds 1 or 0. The tests use it to show
    // that a reset leaves one level and not two.
    int SceneLevels() const {
        int n = 0;
        for (const auto& level : Vell::FindObjectsOfType<MiniGameLevel>()) n += level.IsAlive();
        return n;
    }
};

TEST_F(PuzzleLevelTest, NineRightDropsWinTheLevelAndShowTheSuccessPanelFourSecondsLater) {
    EXPECT_FALSE(Vell::EventSystem::multiTouchEnabled());
    EXPECT_FALSE(Vell::EngineSettings::multiTouchEnabled());
    EXPECT_EQ(Played("puzzle_start"), 1);
    SolveUpToLastStep();
    EXPECT_EQ(PowuCommon::RightStepNums, 8);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(losses, 0);

    Drop("finally", "Role");
    EXPECT_EQ(PowuCommon::RightStepNums, 9);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(Played("puzzle_right"), 9);
    // The nine dropped pieces are used up, while the two checked below take no part in the
    // solution and stay on show.
    for (const char* piece :
         {"come", "explosion", "start", "grass", "bengdai", "knock", "muban", "die", "finally"})
        EXPECT_FALSE(PieceShown(piece)) << piece;
    EXPECT_TRUE(PieceShown("baozhi"));
    EXPECT_TRUE(PieceShown("outu"));

    Ref<GameObject> success = Level()->resultPanel_Success;
    // The two steps bracket the delay: at 3.9 seconds the panel is still hidden, at 4.1 it is up.
    // Moving the delay by more than a tenth of a second breaks one of the checks.
    Seconds(3.9f);
    EXPECT_FALSE(success->activeSelf());
    Seconds(0.2f);
    ASSERT_TRUE(success->activeSelf());
    // The panel has just opened, so its picture is still growing; another 0.6 seconds is enough
    // for it to reach full scale.
    EXPECT_LT(success->transform()->Find("Image_bg")->localScale().x, 1.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(success->transform()->Find("Image_bg")->localScale().x, 1.0f);
    EXPECT_EQ(Played("puzzle_win"), 1);
    EXPECT_EQ(Played("role_win"), 1);
    EXPECT_FALSE(Level()->resultPanel_Failed->activeSelf());
}

TEST_F(PuzzleLevelTest, OnlyTheNinthCountPasses) {
    // Sets the count by hand and posts the check, so the pass rule is tested without playing the
    // level. The pass needs exactly 9: 8 is too few, and 10 leaves passes at 1. The right-step
    // sound plays on all three checks, pass or not.
    auto step = [&](int count) {
        PowuCommon::RightStepNums = count;
        EventManager<PowuGameEvent>::PostNotification(PowuGameEvent::CheckGameResult, probe);
    };
    step(8);
    EXPECT_EQ(passes, 0);
    step(9);
    EXPECT_EQ(passes, 1);
    step(10);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(Played("puzzle_right"), 3);
}

TEST_F(PuzzleLevelTest, AResetWithinTheFourSecondsDropsThePendingSuccessPanel) {
    SolveUpToLastStep();
    Drop("finally", "Role");
    ASSERT_EQ(passes, 1);
    // Stops halfway through the four seconds. With the 3 seconds stepped after the reset, more
    // than 5 have gone by since the win, so a success panel still pending would have opened by the
    // final check.
    Seconds(2.0f);
    Ref<GameObject> first = manager->curLevelObj;
    Level()->ClickReset();
    // The count is already zero when ClickReset returns, before a frame has run; the swap of the
    // level objects needs the frames below.
    EXPECT_EQ(PowuCommon::RightStepNums, 0);
    Frames(2);
    EXPECT_FALSE(first.IsAlive());
    ASSERT_TRUE(manager->curLevelObj.IsAlive());
    // A new object must be in place, not the old one started over, so references taken from the
    // old level must not be used after a reset.
    EXPECT_NE(manager->curLevelObj, first);
    EXPECT_EQ(SceneLevels(), 1);
    Seconds(3.0f);
    EXPECT_FALSE(Level()->resultPanel_Success->activeSelf());
    // The fresh level plays again from its start.
    EXPECT_TRUE(PieceShown("come"));
    Drop("come", "Fire");
    EXPECT_EQ(PowuCommon::RightStepNums, 1);
    EXPECT_EQ(Played("puzzle_start"), 3);  // first start, the old level's reset, the new start

    // The manager follows its current level: a second reset replaces the first one's.
    Ref<GameObject> second = manager->curLevelObj;
    Level()->ClickReset();
    Frames(2);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(SceneLevels(), 1);
    EXPECT_EQ(PowuCommon::RightStepNums, 0);
}

TEST_F(PuzzleLevelTest, TheResetButtonRebuildsTheLevel) {
    Drop("come", "Fire");
    ASSERT_FALSE(PieceShown("come"));
    Ref<GameObject> first = manager->curLevelObj;
    // Goes through the event system at the button's screen position, so this also covers the
    // button's wiring, which calling ClickReset directly would skip.
    Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(*Rect("Btn_Reset")));
    Frames(2);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(PowuCommon::RightStepNums, 0);
    EXPECT_TRUE(PieceShown("come"));
}

TEST_F(PuzzleLevelTest, EveryLossPopsTheFailurePanelInAgain) {
    Ref<GameObject> failed = Level()->resultPanel_Failed;
    Ref<Vell::Transform> bg = failed->transform()->Find("Image_bg");
    EventManager<PowuGameEvent>::PostNotification(PowuGameEvent::GameOver, probe);
    EXPECT_TRUE(failed->activeSelf());
    // The picture starts from scale zero as soon as the event is handled, with no frame in
    // between.
    EXPECT_FLOAT_EQ(bg->localScale().x, 0.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bg->localScale().x, 1.0f);
    // The panel is already open and at full scale here; a second loss must still restart the pop
    // from zero.
    EventManager<PowuGameEvent>::PostNotification(PowuGameEvent::GameOver, probe);
    EXPECT_FLOAT_EQ(bg->localScale().x, 0.0f);
}

TEST_F(PuzzleLevelTest, TheCloseButtonDestroysTheLevel) {
    Ref<GameObject> level = manager->curLevelObj;
    Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(*Rect("Btn_Close")));
    Frames(1);
    EXPECT_FALSE(level.IsAlive());
}

TEST_F(PuzzleLevelTest, LeavingLoadsTheEntrySceneInPlaceOfThePuzzle) {
    Vell::Assets::UseDirectory(Oru::Test::Root() / "assets");
    Vell::Resources::SetRoot(Oru::Test::Root() / "assets");
    const std::string entry = Oru::App::Scenes::SceneSetting::Instance()->entrySceneAddressableName;
    PuzzleScene::Register();
    // The entry scene is registered with a single named object, so finding "Entry" later shows
    // that its builder ran.
    Vell::SceneManager::AddScene(entry, [] { GameObject::Create("Entry"); });
    // Looks the path up from the manager's parent at each call, because every pass of the loop
    // loads the scene anew and an object kept from an earlier pass would be dead.
    auto click = [](std::string_view path) {
        Vell::Ref<Vell::Transform> t = Vell::FindObjectOfType<LevelMgr>()->transform()->parent()->Find(path);
        Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(*t.As<Vell::RectTransform>()));
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"back", [&] { click("LevelMgr/Level/Btn_Back"); }},
        {"win", [&] { Level()->WinMiniGame(); }},
        // A closed level takes its buttons along; the scene's own leave is still there.
        {"closed, then leave",
         [&] {
             // Closing destroys the level together with Btn_Back, so leaving must go through
             // Btn_Leave, which sits outside the level. A failed ASSERT returns from this lambda
             // alone; the loop's own checks still run.
             click("LevelMgr/Level/Btn_Close");
             Frames(1);
             ASSERT_EQ(SceneLevels(), 0);
             click("Btn_Leave");
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // By the address the login loads it under.
        Vell::SceneManager::LoadScene(Oru::App::Scenes::SceneSetting::Instance()->transitionSceneAddressableName);
        Frames(1);
        // The load built a new manager, so the fixture's reference is renewed before the way out
        // is tried.
        manager = Vell::FindObjectOfType<LevelMgr>();
        ASSERT_TRUE(manager.IsAlive());
        leave();
        Frames(3);
        EXPECT_EQ(Vell::SceneManager::GetActiveScene().name(), entry);
        EXPECT_EQ(SceneLevels(), 0);
        EXPECT_TRUE(GameObject::Find("Entry").IsAlive());
    }
}

TEST_F(PuzzleLevelTest, TheTipOpensOncePerRunTheAnswerOncePerLevel) {
    Level()->ClickTips();
    Frames(1);
    Ref<GameObject> panel = Level()->tipsPanel;
    // A plain pointer into the panel, good only while this level lives. After the reset further
    // down the component is fetched again.
    auto* tips = panel->GetComponent<PowuTipsPanel>().get();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_FALSE(tips->tipsObj->activeSelf());
    EXPECT_TRUE(tips->tipsAd->activeSelf());
    EXPECT_TRUE(tips->answerAd->activeSelf());
    EXPECT_FALSE(tips->answerOnObj->activeSelf());

    // The first click opens the tip, hides its ad mark and clears TipsVideoFlag. With the flag
    // cleared, the second click below opens nothing.
    tips->ClickTips();
    EXPECT_TRUE(tips->tipsObj->activeSelf());
    EXPECT_FALSE(tips->tipsAd->activeSelf());
    EXPECT_FALSE(PowuCommon::TipsVideoFlag);
    tips->ClickBack();
    EXPECT_FALSE(tips->tipsObj->activeSelf());
    tips->ClickTips();
    EXPECT_FALSE(tips->tipsObj->activeSelf()) << "the tip opens once per run";

    tips->ClickAnswer();
    EXPECT_TRUE(tips->answerObj->activeSelf());
    EXPECT_TRUE(tips->answerOnObj->activeSelf());
    // Back closes one layer at a time: first the open answer, with the panel staying up, then the
    // panel itself.
    tips->ClickBack();
    EXPECT_FALSE(tips->answerObj->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    tips->ClickBack();
    EXPECT_FALSE(panel->activeSelf());

    Level()->ClickReset();
    Frames(2);
    // The two flags differ in lifetime. A reset restores the answer's flag but leaves the tip's
    // cleared, so the new panel shows the answer's ad mark and not the tip's.
    EXPECT_TRUE(PowuCommon::AnswerVideoFlag);
    EXPECT_FALSE(PowuCommon::TipsVideoFlag);
    Level()->ClickTips();
    Frames(1);
    auto* fresh = Level()->tipsPanel->GetComponent<PowuTipsPanel>().get();
    EXPECT_FALSE(fresh->tipsAd->activeSelf());
    EXPECT_TRUE(fresh->answerAd->activeSelf());
    fresh->ClickAnswer();
    EXPECT_TRUE(fresh->answerObj->activeSelf()) << "the answer opens again after a reset";
}

// One clamp check: the screen width, the background's x before the call, and the x it must have
// afterwards.
struct ClampCase {
    int screenWidth;
    float from;
    float expected;
};

class BackgroundClamp : public PuzzleTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BackgroundClamp, KeepsTheBackgroundOnTheScreen) {
    const ClampCase c = GetParam();
    // The height stays at 1152, the picture's own, so width alone sets the limit. The limit is
    // half the difference between 2048 and the screen width: at 1920 it is 128 / 2 = 64, so 100
    // becomes 64 and 30 stays. At 2400 it is 352 / 2 = 176, so -500 becomes -176.
    Vell::Screen::SetSize(c.screenWidth, 1152);
    Ref<Vell::RectTransform> bg = Level()->bgScrollRectRTs;
    // The y of 7 is there to show that the clamp leaves the vertical position alone.
    bg->anchoredPosition({c.from, 7.0f});
    Level()->CheckBgScrollRect();
    EXPECT_FLOAT_EQ(bg->anchoredPosition().x, c.expected);
    EXPECT_FLOAT_EQ(bg->anchoredPosition().y, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackgroundClamp,
                         ::testing::Values(ClampCase{2048, 50.0f, 0.0f}, ClampCase{2048, -50.0f, 0.0f},
                                           ClampCase{1920, 100.0f, 64.0f}, ClampCase{1920, -100.0f, -64.0f},
                                           ClampCase{1920, 30.0f, 30.0f}, ClampCase{2400, -500.0f, -176.0f}),
                         [](const auto& info) {
                             // Test names may not hold a minus sign, so the sign becomes a word:
                             // 1920 with -100 gives "Width1920Left100".
                             const ClampCase& c = info.param;
                             return "Width" + std::to_string(c.screenWidth) +
                                    (c.from < 0 ? "Left" : "Right") +
                                    std::to_string(static_cast<int>(c.from < 0 ? -c.from : c.from));
                         });

}  // namespace
}  // namespace Pinewick::Game::Test
