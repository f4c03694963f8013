/*
 * Drives the shop's one-second timer step by hand and checks when it asks the server for a new day
 * or a merchant refresh. A test sets the clock with Now and the last login and refresh times with
 * Shop, runs Ticks, and counts the requests collected in sent by path. Answer then delivers a
 * reply, whose times decide whether the next tick asks again. The remaining tests cover pausing
 * and resuming the timer and its allocations when idle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Commerce/ShopCommands.h"
#include "tests/Runtime/Commerce/ShopFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Commerce::Test {
namespace {

namespace E = Oru::Endpoints;

// Tuesday 00:00 UTC, the midnight after kNoon.
constexpr std::int64_t kMidnight = kNoon + 12 * kHour;

class ShopTimerTest : public ShopTest {
protected:
    // Writes both times straight into the model, so setting up a case sends no request of its own.
    void Shop(double lastLogin, double lastRefresh) {
        ::Server::GetShopDataResponse r;
        r.mutable_shopdata()->set_lastlogintime(lastLogin);
        r.mutable_shopdata()->set_xingshanglastrefreshtime(lastRefresh);
        model->UpdateShopData(&r);
    }
    // Each step stands for one second of the timer, but the clock does not move with it. Only Now
    // changes the time, so many ticks can be run at one instant.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) system->RefreshTime();
    }
    static Reply Refresh(double thisRefreshTime, bool ok) {
        auto r = ok ? Ok() : Refused();
        r->mutable_refreshxingshangresresponse()->set_thisrefreshtime(thisRefreshTime);
        return r;
    }
    static Reply NewDay(double lastLogin) {
        auto r = Ok();
        r->mutable_getshopdataresponse()->mutable_shopdata()->set_lastlogintime(lastLogin);
        return r;
    }
};

TEST_F(ShopTimerTest, NewDayIsDueOnceNowIsOnALaterLocalDay) {
    // The rows pin the day boundary: the last second before midnight is still the old day, while a
    // login at 23:59:59 is outdated one second later, at midnight exactly.
    const struct {
        std::int64_t lastLogin, now;
        bool due;
    } cases[] = {{kNoon, kMidnight - 1, false},
                 {kNoon, kMidnight + 1, true},
                 {kMidnight - 1, kMidnight, true},
                 // A last login ahead of the clock waits for the clock.
                 {kMidnight + kDay, kMidnight + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastLogin << " at " << c.now);
        Now(c.now);
        Shop(static_cast<double>(c.lastLogin), static_cast<double>(c.now));
        sent.clear();
        system->EnterNewDay();
        EXPECT_EQ(Count(E::kShopEnterNewDay.path), c.due ? 1u : 0u);
        if (c.due) Answer(NewDay(static_cast<double>(c.now)));
    }
}

TEST_F(ShopTimerTest, NewDayIsAskedEachSecondUntilASnapshotMovesTheDay) {
    // A merchant refresh at the current time keeps that request from coming due, so the new-day
    // requests are the only ones in sent.
    Shop(kNoon, kMidnight + 1);
    Now(kMidnight + 1);
    // No guard while one is out, and a reply without the new day's snapshot stops nothing.
    Ticks(4);
    ASSERT_EQ(Count(E::kShopEnterNewDay.path), 4u);
    EXPECT_EQ(sent[0].bytes, "");
    Answer(Ok());
    Answer(Refused());
    // Each Answer uses up one waiting request, so four sent, two answered and one more tick leave
    // three.
    Ticks(1);
    EXPECT_EQ(Count(E::kShopEnterNewDay.path), 3u);

    Answer(NewDay(kMidnight + 1));
    EXPECT_EQ(model->LastLoginTime, kMidnight + 1);
    sent.clear();
    Ticks(1000);
    EXPECT_EQ(Count(E::kShopEnterNewDay.path), 0u);
    Now(kMidnight + kDay + 1);
    Ticks(1);
    EXPECT_EQ(Count(E::kShopEnterNewDay.path), 1u);
}

TEST_F(ShopTimerTest, MerchantRefreshesAtEachConfiguredTimeOfDay) {
    // Refresh times 12:00:00 and 21:00:00.
    const struct {
        std::int64_t lastRefresh, now;
        bool refresh;
    } cases[] = {{kNoon + 5, kNoon + 9 * kHour - 1, false},
                 {kNoon + 5, kNoon + 9 * kHour, true},
                 {kNoon - 14 * kHour, kNoon - 4 * kHour, true},
                 {kNoon - 4 * kHour, kNoon - 1, false},
                 {kNoon - 4 * kHour, kNoon, true},
                 {kNoon + 9 * kHour, kNoon + 11 * kHour, false}};
    // Both ends are exact: 20:59:59 is too early and 21:00:00 is due. In the third row the last
    // refresh was at 22:00 the day before, and one is due at 08:00 although neither time has come
    // round since; after a refresh at 08:00 the next waits for 12:00:00.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastRefresh << " at " << c.now);
        Now(c.now);
        // The last login is set to now so that no new-day request goes out and sent[0] is the
        // merchant's.
        Shop(static_cast<double>(c.now), static_cast<double>(c.lastRefresh));
        sent.clear();
        Ticks(1);
        ASSERT_EQ(Count(E::kRefreshXingShangRes.path), c.refresh ? 1u : 0u);
        if (!c.refresh) continue;
        // In protobuf's wire format 08 is field 1 as a varint. The timer's own refresh sends 0
        // there, and the paid one further down sends 1.
        EXPECT_EQ(Hex(sent[0].bytes), "08 00");
        Answer(Refresh(static_cast<double>(c.now), true));
    }
}

TEST_F(ShopTimerTest, MerchantRefreshIsAskedEachSecondAndTenFailuresInARowStopPaidAndAutomaticOnes) {
    Shop(kNoon, kNoon - kDay);
    Ticks(3);
    ASSERT_EQ(Count(E::kRefreshXingShangRes.path), 3u);

    // A failure without a refresh time leaves the slot due; one with a time stops asking for it.
    Answer(Refresh(0, false));
    EXPECT_EQ(model->XingShangLastRefreshTime, kNoon - kDay);
    Answer(Refresh(kNoon, false));
    EXPECT_EQ(model->XingShangLastRefreshTime, kNoon);
    Answer(Refresh(0, false));
    Ticks(1);
    EXPECT_EQ(Count(E::kRefreshXingShangRes.path), 0u);

    // The paid refresh checks what is left and its cost; its failure counts as well.
    system->RefreshXingShangRes(true);
    model->XingShangRefreshNum = 1;
    system->RefreshXingShangRes(true);
    EXPECT_EQ(Count(E::kRefreshXingShangRes.path), 0u);
    owned = {{kStick, 50}};
    ShopArchitecture::Interface().SendCommand(RefreshXingShangResCommand{});
    ASSERT_EQ(Count(E::kRefreshXingShangRes.path), 1u);
    EXPECT_EQ(Hex(sent[0].bytes), "08 01");
    Answer(Refused());

    // A success resets the run of failures.
    model->XingShangLastRefreshTime = kNoon - kDay;
    Ticks(1);
    Watch<SuccessRefreshXingShangResEvent>("refreshed");
    // The success carries a refresh time one day back, which leaves the slot due. Without that the
    // ticks in the loop below would have nothing to ask for.
    auto ok = Refresh(kNoon - kDay, true);
    ok->mutable_refreshxingshangresresponse()->set_xingshangrefreshnum(1);
    ok->mutable_refreshxingshangresresponse()->set_isshowxingshangreddot(true);
    Answer(ok);
    EXPECT_EQ(log, std::vector<std::string>{"refreshed"});
    EXPECT_EQ(model->XingShangRefreshNum, 1);
    EXPECT_TRUE(model->IsShowXingShangRedDot());
    // The loop runs kMaxRefreshFailures + 1 times, and each pass must still get its request out;
    // only after the last failure do requests stop. The four failures from before the success
    // would end the loop early if they still counted.
    for (int i = 0; i <= ShopSystem::kMaxRefreshFailures; ++i) {
        Ticks(1);
        ASSERT_EQ(Count(E::kRefreshXingShangRes.path), 1u) << "failure " << i;
        Answer(Refresh(0, false));
    }
    Ticks(5);
    // A refresh is left and the 50 sticks are still set, so it is the run of failures that holds
    // this one back.
    system->RefreshXingShangRes(true);
    EXPECT_EQ(Count(E::kRefreshXingShangRes.path), 0u);
}

TEST_F(ShopTimerTest, ExitPausesTheTimerBeforeItsEventAndEnterResumesIt) {
    auto& arch = ShopArchitecture::Interface();
    // Starts as true so that the check fails if the exit event never arrives, as well as if it
    // arrives with the timer still running.
    bool runningAtExit = true;
    subs.push_back(arch.RegisterEvent<ExitShopEvent>(
        [this, &runningAtExit](const ExitShopEvent&) { runningAtExit = system->IsTimeKeeping(); }));
    EXPECT_TRUE(system->IsTimeKeeping());
    arch.SendCommand(ExitShopCommand{});
    EXPECT_FALSE(runningAtExit);
    arch.SendCommand(ExitShopCommand{});
    EXPECT_FALSE(system->IsTimeKeeping());
    // A single enter resumes the timer after two exits, so pauses are not counted.
    arch.SendCommand(EnterShopCommand{});
    EXPECT_TRUE(system->IsTimeKeeping());

    ChangeShopTagCommand tag;
    tag.TagType = cfg::ShopTagType::HeiShi;
    subs.push_back(arch.RegisterEvent<ChangeShopTagEvent>(
        [this](const ChangeShopTagEvent& e) { log.push_back("tag " + std::to_string(int(e.TagType))); }));
    arch.SendCommand(tag);
    EXPECT_EQ(log, std::vector<std::string>{"tag 3"});
}

TEST_F(ShopTimerTest, IdleSecondsAllocateNothingOnceWarm) {
    Shop(kNoon, kNoon);
    // These frames let first-time allocations happen before the measured steps. Neither request is
    // due at the times set above, so the timer has nothing to send.
    Vell::Test::EngineTest::Frames(240);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(180), 0);
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
