/*
 * Runs the guide-task bar on the main screen and the finger-guide overlay with real views against
 * the play server. A test first prepares the stored player, then Start logs in and opens the main
 * screen, and after that it taps widgets, ticks frames or opens the overlay directly. Some tests
 * follow the shipped guide, while others swap in config rows of their own to reach a particular
 * step layout. Results are read from the widgets, from the system's open and showing flags, and
 * from where the overlay's hole is placed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Commerce/Views/ShopView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "App/Runtime/Tasks/Views/TaskView.h"
#include "App/Runtime/Tutorial/GuideStepAction.h"
#include "App/Runtime/Tutorial/GuideTaskCondition.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTaskNextAction.h"
#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "App/Runtime/Tutorial/Views/GuideTaskView.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransformUtility.h"
#include "Vell/UI/ScrollRect.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Runtime/Tutorial/GuideTaskPress.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Tutorial::Test {
namespace {

// The item paid by the reward of task 101, counted before and after the claim.
constexpr std::int32_t kGold = 100001;

using Oru::Core::UI::UIManager;
using Progression::MainView;

// Relative to the main view's root, as are the other bar paths given to Find and TextAt along with
// `main`.
constexpr const char* kBar = "Bottom/GuideTaskBtn";

// The shipped chain over the play server: a new player's current task is
// 101 (one idle claim, 2000 gold), whose finger guide starts once chapter 1
// is passed.
class GuideTaskScreensTest : public Progression::Test::SideScreensFixture {
protected:
    void TearDown() override {
        // Null when the test ended before Start fetched the system.
        if (system) system->ClearData();
        SideScreensFixture::TearDown();
    }
    // StartAt and PassChapters have to come before this call, because Login is what brings in the
    // stored player. The two frames at the end let the main screen settle before its bar is read.
    void Start() {
        Login();
        system = GameArchitecture::Interface().GetSystem<GuideTaskSystem>();
        model = GameArchitecture::Interface().GetModel<GuideTaskModel>();
        ASSERT_TRUE(system && model);
        main = Open<MainView>();
        ASSERT_TRUE(main);
        Frames(2);
    }
    // The stored chain the first login starts from: task 101 at `progress`.
    void StartAt(std::int32_t progress) {
        // The earlier hook is copied into the new one and run first, so preparations add up
        // instead of replacing each other. The copy is needed: a lambda that called the member
        // `prepare` would be calling itself.
        prepare = [before = prepare, progress](PlayServer::PlayerStore& store, std::int64_t userId) {
            if (before) before(store, userId);
            ::Server::GetAllGuideTaskDataResponse chain;
            auto* info = chain.add_tasklist();
            info->set_id(101);
            info->set_progress(progress);
            chain.set_curractivetask(101);
            // Stored as the same message type the client's model loads, so the chain passes
            // through the normal login path.
            store.Save(userId, PlayServer::Records::kGuideTasks, chain);
        };
    }
    // Six hex digits without a leading hash, for example "58C92F".
    std::string Colour(const std::string& path) const {
        const auto image = Find(main, path)->GetComponent<Vell::Image>();
        return Oru::Core::Extensions::ColorExtension::ToHtmlStringRGB(image->color());
    }
    // A share from 0 to 1, so progress 1 of 2 reads 0.5.
    float Fill(const std::string& path) const {
        return Find(main, path)->GetComponent<Vell::Image>()->fillAmount();
    }
    // Null while no overlay is open, so callers that wait for it test the pointer first.
    std::shared_ptr<GuideTaskView> Overlay() const {
        return UIManager::Instance()->GetSingletonView<GuideTaskView>();
    }
    // A press of the primary button at a screen point, held for one frame.
    static void Press(Vell::Vector2 at) {
        // The frame between down and up lets code that polls the button once a frame notice the
        // press. The frame after the release makes the next call count as a new press.
        HoldPrimary(at, true);
        Frames(1);
        HoldPrimary(at, false);
        Frames(1);
    }
    // Projects the node's position through the UI camera, since the input takes screen points and
    // the node has a world position.
    static Vell::Vector2 ScreenPointOf(const Vell::Ref<Vell::GameObject>& node) {
        return Vell::RectTransformUtility::WorldToScreenPoint(UIManager::Instance()->UICameraProjection(),
                                                              node->transform()->position());
    }
    // Replaces the client's guide-task rows: the current task 101 guided by the
    // given steps, under a condition no late frame opens on its own.
    struct StepSpec {
        const char* focus;
        const char* target;
        const char* nextFocus;
        const char* action;
    };
    // Builds one task row and one guide row, joined by the id 91. Call it after Start and before
    // OpenOverlay, as the tests do: the login then runs with the shipped tables and the overlay
    // opens with these. An unknown condition keeps an armed guide waiting, so the overlay shows
    // only when a test opens it.
    void UseSteps(const std::vector<StepSpec>& list, const char* condition = "NoSuchCondition") {
        std::vector<cfg::GuideTaskCfg> rows(1);
        rows[0].Id = 101;
        rows[0].GuideId = 91;
        rows[0].SortId = 1;
        auto target = std::make_unique<cfg::Task::ChallengeCustoms>();
        target->Num = 1;
        rows[0].Condition = std::move(target);
        rows[0].Rewards.Id = 1;
        rows[0].Rewards.Num = 1;
        std::vector<cfg::GuideTaskStepCfg> steps(1);
        steps[0].Id = 91;
        steps[0].Condition = cfg::Text(condition);
        for (const StepSpec& spec : list) {
            cfg::GuideTaskStep s;
            // Step ids count from 1: the list is still empty when the first one is made, which
            // gives 0 + 1.
            s.Id = static_cast<std::int32_t>(steps[0].StepList.size()) + 1;
            s.FocusView = cfg::Text(spec.focus);
            s.ClickTarget = cfg::Text(spec.target);
            s.NextFocusView = cfg::Text(spec.nextFocus);
            s.NextAction = cfg::Text(spec.action);
            // Turn and offset of the finger, the same for each step. A test further down expects
            // the 30 degrees on the finger's transform.
            s.HandRotation = 30;
            s.HandOffset = {10, -20};
            steps[0].StepList.push_back(std::move(s));
        }
        // The other tables still come from the play server's design data, so just these two differ
        // from the shipped set.
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
            ORU_PLAYSERVER_DESIGN_DATA,
            {{"guidetask", cfg::WriteTable(rows)}, {"guidetasksteps", cfg::WriteTable(steps)}}));
    }
    // With both optional names left empty a step neither waits for another screen nor runs an
    // action after its tap.
    static StepSpec Step(const char* focus, const char* target, const char* nextFocus = "",
                         const char* action = "") {
        return {focus, target, nextFocus, action};
    }
    // Opens the overlay without going through the condition check. `stepIndex` counts from 1, so 2
    // starts at the second step. Returns null when the view failed to open.
    std::shared_ptr<GuideTaskView> OpenOverlay(std::int32_t stepIndex) {
        auto param = std::make_shared<GuideTaskViewParam>();
        param->TaskId = 101;
        param->StepIndex = stepIndex;
        // Both flags are raised by hand because the system, which would normally do it, is
        // bypassed. Without them a test could not see a stop clear them.
        system->IsOpenGuide(true);
        system->IsGuideShowing(true);
        auto task = UIManager::Instance()->OpenView(typeid(GuideTaskView), param);
        Until([&] { return task.IsCompleted(); });
        // Gives the overlay time to place its hole on the target before the test looks.
        Frames(2);
        return task.IsSucceeded() ? std::dynamic_pointer_cast<GuideTaskView>(task.Result()) : nullptr;
    }

    GuideTaskSystem* system = nullptr;
    GuideTaskModel* model = nullptr;
    std::shared_ptr<MainView> main;
};

TEST_F(GuideTaskScreensTest, TheBarShowsTheCurrentTaskAndATapClaimsItOnceComplete) {
    // Task 101 asks for one claim, so a progress of 1 makes it complete and the tap claims instead
    // of guiding.
    StartAt(1);
    Start();
    ASSERT_TRUE(Shown(main, kBar));
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskDesc"), "领取1次挂机收益");
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskRewardNum"), "x2000");
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskProgressNum"), "1/1");
    // A complete task has this bar colour, and one still in progress has the other colour checked
    // after the claim.
    EXPECT_EQ(Colour("Bottom/GuideTaskBtn/GuideTaskProgress"), "E49431");
    EXPECT_FLOAT_EQ(Fill("Bottom/GuideTaskBtn/GuideTaskProgress"), 1.0f);
    EXPECT_TRUE(Shown(main, "Bottom/GuideTaskBtn/GuideTaskReadyAni"));
    EXPECT_TRUE(Shown(main, "Bottom/GuideTaskBtn/GuideTaskUREffect")) << "gold is of quality UR";
    EXPECT_FALSE(Shown(main, "Bottom/GuideTaskBtn/GuideTaskSSREffect"));

    const std::int64_t gold = Count(kGold);
    Click(main, kBar);
    // The reply has to arrive before the gold and the next task can be read.
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kGold), gold + 2000);
    EXPECT_TRUE(system->IsReceive(101));
    // The reply moved the chain to the next task, which starts at 0 of 2, so the ready animation
    // goes and the bar is empty.
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskDesc"), "挑战章节2次");
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskRewardNum"), "x20");
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskProgressNum"), "0/2");
    EXPECT_EQ(Colour("Bottom/GuideTaskBtn/GuideTaskProgress"), "58C92F");
    EXPECT_FLOAT_EQ(Fill("Bottom/GuideTaskBtn/GuideTaskProgress"), 0.0f);
    EXPECT_FALSE(Shown(main, "Bottom/GuideTaskBtn/GuideTaskReadyAni"));
    EXPECT_TRUE(Shown(main, "Bottom/GuideTaskBtn/GuideTaskSSREffect")) << "diamonds are of quality SSR";

    // A push moves the bar; a next task the client lacks hides it.
    ::Server::GuideTaskProgressUpdateResponse push;
    auto* info = push.add_tasklist();
    info->set_id(102);
    info->set_progress(1);
    system->OnTaskProgressChange(push);
    // Checked without stepping a frame: the bar follows the push's event straight away.
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskProgressNum"), "1/2");
    EXPECT_FLOAT_EQ(Fill("Bottom/GuideTaskBtn/GuideTaskProgress"), 0.5f);
    // Changing the model alone tells the bar nothing, so the event has to be sent for it to redraw
    // and hide.
    model->SetCurrActiveTask(0);
    GameArchitecture::Interface().SendEvent(Common::CurrGuideTaskChangeEvent{});
    EXPECT_FALSE(Shown(main, kBar));
}

TEST_F(GuideTaskScreensTest, ATapOnAnUnfinishedTaskOpensItsGuideAtTheSecondStep) {
    // The shipped guide of task 101 holds back until chapter 1 is passed. Otherwise the tap would
    // arm it and the overlay would not open.
    PassChapters(1);
    Start();
    ASSERT_TRUE(Shown(main, kBar));
    Click(main, kBar);
    // Read right after the click, before a frame can open the overlay and set the index back to 1.
    // The first step points at the bar, which the player has just tapped, so it is skipped.
    EXPECT_EQ(system->StepIndex(), 2);
    EXPECT_TRUE(system->IsOpenGuide());
    ASSERT_TRUE(Until([&] { return Overlay() && Overlay()->IsInitialized; }));
    Frames(2);
    EXPECT_TRUE(system->IsGuideShowing());
    EXPECT_EQ(system->StepIndex(), 1) << "the next opening starts at the first step";
    // Step 2 of 3 shows: the hole on the idle box, one step left.
    EXPECT_EQ(Overlay()->StepsLeft(), 1u);
    const auto hole = Find(Overlay(), "goClick/unmask")->GetComponent<Vell::Unmask>();
    ASSERT_TRUE(hole->fitTarget.IsAlive());
    EXPECT_EQ(hole->fitTarget->gameObject()->name(), "HangUpGainBtn");

    // Another tap while the overlay is up changes nothing.
    Click(main, kBar);
    // A restart would have set the index to 2 again.
    EXPECT_TRUE(system->IsGuideShowing());
    EXPECT_EQ(system->StepIndex(), 1);
}

// The shipped guide's first step points at the bar: a tap there on a finished
// task claims it. The claim clears the chain's flags; the overlay itself ends
// only through its own stop, here the next press outside its hole.
TEST_F(GuideTaskScreensTest, AClaimMadeThroughTheGuideClearsTheChainAndAPressOutsideEndsTheOverlay) {
    StartAt(1);
    Start();
    auto overlay = OpenOverlay(1);
    ASSERT_TRUE(overlay);
    const auto hole = Find(overlay, "goClick/unmask")->GetComponent<Vell::Unmask>();
    ASSERT_EQ(hole->fitTarget->gameObject()->name(), "GuideTaskBtn");
    // Clicks the overlay's own button, which passes the tap on to the bar under the hole, and the
    // bar then claims the finished task.
    Click(overlay, "goClick/btn");
    ASSERT_TRUE(Answered());
    Frames(3);
    EXPECT_TRUE(system->IsReceive(101));
    EXPECT_FALSE(system->IsGuideShowing() || system->IsOpenGuide());
    EXPECT_EQ(TextAt(main, "Bottom/GuideTaskBtn/GuideTaskDesc"), "挑战章节2次");
    EXPECT_TRUE(IsOpen<GuideTaskView>()) << "the chain's flags do not close the overlay";
    // A point near the corner of the screen, away from the hole.
    Press({5.0f, 5.0f});
    EXPECT_TRUE(Until([] { return !IsOpen<GuideTaskView>(); }));
}

// The pet box, the last of the gacha's list, sits partly below the list's
// view until the guides scroll the list to its bottom end.
TEST_F(GuideTaskScreensTest, TheGuidesWaitForTheGachaThenScrollItsBoxListToThePetBox) {
    PassChapters(2);
    Start();
    // Started before there is a gacha screen, so the action has to wait and pick up the list once
    // it appears.
    auto scrolled = GuideTaskNextAction::ScrollToPetBox();
    Frames(5);
    EXPECT_FALSE(scrolled.IsCompleted()) << "no gacha screen yet";

    // Two screens are opened with the same tag, first the shop that hosts the pages and then the
    // common frame inside it. The action is expected to finish only after both.
    auto host = std::make_shared<Common::ShopViewParam>(cfg::ShopTagType::ChouKa);
    ASSERT_TRUE(Open<Commerce::ShopView>(host));
    auto frame = std::make_shared<Common::ShopCommonViewParam>(cfg::ShopTagType::ChouKa);
    ASSERT_TRUE(Open<Commerce::ShopCommonView>(frame));
    ASSERT_TRUE(Until([&] { return scrolled.IsCompleted(); }));
    // Looked up with the constant the action itself uses, so a renamed node fails here with a
    // clear message and not as a wait that never ends.
    const auto list = UIManager::Instance()->SafeAreaRT->Find(GuideTaskNextAction::kPetBoxPath);
    ASSERT_TRUE(list.IsAlive()) << "the path the guides name";
    const auto scroll = list->GetComponent<Vell::ScrollRect>();
    ASSERT_TRUE(scroll.IsAlive());
    const auto pet = list->Find("Buttom/PetBox").As<Vell::RectTransform>();
    ASSERT_TRUE(pet.IsSet() && pet->gameObject()->activeInHierarchy());
    // Wholly inside the list's view.
    const auto inView = [&] {
        const auto view = list.As<Vell::RectTransform>()->GetWorldCorners();
        const auto box = pet->GetWorldCorners();
        // Corner 0 is at the bottom and corner 1 at the top, so the difference is the height. A
        // thousandth of it absorbs rounding: a view 1000 units high allows 1 unit.
        const float slack = (view[1].y - view[0].y) * 0.001f;
        return box[0].y >= view[0].y - slack && box[1].y <= view[1].y + slack;
    };
    // A normalized position of 0 is the bottom end of the list and 1 is the top.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.001f);
    EXPECT_TRUE(inView());

    // The tutorial's own step does the same from the top of the list.
    scroll->verticalNormalizedPosition(1.0f);
    // Lets the layout move the box before its corners are read.
    Frames(2);
    // Guards the test itself: if the box were visible from the top, the check after the step would
    // prove nothing.
    ASSERT_FALSE(inView()) << "the list is longer than its view";
    auto step = GuideStepAction::Action_13002_Enter("Action_13002_Enter");
    Frames(1);
    EXPECT_TRUE(step.IsCompleted());
    EXPECT_TRUE(inView());
}

TEST_F(GuideTaskScreensTest, TheMainScreenArmsTheGuideAfterMoreThanFiveSecondsOnTop) {
    Start();  // chapter 1 not passed: the armed guide waits
    ASSERT_FALSE(system->IsOpenGuide());
    main->Tick(2.0f);
    // Adds up to 4.9 seconds, just under the limit.
    main->Tick(2.9f);
    EXPECT_FALSE(system->IsOpenGuide()) << "not yet more than 5 seconds";
    GameArchitecture::Interface().SendEvent(Common::StopGuideTaskEvent{});
    // Without the restart the total would now be 9.8 seconds and the guide would be armed, so
    // staying closed shows that the event set the time back.
    main->Tick(4.9f);
    EXPECT_FALSE(system->IsOpenGuide()) << "the stop event restarted the wait";
    auto other = Open<Tasks::TaskView>();
    ASSERT_TRUE(other);
    // The 4.9 seconds gathered so far plus these 4 would pass the limit, but the main screen is
    // covered and the wait begins anew.
    main->Tick(4.0f);
    other->Close(true);
    Frames(2);
    main->Tick(4.0f);
    EXPECT_FALSE(system->IsOpenGuide()) << "another screen on top restarted the wait";
    // The 4 seconds since the other screen closed plus 1.1 make 5.1, which is over the limit.
    main->Tick(1.1f);
    EXPECT_TRUE(system->IsOpenGuide());
    // Several late-frame checks pass and the guide stays armed rather than closing, since its
    // condition may still come true.
    Frames(3);
    EXPECT_TRUE(system->IsOpenGuide());
    EXPECT_FALSE(system->IsGuideShowing()) << "EnterGroup_2 waits for chapter 1";
}

TEST_F(GuideTaskScreensTest, ConditionsAnswerByTheScreenOnTopAndTheFunctionsUnlocked) {
    PassChapters(2);
    Start();
    // The conditions are plain functions kept by name and answer at once, unlike the awaitable
    // ones of the tutorial groups.
    const auto& all = GuideTaskCondition::All();
    // Chapter 2 unlocks functions 15 (heroes), 18 (elite chapters) and 21.
    const std::map<std::string, bool> onMain = {
        {"EnterGroup_1", true},  {"EnterGroup_2", true},   {"EnterGroup_3", false}, {"EnterGroup_4", false},
        {"EnterGroup_5", false}, {"EnterGroup_6", true},   {"EnterGroup_7", false}, {"EnterGroup_8", false},
        {"EnterGroup_9", false}, {"EnterGroup_10", false}, {"EnterGroup_11", true}, {"EnterGroup_12", false},
        {"EnterGroup_13", true}, {"EnterGroup_14", true}};
    for (const auto& [name, expected] : onMain)
        EXPECT_EQ(all.at(name)(), expected) << name << " on the main screen";
    // A function id without a config row answers false, although the main screen is on top.
    EXPECT_FALSE(GuideTaskCondition::IsMainAndFuncUnlock(999)) << "no row";
    auto other = Open<Tasks::TaskView>();
    ASSERT_TRUE(other);
    for (const auto& entry : onMain)
        EXPECT_EQ(all.at(entry.first)(), entry.first == "EnterGroup_14")
            << entry.first << " under another screen";
}

TEST_F(GuideTaskScreensTest, TheOverlaySkipsToItsStartStepAndStopsWhenNoneIsLeft) {
    Start();
    UseSteps({Step("MainView", "MainView/Chapter/SweepBtn"),
              Step("MainView", "MainView/Chapter/HangUpGainBtn"),
              Step("MainView", "MainView/Chapter/NorChapterChallengeBtn")});
    auto overlay = OpenOverlay(2);
    ASSERT_TRUE(overlay);
    // Start step 2 of 3 drops the first step and shows the second, which leaves one.
    EXPECT_EQ(overlay->StepsLeft(), 1u);
    EXPECT_EQ(Find(overlay, "goClick/unmask")->GetComponent<Vell::Unmask>()->fitTarget->gameObject()->name(),
              "HangUpGainBtn");
    // The finger is turned and put beside the target.
    const auto finger = Find(overlay, "goClick/rtAnimation");
    EXPECT_NEAR(finger->transform()->localEulerAngles().z, 30.0f, 0.01f);

    // The first overlay has to go before another one is opened with a different start step.
    overlay->Close(true);
    Frames(2);
    // Step 9 lies beyond the three steps, so skipping uses up the list and nothing is left to
    // show.
    overlay = OpenOverlay(9);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->StepsLeft(), 0u);
    EXPECT_FALSE(overlay->IsTapWatcherRegistered()) << "past the last step the overlay stops at once";
    EXPECT_FALSE(system->IsGuideShowing() || system->IsOpenGuide());
}

TEST_F(GuideTaskScreensTest, ATapInTheHolePassesOnAndAnEmptyNextScreenSkipsTheNextAction) {
    Start();
    // ScrollToPetBox would wait for a lottery screen that never opens.
    UseSteps({Step("MainView", "MainView/Chapter/NorChapterChallengeBtn", "", "ScrollToPetBox"),
              Step("MainView", "MainView/Chapter/HangUpGainBtn")});
    // The button's own listeners are swapped for a counter, so the tap can be counted and does not
    // start what the button normally does.
    auto challenge = Find(main, "Chapter/NorChapterChallengeBtn")->GetComponent<Vell::Button>();
    int swept = 0;
    challenge->onClick.RemoveAllListeners();
    challenge->onClick.AddListener([&swept] { ++swept; });
    auto overlay = OpenOverlay(1);
    ASSERT_TRUE(overlay);
    // If the step's action ran, the overlay would be stuck waiting for the gacha. Reaching the
    // second step within three frames shows it was skipped because no next screen is named.
    Click(overlay, "goClick/btn");
    Frames(3);
    EXPECT_EQ(swept, 1) << "the tap reaches the widget under the hole";
    // None left does not mean finished: the second and last step is on show, so the guide still
    // counts as showing.
    EXPECT_EQ(overlay->StepsLeft(), 0u);
    EXPECT_EQ(Find(overlay, "goClick/unmask")->GetComponent<Vell::Unmask>()->fitTarget->gameObject()->name(),
              "HangUpGainBtn");
    EXPECT_TRUE(system->IsGuideShowing());
}

TEST_F(GuideTaskScreensTest, AnEmptyFocusShowsAtOnceAndItsTapStopsTheGuide) {
    Start();
    // An empty focus name puts no condition on the screen on top, so the step shows without
    // waiting.
    UseSteps({Step("", "MainView/Chapter/HangUpGainBtn")});
    auto overlay = OpenOverlay(1);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(Find(overlay, "goClick")->activeInHierarchy());
    EXPECT_EQ(Find(overlay, "goClick/unmask")->GetComponent<Vell::Unmask>()->fitTarget->gameObject()->name(),
              "HangUpGainBtn");
    // This was the last step, so the tap stops the guide instead of moving on: the flags fall and
    // the watcher is removed.
    Click(overlay, "goClick/btn");
    Frames(2);
    EXPECT_FALSE(system->IsGuideShowing() || system->IsOpenGuide());
    EXPECT_FALSE(overlay->IsTapWatcherRegistered());
}

TEST_F(GuideTaskScreensTest, AnInactiveTargetKeepsTheHoleAtRestUntilItShows) {
    Start();
    const auto sweep = Find(main, "Chapter/NorChapterChallengeBtn");
    // Hidden before the overlay opens, so the step begins with a target that exists but is not
    // active.
    sweep->SetActive(false);
    UseSteps({Step("MainView", "MainView/Chapter/NorChapterChallengeBtn")});
    auto overlay = OpenOverlay(1);
    ASSERT_TRUE(overlay);
    const auto hole = Find(overlay, "goClick/unmask")->GetComponent<Vell::Unmask>();
    EXPECT_TRUE(Find(overlay, "goClick")->activeInHierarchy());
    // Until the target shows, the hole rests on the overlay's own placeholder node, so nothing on
    // the main screen is pointed out.
    EXPECT_EQ(hole->fitTarget->gameObject()->name(), "rtTarget");
    EXPECT_FALSE(Find(overlay, "goClick/rtAnimation")->activeSelf()) << "no finger yet";

    // Waiting allocates nothing once warm.
    ASSERT_TRUE(Settled());
    // Warm-up: one-time allocations happen in these frames, before the counting starts.
    Frames(30);
    // Counts the steps out of 60 that allocated on this thread. A single one fails the test, as
    // the overlay looks for its target again while it waits.
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(60), 0) << "idle frames that allocated";

    sweep->SetActive(true);
    // The waiting overlay notices the target by itself, with no event sent to it.
    Frames(2);
    EXPECT_EQ(hole->fitTarget->gameObject()->name(), "NorChapterChallengeBtn");
    EXPECT_TRUE(Find(overlay, "goClick/rtAnimation")->activeSelf());

    // Idle with the hole shown: nothing allocates either.
    ASSERT_TRUE(Settled());
    Frames(30);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(60), 0) << "idle frames that allocated";
}

TEST_F(GuideTaskScreensTest, APressOutsideTheHoleStopsTheGuideAndTheWatcherGoesWithTheOverlay) {
    Start();
    std::vector<std::string> stops;
    auto sub = GameArchitecture::Interface().RegisterEvent<Common::StopGuideTaskEvent>(
        [&stops](const Common::StopGuideTaskEvent&) { stops.emplace_back("stop"); });
    // Two steps, so moving past the first would still leave one to show. The guide can therefore
    // end here only through a press outside the hole.
    UseSteps({Step("MainView", "MainView/Chapter/HangUpGainBtn"),
              Step("MainView", "MainView/Chapter/HangUpGainBtn")});
    auto overlay = OpenOverlay(1);
    ASSERT_TRUE(overlay);
    // A press on the hole is the button's.
    Press(ScreenPointOf(Find(overlay, "goClick/btn")));
    // The watcher tells a press on the hole from one outside it: this one neither stops the guide
    // nor sends the stop event.
    EXPECT_TRUE(system->IsGuideShowing());
    EXPECT_TRUE(stops.empty());

    Press({5.0f, 5.0f});
    // One press gives one stop event, though the button is held for a whole frame.
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_FALSE(system->IsGuideShowing() || system->IsOpenGuide());
    EXPECT_FALSE(overlay->IsTapWatcherRegistered());

    // Without a destroy delay the closed overlay is gone at once, its watcher with it: armed again
    // by the bar, a press keeps the chain armed.
    system->IsOpenGuide(true);
    Press({5.0f, 5.0f});
    // A watcher that outlived its overlay would send a second stop event here and clear the flag
    // just raised.
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(system->IsOpenGuide());
    // The handler refers to the local `stops`, so it must be gone before the test returns and
    // TearDown can send further events.
    sub->Unregister();
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
