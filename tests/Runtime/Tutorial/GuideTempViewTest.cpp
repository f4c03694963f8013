/*
 * Checks the guide overlay from the outside: tests load groups, open the overlay, tap its widgets
 * and run frames, then compare the current step, the driver's log, the tap counts and the widget
 * positions. Targets usually exist before Show, while the tests about waiting bring the awaited
 * screen in later or leave it out. An ended group shows as an "end" entry in the log together with
 * a missing overlay. The last test exercises the tips positioning component on its own, without
 * the overlay.
 */
#include <gmock/gmock.h>

#include "App/Runtime/Tutorial/Views/GuideTempTipsPositionFit.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/LayoutGroup.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Runtime/Tutorial/GuideTempViewFixture.h"

namespace App::Runtime::Tutorial::Test {
namespace {

using ::testing::ElementsAre;

// Paths within the overlay. The hole and the highlight have separate buttons, and the types of the
// step decide which of them advances it.
constexpr const char* kDialogButton = "goDialog/btnDialog";
constexpr const char* kHoleButton = "goClick/unmask/btn";
constexpr const char* kHighlightButton = "goClick/btnObvious";

TEST_F(GuideTempViewTest, DialogueTypesOnRealTimeThenATapShowsItWholeAndTheNextAdvances) {
    // The doubled backslash puts a backslash and the letter n into the text, not a line break. The
    // tips box turns the pair into a break, while the dialogue shows it as it stands.
    LoadGroups({{1,
                 false,
                 {{.id = 11, .type = {0, 2}, .dialog = "第一行\\n第二行"},
                  {.id = 12, .type = {0}, .dialog = "再见"}}}});
    // Typing goes on while the game is paused.
    Vell::Time::timeScale = 0.0f;
    const auto view = Show(1);
    ASSERT_TRUE(view);
    // An empty focus screen is no wait: the step shows and the group goes on.
    EXPECT_EQ(view->CurrentStepId(), 11);
    EXPECT_THAT(driver.log, ::testing::IsEmpty());
    // Few enough frames to catch the text half typed. Sizes are in bytes: in UTF-8 the whole text
    // has six characters of 3 bytes plus the two of the escape, 20 in all, so the typed part must
    // be shorter than that.
    Frames(12);
    const std::string typed = Text(view, "goDialog/txtDialog");
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), std::string("第一行\\n第二行").size());
    EXPECT_FALSE(Shown(view, "goDialog/goNext"));
    EXPECT_EQ(Text(view, "goTips/Parent/txtTips"), "第一行\n第二行") << "the tips box breaks the line";

    ASSERT_TRUE(Tap(view, kDialogButton));
    Frames(1);
    EXPECT_EQ(Text(view, "goDialog/txtDialog"), "第一行\\n第二行") << "typed as written";
    EXPECT_TRUE(Shown(view, "goDialog/goNext"));
    EXPECT_EQ(view->CurrentStepId(), 11) << "the skipping tap does not advance";

    ASSERT_TRUE(Tap(view, kDialogButton));
    Frames(1);
    EXPECT_EQ(view->CurrentStepId(), 12);
    EXPECT_FALSE(Shown(view, "goTips"));
    // Long enough to type two characters, so the single tap below advances instead of merely
    // completing the text.
    Frames(30);
    EXPECT_EQ(Text(view, "goDialog/txtDialog"), "再见");
    ASSERT_TRUE(Tap(view, kDialogButton));
    Frames(2);
    // The steps name no actions, so finishing the last step leaves just the end of the group in
    // the log.
    EXPECT_THAT(driver.log, ElementsAre("end 1"));
    EXPECT_FALSE(Overlay());
}

