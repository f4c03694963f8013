/*
 * Drives TaskModel and TaskSystem against four small task rows and a loopback server whose replies
 * each test scripts. Load() puts the player's records straight into the model; calls on the system
 * then send requests, and replies or pushes change the model and raise events. The fixture writes
 * down the event names and the stats lines in order, so tests can check what was sent and in what
 * sequence. Time is pinned, and frames are stepped by hand. A check that nothing was sent must
 * follow Quiet(), since requests leave through a queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Tasks/TaskCommands.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "App/Runtime/Tasks/TaskSystem.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Support/BackgroundRequests.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Tasks::Test {
namespace {

namespace T = cfg::Task;
using Vell::Test::ScriptedReply;

constexpr std::int64_t kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// Works for condition kinds that have a Num field. The reward is the same 10 of item 2 for each
// stage, as the tests here look at claims and not at amounts.
template <class C>
T::ConditionAndReward Stage(std::int32_t target) {
    T::ConditionAndReward s;
    auto c = std::make_unique<C>();
    c->Num = target;
    s.Condition = std::move(c);
    s.Reward.Id = 2;
    s.Reward.Num = 10;
    return s;
}

// Makes one stage per target, in the order given: {5, 10} is a task whose second stage is reached
// at 10. An empty list gives a row without stages, to which the caller can add another condition
// kind.
T::TasksCfg Row(std::int32_t id, cfg::TaskType type, std::vector<std::int32_t> targets,
                std::int32_t unlock = 0) {
    T::TasksCfg t;
    t.Id = id;
    t.Type = type;
    t.UnlockChapter = unlock;
    for (const std::int32_t n : targets) t.ConditionAndReward.push_back(Stage<T::ChallengeCustoms>(n));
    return t;
}

::App::TaskInfoData Info(std::int32_t id, std::int32_t progress, std::int32_t claimed) {
    ::App::TaskInfoData i;
    i.set_id(id);
    i.set_progress(progress);
    i.set_receiverewardnum(claimed);
    return i;
}

// The result code is written before fill runs, so fill can add a payload to a success or a failure
// alike. Without arguments this is a plain success with no payload.
std::string Reply(const std::function<void(::Server::ServerMessage&)>& fill = {},
                  ::Oru::ErrorCode code = ::Oru::ErrorCode_Success) {
    ::Server::ServerMessage m;
    m.mutable_result()->set_errcode(code);
    if (code != ::Oru::ErrorCode_Success) m.mutable_result()->set_errmsg("refused");
    if (fill) fill(m);
    return m.SerializeAsString();
}

// Tasks 1 (daily, two stages 5 and 10), 2 (daily, 3), 3 (main line, 4, from
// chapter 2) and 4 (main line, no-target kind) over a scripted server.
class TaskSystemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The clock takes milliseconds while kNow is in seconds. Pinning it keeps the day
        // comparison and the share timing independent of the real date.
        Vell::DeviceClock::PinUnixMilliseconds(kNow * 1000);
        Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        std::vector<T::TasksCfg> rows;
        rows.push_back(Row(1, cfg::TaskType::Daily, {5, 10}));
        rows.push_back(Row(2, cfg::TaskType::Daily, {3}));
        rows.push_back(Row(3, cfg::TaskType::MainLine, {4}, 2));
        // The 7 is set on a kind whose target is read as 0, so this task counts as reached with no
        // progress at all.
        T::TasksCfg noTarget = Row(4, cfg::TaskType::MainLine, {});
        noTarget.ConditionAndReward.push_back(Stage<T::UpHero>(7));
        rows.push_back(std::move(noTarget));
        auto tables = std::make_shared<cfg::Tables>();
        // The rows go through the table writer and loader, so the model reads them as it reads
        // loaded config. This comes before the architecture is made.
        tables->Load(ConfigTest::LoaderOf({{"task_tasks", cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        // The day change is this test's own.
        for (const std::string_view path : Oru::Test::kBackgroundRequests)
            if (path != "/api/v1/task/TaskTimeChange")
                server.On("POST", std::string(path), ScriptedReply::Ok(Reply()));
        // The long timeouts keep a reply that is held back on purpose from turning into a network
        // failure while frames are stepped.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        Oru::App::ApiManager::Startup(server.Url(""));
        // The provider writes into the fixture's tracked list, which is how a test sees what was
        // reported.
        Oru::App::Stats::StatsService::Instance()->AddProvider(
            std::make_unique<Oru::App::Stats::Test::RecordingStats>(&tracked));
        Oru::App::Stats::StatsService::Instance()->Startup().Forget();
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        model = GameArchitecture::Interface().GetModel<TaskModel>();
        system = GameArchitecture::Interface().GetSystem<TaskSystem>();
        // The four short names are what the expected event lists below are made of.
        Watch<Common::TaskProgressChangeEvent>("progress");
        Watch<Common::SuccessReceiveTaskRewardEvent>("claimed");
        Watch<Common::DailyTaskRewardReceiveStatusChangeEvent>("daily");
        Watch<Common::MainLineTaskRewardReceiveStatusChangeEvent>("mainline");
    }

    template <class E>
    void Watch(std::string name) {
        // The name is captured by value because the handler outlives this call. The returned
        // handle is kept in subs for the life of the fixture.
        subs.push_back(GameArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { events.push_back(name); }));
    }

    // Stands in for the login answer. With the default time the stored day equals the pinned day,
    // so no day change is asked for unless a test passes an older time or changes it later.
    void Load(std::vector<::App::TaskInfoData> records, double lastLogin = kNow) {
        ::Server::GetAllTaskDataResponse data;
        for (const auto& r : records) *data.add_taskinfodata() = r;
        data.set_lastlogintime(lastLogin);
        data.add_invitedfriends(77);
        model->LoadData(&data);
    }
    // The ids in the dictionary's own iteration order, which is the display order under test.
    std::vector<std::int32_t> Order() const {
        std::vector<std::int32_t> ids;
        for (const auto& [id, task] : model->GetTaskDic()) ids.push_back(id);
        return ids;
    }
    // Paths are compared whole, with the leading slash that the server records, although the
    // client's Send() is given them without one.
    std::size_t Sent(const std::string& path) const {
        const auto all = server.Requests();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == path; }));
    }
    bool Until(const std::function<bool()>& done) { return Vell::Test::StepFramesUntil(done); }
    // Every request queued so far has been answered: the queue sends in order.
    bool Quiet() {
        bool done = false;
        // The heartbeat serves as a marker behind the requests already queued. Once it is
        // answered, a count of zero means that nothing was sent, not that something is still
        // waiting.
        Oru::App::ApiManager::Send("api/v1/user/heartbeat", nullptr,
                                   [&done](const Oru::App::ReplyPtr&) { done = true; });
        return Until([&done] { return done; });
    }

    Vell::Test::LoopbackHttpServer server;
    TaskModel* model = nullptr;
    TaskSystem* system = nullptr;
    // Both lists grow until a test clears them, so a test that looks at a later step clears events
    // first.
    std::vector<std::string> events, tracked;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

// The fields hold different numbers to show which one is read: the dungeon gives its Difficult 2
// and not its id 3, the dress condition its Num 4 and not its quality. UpHero and CostStick give 0
// despite a Num of 9, and a null condition also gives 0.
TEST_F(TaskSystemTest, TargetsComeFromEachConditionKindsOwnFieldAndSomeKindsAskNothing) {
    T::WingLevelUp wing;
    wing.WingID = 7;
    T::PassDungeonDiff dungeon;
    dungeon.DungeonId = 3;
    dungeon.Difficult = 2;
    T::DressTargetQualityEquip dress;
    dress.Quality = cfg::TypeQuality::UR;
    dress.Num = 4;
    T::Login login;
    login.Num = 5;
    T::UpHero upHero;
    upHero.Num = 9;
    T::CostStick stick;
    stick.Num = 9;
    const struct {
        const char* kind;
        const T::TaskConType* condition;
        std::int32_t target;
    } cases[] = {
        {"WingLevelUp", &wing, 7}, {"PassDungeonDiff", &dungeon, 2}, {"DressTargetQualityEquip", &dress, 4},
        {"Login", &login, 5},      {"UpHero", &upHero, 0},           {"CostStick", &stick, 0},
        {"none", nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(TaskModel::GetTaskProgressByType(c.condition), c.target) << c.kind;
}

TEST_F(TaskSystemTest, LoginTasksDropUnknownIdsAndRankForDisplay) {
    // 1: started, unclaimable; 2: claimable; 3: progress 0; 4: no target, so claimable at 0;
    // 9: no row. Then 1 finished: last.
    Load({Info(9, 5, 0), Info(3, 0, 0), Info(1, 2, 0), Info(4, 0, 0), Info(2, 3, 0)});
    // Task 2 is at 3 of 3 and leads, task 1 at 2 of 5 follows, then task 3 at 0. Task 4 is
    // claimable but still comes last, so being claimable does not alone decide the rank.
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 1, 3, 4}));
    EXPECT_EQ(model->GetTaskById(9), nullptr);
    EXPECT_TRUE(model->GetTaskById(4)->IsClaimable());
    EXPECT_EQ(model->LastLoginTime, kNow);
    EXPECT_EQ(model->InvitedFriends, std::vector<std::int64_t>{77});

    ::Server::TaskProgressUpdateResponse push;
    *push.add_tasks() = Info(1, 12, 2);
    // 12 is past both targets and both stages are claimed, so task 1 has nothing left and must
    // move behind task 4. The push has to sort the list again for that.
    model->OnUpdateTaskProgress(push);
    EXPECT_EQ(Order().back(), 1);
    // Tasks 1, 2 and 3 have this condition kind; task 4 uses UpHero and task 9 was dropped. The
    // argument serves only to name the kind.
    EXPECT_EQ(model->GetTasksByType(T::ChallengeCustoms())->size(), 3u);
}

// A push may update records but not create them, and several tasks crossing a target in one push
// give a single stats report.
TEST_F(TaskSystemTest, APushUpdatesKnownTasksReportsTheFirstCompletionOnceAndSendsItsEvents) {
    Load({Info(1, 4, 0), Info(2, 0, 0), Info(3, 0, 0)});
    ::Server::TaskProgressUpdateResponse empty;
    model->OnUpdateTaskProgress(empty);
    ::Server::TaskProgressUpdateResponse unknown;
    *unknown.add_tasks() = Info(8, 3, 0);
    model->OnUpdateTaskProgress(unknown);
    EXPECT_EQ(model->GetTaskById(8), nullptr);
    // Two pushes have gone in by now, but just one set of three events may have come out.
    EXPECT_EQ(events,
              (std::vector<std::string>{"progress", "daily", "mainline"}));  // only for the known-id push
    events.clear();

    // Task 3 (main line) crosses first, then task 1; one report, for task 3.
    ::Server::TaskProgressUpdateResponse both;
    *both.add_tasks() = Info(3, 4, 0);
    *both.add_tasks() = Info(1, 5, 0);
    // Task 3 goes from 0 to its target 4, and task 1 from 4 to its first target 5. Both reach a
    // stage, and the order inside the push decides which one is reported.
    model->OnUpdateTaskProgress(both);
    EXPECT_EQ(model->GetTaskById(1)->Base.progress(), 5);
    EXPECT_EQ(model->GetTaskById(3)->Base.progress(), 4);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "Track mission_complete mission_type=主线任务"), 1);
    // The first count finds the main-line report; this one counts by prefix, so a further report
    // with another mission type would raise it to 2 and fail.
    EXPECT_EQ(std::count_if(tracked.begin(), tracked.end(),
                            [](const std::string& t) { return t.rfind("Track mission_complete", 0) == 0; }),
              1);
    EXPECT_EQ(events, (std::vector<std::string>{"progress", "daily", "mainline"}));
}

// Task 2 stands at 1 of 3, task 3 has its only stage claimed, and task 8 does not exist. Task 1 at
// 6 has passed its first target of 5, so it alone may be claimed.
TEST_F(TaskSystemTest, AClaimIsSentOnlyForAReachedStageAndItsReplyMovesOnlyTheClaimedCount) {
    Load({Info(1, 6, 0), Info(2, 1, 0), Info(3, 9, 1)});
    for (const std::int32_t refused : {2, 3, 8})
        system->ReceiveReward(refused);  // unreached, finished, missing
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("/api/v1/task/ReceiveReward"), 0u);

    // A reply whose record says more progress: only the claimed count is taken.
    server.On("POST", "/api/v1/task/ReceiveReward", ScriptedReply::Ok(Reply([](auto& m) {
                  *m.mutable_receivetaskrewardresponse()->mutable_taskinfodata() = Info(1, 99, 1);
              })));
    system->ReceiveReward(1);
    ASSERT_TRUE(Until([&] { return !events.empty(); }));
    EXPECT_EQ(model->GetTaskById(1)->Base.receiverewardnum(), 1);
    // The reply said 99, yet the progress stays at 6: progress is not taken from a claim's answer.
    EXPECT_EQ(model->GetTaskById(1)->Base.progress(), 6);
    EXPECT_EQ(events, (std::vector<std::string>{"claimed", "daily", "mainline"}));

    // Without a record the events still come and the count stays; a refusal changes nothing.
    for (const bool refusedReply : {false, true}) {
        events.clear();
        // Lifts task 2 to its target of 3 so that the claim passes the client's check and really
        // goes out. The count stays 0 after the first round, which leaves the stage claimable for
        // the second.
        model->GetTaskById(2)->Base.set_progress(3);
        server.On("POST", "/api/v1/task/ReceiveReward",
                  ScriptedReply::Ok(refusedReply ? Reply({}, ::Oru::ErrorCode_Fail) : Reply()));
        system->ReceiveReward(2);
        ASSERT_TRUE(Quiet());
        EXPECT_EQ(model->GetTaskById(2)->Base.receiverewardnum(), 0);
        // A success without a record must still raise events, while a refusal must raise none.
        EXPECT_EQ(events.empty(), refusedReply);
    }
}

// The claim of everything is held back on the client when nothing is reached, which spares the
// server an empty request.
TEST_F(TaskSystemTest, OneKeyClaimIsSentOnlyWithSomethingClaimableEvenOfAHiddenTask) {
    Load({Info(1, 0, 0), Info(2, 0, 0), Info(3, 0, 0)});
    system->OneKeyReceiveReward();
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("/api/v1/task/OneKeyReceiveReward"), 0u);
    EXPECT_FALSE(system->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily));

    // Task 3 is listed from chapter 2 only, yet it counts as claimable.
    model->GetTaskById(3)->Base.set_progress(4);
    // With false the type is ignored: asking for Daily is true although just a main-line task is
    // reached. With true the type counts, so MainLine is true and Daily false.
    EXPECT_TRUE(system->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily));
    EXPECT_TRUE(system->HaveCanReceiveRewardTask(true, cfg::TaskType::MainLine));
    EXPECT_FALSE(system->HaveCanReceiveRewardTask(true, cfg::TaskType::Daily));
    EXPECT_TRUE(std::none_of(system->GetAllTaskByType(cfg::TaskType::MainLine).begin(),
                             system->GetAllTaskByType(cfg::TaskType::MainLine).end(),
                             [](const TaskPtr& t) { return t->Base.id() == 3; }));
    // The answer carries the claimed stage as a progress push and not as a claim record, so the
    // model must learn it through its push handling.
    server.On("POST", "/api/v1/task/OneKeyReceiveReward", ScriptedReply::Ok(Reply([](auto& m) {
                  *m.mutable_taskprogressupdateresponse()->add_tasks() = Info(3, 4, 1);
              })));
    GameArchitecture::Interface().SendCommand(OneKeyReceiveTaskRewardCommand());
    ASSERT_TRUE(Until([&] { return std::count(events.begin(), events.end(), "claimed") == 1; }));
    // The claimed stage came only by the push, before the callback.
    EXPECT_EQ(model->GetTaskById(3)->Base.receiverewardnum(), 1);
    // The push is applied before the claim's callback runs, so listeners of the claimed event
    // already find the new count in the model.
    EXPECT_EQ(events.front(), "progress");
}

// Covers three phases: the same day asks nothing, a silent server does not stop the next ask, and
// the tenth failure ends the asking.
TEST_F(TaskSystemTest, TheDayChangeIsAskedEveryFiveSecondsEvenUnansweredAndStopsAfterTenFailures) {
    Load({Info(1, 0, 0)}, kNow);
    // 60 frames of 0.25 s are 15 s, long enough for several five-second checks, none of which may
    // send.
    Frames(60, 0.25f);
    EXPECT_EQ(Sent("/api/v1/task/TaskTimeChange"), 0u);  // the same day

    // A slow server: each tick asks again while the first is still unanswered.
    model->LastLoginTime = kNow - 2 * 86400;
    // The reply is held until server.Release(), and its body is a failure, so letting it go raises
    // the failure count.
    ScriptedReply slow = ScriptedReply::Hold();
    slow.body = Reply({}, ::Oru::ErrorCode_Fail);
    server.On("POST", "/api/v1/task/TaskTimeChange", slow);
    // 21 frames make 5.25 s, just past one check.
    Frames(21, 0.25f);
    ASSERT_TRUE(Until([&] { return Sent("/api/v1/task/TaskTimeChange") == 1; }));
    // Another 10 s bring two more checks. Their requests wait in the queue behind the held one,
    // and no failure can be counted before an answer comes.
    Frames(40, 0.25f);
    EXPECT_EQ(system->ExceptionCount(), 0);
    server.Release();
    // The three asks fail one after the other once the server lets go, which proves that the
    // checks kept asking while unanswered.
    ASSERT_TRUE(Until([&] { return system->ExceptionCount() == 3; }));
    EXPECT_EQ(Sent("/api/v1/task/TaskTimeChange"), 3u);

    server.On("POST", "/api/v1/task/TaskTimeChange", ScriptedReply::Ok(Reply({}, ::Oru::ErrorCode_Fail)));
    // 30 rounds leave time for far more asks than are allowed. Quiet() lets a failure be counted
    // before the next check, so the 3 failures so far grow by 7 to the limit and then stop.
    for (int i = 0; i < 30; ++i) {
        Frames(21, 0.25f);
        Quiet();
    }
    EXPECT_EQ(system->ExceptionCount(), TaskSystem::kMaxExceptionCount);
    EXPECT_EQ(Sent("/api/v1/task/TaskTimeChange"), 10u);
}

// Success must clear the count, or scattered failures over a long session would add up to the
// limit and end the day change for good.
TEST_F(TaskSystemTest, ASuccessfulDayChangeTakesTheServersTimeAndResetsTheFailureCount) {
    Load({Info(1, 0, 0)}, 0);  // no task data: LastLoginTime 0, so the first tick asks
    server.On("POST", "/api/v1/task/TaskTimeChange", ScriptedReply::Ok(Reply({}, ::Oru::ErrorCode_Fail)));
    Frames(21, 0.25f);
    ASSERT_TRUE(Until([&] { return system->ExceptionCount() == 1; }));
    // Replaces the scripted failure, so the next check gets a success that carries the server's
    // time.
    server.On("POST", "/api/v1/task/TaskTimeChange", ScriptedReply::Ok(Reply([](auto& m) {
                  m.mutable_tasktimechangeresponse()->set_lastlogintime(static_cast<double>(kNow));
              })));
    Frames(21, 0.25f);
    ASSERT_TRUE(Until([&] { return model->LastLoginTime == kNow; }));
    EXPECT_EQ(system->ExceptionCount(), 0);
    EXPECT_NE(std::find(events.begin(), events.end(), "daily"), events.end());
}

// One event has to reach two different endpoints; the wait ends only when each has been called
// exactly once.
TEST_F(TaskSystemTest, AWatchedAdIsReportedToTasksAndThePlayerRecord) {
    server.On("POST", "/api/v1/task/WatchAd", ScriptedReply::Ok(Reply()));
    GameArchitecture::Interface().SendEvent(Common::SuccessWatchAdEvent{});
    ASSERT_TRUE(Until([&] {
        return Sent("/api/v1/task/WatchAd") == 1 && Sent("/api/v1/player/RecordPlayerWatchADCount") == 1;
    }));
}

TEST_F(TaskSystemTest, AShareCountsOnceTheGameReturnsAfterThreeSeconds) {
    server.On("POST", "/api/v1/task/ShareGame", ScriptedReply::Ok(Reply()));
    auto& bus = Oru::Core::EventSystems::TypeEventSystem::Global();
    bus.Send(Oru::App::Events::EnterForegroundEvent{});  // no share begun
    system->BeginShareGame();
    // Two seconds after the share began is too soon: nothing is sent, but the share stays open, so
    // a later return can still count.
    Vell::DeviceClock::PinUnixMilliseconds(kNow * 1000 + 2000);
    bus.Send(Oru::App::Events::EnterForegroundEvent{});
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("/api/v1/task/ShareGame"), 0u);
    EXPECT_TRUE(system->IsSharing());
    // Exactly three seconds is enough. The event is sent twice to show that the first one ends the
    // share and the second finds none.
    Vell::DeviceClock::PinUnixMilliseconds(kNow * 1000 + 3000);
    bus.Send(Oru::App::Events::EnterForegroundEvent{});
    bus.Send(Oru::App::Events::EnterForegroundEvent{});
    ASSERT_TRUE(Until([&] { return Sent("/api/v1/task/ShareGame") == 1; }));
    // Waits out the queue, since a second report could still be on its way when the first one
    // arrives.
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("/api/v1/task/ShareGame"), 1u);
}

}  // namespace
}  // namespace App::Runtime::Tasks::Test
