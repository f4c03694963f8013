/*
 * Runs the seven-day login and celebration screens as a player would, clicking nodes found by path
 * and reading texts and visibility back. Claims go to the play server and return as replies that
 * change the models, so the tests wait on a condition or let frames pass before checking the
 * screen. Which of the two activities the main screen offers depends on whether the celebration is
 * open, and a test can close it with a pushed reply. Both longer tests also require the open
 * screen to stay free of allocations once it is idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/SevenDayCelebrationModel.h"
#include "App/Runtime/Activities/SevenDayCelebrationSystem.h"
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Activities/SevenDayLoginSystem.h"
#include "App/Runtime/Activities/Views/SevenDayCelebrationView.h"
#include "App/Runtime/Activities/Views/SevenDayLoginView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Commerce/PaidScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Activities::Test {
namespace {

// The item both 50-piece rewards below are paid in; the tests compare its count before and after a
// claim.
constexpr std::int32_t kStick = 2;

// Looks for the whole text among the toasts, not for a part of it.
bool Toasted(const std::string& text) {
    const auto toasts = Oru::Test::ToastTexts();
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
}

// The shipped seven-day screens over the play server, for a new player past chapter 1 (whose
// celebration, the play server's first week of an account, is open).
class SevenDayScreensTest : public Commerce::Test::PaidScreensFixture {
protected:
    void SetUp() override {
        PaidScreensFixture::SetUp();
        // The chapter is passed before the game starts, so the models load with it already done.
        PassChapters(1);
        Start();
        auto& game = GameArchitecture::Interface();
        login = game.GetModel<SevenDayLoginModel>();
        celebration = game.GetModel<SevenDayCelebrationModel>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(login && celebration);
    }
    // The event as a server that has closed it tells the client.
    static void CloseCelebration() {
        // Pushed as a reply without any request, it reaches the client as a message from the
        // server would.
        auto reply = std::make_shared<::Server::ServerMessage>();
        reply->mutable_sevendaycelebrationdataresponse()->set_isopen(false);
        Oru::App::ApiManager::SendProtoMsg(reply);
    }
    SevenDayLoginModel* login = nullptr;
    SevenDayCelebrationModel* celebration = nullptr;
};

// The counterpart of the next test: here the celebration is left open, and its button takes the
// place of the login's.
TEST_F(SevenDayScreensTest, WhileTheCelebrationRunsTheMainScreenOffersItAndHoldsTheLoginBack) {
    ASSERT_TRUE(celebration->IsOpen());
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    EXPECT_TRUE(Shown(main, "Left/Row/SevenDayCelebrationBtn"));
    EXPECT_FALSE(Shown(main, "Left/Row/SevenDayLoginBtn"));
    EXPECT_FALSE(IsOpen<SevenDayLoginView>()) << "no popup while the celebration runs";
}

TEST_F(SevenDayScreensTest, TheLoginPopupOpensOnceAfterTheCelebrationAndItsClaimPaysTodaysRow) {
    // Closed before the main screen opens, so that the screen finds the login free to show from
    // the start.
    CloseCelebration();
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    EXPECT_FALSE(Shown(main, "Left/Row/SevenDayCelebrationBtn"));
    EXPECT_TRUE(Shown(main, "Left/Row/SevenDayLoginBtn"));
    Frames(10);
    auto view = Commerce::Test::PaidScreensFixture::Singleton<SevenDayLoginView>();
    ASSERT_TRUE(view) << "today's reward is open: the popup comes up by itself";
    EXPECT_EQ(TextAt(view, "Panel/RewardRoot/Day1/Day"), "第 1 天");
    EXPECT_EQ(TextAt(view, "Panel/RewardRoot/Day7/Day"), "第 7 天");
    // Nothing has been received yet, so today's slot is 0, which is the node Day1; the frame marks
    // that slot alone.
    EXPECT_TRUE(Shown(view, "Panel/RewardRoot/Day1/Frame"));
    EXPECT_FALSE(Shown(view, "Panel/RewardRoot/Day2/Frame"));
    EXPECT_FALSE(Shown(view, "Panel/RewardRoot/Day1/CommonRewardItem/Views/AlreadyGet"));
    EXPECT_EQ(TextAt(view, "Panel/RewardRoot/Day1/CommonRewardItem/Views/Num"), "50");
    EXPECT_EQ(TextAt(view, "Panel/ReceiveBtn/Desc"), "领取");

    // Read before the click, so the check measures just what this claim pays, the 50 shown on the
    // row.
    const std::int64_t sticks = Count(kStick);
    Click(view, "Panel/ReceiveBtn");
    // The model changes when the reply arrives; the frames after it give the popup time to close.
    ASSERT_TRUE(Until([&] { return login->TodayIsReceived(); }));
    Frames(20);
    EXPECT_EQ(Count(kStick), sticks + 50);
    EXPECT_EQ(login->CurrReceiveDay, 1);
    EXPECT_FALSE(IsOpen<SevenDayLoginView>()) << "a successful claim closes the popup";

    // The popup does not return by itself after the claim, so it is opened again from the main
    // screen's button.
    Click(main, "Left/Row/SevenDayLoginBtn");
    Frames(20);
    view = Commerce::Test::PaidScreensFixture::Singleton<SevenDayLoginView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, "Panel/RewardRoot/Day1/CommonRewardItem/Views/AlreadyGet"));
    EXPECT_FALSE(Shown(view, "Panel/RewardRoot/Day2/Frame")) << "no slot is today's once it is taken";
    EXPECT_EQ(TextAt(view, "Panel/ReceiveBtn/Desc"), "已领取");
    // A press on a taken day gives a toast and pays nothing: the stick count stays at the earlier
    // total.
    Click(view, "Panel/ReceiveBtn");
    Frames(5);
    EXPECT_TRUE(Toasted("今日已领取过奖励！"));
    EXPECT_EQ(Count(kStick), sticks + 50);

    // Pending work is let finish and sixty more frames pass before counting, so opening the popup
    // and showing the toast are not taken for idle cost.
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
    // The timer is still running with the popup open, so the frames just measured were not quiet
    // merely because the check had stopped.
    EXPECT_TRUE(GameArchitecture::Interface().GetSystem<SevenDayLoginSystem>()->IsTimerRunning());
    Click(view, "Panel/CloseBtn");
    Frames(20);
    EXPECT_FALSE(IsOpen<SevenDayLoginView>());
    EXPECT_FALSE(GameArchitecture::Interface().GetSystem<SevenDayLoginSystem>()->IsTimerRunning())
        << "the day check pauses with the popup";
}

TEST_F(SevenDayScreensTest, TheCelebrationShowsTodaysTasksClaimsThemAndMarksTheWelfarePageSeen) {
    const auto view = Open<SevenDayCelebrationView>();
    ASSERT_TRUE(view);
    Frames(70);  // past the countdown's first second
    // Finding the text at position 0 makes this a prefix test: the days are fixed at 6, while the
    // rest of the countdown keeps moving.
    EXPECT_EQ(TextAt(view, "Panel/ActivityTime").rfind("活动剩余时间：<color=#37FF51>6天", 0), 0u)
        << TextAt(view, "Panel/ActivityTime");
    EXPECT_TRUE(Shown(view, "Panel/Days/Day1/Selectbg"));
    EXPECT_FALSE(Shown(view, "Panel/Days/Day1/Lock"));
    EXPECT_TRUE(Shown(view, "Panel/Days/Day2/Lock"));
    // Two tasks count towards the first node, which needs 3.
    EXPECT_EQ(TextAt(view, "Panel/NodeBar/Count"), "2") << "day 1's login task and chapter 1, passed before";
    EXPECT_EQ(TextAt(view, "Panel/NodeBar/Nodes/Node/num"), "3");

    auto* list = Find(view, "Panel/LearnList")->GetComponent<SevenDayCelebrationViewLearnListAdapter>().get();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Data().size(), 3u);
    // State 1 is a task ready to claim and 2 one already claimed.
    EXPECT_EQ(list->Data()[0].State, 1) << "the claimable task first";
    EXPECT_EQ(list->Data()[1].State, 1) << "通关第1章: the chapter the account passed before";
    const Vell::ViewsHolder* first = list->GetHolderIfVisible(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(TextAt(*first, "Views/ConditionTip"), "累计登录1天");
    EXPECT_EQ(TextAt(*first, "Views/Process/ProcessTxt"), "1/1");
    EXPECT_TRUE(Shown(*first, "Views/ReceiveBtn"));
    const std::int64_t sticks = Count(kStick);
    Click(*first, "Views/ReceiveBtn");
    // The claimed row moves behind the others, so the wait looks for state 2 at the last index,
    // not at index 0 where the row was clicked.
    ASSERT_TRUE(Until([&] { return list->Data().size() == 3 && list->Data()[2].State == 2; }));
    EXPECT_EQ(Count(kStick), sticks + 50);

    // The welfare page: free, stick and paid packs, and its page counted as seen by the server.
    auto* system = GameArchitecture::Interface().GetSystem<SevenDayCelebrationSystem>();
    // Day 1 still has a welfare reward to take; the same call turns false once the free pack is
    // claimed below.
    EXPECT_TRUE(system->IsWalfDayReward(1));
    Click(view, "Panel/Tabs/WelfareBtn");
    // Opening the page sends a request, and its answer must be in before the seen mark is checked.
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(Shown(view, "Panel/LearnList"));
    EXPECT_TRUE(Shown(view, "Panel/Tabs/WelfareBtn/High"));
    auto* welfare =
        Find(view, "Panel/WelfareList")->GetComponent<SevenDayCelebrationViewWelfareListAdapter>().get();
    ASSERT_TRUE(welfare && welfare->Data().size() == 3);
    EXPECT_EQ(TextAt(*welfare->GetHolderIfVisible(0), "Views/ReceiveBtn/Price"), "免费");
    EXPECT_EQ(TextAt(*welfare->GetHolderIfVisible(1), "Views/ReceiveBtn/Price"), "100");
    EXPECT_EQ(TextAt(*welfare->GetHolderIfVisible(2), "Views/ReceiveBtn/Price"), "6元");
    EXPECT_EQ(TextAt(*welfare->GetHolderIfVisible(2), "Views/OgiginPrice/PriceTxt"), "30元");
    EXPECT_TRUE(Shown(*welfare->GetHolderIfVisible(0), "Views/ReceiveBtn/RedDotTip"));
    // The seen days are kept as bits numbered by day, so day 1 alone gives 1 << 1, which is 2.
    EXPECT_EQ(celebration->WelfareDayRedDotState(), 1 << 1);
    Click(*welfare->GetHolderIfVisible(0), "Views/ReceiveBtn");
    // Day 1, pack 0 is the free pack just clicked, and state 2 means claimed. The two frames after
    // it let the row redraw.
    ASSERT_TRUE(Until([&] { return system->GetWelfareRewardState(1, 0) == 2; }));
    Frames(2);
    EXPECT_TRUE(Shown(*welfare->GetHolderIfVisible(0), "Views/ReceivedState"));
    EXPECT_FALSE(system->IsWalfDayReward(1));

    // As with the login popup, the screen must settle first, or the redraw after the claim would
    // be counted.
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
    Click(view, "Panel/CloseBtn");
    Frames(20);
    EXPECT_FALSE(IsOpen<SevenDayCelebrationView>());
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
