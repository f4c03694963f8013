/*
 * Exercises the client's guide-task chain: the model that holds the tasks and the system that
 * claims rewards, takes progress pushes and opens the finger guide. The fixture loads four small
 * config rows, starts the API client against a loopback server and records events and tracked
 * stats in vectors. Tests load a chain as the login reply would, act through the system or the
 * model, and then compare the order, the current task, the flags and the requests the server saw.
 * Config tables and the server replies must be in place before the architecture is brought up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Support/BackgroundRequests.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Tutorial::Test {
namespace {

using Vell::Test::ScriptedReply;
// Written as the server records it, with a leading slash, since the recorded request paths are
// compared with it as whole strings.
constexpr const char* kClaimPath = "/api/v1/GuideTask/ReceiveReward";

// `target` is the number that progress must reach, and `guideId` names the Steps row that guides
// the task, with 0 for none. Text and reward are the same for each row because these tests do not
// look at them.
cfg::GuideTaskCfg Row(std::int32_t id, std::int32_t sortId, std::int32_t target, std::int32_t guideId) {
    cfg::GuideTaskCfg row;
    row.Id = id;
    row.SortId = sortId;
    auto c = std::make_unique<cfg::Task::ChallengeCustoms>();
    c->Num = target;
    row.Condition = std::move(c);
    row.Desc = cfg::Text("挑战章节");
    row.Rewards.Id = 2;
    row.Rewards.Num = 10;
    row.GuideId = guideId;
    return row;
}

// The step list stays empty: the tests here look at whether the guide opens, which turns on the
// condition name alone.
cfg::GuideTaskStepCfg Steps(std::int32_t id, const char* condition) {
    cfg::GuideTaskStepCfg steps;
    steps.Id = id;
    steps.Condition = cfg::Text(condition);
    return steps;
}

::App::GuideTaskInfoData Info(std::int32_t id, std::int32_t progress, bool received = false) {
    ::App::GuideTaskInfoData i;
    i.set_id(id);
    i.set_progress(progress);
    i.set_isreceive(received);
    return i;
}

// Builds the bytes of one server message. `fill` runs last, so it can add the payload or change
// the result already set; with no arguments the message is a bare success.
std::string Reply(const std::function<void(::Server::ServerMessage&)>& fill = {},
                  ::Oru::ErrorCode code = ::Oru::ErrorCode_Success) {
    ::Server::ServerMessage m;
    m.mutable_result()->set_errcode(code);
    if (code != ::Oru::ErrorCode_Success) m.mutable_result()->set_errmsg("refused");
    if (fill) fill(m);
    return m.SerializeAsString();
}

// Tasks 30 (sort 3, target 2), 10 (sort 1, target 5, guided by steps 1
// "EnterGroup_14") and 20 (sort 2, target 1, guided by steps 2 with an
// unknown condition); task 40 (sort 4) has no finger guide. A scripted
// server answers the claim.
class GuideTaskModelTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        // The rows are deliberately out of sort order (3, 1, 2, 4), so a chain that merely kept
        // table order would fail the order checks.
        std::vector<cfg::GuideTaskCfg> rows;
        rows.push_back(Row(30, 3, 2, 0));
        rows.push_back(Row(10, 1, 5, 1));
        rows.push_back(Row(20, 2, 1, 2));
        rows.push_back(Row(40, 4, 1, 0));
        std::vector<cfg::GuideTaskStepCfg> steps;
        steps.push_back(Steps(1, "EnterGroup_14"));
        steps.push_back(Steps(2, "NoSuchCondition"));
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(
            {{"guidetask", cfg::WriteTable(rows)}, {"guidetasksteps", cfg::WriteTable(steps)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        // Requests that the client sends on its own get a plain success, so they do not disturb
        // the claims under test.
        for (const std::string_view path : Oru::Test::kBackgroundRequests)
            server.On("POST", std::string(path), ScriptedReply::Ok(Reply()));
        // With limits this long a slow machine cannot turn a reply into a timeout. They are set
        // before Startup so that the client starts with them.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        Oru::App::ApiManager::Startup(server.Url(""));
        // The provider writes its lines into `tracked`, which Completions reads later.
        Oru::App::Stats::StatsService::Instance()->AddProvider(
            std::make_unique<Oru::App::Stats::Test::RecordingStats>(&tracked));
        Oru::App::Stats::StatsService::Instance()->Startup().Forget();
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        model = GameArchitecture::Interface().GetModel<GuideTaskModel>();
        system = GameArchitecture::Interface().GetSystem<GuideTaskSystem>();
        ASSERT_TRUE(model && system);
        Watch<Common::GuideTaskProgressChangeEvent>("progress");
        Watch<Common::SuccessReceiveGuideTaskRewardEvent>("claimed");
    }
    void TearDown() override {
        // The system is cleared while the engine is still up, as the base TearDown comes after it.
        system->ClearData();
        EngineTest::TearDown();
    }

    // Notes each event of type E under a short name, so `events` shows both how many arrived and
    // in which order. The handles go into `subs` to last as long as the fixture.
    template <class E>
    void Watch(std::string name) {
        subs.push_back(GameArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { events.push_back(name); }));
    }
    // Replaces the whole chain by way of LoadData, the same call the tests give a null reply.
    void Load(std::vector<::App::GuideTaskInfoData> records, std::int32_t current) {
        ::Server::GetAllGuideTaskDataResponse data;
        for (const auto& r : records) *data.add_tasklist() = r;
        data.set_curractivetask(current);
        model->LoadData(&data);
    }
    // Lists the ids as TaskMap iterates them, so the result shows the map's own order and nothing
    // is sorted here.
    std::vector<std::int32_t> Order() const {
        std::vector<std::int32_t> ids;
        for (const auto& [id, task] : model->TaskMap) ids.push_back(id);
        return ids;
    }
    // Zero can stand for no current task because no config row uses it as an id.
    std::int32_t Current() const { return model->CurrActiveTask ? model->CurrActiveTask->Base.id() : 0; }
    // Counts from the start of the test, so a second claim raises the number instead of starting
    // again at 1.
    std::size_t Claims() const {
        const auto all = server.Requests();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [](const auto& r) { return r.path == kClaimPath; }));
    }
    // Sends a heartbeat and steps frames until its reply is in. The tests use it as a marker: what
    // was sent before it is then taken as answered, which also lets them check that no claim went
    // out. Returns false if the reply does not come.
    bool Quiet() {
        bool done = false;
        Oru::App::ApiManager::Send("api/v1/user/heartbeat", nullptr,
                                   [&done](const Oru::App::ReplyPtr&) { done = true; });
        return Vell::Test::StepFramesUntil([&done] { return done; });
    }
    // Calls the system's handler directly, so neither the network nor the handler's registration
    // plays a part. The account switch test takes the longer way on purpose.
    void Push(std::vector<::App::GuideTaskInfoData> records) {
        ::Server::GuideTaskProgressUpdateResponse push;
        for (const auto& r : records) *push.add_tasklist() = r;
        system->OnTaskProgressChange(push);
    }
    // Matches the whole recorded line, so a completion tracked with another mission type would not
    // count.
    std::size_t Completions() const {
        return static_cast<std::size_t>(
            std::count(tracked.begin(), tracked.end(), "Track mission_complete mission_type=引导任务"));
    }

    Vell::Test::LoopbackHttpServer server;
    GuideTaskModel* model = nullptr;
    GuideTaskSystem* system = nullptr;
    std::vector<std::string> events, tracked;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(GuideTaskModelTest, TheLoginChainKeepsKnownIdsInSortOrderWhateverTheReplyHolds) {
    struct Case {
        const char* name;
        std::vector<::App::GuideTaskInfoData> records;
        std::int32_t current;
        std::vector<std::int32_t> order;
        std::int32_t kept;  // the current task after the load; 0 for none
    };
    // The rows load one after another into the same model, so each also shows that nothing of the
    // row before is left. A current id survives only when it has both a record and a config row:
    // 99 is dropped even when its record was sent.
    const Case cases[] = {
        {"in any order", {Info(30, 0), Info(10, 1), Info(20, 0)}, 20, {10, 20, 30}, 20},
        {"an id without a row", {Info(99, 3), Info(10, 1)}, 10, {10}, 10},
        {"the current one unknown", {Info(10, 1), Info(30, 0)}, 99, {10, 30}, 0},
        {"no current one", {Info(10, 1)}, 0, {10}, 0},
        {"the current one without a row", {Info(99, 1)}, 99, {}, 0},
        {"nothing", {}, 10, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.records, c.current);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(Current(), c.kept);
    }

    // An id named twice keeps its first record; a negative progress is kept as sent.
    Load({Info(10, 3), Info(10, 4, true), Info(20, -7)}, 10);
    EXPECT_EQ(model->Find(10)->Base.progress(), 3);
    EXPECT_FALSE(model->Find(10)->IsReceive());
    EXPECT_EQ(model->Find(20)->Base.progress(), -7);

    // A huge list is read without trouble and keeps only the ids with rows.
    ::Server::GetAllGuideTaskDataResponse huge;
    // Ids run from 0 to 99999, of which just 10, 20, 30 and 40 have rows, so four tasks remain.
    for (int i = 0; i < 100000; ++i) *huge.add_tasklist() = Info(i, i);
    huge.set_curractivetask(30);
    model->LoadData(&huge);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(Current(), 30);

    // A missing reply empties the chain instead of keeping the old one, and an empty chain counts
    // as completed in both queries.
    model->LoadData(nullptr);
    EXPECT_TRUE(model->TaskMap.Empty());
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(system->IsAllTaskCompleted());
    EXPECT_TRUE(system->IsGuideComplete());
}

TEST_F(GuideTaskModelTest, AClaimOrSkipRecordOverwritesOrAddsAKnownTaskAndKeepsTheOrder) {
    Load({Info(30, 1)}, 30);
    // Held to prove identity later: the record must be written into this same object, as the
    // current task points at it too.
    const GuideTaskPtr held = model->Find(30);
    // A null record is ignored, which the order check below confirms.
    model->SetGuideTaskData(nullptr);
    const ::App::GuideTaskInfoData unknown = Info(99, 1, true), added = Info(10, -2, true),
                                   overwritten = Info(30, 2, true);
    model->SetGuideTaskData(&unknown);  // no row: not added
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{30}));
    model->SetGuideTaskData(&added);        // added before 30, its progress as sent
    model->SetGuideTaskData(&overwritten);  // overwritten in place
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{10, 30}));
    EXPECT_EQ(model->Find(10)->Base.progress(), -2);
    EXPECT_EQ(model->Find(30), held);
    EXPECT_EQ(model->CurrActiveTask, held) << "the current task survives the sort";
    EXPECT_TRUE(held->IsReceive());
    EXPECT_EQ(held->Base.progress(), 2);
}

TEST_F(GuideTaskModelTest, APushOverwritesHeldTasksReportsOneCompletionAndAlwaysSendsItsEvent) {
    Load({Info(10, 4), Info(20, 0), Info(30, 2)}, 10);
    Push({});
    Push({Info(99, 5)});
    EXPECT_EQ(model->Find(99), nullptr) << "a push never adds a task";
    // Neither push changed a task, the first being empty and the second naming an id not held, yet
    // each sent its event.
    EXPECT_EQ(events, (std::vector<std::string>{"progress", "progress"}));

    // 30 is already at its target; 20 then 10 cross theirs: one report.
    Push({Info(30, 3), Info(20, 1), Info(10, 5, true), Info(40, 9)});
    // Task 20 goes from 0 to 1 of 1 and task 10 from 4 to 5 of 5, but the report is made once for
    // the push and not once for each task. Task 40 is not held, so its 9 counts for nothing.
    EXPECT_EQ(Completions(), 1u);
    EXPECT_EQ(model->Find(20)->Base.progress(), 1);
    EXPECT_EQ(model->Find(10)->Base.progress(), 5);
    EXPECT_TRUE(model->Find(10)->IsReceive());
    Push({Info(30, 4)});
    EXPECT_EQ(Completions(), 1u) << "already complete before the push";
    Push({Info(20, -3)});
    EXPECT_EQ(model->Find(20)->Base.progress(), -3);  // kept as sent
}

TEST_F(GuideTaskModelTest, TheClaimIsSentOnlyForACompleteCurrentTaskAndItsReplyMovesTheChain) {
    Load({Info(10, 4), Info(20, 1, true), Info(30, 0)}, 10);
    // Both flags are raised by hand so that the checks can tell a claim that went out, which
    // clears them, from one that was refused on the client.
    system->IsOpenGuide(true);
    system->IsGuideShowing(true);
    system->ReceiveReward();  // 4 of 5
    // Task 20 stands at 1 of 1, so the received mark is the one thing that stops this claim.
    model->SetCurrActiveTask(20);
    system->ReceiveReward();  // already received
    // That no claim was sent can be checked only after a later request has been answered.
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Claims(), 0u);
    EXPECT_TRUE(system->IsOpenGuide() && system->IsGuideShowing()) << "a refused claim keeps the flags";

    // A refusal changes nothing but the flags.
    model->SetCurrActiveTask(10);
    // Completes the task in the model itself. A push would also send a "progress" event and spoil
    // the check below that no event was sent.
    model->Find(10)->Base.set_progress(5);
    // Registering the path again changes the answer for the claims that follow.
    server.On("POST", kClaimPath, ScriptedReply::Ok(Reply({}, ::Oru::ErrorCode_Fail)));
    system->ReceiveReward();
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Claims(), 1u);
    // The flags fall although the server refused, so they follow the sending of the claim and not
    // its success.
    EXPECT_FALSE(system->IsOpenGuide() || system->IsGuideShowing());
    EXPECT_EQ(Current(), 10);
    EXPECT_FALSE(model->Find(10)->IsReceive());
    EXPECT_TRUE(events.empty());

    server.On("POST", kClaimPath, ScriptedReply::Ok(Reply([](auto& m) {
                  auto* r = m.mutable_receiveguidetaskrewardresponse();
                  *r->mutable_taskdata() = Info(10, 5, true);
                  r->set_curractivetask(30);
              })));
    // The refusal left task 10 current, complete and not received, so it can be claimed again.
    system->ReceiveReward();
    ASSERT_TRUE(Quiet());
    ::Client::ClientMessage sent;
    // Parsing replaces the earlier content, so after the loop `sent` holds the last claim made.
    for (const auto& r : server.Requests())
        if (r.path == kClaimPath) {
            ASSERT_TRUE(sent.ParseFromString(r.body));
        }
    EXPECT_EQ(sent.receivetaskrewardrequest().id(), 10) << "the daily tasks' request names the guide task";
    EXPECT_TRUE(model->Find(10)->IsReceive());
    EXPECT_EQ(Current(), 30);
    EXPECT_EQ(events, (std::vector<std::string>{"claimed"}));

    // A next task the client does not hold leaves none: the bar hides.
    model->Find(30)->Base.set_progress(2);
    server.On("POST", kClaimPath, ScriptedReply::Ok(Reply([](auto& m) {
                  auto* r = m.mutable_receiveguidetaskrewardresponse();
                  *r->mutable_taskdata() = Info(30, 2, true);
                  // No record and no row has the id 77.
                  r->set_curractivetask(77);
              })));
    system->ReceiveReward();
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(system->CurrentTaskCfg(), nullptr);
}

TEST_F(GuideTaskModelTest, TheLateFrameCheckMovesBetweenClosedArmedAndShowing) {
    struct Case {
        const char* name;
        std::vector<::App::GuideTaskInfoData> records;
        std::int32_t current;
        bool open, showing;
        bool openAfter, showingAfter;
    };
    // Only the armed state, open but not showing, runs the check. It can end in three ways: it
    // shows the guide when the condition holds, stays armed when the condition does not, or closes
    // when there is nothing to guide. Task 10 uses EnterGroup_14, which holds here without a
    // screen being opened.
    const Case cases[] = {
        {"closed stays closed", {Info(10, 0)}, 10, false, false, false, false},
        {"showing runs no check", {Info(10, 0)}, 10, true, true, true, true},
        {"armed, the condition holds", {Info(10, 0)}, 10, true, false, true, true},
        {"armed, an unknown condition stays armed", {Info(20, 0)}, 20, true, false, true, false},
        {"armed without a finger guide", {Info(30, 0)}, 30, true, false, false, false},
        {"armed without a current task", {Info(10, 0)}, 0, true, false, false, false},
        {"armed with an empty chain", {}, 0, true, false, false, false},
        {"armed with every task received", {Info(10, 5, true)}, 10, true, false, false, false},
        // Received but not the last state of the chain: the guide does not open, the flag stays.
        {"armed, the current task received", {Info(10, 5, true), Info(30, 0)}, 10, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.records, c.current);
        // Both flags are set for each row, since they would otherwise carry over from the row
        // before.
        system->IsOpenGuide(c.open);
        system->IsGuideShowing(c.showing);
        // One engine step is enough for the late-frame check to run once.
        Vell::Engine::Step(0.016f);
        EXPECT_EQ(system->IsOpenGuide(), c.openAfter);
        EXPECT_EQ(system->IsGuideShowing(), c.showingAfter);
    }
}

TEST_F(GuideTaskModelTest, AccountSwitchEndsThePushAndTheLateCheckButKeepsTheChain) {
    Load({Info(10, 0)}, 10);
    system->ClearData();
    // Arming after ClearData with task 10 current is the state that shows the guide in the test
    // above, so the flag staying down here means the check no longer runs.
    system->IsOpenGuide(true);
    Vell::Engine::Step(0.016f);
    EXPECT_FALSE(system->IsGuideShowing()) << "no late check once cleared";
    ::Server::ServerMessage m;
    *m.mutable_guidetaskprogressupdateresponse()->add_tasklist() = Info(10, 3);
    m.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    // Sent through the API client rather than by Push, because the point is that the system no
    // longer listens there. Progress stays at the loaded 0 instead of 3.
    Oru::App::ApiManager::SendProtoMsg(std::make_shared<const ::Server::ServerMessage>(m));
    EXPECT_EQ(model->Find(10)->Base.progress(), 0);
    EXPECT_EQ(Current(), 10);
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
