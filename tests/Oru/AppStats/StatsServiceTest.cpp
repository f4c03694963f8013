/*
 * Drives StatsService through its start-up, its fan-out to providers, the online-time measurement
 * and the consent flag. The fixture gives the service a fake HTTP client and a fixed server time;
 * tests then add providers, run Start and compare the recorded lines. Providers have to be added
 * before Start, and time moves only when a test sets the server time, so the reported seconds are
 * exact.
 */
#include <gtest/gtest.h>

#include "Oru/App/Stats/QuickAndroidState.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "RecordingStats.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Stats {
namespace {

using Core::Storage::PlayerPrefs;
using Test::RecordingStats;

class StatsServiceTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<Vell::FakeHttpClient>();
        // Ownership moves to Vell::Http on the next line; the raw pointer is kept so that tests
        // can count requests.
        http = owned.get();
        Vell::Http::SetClient(std::move(owned));
        Core::Utils::TimeUtil::SetServerTime(1'700'000'000.0);
        service = StatsService::Instance();
    }

    void TearDown() override {
        // The fixture's reference is dropped before the engine is torn down, so the service is not
        // held past it.
        service.Reset();
        EngineTest::TearDown();
    }

    // Startup is a coroutine, so frames have to be stepped before its result can be read. The
    // ASSERT leaves only this helper, not the calling test.
    void Start() {
        Vell::Task<void> task = service->Startup();
        Frames(3);
        ASSERT_TRUE(task.IsSucceeded());
    }

    Vell::FakeHttpClient* http = nullptr;
    Vell::Ref<StatsService> service;
    std::vector<std::string> calls;
};

// Track before start-up is dropped, not queued: the list is still empty once Start has finished,
// and only the two later calls appear. A missing property set is recorded as null, which tells it
// apart from an empty one.
TEST_F(StatsServiceTest, CallsBeforeStartupReachNoProviderAndAreNotReplayed) {
    service->AddProvider(std::make_unique<RecordingStats>(&calls));
    StatsProperties check;
    check.Add("update_check", std::string("yes"));
    service->Track(TrackEvent::CheckUpdate, &check);
    Start();
    EXPECT_TRUE(calls.empty());

    service->Track(TrackEvent::GameStart);
    service->Track(TrackEvent::CheckUpdate, &check);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Track game_start null", "Track check_update update_check=yes"}));
}

// Two overlapping start-ups and a third after completion must all succeed while the provider is
// set up once. A provider held twice would record TrackLogin twice.
TEST_F(StatsServiceTest, ProvidersAreCreatedOnceHoweverOftenStartupRuns) {
    service->AddProvider(std::make_unique<RecordingStats>(&calls));
    Vell::Task<void> first = service->Startup();
    Vell::Task<void> again = service->Startup();  // start-up rerun while the first is still going
    Frames(3);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(again.IsSucceeded());
    Start();

    service->TrackLogin();
    EXPECT_EQ(calls, (std::vector<std::string>{"TrackLogin"}));
    // One channel state log: one login line, not one per start-up.
    EXPECT_EQ(http->Requests().size(), 1u);
}

// The service catches what a provider throws, logs it and gives up on the remaining providers for
// that call. The next call starts again from the first provider.
TEST_F(StatsServiceTest, AThrowingProviderStopsTheWalkAndIsLogged) {
    std::vector<std::string> failing;
    service->AddProvider(std::make_unique<RecordingStats>(&failing, true));
    service->AddProvider(std::make_unique<RecordingStats>(&calls));
    Start();

    EXPECT_NO_THROW(service->Track("item_change", nullptr));
    PayEventData pay;
    pay.orderId = "o-1";
    EXPECT_NO_THROW(service->TrackPay(pay));
    // One line from Track and one from TrackPay: the provider that threw is still called the next
    // time.
    EXPECT_EQ(failing.size(), 2u);
    EXPECT_TRUE(calls.empty()) << "the providers after the failing one get nothing";
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "provider down"));
}

// Waits a frame before throwing, so the failure arrives while the service is awaiting the provider
// and not during the call itself.
class FailingStartup final : public IStats {
public:
    Vell::Task<void> Startup() override {
        co_await Vell::NextFrame();
        throw std::runtime_error("sdk missing");
    }
};

