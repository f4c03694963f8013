/*
 * Follows the guide driver through its life: fetching the completed list, choosing a group whose
 * condition holds, showing its overlay, storing it, reporting milestones and being destroyed on an
 * account switch. A test sets the tables before making a driver, changes the fake world, steps
 * frames and then reads server.uploads, world->calls and tracked. Conditions such as "a" or "b"
 * are unknown to the driver, so those groups show only when a test starts them, while
 * "EnterGroup_..." groups can also start by themselves.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/SwitchAccountManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Runtime/Tutorial/GuideTempFixture.h"

namespace App::Runtime::Tutorial::Test {
namespace {

using Ids = std::vector<std::int32_t>;
using Progression::Test::ThreadAllocations;

class GuideTempSystemTest : public GuideTempFixture {};

// Group 1 waits for a later group (-1), 3 for one never done in this run, 2
// commits whatever waits; 4 commits at once.
TEST_F(GuideTempSystemTest,
       CompletionsWaitForTheirChainAndEachCommitSendsTheWholeListAndEveryMilestoneAgain) {
    // The step ids matter as well as the chains: 1001, 1002, 2001, 3001 and 4001 each have a
    // milestone event, which makes the order of the reports visible.
    Tables({{1, "a", 1, {-1}, {{1001}, {1002}}},
            {2, "b", 1, {1}, {{2001}}},
            {3, "c", 1, {9}, {{3001}}},
            {4, "d", 1, {}, {{4001}}}});
    auto d = Driver();
    ASSERT_TRUE(d->IsReady());

    d->AddCompletedGroupId(1);
    d->AddCompletedGroupId(3);
    EXPECT_EQ(d->TempStepList(), (Ids{1, 3}));
    // False means the group still has to wait. Group 2 gets true because its predecessor 1 is
    // already in the run list, even though 1 is not stored yet.
    EXPECT_FALSE(d->IsHasPreStep(1));
    EXPECT_FALSE(d->IsHasPreStep(3));
    EXPECT_TRUE(d->IsHasPreStep(2));
    EXPECT_TRUE(d->GuideModel()->completedGroupIds.empty());
    EXPECT_TRUE(server.uploads.empty());
    EXPECT_TRUE(Milestones().empty());

    d->AddCompletedGroupId(2);
    // Group 2 takes the waiting groups with it, in the order they were completed: 1, 3, then 2.
    EXPECT_EQ(d->GuideModel()->completedGroupIds, (Ids{1, 3, 2}));
    EXPECT_EQ(server.uploads, std::vector<std::string>{"[1,3,2]"});
    // The events follow the stored order and, within a group, its steps: 1001 and 1002, then 3001
    // (guide_04), then 2001 (guide_03).
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"guide_01", "guide_02", "guide_04", "guide_03"}));

    tracked.clear();
    d->AddCompletedGroupId(4);
    EXPECT_EQ(server.uploads.back(), "[1,3,2,4]");
    EXPECT_EQ(Milestones(),
              (std::vector<std::string>{"guide_01", "guide_02", "guide_04", "guide_03", "guide_07"}));

    // Ids below 1 and stored ones change nothing and send nothing.
    for (const std::int32_t id : {0, -1, 2, 4}) d->AddCompletedGroupId(id);
    EXPECT_EQ(server.uploads.size(), 2u);
    // A commit does not empty the run list, so it still names all four groups.
    EXPECT_EQ(d->TempStepList(), (Ids{1, 3, 2, 4}));
}

TEST_F(GuideTempSystemTest, AnEndType0GroupIsStoredWhenItsOverlayOpensAnyOtherWhenItEnds) {
    Tables({{1, "a", 0}, {2, "b", 1}});
    auto d = Driver();
    d->StartGuide(1).Forget();
    Frames(3);
    EXPECT_TRUE(d->IsGuideShowing());
    EXPECT_EQ(server.uploads, std::vector<std::string>{"[1]"});
    // A second group over the one on screen is refused.
    d->StartGuide(2).Forget();
    Frames(3);
    // Group 2 was refused and not queued, so nothing shows once group 1 ends.
    d->EndGuide(1);
    EXPECT_FALSE(d->IsGuideShowing());
    // Group 1 was stored at its opening; ending it must not upload it a second time.
    EXPECT_EQ(server.uploads.size(), 1u);

    d->StartGuide(2).Forget();
    Frames(3);
    EXPECT_TRUE(d->IsGuideShowing());
    EXPECT_EQ(server.uploads.size(), 1u);
    d->EndGuide(2);
    EXPECT_EQ(server.uploads.back(), "[1,2]");
    // Stored groups and ids below 1 do not start.
    for (const std::int32_t id : {1, 0, -2}) {
        d->StartGuide(id).Forget();
        Frames(3);
        EXPECT_FALSE(d->IsGuideShowing()) << id;
    }
    EXPECT_TRUE(d->IsGuideComplete());
}

// Nothing on screen could end a group whose overlay never came up.
TEST_F(GuideTempSystemTest, AnOverlayClosedWhileItOpensLeavesNothingShowingAndItsGroupStartsAgain) {
    Tables({{11, "EnterGroup_11", 0}});
    auto d = Driver();
    // No main screen is set, so the condition does not hold; StartGuide shows the group
    // regardless.
    d->StartGuide(11).Forget();
    const auto* overlay = Oru::Core::UI::UIViewRegistry::FindByName("GuideTempView");
    ASSERT_NE(overlay, nullptr);
    // The overlay is in this map only while it loads, so it has to be looked up before any frame
    // runs.
    auto* opening = Oru::Core::UI::UIManager::_openingSingletonViews().Find(overlay->type);
    ASSERT_NE(opening, nullptr) << "still loading";
    (*opening)->Close();
    Frames(5);
    EXPECT_FALSE(d->IsGuideShowing());
    EXPECT_TRUE(server.uploads.empty()) << "a group stored at its opening was never shown";

    // Now the condition holds and the driver starts the group by itself, which shows that the
    // closed overlay left it pending.
    world->main = View("MainView");
    Frames(5);
    EXPECT_TRUE(d->IsGuideShowing());
    EXPECT_EQ(server.uploads, std::vector<std::string>{"[11]"});
}

// A fetch that gives no usable list is asked again; meanwhile nothing starts
// and nothing is uploaded, so the server's list survives.
TEST_F(GuideTempSystemTest, AFailedFetchIsRetriedAndNothingStartsOrUploadsUntilOneSucceeds) {
    Tables({{1, "EnterGroup_1", 0}, {2, "b", 0}});
    world->top = View("BattleView");
    // Three different failures come first: a transport failure, an error code and an object where
    // a list belongs. Only the fourth reply is usable.
    server.replies = {nullptr, GuideServer::Reply("", 3), GuideServer::Reply("{\"1\":2}"),
                      GuideServer::Reply("[2]")};
    auto d = GuideTempSystem::Instance();
    Frames(30);
    EXPECT_EQ(server.fetches, 1);
    EXPECT_EQ(d->GuideModel(), nullptr);
    // Without a fetched list these three calls must do nothing. An upload now would replace the
    // server's "[2]" with a list that lacks it.
    d->AddCompletedGroupId(2);
    d->EndGuide(2);
    d->StartGuide(1).Forget();
    EXPECT_FALSE(d->IsGuideShowing());
    EXPECT_TRUE(server.uploads.empty());

    // Long enough for three retry waits in steps of 0.1 seconds, with 20 frames to spare for the
    // overlay to open after the fourth fetch.
    Frames(static_cast<int>(3 * GuideTempSystem::kFetchRetrySeconds / 0.1f) + 20, 0.1f);
    EXPECT_EQ(server.fetches, 4);
    ASSERT_NE(d->GuideModel(), nullptr);
    // The server's list is kept and the new group goes after it.
    EXPECT_EQ(d->GuideModel()->completedGroupIds, (Ids{2, 1}));
    EXPECT_TRUE(d->IsGuideShowing());
    EXPECT_EQ(server.uploads, std::vector<std::string>{"[2,1]"});
}

TEST_F(GuideTempSystemTest, TheBattlePausedForAGroupResumesWhenItEndsEvenWhenTheGroupWasStoredAtItsStart) {
    Tables({{1, "a", 0}, {2, "b", 0}});
    auto d = Driver();
    world->battle = true;
    d->StartGuide(1).Forget();
    Frames(3);
    EXPECT_EQ(world->calls, std::vector<std::string>{"pause"});
    // No frame runs between the end and the check, so the battle must resume within EndGuide
    // itself.
    d->EndGuide(1);
    EXPECT_EQ(world->calls, (std::vector<std::string>{"pause", "resume"}));

    // A screen that needs the battle paused keeps it so.
    world->calls.clear();
    // With such a screen open, ending the group leaves the pause in place, so "resume" is missing
    // below.
    world->needPauseView = true;
    d->StartGuide(2).Forget();
    Frames(3);
    d->EndGuide(2);
    EXPECT_EQ(world->calls, std::vector<std::string>{"pause"});
    EXPECT_TRUE(world->paused);
}

TEST_F(GuideTempSystemTest, OneConditionCheckWaitsAtATimeAndAWaitWithNothingToWatchAnswersNo) {
    Tables({{26, "EnterGroup_26", 0}});
    auto d = Driver();
    // With no main screen the check ends with a no instead of waiting forever, which would block
    // later checks.
    Frames(20);
    EXPECT_FALSE(d->IsChecking()) << "no main screen to wait for";
    EXPECT_FALSE(d->IsGuideShowing());

    // This time the screen exists but is not built, so the same check stays open for all 200
    // frames and the group starts only after the flag changes.
    world->main = View("MainView", false);
    Frames(200);
    EXPECT_TRUE(d->IsChecking());
    EXPECT_FALSE(d->IsGuideShowing());
    world->main->IsInitialized = true;
    Frames(3);
    EXPECT_TRUE(d->IsGuideShowing());
    EXPECT_FALSE(d->IsChecking());
    EXPECT_EQ(server.uploads, std::vector<std::string>{"[26]"});
}

TEST_F(GuideTempSystemTest, ThePassStartsTheFirstPendingOrdinaryGroupWhoseConditionHolds) {
    // Group 1 is already in the fetched list, 5 is a function guide and 7 has an unknown
    // condition. That leaves 11 and then 12 to start by themselves.
    Tables({{1, "EnterGroup_1", 1},
            {5, "EnterGroup_11", 1, {}, {}, true},
            {7, "nosuchcondition", 1},
            {11, "EnterGroup_12", 1},
            {12, "EnterGroup_13", 1}});
    world->main = View("MainView");
    auto d = Driver("[1]");
    Frames(2);
    ASSERT_TRUE(d->IsGuideShowing());
    d->EndGuide(11);
    Frames(2);
    EXPECT_TRUE(d->IsGuideShowing());
    d->EndGuide(12);
    Frames(5);
    EXPECT_FALSE(d->IsGuideShowing()) << "function guides and unknown conditions never start by themselves";
    EXPECT_EQ(server.uploads, (std::vector<std::string>{"[1,11]", "[1,11,12]"}));
}

TEST_F(GuideTempSystemTest, ARequestedGuideIsDroppedWhileAnotherShowsAndStartsWhenItsConditionHolds) {
    Tables({{1, "a", 1}, {5, "EnterGroup_11", 1, {}, {}, true}, {6, "nosuchcondition", 1, {}, {}, true}});
    world->main = View("MainView");
    auto d = Driver();
    d->StartGuide(1).Forget();
    // Group 5's condition holds here, so it is the guide on screen that causes the drop. The task
    // completes at once, and ending group 1 does not bring the request back.
    auto dropped = d->RunDesignGuide(5);
    EXPECT_TRUE(dropped.IsCompleted());
    d->EndGuide(1);
    EXPECT_FALSE(d->IsGuideShowing());

    // Group 6 has a condition nobody knows and 99 is not in the table; both requests end quietly.
    for (const std::int32_t id : {6, 99}) {
        auto none = d->RunDesignGuide(id);
        EXPECT_TRUE(none.IsCompleted());
        EXPECT_FALSE(d->IsGuideShowing()) << id;
    }
    world->main = nullptr;
    d->RunDesignGuide(5).Forget();
    EXPECT_FALSE(d->IsGuideShowing()) << "its condition does not hold";
    world->main = View("MainView");
    d->RunDesignGuide(5).Forget();
    EXPECT_TRUE(d->IsGuideShowing());
}

TEST_F(GuideTempSystemTest, MilestoneStepsSendTheirEventAndOthersNothing) {
    Tables({});
    // The event numbers do not follow the step ids: 5002 is guide_05 while 5001 is guide_08. Steps
    // 1003 and 0 have no event.
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {1001, "guide_01"},  {1002, "guide_02"}, {2001, "guide_03"}, {3001, "guide_04"}, {5002, "guide_05"},
        {8001, "guide_06"},  {4001, "guide_07"}, {5001, "guide_08"}, {6002, "guide_09"}, {7001, "guide_10"},
        {10001, "guide_11"}, {9001, "guide_12"}, {9003, "guide_13"}, {1003, nullptr},    {0, nullptr}};
    for (const auto& [step, event] : cases) {
        tracked.clear();
        GuideTempSystem::ReportedData(step);
        EXPECT_EQ(tracked, event ? std::vector<std::string>{std::string("Track ") + event + " null"}
                                 : std::vector<std::string>{})
            << step;
    }
}

TEST_F(GuideTempSystemTest, StepAdvanceConditionsAndActionsByName) {
    Tables({{1, "a", 1}});
    // The null reply keeps this driver without its list, which is the state the first check needs.
    server.replies.push_back(nullptr);
    auto loading = GuideTempSystem::Instance();
    // While the driver is loading, a condition name it cannot look up lets the step advance; once
    // loaded, an unknown name holds it back.
    EXPECT_TRUE(loading->CheckNextAddConditons("anything")) << "no registry yet";
    Vell::Object::DestroyImmediate(loading->gameObject());
    // The last reply is never taken off the queue, so the null would fail the next driver's
    // fetches too. Emptying the queue lets Driver() add a good reply.
    server.replies.clear();

    auto d = Driver();
    EXPECT_TRUE(d->CheckNextAddConditons(""));
    EXPECT_TRUE(d->CheckNextAddConditons("  "));
    EXPECT_FALSE(d->CheckNextAddConditons("NoSuchCondition"));
    auto none = d->RunStepAction("NoSuchAction");
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_EQ(IGuideTempDriver::Current(), d.get());
    Vell::Object::DestroyImmediate(d->gameObject());
    EXPECT_EQ(IGuideTempDriver::Current(), nullptr);
}

TEST_F(GuideTempSystemTest, TheAccountSwitchDestroysTheDriverAndTheNextOneLoadsTheNewAccountsList) {
    Tables({{1, "a", 0}, {2, "b", 0}});
    auto first = Driver("[1]");
    // Leaves an entry in the first driver's run list, so the empty list at the end shows that
    // nothing carried over.
    first->AddCompletedGroupId(2);
    auto& switcher = Common::SwitchAccountManager::Instance();
    // Empty hooks keep the switch from closing views or loading a scene in the test.
    switcher.hooks.closeAllViews = [] {};
    switcher.hooks.loadLoaderScene = [] {};
    switcher.SwitchAccout();
    Frames(1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(IGuideTempDriver::Current(), nullptr);

    // The old account's "[1]" is still queued and would be served again, so it is replaced.
    server.replies = {GuideServer::Reply("[2]")};
    auto next = Driver();
    EXPECT_EQ(next->GuideModel()->completedGroupIds, Ids{2});
    EXPECT_TRUE(next->TempStepList().empty());
}

TEST_F(GuideTempSystemTest, TwoGroupsWithOneConditionStopTheStart) {
    Tables({{1, "EnterGroup_1", 0}, {2, "EnterGroup_1", 0}});
    world->top = View("BattleView");
    auto d = Driver();
    Frames(5);
    EXPECT_FALSE(d->IsReady());
    EXPECT_FALSE(d->IsGuideShowing());
    // The duplicate stops the driver before it asks the server for anything, even though the
    // screen for EnterGroup_1 is on top.
    EXPECT_EQ(server.fetches, 0);
}

TEST_F(GuideTempSystemTest, TheLateFrameAllocatesNothingOnceWarm) {
    Tables(
        {{1, "EnterGroup_1", 1}, {2, "EnterGroup_2", 1}, {8, "EnterGroup_8", 1}, {26, "EnterGroup_26", 1}});
    world->chapter = 0;
    world->top = View("BattleShopView");
    auto d = Driver();
    // These frames let one-time allocations happen before the count starts; the two later
    // measurements warm up the same way.
    Frames(10);
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(100), 0) << "checking every pending group";

    world->battle = true;
    d->StartGuide(1).Forget();
    Frames(10);
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(100), 0) << "holding the battle under a group";
    d->EndGuide(1);
    // Finishes the groups still pending, so the last measurement runs with nothing left to check.
    d->EndAllGuides(false);
    Frames(10);
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(100), 0) << "every group done";
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