TEST_F(GuideTempViewTest, AHoleTapPressesTheTargetOnceThenAdvancesWhileTapsElsewhereAreBlocked) {
    const auto screen = Screen("MainView");
    const auto target = Button(screen, "BtnGo", {-200, 300});
    Button(screen, "BtnOther", {200, -300});
    LoadGroups({{1,
                 false,
                 {{.id = 11, .type = {1}, .targets = {"MainView/BtnGo"}, .handOffset = {30, -40}},
                  {.id = 12, .type = {0}, .dialog = "好"}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    auto& w = Widgets(view);
    ASSERT_TRUE(Shown(view, "goClick/unmask"));
    const auto hole = Rect(w.unmask->gameObject());
    EXPECT_NEAR(Centre(hole).x, Centre(Rect(target->gameObject())).x, 0.01f);
    // The hole takes on the size of its target, which is Button's default of 200 by 100.
    EXPECT_NEAR(hole->rect().width, 200.0f, 0.5f);
    EXPECT_NEAR(hole->rect().height, 100.0f, 0.5f);
    ASSERT_TRUE(Shown(view, "goClick/rtAnimation"));
    const Vell::Vector3 finger = w.rtAnimation->position();
    const Vell::Vector3 at = target->transform()->position();
    // Only the direction of the shift is checked, so the test does not depend on the scale between
    // layout units and world positions.
    EXPECT_GT(finger.x, at.x) << "moved right by the hand offset";
    EXPECT_LT(finger.y, at.y) << "and down";

    // The mask takes a tap beside the hole.
    Vell::UiTestDriver::ClickAt(
        Vell::UiTestDriver::ScreenPoint(*Rect(screen->transform()->Find("BtnOther")->gameObject())));
    Frames(1);
    EXPECT_EQ(taps["BtnOther"], 0);

    // No frame runs between the two taps, so the second meets the overlay before it has moved on.
    // Its result is left unchecked because only its lack of effect matters.
    ASSERT_TRUE(Tap(view, kHoleButton));
    // A second tap on the same frame changes nothing.
    Tap(view, kHoleButton);
    Frames(2);
    EXPECT_EQ(taps["BtnGo"], 1) << "the tap reaches the target through the overlay, once";
    EXPECT_EQ(view->CurrentStepId(), 12);
}

// A level-up pick fills its row of cards as its screen comes up; the row is
// laid out only at the late update, and until then every card stands where
// the template stood, in the middle.
TEST_F(GuideTempViewTest, TheFingerLandsOnItsCardWhenTheRowIsFilledAsTheStepSetsUp) {
    LoadGroups(
        {{1, false, {{.id = 11, .type = {1}, .targets = {"PickView/Row/Card1"}, .focus = "PickView"}}}});
    // Opened before the screen exists, so the step waits for its focus. The screen made below then
    // releases it while the row is still waiting for its layout.
    const auto view = Show(1);
    ASSERT_TRUE(view);
    const auto screen = Screen("PickView");
    const auto row = Vell::GameObject::Create<Vell::RectTransform>("Row");
    row->transform()->SetParent(screen->transform(), false);
    Rect(row)->sizeDelta({960, 400});
    const auto layout = row->AddComponent<Vell::HorizontalLayoutGroup>();
    layout->spacing = 30;
    // Cards keep their own width: three of 300 and two gaps of 30 fill the row's 960 exactly,
    // which puts neighbouring centres 330 apart.
    layout->childControlWidth = layout->childForceExpandWidth = false;
    std::vector<Ref<Vell::RectTransform>> cards;
    for (const char* name : {"Card1", "Card2", "Card3"})
        cards.push_back(Rect(Button(row, name, {0, 0}, {300, 400})->gameObject()));
    Frames(3);
    // Measured from the laid-out cards, so it serves as a yardstick at any scale. The tolerance is
    // a hundredth of it, while a finger left in the middle of the row would be off by the whole
    // distance.
    const float apart = Centre(cards[1]).x - Centre(cards[0]).x;
    // Unlaid cards would all share one centre, giving a distance of zero and a meaningless
    // tolerance.
    ASSERT_GT(apart, 0.0f) << "laid out by now";
    auto& w = Widgets(view);
    EXPECT_NEAR(Centre(Rect(w.unmask->gameObject())).x, Centre(cards[0]).x, apart * 0.01f);
    EXPECT_NEAR(w.rtAnimation->position().x, Centre(cards[0]).x, apart * 0.01f)
        << "the finger on the lit card";
}

TEST_F(GuideTempViewTest, AStepAdvanceConditionHoldsTheStepAfterTheTapUntilItIsMet) {
    const auto screen = Screen("MainView");
    Button(screen, "BtnGo", {0, 0});
    LoadGroups(
        {{1,
          false,
          {{.id = 11, .type = {0, 1}, .dialog = "点这里", .targets = {"MainView/BtnGo"}, .next = "Ready"},
           {.id = 12, .type = {0}, .dialog = "好"}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    ASSERT_TRUE(Tap(view, kHoleButton));
    // "Ready" has no entry yet, so the fake driver answers no on each check.
    Frames(30);
    // The target is pressed by the tap itself and does not wait for the condition.
    EXPECT_EQ(taps["BtnGo"], 1);
    EXPECT_EQ(view->CurrentStepId(), 11);
    EXPECT_FALSE(Shown(view, "goClick")) << "the parts hide while the condition is awaited";
    EXPECT_FALSE(Shown(view, "goDialog"));
    // Nothing notifies the overlay of this change. It has to ask the driver again on a later
    // frame.
    driver.conditions["Ready"] = true;
    Frames(2);
    EXPECT_EQ(view->CurrentStepId(), 12);
    EXPECT_TRUE(Shown(view, "goDialog"));
}

// With type 3 alone there is no tap target, so the first path is already a highlight and the
// highlight button takes the tap.
TEST_F(GuideTempViewTest, AHighlightOnlyStepPointsTheArrowAtItsWidgetAndAdvancesOnTheHighlightButton) {
    const auto screen = Screen("MainView");
    const auto target = Button(screen, "BtnGo", {100, 200});
    LoadGroups({{1,
                 false,
                 {{.id = 11, .type = {3}, .targets = {"MainView/BtnGo"}},
                  {.id = 12, .type = {0}, .dialog = "好"}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    auto& w = Widgets(view);
    EXPECT_FALSE(Shown(view, "goClick/unmask"));
    EXPECT_FALSE(Shown(view, "goClick/rtAnimation"));
    // Each highlighted widget gets its own hole as a child of this node, so the child count is the
    // number of highlights.
    ASSERT_EQ(w.HoleTransform->childCount(), 1);
    EXPECT_NEAR(Centre(Rect(w.HoleTransform->GetChild(0)->gameObject())).x,
                Centre(Rect(target->gameObject())).x, 0.01f);
    ASSERT_TRUE(Shown(view, "goClick/rtObviousArrow"));
    EXPECT_NEAR(w.rtObviousArrow->position().x, target->transform()->position().x, 0.01f);
    EXPECT_TRUE(w.btnObvious->interactable());

    ASSERT_TRUE(Tap(view, kHighlightButton));
    Frames(1);
    EXPECT_EQ(view->CurrentStepId(), 12);
    EXPECT_EQ(w.HoleTransform->childCount(), 0) << "the step's highlight holes go with it";
}

// With types 1 and 3 together the first path becomes the tap hole and the others become
// highlights, in the order listed.
TEST_F(GuideTempViewTest, AClickStepWithHighlightsCutsAHoleForEachAndPointsAtTheSecondOne) {
    const auto screen = Screen("MainView");
    const auto a = Button(screen, "A", {-300, 0});
    const auto b = Button(screen, "B", {0, 0});
    const auto c = Button(screen, "C", {300, 0});
    LoadGroups(
        {{1, false, {{.id = 11, .type = {1, 3}, .targets = {"MainView/A", "MainView/B", "MainView/C"}}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    auto& w = Widgets(view);
    EXPECT_NEAR(Centre(Rect(w.unmask->gameObject())).x, Centre(Rect(a->gameObject())).x, 0.01f)
        << "the tap target";
    // Three paths less the tap target leave two.
    ASSERT_EQ(w.HoleTransform->childCount(), 2);
    EXPECT_NEAR(Centre(Rect(w.HoleTransform->GetChild(0)->gameObject())).x, Centre(Rect(b->gameObject())).x,
                0.01f);
    EXPECT_NEAR(Centre(Rect(w.HoleTransform->GetChild(1)->gameObject())).x, Centre(Rect(c->gameObject())).x,
                0.01f);
    // The three buttons stand at x -300, 0 and 300, so an arrow on the wrong entry, or left in the
    // middle, would miss by far more than the tolerance.
    EXPECT_NEAR(w.rtObviousArrow->position().x, c->transform()->position().x, 0.01f) << "the third entry";
    EXPECT_TRUE(Shown(view, "goClick/rtAnimation"));
    EXPECT_FALSE(w.btnObvious->interactable()) << "only the hole advances a click step";
}

TEST_F(GuideTempViewTest, TheArrowGoesBelowItsWidgetTurnedWhereItFitsElseAboveUnturned) {
    struct Case {
        // Heights are measured from the screen's centre. The widget is 60 high, so at -1040 it
        // reaches from -1070 to -1010 and leaves no room for the arrow beneath it.
        const char* what;
        float targetY;
        bool below;
    } cases[] = {{"a widget high on the screen", 800, true}, {"a widget at the bottom edge", -1040, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The framework has already called SetUp once, so each case first closes the running
        // fixture and opens a new one. The last SetUp is then matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        const auto screen = Screen("MainView");
        const auto target = Button(screen, "BtnGo", {0, k.targetY}, {200, 60});
        LoadGroups({{1, false, {{.id = 11, .type = {3}, .targets = {"MainView/BtnGo"}}}}});
        const auto view = Show(1);
        ASSERT_TRUE(view);
        const auto& arrow = Widgets(view).rtObviousArrow;
        EXPECT_NEAR(arrow->localEulerAngles().z, k.below ? 180.0f : 0.0f, 0.01f);
        // Compares two truth values, so the same line demands "below" in one case and "not below"
        // in the other.
        EXPECT_EQ(arrow->position().y < target->transform()->position().y, k.below);
    }
}

TEST_F(GuideTempViewTest, AFocusScreenWaitEndsAFunctionGuideAtItsLimitButHoldsAnOrdinaryOneOpen) {
    // The 2 s limit falls between the 100 and 130 frames of the two timed cases, with the frames
    // run inside Show coming on top. In the first case the limit of 0 wins even though the awaited
    // screen is already there.
    struct Case {
        const char* what;
        bool funcGuide;
        float limit;
        const char* top;
        int frames;
        bool ended;
    } cases[] = {
        {"function guide, limit 0, its screen already on top", true, 0.0f, "MainView", 1, true},
        {"function guide waiting 2 s of real time", true, 2.0f, "OtherView", 130, true},
        {"function guide before its limit", true, 2.0f, "OtherView", 100, false},
        {"ordinary guide, limit 0", false, 0.0f, "OtherView", 600, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        // Stopping game time shows that the limit counts real time. It is set after SetUp so that
        // set-up cannot undo it.
        Vell::Time::timeScale = 0.0f;
        Screen(k.top);
        LoadGroups({{1,
                     k.funcGuide,
                     {{.id = 11, .type = {0}, .dialog = "看这里", .focus = "MainView", .limit = k.limit}}}});
        // The returned view is ignored because a group may already have ended by now. The overlay
        // is fetched again after the frames.
        Show(1);
        Frames(k.frames);
        EXPECT_EQ(driver.log == std::vector<std::string>{"end 1"}, k.ended);
        const auto view = Overlay();
        // The log and the overlay must agree: an ended group leaves no overlay, and a waiting one
        // keeps it.
        EXPECT_EQ(!view, k.ended);
        if (view) {
            EXPECT_FALSE(Shown(view, "goDialog")) << "nothing shows before the screen is on top";
        }
    }
}

TEST_F(GuideTempViewTest, AnOrdinaryGuideShowsItsStepOnceItsScreenComesOnTop) {
    const auto other = Screen("OtherView");
    // The limit keeps its default of 0, which does not end an ordinary guide, so the step can wait
    // through the 120 frames.
    LoadGroups({{1, false, {{.id = 11, .type = {0}, .dialog = "看这里", .focus = "MainView"}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    Frames(120);
    EXPECT_FALSE(Shown(view, "goDialog"));
    // Renaming the screen that is already on top stands in for opening the awaited one. The
    // overlay must notice the name on a later frame, as nothing signals the change.
    screenView->Name = "MainView";
    Frames(2);
    EXPECT_TRUE(Shown(view, "goDialog"));
    EXPECT_THAT(driver.log, ::testing::IsEmpty());
}

TEST_F(GuideTempViewTest, AGroupWithoutARecordEndsAtOnce) {
    LoadGroups({{1, false, {{.id = 11, .type = {0}, .dialog = "好"}}}});
    // Group 7 is not in the table. Show still expects its task to succeed and TearDown rejects
    // "not found" messages, so the missing record has to end the group quietly.
    Show(7);
    EXPECT_THAT(driver.log, ElementsAre("end 7"));
    EXPECT_FALSE(Overlay());
}

TEST_F(GuideTempViewTest, TheLeavingActionRunsBeforeTheNextEnteringOneAndATapDuringAnAdvanceIsIgnored) {
    // Only this action takes a frame, which opens the gap between leaving step 11 and entering
    // step 12 in which the third tap falls.
    driver.slowActions = {"Leave11"};
    // The first sentence is long enough to be still typing when Show returns. If it were complete,
    // the first tap would start the advance at once.
    LoadGroups(
        {{1,
          false,
          {{.id = 11, .type = {0}, .dialog = "第一句话还没说完", .enter = "Enter11", .leave = "Leave11"},
           {.id = 12, .type = {0}, .dialog = "二", .enter = "Enter12", .leave = "Leave12"},
           {.id = 13, .type = {0}, .dialog = "三", .enter = "Enter13"}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    ASSERT_TRUE(Tap(view, kDialogButton));  // shows the text whole
    ASSERT_TRUE(Tap(view, kDialogButton));  // starts the advance, which waits a frame for its action
    EXPECT_TRUE(view->IsAdvancing());
    // The tap still lands on the button, so Tap succeeds. It is the overlay that must drop it.
    ASSERT_TRUE(Tap(view, kDialogButton));
    Frames(3);
    EXPECT_EQ(view->CurrentStepId(), 12);
    // Had the third tap counted, "Leave12" or "Enter13" would follow.
    EXPECT_THAT(driver.log, ElementsAre("Enter11", "Leave11", "Enter12"));
}

TEST_F(GuideTempViewTest, IdleFramesWithTheOverlayOpenAllocateNothing) {
    const auto screen = Screen("OtherView");
    Button(screen, "BtnGo", {0, 0});
    LoadGroups({{1,
                 false,
                 {{.id = 11, .type = {0, 1, 4}, .dialog = "点这里", .targets = {"OtherView/BtnGo"}},
                  {.id = 12, .type = {0}, .dialog = "等", .focus = "MainView"}}}});
    const auto view = Show(1);
    ASSERT_TRUE(view);
    // Typing changes the text from frame to frame, so counting starts only once the overlay is
    // idle.
    Frames(60);  // typed out
    EXPECT_EQ(App::Runtime::Progression::Test::ThreadAllocations::AllocatingSteps(120), 0)
        << "showing a step";
    ASSERT_TRUE(Tap(view, kHoleButton));
    // Keeps the work of changing steps out of the count that follows.
    Frames(10);
    // The step number moves on before the focus wait is over: "OtherView" is still on top, yet the
    // current step is already 12.
    EXPECT_EQ(view->CurrentStepId(), 12);
    EXPECT_EQ(App::Runtime::Progression::Test::ThreadAllocations::AllocatingSteps(120), 0)
        << "waiting for a focus screen";
}

// The node is tested whole at x 0: one centred on its pivot pokes out to the
// left there and goes above.
TEST_F(GuideTempViewTest, TheTipsFitKeepsItsNodeBelowItsTargetOrAboveWhereBelowLeavesTheScreen) {
    // The tips are 300 wide at x 0. A pivot of 0 makes them span 0 to 300, while a pivot of 0.5
    // makes them span -150 to 150, which crosses the left edge and rules out the place below even
    // though there is height for it.
    struct Case {
        const char* what;
        float targetY;
        float pivotX;
        bool below;
    } cases[] = {{"room below", 600, 0.0f, true},
                 {"no room below", -1000, 0.0f, false},
                 {"centred node at the left edge", 600, 0.5f, false}};
    const auto screen = Screen("MainView");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto target = Button(screen, k.what, {0, k.targetY}, {200, 100});
        Ref<Vell::GameObject> tips = Vell::GameObject::Create<Vell::RectTransform>("Tips");
        tips->transform()->SetParent(screen->transform(), false);
        Rect(tips)->sizeDelta({300, 120});
        Rect(tips)->pivot({k.pivotX, 0.5f});
        const auto fit = tips->AddComponent<App::Runtime::Guide::Runtime::GuideTempTipsPositionFit>();
        fit->target = Rect(target->gameObject());
        // The component places its node during a frame, so one must run before the position is
        // read.
        Frames(1);
        // Negative when the tips lie below the target.
        const float gap = Rect(tips)->position().y - target->transform()->position().y;
        EXPECT_EQ(gap < 0.0f, k.below);
        // Only the height may be changed by the fit. The node is not pushed sideways to make it
        // fit.
        EXPECT_EQ(Rect(tips)->anchoredPosition().x, 0.0f);
    }
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