// Counts how often its Startup body runs; the counter belongs to the test.
class CountedStartup final : public IStats {
public:
    explicit CountedStartup(int* started) : started_(started) {}
    Vell::Task<void> Startup() override {
        ++*started_;
        co_return;
    }

private:
    int* started_;
};

// Providers are started one after another in the order they were added, so a failure in the first
// keeps the second from starting. Unlike a throw from a tracking call, this one reaches the caller
// as a faulted task.
TEST_F(StatsServiceTest, AProviderThatFailsToStartFailsTheStartup) {
    int started = 0;
    service->AddProvider(std::make_unique<FailingStartup>());
    service->AddProvider(std::make_unique<CountedStartup>(&started));
    Vell::Task<void> task = service->Startup();
    Frames(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(started, 0) << "the providers after it are not started";
    // No consent was stored, so the flag could be true only if start-up had completed.
    EXPECT_FALSE(service->IsAuthorizePrivacyPolicy()) << "start-up is not done";
}

// OnHide reports the seconds since the last OnShow and leaves that start in place; only the next
// OnShow moves it. That is why two hides in a row both report 42, and why the hide after the
// second show reports 5 and not 47.
TEST_F(StatsServiceTest, OnlineTimeIsMeasuredFromTheLastShow) {
    service->AddProvider(std::make_unique<RecordingStats>(&calls));
    Start();

    service->OnHide();  // no show yet: nothing to measure
    EXPECT_TRUE(calls.empty());

    service->OnShow();
    Core::Utils::TimeUtil::SetServerTime(Core::Utils::TimeUtil::CurrentUnixTime() + 42);
    service->OnHide();  // focus lost ...
    service->OnHide();  // ... then paused: both measure from the same show
    EXPECT_EQ(calls, (std::vector<std::string>{"Track online_time online_time=42",
                                               "Track online_time online_time=42"}));

    service->OnShow();
    Core::Utils::TimeUtil::SetServerTime(Core::Utils::TimeUtil::CurrentUnixTime() + 5);
    service->OnHide();
    EXPECT_EQ(calls.back(), "Track online_time online_time=5");
}

// The same measurement driven by application notices. The first focus loss reports nothing because
// no show came before it. Focus loss and pause then both report 10, measured from the focus gain.
// Resuming starts a new measurement, so quitting reports 3 and not 13.
TEST_F(StatsServiceTest, LeavingTheForegroundReportsPerNoticeAndQuittingReportsTheRest) {
    service->AddProvider(std::make_unique<RecordingStats>(&calls));
    Start();
    Vell::Application::SetFocus(false);
    Vell::Application::SetFocus(true);
    Core::Utils::TimeUtil::SetServerTime(Core::Utils::TimeUtil::CurrentUnixTime() + 10);
    Vell::Application::SetFocus(false);
    Vell::Application::SetPaused(true);
    Vell::Application::SetPaused(false);
    Core::Utils::TimeUtil::SetServerTime(Core::Utils::TimeUtil::CurrentUnixTime() + 3);
    Vell::Application::Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"Track online_time online_time=10",
                                               "Track online_time online_time=10",
                                               "Track online_time online_time=3"}));
}

// Before start-up the getter mirrors the stored preference, so clearing the cache turns it back to
// false. After start-up it answers true although the key is still gone.
TEST_F(StatsServiceTest, ConsentFollowsThePreferenceUntilStartupHasRun) {
    EXPECT_FALSE(service->IsAuthorizePrivacyPolicy());
    service->IsAuthorizePrivacyPolicy(true);
    EXPECT_EQ(PlayerPrefs::GetInt(StatsService::_AGREEMENT_KEY, 0), 1);
    EXPECT_TRUE(service->IsAuthorizePrivacyPolicy());

    StatsService::ClearCache();
    EXPECT_FALSE(PlayerPrefs::HasKey(StatsService::_AGREEMENT_KEY));
    EXPECT_FALSE(service->IsAuthorizePrivacyPolicy());
    Start();
    EXPECT_TRUE(service->IsAuthorizePrivacyPolicy());
}

}  // namespace
}  // namespace Oru::App::Stats
