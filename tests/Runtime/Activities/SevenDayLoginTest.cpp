/*
 * Drives the seven-day login's model and system in a small architecture of their own, with engine
 * frames stepped by hand and both clocks pinned. Requests the system makes are recorded in a list
 * instead of being answered, so a test plays the server: it loads a login state, triggers a check
 * or a claim, then calls the stored callback with a reply of its choice. Replies can also be
 * pushed through the API manager to reach the system without a request. The tests then read the
 * model, the count of requests by path and the events raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/SevenDayEndpoints.h"
#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Activities/SevenDayLoginApi.h"
#include "App/Runtime/Activities/SevenDayLoginCommands.h"
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Activities/SevenDayLoginSystem.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Activities::Test {
namespace {

using Commerce::Test::RecordingApi;
using Commerce::Test::Sent;

// Tuesday 2023-11-14 12:00 UTC; the tests run in UTC.
constexpr std::int64_t kNoon = 1'699'963'200;
constexpr std::int64_t kDay = 86'400;

// Registers just the login model and system, so a test needs no other part of the game.
class LoginArchitecture : public Oru::Core::Architecture::Architecture<LoginArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<SevenDayLoginModel>());
        RegisterSystem(std::make_shared<SevenDayLoginSystem>());
    }
};

// Frames of a quarter second: one frame's delta is capped at a third.
void Advance(float seconds) {
    // The step count rounds up: 5.3 gives 22 frames, which is 5.5 seconds, enough for one
    // five-second check but not for a second.
    for (float t = 0; t < seconds; t += 0.25f) Vell::Engine::Step(0.25f);
}

// Carries a result code and no payload; the tests use 0 for success and -1 for failure. A test
// that needs state adds the response to it afterwards.
std::shared_ptr<::Server::ServerMessage> Reply(int code) {
    auto reply = std::make_shared<::Server::ServerMessage>();
    reply->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
    return reply;
}

// Holds the system under test, the requests it has sent and counters of the events it raises. Each
// test starts at noon with no login state loaded.
class SevenDayLoginTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The clocks are pinned before the architecture is made, so the model and system never
        // start on the real time.
        Now(kNoon);
        LoginArchitecture::Interface();
        LoginArchitecture::MakeSureArchitecture();
        auto& arch = LoginArchitecture::Interface();
        model = arch.GetModel<SevenDayLoginModel>();
        system = arch.GetSystem<SevenDayLoginSystem>();
        // The recording API writes into the fixture's own list, so a test can read, answer or
        // clear the requests there.
        system->SetApi(std::make_unique<RecordingApi<SevenDayLoginApi>>(&sent));
        subs.push_back(arch.RegisterEvent<Common::SevenDayLoginRewardReceiveStatusChangeEvent>(
            [this](const auto&) { ++statusEvents; }));
        subs.push_back(
            arch.RegisterEvent<SuccessReceiveSevenDayLoginEvent>([this](const auto&) { ++claimed; }));
    }
    void TearDown() override {
        // The handlers capture the fixture, so they are unregistered before it goes away.
        for (auto& s : subs) s->Unregister();
        EngineTest::TearDown();
    }
    static void Now(std::int64_t unixSeconds) {
        // Device clock and server time are set to the same moment, one in milliseconds and the
        // other in seconds, so that they agree on the day.
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }
    // Loads the state through the model's own LoadData, as a login response would, rather than by
    // writing its fields.
    void State(std::int32_t received, bool today, double last) {
        ::Server::GetSevenDayLoginDataResponse r;
        r.mutable_sevendaylogindata()->set_currreceiveday(received);
        r.mutable_sevendaylogindata()->set_todayisreceived(today);
        r.mutable_sevendaylogindata()->set_lastlogintime(last);
        model->LoadData(&r);
    }
    int NewDayRequests() const {
        int n = 0;
        // Requests are told apart by path, so claims in the same list are not counted.
        for (const Sent& s : sent) n += s.path == Oru::Endpoints::kSevenDayLoginEnterNewDay.path;
        return n;
    }

    SevenDayLoginModel* model = nullptr;
    SevenDayLoginSystem* system = nullptr;
    std::vector<Sent> sent;
    int statusEvents = 0, claimed = 0;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

// Without the login's state the last login is time 0, another day: the first check asks for the day.
TEST_F(SevenDayLoginTest, WithoutTheLoginStateTodayIsOpenAndTheFirstCheckAsksForTheDay) {
    EXPECT_EQ(model->CurrReceiveDay, 0);
    EXPECT_FALSE(model->TodayIsReceived());
    EXPECT_FALSE(model->ThisTimeHaveShown);
    EXPECT_TRUE(system->IsTimerRunning()) << "the check runs from the start";
    Advance(5.3f);
    EXPECT_EQ(NewDayRequests(), 1);
}

// Calls the check directly instead of waiting for the timer. The count must be zero for a last
// login later than today as well as for one earlier on the same day.
TEST_F(SevenDayLoginTest, TheDayIsAskedForOnlyWhenTheLastLoginIsOnAnEarlierLocalDay) {
    const struct {
        double last;
        int requests;
        const char* what;
    } cases[] = {
        {static_cast<double>(kNoon - 3600), 0, "earlier today"},
        {static_cast<double>(kNoon - kDay), 1, "yesterday"},
        {static_cast<double>(kNoon + kDay), 0, "tomorrow: a clock behind the server's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        State(2, true, c.last);
        system->OnTimeChange();
        EXPECT_EQ(NewDayRequests(), c.requests);
        // The success replies carry no day record, so they close the requests without changing the
        // state under test.
        for (Sent& s : sent) s.callback(Reply(0));
    }
}

TEST_F(SevenDayLoginTest, EachCheckAsksAgainWhileUnansweredAndTenFailuresInARowStopThem) {
    // A last login of yesterday keeps every check due: none of the replies below brings a new day
    // record, so the day stays different throughout.
    State(1, true, static_cast<double>(kNoon - kDay));
    system->OnTimeChange();
    system->OnTimeChange();
    ASSERT_EQ(NewDayRequests(), 2) << "no wait for a slow reply";
    sent[0].callback(Reply(-1));
    sent[1].callback(Reply(-1));
    // Seven more failures, for i from 2 to 8, join the two above to make nine, one short of the
    // limit.
    for (int i = 2; i < 9; ++i) {
        system->OnTimeChange();
        sent.back().callback(Reply(-1));
    }
    EXPECT_EQ(system->ExceptionCount(), 9);
    system->OnTimeChange();
    sent.back().callback(Reply(0));
    EXPECT_EQ(system->ExceptionCount(), 0) << "a success resets the count";
    // Counting starts again from zero after the success, so it takes ten new failures to reach the
    // limit, not one.
    for (int i = 0; i < 10; ++i) {
        system->OnTimeChange();
        sent.back().callback(Reply(-1));
    }
    const int before = NewDayRequests();
    system->OnTimeChange();
    EXPECT_EQ(NewDayRequests(), before) << "ten failures in a row end the checks";
}

TEST_F(SevenDayLoginTest, ANewDayStateAppliesFromAnyReplyAndTheScreenHearsOfIt) {
    int newDays = 0;
    subs.push_back(LoginArchitecture::Interface().RegisterEvent<SevenDayLoginEnterNewDayEvent>(
        [&](const auto&) { ++newDays; }));
    State(3, true, static_cast<double>(kNoon - kDay));
    auto reply = Reply(0);
    auto* day = reply->mutable_sevendayloginenternewdayresponse()->mutable_sevendaylogindata();
    day->set_currreceiveday(3);
    day->set_todayisreceived(false);
    day->set_lastlogintime(static_cast<double>(kNoon));
    // The reply goes through the API manager, not through a recorded callback: no request was
    // made, yet the state must still apply.
    Oru::App::ApiManager::SendProtoMsg(reply);
    EXPECT_EQ(newDays, 1);
    EXPECT_FALSE(model->TodayIsReceived());
    // While today is open its slot equals the count of days received: 3 received means slot 3, the
    // fourth counting from zero.
    EXPECT_EQ(model->TodaySlot(), 3);
    // Without its record a new-day reply changes nothing.
    auto empty = Reply(0);
    // Calling the mutable accessor makes the response present while its inner record stays unset,
    // which is the case to be ignored.
    empty->mutable_sevendayloginenternewdayresponse();
    Oru::App::ApiManager::SendProtoMsg(empty);
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(model->LastLoginTime, static_cast<double>(kNoon));
}

TEST_F(SevenDayLoginTest, TheTimerPausesWhenThePopupClosesAndRunsWhileItIsOpen) {
    // A last login at time 0 makes the day check due, so the silence after closing can come only
    // from the paused timer.
    State(0, false, 0);
    auto& arch = LoginArchitecture::Interface();
    arch.SendCommand(ExitSevenDayLoginCommand{});
    EXPECT_FALSE(system->IsTimerRunning());
    EXPECT_FALSE(system->IsTimeKeep);
    // Six seconds would take in a five-second check if the timer still ran.
    Advance(6.0f);
    EXPECT_EQ(NewDayRequests(), 0);
    arch.SendCommand(EnterSevenDayLoginCommand{});
    EXPECT_TRUE(system->IsTimeKeep);
    Advance(5.3f);
    EXPECT_EQ(NewDayRequests(), 1);
}

TEST_F(SevenDayLoginTest, AClaimIsSentOnlyWhileTodayIsOpenAndAppliesOnlyASuccessfulReply) {
    State(2, true, static_cast<double>(kNoon));
    system->ReceiveReward();
    EXPECT_TRUE(sent.empty()) << "today is taken";

    // Same count, but today is open again, so the claim is allowed.
    State(2, false, static_cast<double>(kNoon));
    system->ReceiveReward();
    system->ReceiveReward();
    ASSERT_EQ(sent.size(), 2u) << "each press while today is open sends a claim";
    // Drops the second claim, leaving the first as the one to answer.
    sent.pop_back();
    EXPECT_EQ(sent[0].path, Oru::Endpoints::kSevenDayLoginReceiveReward.path);
    EXPECT_TRUE(sent[0].bytes.empty());
    sent[0].callback(Reply(-1));
    EXPECT_FALSE(model->TodayIsReceived());
    EXPECT_EQ(claimed, 0);

    // A failed claim leaves today open, so another press sends a new request.
    system->ReceiveReward();
    sent.back().callback(Reply(0));  // success without its state
    EXPECT_FALSE(model->TodayIsReceived());
    EXPECT_EQ(claimed, 0);

    system->ReceiveReward();
    auto ok = Reply(0);
    ok->mutable_receivesevendayloginrewardresponse()->set_currreceiveday(3);
    ok->mutable_receivesevendayloginrewardresponse()->set_todayisreceived(true);
    // Taken just before the reply, so that status events raised by the earlier steps do not count.
    const int events = statusEvents;
    sent.back().callback(ok);
    EXPECT_EQ(model->CurrReceiveDay, 3);
    EXPECT_TRUE(model->TodayIsReceived());
    // Once claimed, today's slot is one below the count: 3 received gives slot 2, the same slot
    // that was open at a count of 2.
    EXPECT_EQ(model->TodaySlot(), 2);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(statusEvents, events + 1) << "the red dot follows the claim";
}

// Extreme counts and times must reach the model unclamped. The day check then has to turn those
// times into a day: -1.0 is the last second of 1969 and so asks, while infinity and 1e300 lie
// after today and do not.
TEST_F(SevenDayLoginTest, ValuesAreKeptAsSentAndTheDayCheckReadsTimesNoCalendarHolds) {
    // A time past either end of the calendar reads as that end; NaN is never earlier than now.
    const struct {
        std::int32_t received;
        double last;
        int requests;
    } cases[] = {
        {-5, -1.0, 1},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<double>::infinity(), 0},
        {4, std::nan(""), 0},
        {7, 1e300, 0},
        {1, -1e300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        sent.clear();
        State(c.received, false, c.last);
        EXPECT_EQ(model->CurrReceiveDay, c.received);
        // NaN is not equal to itself, so it needs its own test.
        if (std::isnan(c.last))
            EXPECT_TRUE(std::isnan(model->LastLoginTime));
        else
            EXPECT_EQ(model->LastLoginTime, c.last);
        system->OnTimeChange();
        EXPECT_EQ(NewDayRequests(), c.requests);
        for (Sent& s : sent) s.callback(Reply(0));
    }
    // The slot of a claimed day is one before the count, also at the count's end.
    State(std::numeric_limits<std::int32_t>::min(), true, static_cast<double>(kNoon));
    // The result, -2147483649, does not fit in 32 bits, so the slot has to be computed in 64.
    EXPECT_EQ(model->TodaySlot(), std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1);
    // The login copy taken at login marks a claimed day as already shown.
    State(1, true, static_cast<double>(kNoon));
    EXPECT_TRUE(model->ThisTimeHaveShown);
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
