/*
 * Checks the seven day celebration's system and model with no server: requests are recorded with
 * their callbacks, and the test answers them by hand. The fixture installs small tables, pins the
 * clock at noon and replaces the system's hooks with lists the tests can read. Most tests apply a
 * data response, read task, node and welfare states from it, then make claims and feed replies
 * back. A response that opens the event carries the full state, including the claimed masks, while
 * one that leaves that field unset only moves counters. The tables must be in place before the
 * architecture is built and any response is applied.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Protobuf/SevenDayEndpoints.h"
#include "App/Runtime/Activities/SevenDayCelebrationApi.h"
#include "App/Runtime/Activities/SevenDayCelebrationModel.h"
#include "App/Runtime/Activities/SevenDayCelebrationSystem.h"
#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Activities::Test {
namespace {

using Commerce::Test::RecordingApi;
using Commerce::Test::Sent;
namespace E = Oru::Endpoints;

constexpr std::int64_t kNoon = 1'699'963'200;  // 2023-11-14 12:00 UTC; the tests run in UTC
// A whole day either side of noon lands on a different calendar day, well away from midnight,
// which is what the stale login times below rely on.
constexpr std::int64_t kDay = 86'400;

// An architecture type of its own, so that just this model and system are registered and nothing
// else reacts to the messages sent here.
class CelebrationArchitecture : public Oru::Core::Architecture::Architecture<CelebrationArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<SevenDayCelebrationModel>());
        RegisterSystem(std::make_shared<SevenDayCelebrationSystem>());
    }
};

template <class Kind>
cfg::Task::ConditionAndRewardByDesc Task(std::int32_t target) {
    cfg::Task::ConditionAndRewardByDesc t;
    t.Desc = "{0}";
    auto c = std::make_unique<Kind>();
    // The wing condition keeps its target in another field. `if constexpr` drops the branch that
    // would not compile for the given kind, so one helper serves them all.
    if constexpr (std::is_same_v<Kind, cfg::Task::WingLevelUp>)
        c->WingID = target;
    else
        c->Num = target;
    t.Condition = std::move(c);
    return t;
}

// Day 1: login 1, chapter 5, wing 4; day 2: login 2 and a kind the event does
// not count; day 3: three battles. Nodes 10, 20, 30 at 1, 2 and 4 tasks.
// Day 1's packs: a paid one, one of 50 sticks, a free one.
void InstallTables() {
    std::vector<cfg::SevenDayCelebrationTaskDataCfg> days(3);
    // Days count from 1 while the list counts from 0, so `days[0]` is day 1. Task and pack indexes
    // in the tests count from 0.
    for (int d = 0; d < 3; ++d) days[d].Day = d + 1;
    days[0].ConditionAndReward.push_back(Task<cfg::Task::Login>(1));
    days[0].ConditionAndReward.push_back(Task<cfg::Task::PassChapter>(5));
    days[0].ConditionAndReward.push_back(Task<cfg::Task::WingLevelUp>(4));
    days[1].ConditionAndReward.push_back(Task<cfg::Task::Login>(2));
    days[1].ConditionAndReward.push_back(Task<cfg::Task::ShareGame>(0));
    days[2].ConditionAndReward.push_back(Task<cfg::Task::BattleAndSweep>(3));
    std::vector<cfg::SevenDayCelebrationNodeRewardCfg> nodes(3);
    const int targets[] = {1, 2, 4};
    // The ids are deliberately unlike the row positions, so a mix-up between a node's id and its
    // bit would show.
    for (int i = 0; i < 3; ++i) nodes[i].ID = 10 * (i + 1), nodes[i].TargetNode = targets[i];
    std::vector<cfg::SevenDayCelebrationWelfareRewardCfg> welfare(2);
    welfare[0].Day = 1;
    welfare[0].Welfare.resize(3);
    // A charged pack's id is looked up among the money packages, the others' among the stick
    // packages. Here 1 leads to "pack1", 7 to a cost of 50 and 8 to a cost of 0.
    welfare[0].Welfare[0].IsCharge = true, welfare[0].Welfare[0].Id = 1;
    welfare[0].Welfare[1].Id = 7;
    welfare[0].Welfare[2].Id = 8;
    welfare[1].Day = 2;
    welfare[1].Welfare.resize(1);
    welfare[1].Welfare[0].Id = 7;
    std::vector<cfg::SevenDayCelebrationStickPackageCfg> sticks(2);
    sticks[0].ID = 7, sticks[0].CostStick = 50;
    sticks[1].ID = 8, sticks[1].CostStick = 0;
    std::vector<cfg::SevenDayCelebrationMoneyPackageCfg> money(1);
    money[0].Id = 1, money[0].PackageId = "pack1";
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({
        {cfg::SevenDayCelebrationTaskData::kBlockName, cfg::WriteTable(days)},
        {cfg::SevenDayCelebrationNodeReward::kBlockName, cfg::WriteTable(nodes)},
        {cfg::SevenDayCelebrationWelfareReward::kBlockName, cfg::WriteTable(welfare)},
        {cfg::SevenDayCelebrationStickPackage::kBlockName, cfg::WriteTable(sticks)},
        {cfg::SevenDayCelebrationMoneyPackage::kBlockName, cfg::WriteTable(money)},
    }));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

void Mask(google::protobuf::RepeatedPtrField<::App::SevenDayCelebrationRewardState>* list, int day,
          int state) {
    // Always appends and never merges, so a test can send the same day twice or a day the table
    // does not have.
    auto* e = list->Add();
    e->set_day(day);
    e->set_state(state);
}

std::shared_ptr<::Server::ServerMessage> Reply(int code) {
    auto reply = std::make_shared<::Server::ServerMessage>();
    // 0 is success and the tests use -1 for failure. The cast lets through a code whether or not
    // the enum names it. A caller adds the specific message afterwards, so a bare reply is a
    // success without data.
    reply->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
    return reply;
}

// Holds the recorded traffic and effects of one test. The hooks and event handlers capture `this`,
// so they write straight into the lists below.
class SevenDayCelebrationTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tables and clock come before the architecture, so whatever the model and system read
        // while they are being set up is already this test's data.
        InstallTables();
        // Both the device clock and the server time are fixed at the same instant, so "today"
        // cannot shift while a test runs.
        Vell::DeviceClock::PinUnixMilliseconds(kNoon * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kNoon));
        CelebrationArchitecture::Interface();
        CelebrationArchitecture::MakeSureArchitecture();
        auto& arch = CelebrationArchitecture::Interface();
        model = arch.GetModel<SevenDayCelebrationModel>();
        system = arch.GetSystem<SevenDayCelebrationSystem>();
        // The recorder keeps a pointer to `sent` and never answers by itself; a request stays
        // under way until the test calls its callback.
        system->SetApi(std::make_unique<RecordingApi<SevenDayCelebrationApi>>(&sent));
        system->Hooks.Track = [this](const std::string& name, const Oru::App::Stats::StatsProperties* props) {
            // Writes the event name and, if there are properties, a colon and the first one's
            // value, as in "7d_celeb_progress:1". Further properties are not recorded.
            tracked.push_back(name + (props && !props->Empty()
                                          ? ":" + Oru::App::Stats::ToText(props->begin()->second)
                                          : std::string()));
        };
        system->Hooks.Toast = [this](const std::string& t) { toasts.push_back(t); };
        system->Hooks.PayBuyProduct = [this](const std::string& id) { paid.push_back(id); };
        // Reads `sticks` at the moment of the call, so a test can raise the amount between two
        // purchases.
        system->Hooks.IsEnoughSticks = [this](std::int64_t cost) { return sticks >= cost; };
        subs.push_back(arch.RegisterEvent<Common::SevenDayCelebrationTaskRewardRedDotEvent>(
            [this](const auto&) { ++taskDots; }));
        subs.push_back(arch.RegisterEvent<RefreshNewDayDataEvent>([this](const auto&) { ++newDayEvents; }));
    }
    void TearDown() override {
        // The handlers point into this fixture, so they are taken off before the base class tears
        // the engine down.
        for (auto& s : subs) s->Unregister();
        EngineTest::TearDown();
    }
    // An open event on `day` with the login day counted and the given chapter passed.
    static ::Server::SevenDayCelebrationDataResponse Open(int day, int logins = 1, int chapter = 0) {
        ::Server::SevenDayCelebrationDataResponse d;
        d.set_isopen(true);
        // The event began yesterday and runs for six more days, so it is open at the pinned time.
        d.set_starttime(kNoon - kDay);
        d.set_endtime(kNoon + 6 * kDay);
        d.set_curday(day);
        d.set_logindaycount(logins);
        d.set_passchapterid(chapter);
        // A login time of today keeps Update from asking for a new day. A test that wants the
        // question sets it back by a day.
        d.set_logintime(kNoon);
        return d;
    }
    void Apply(const ::Server::SevenDayCelebrationDataResponse& d) { system->SevenDayCelebrationData(d); }

    SevenDayCelebrationModel* model = nullptr;
    SevenDayCelebrationSystem* system = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> tracked, toasts, paid;
    std::int64_t sticks = 0;
    int taskDots = 0, newDayEvents = 0;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(SevenDayCelebrationTest, AFullStateRebuildsTheMasksAndOtherMessagesOnlyMoveCounters) {
    EXPECT_EQ(system->GetTaskDataRewardState(1, 0, false), -1) << "no login copy: closed";
    auto full = Open(2, 2);
    Mask(full.mutable_taskdatarewardreceivestate(), 1, 0b1);
    Mask(full.mutable_taskdatarewardreceivestate(), 1, 0b111);  // a second entry of a day: the first wins
    Mask(full.mutable_taskdatarewardreceivestate(), 9, 0b1);    // no such day
    Apply(full);
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(1), 0b1);
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(2), 0) << "a day the reply lacks";
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(9), 0);
    // One full state raises one event, however many masks it carries.
    EXPECT_EQ(newDayEvents, 1);

    ::Server::SevenDayCelebrationDataResponse counters;
    // The open field is left unset here, which is not the same as the false sent further down:
    // unset means counters only, false closes the event.
    counters.set_passchapterid(5);
    counters.set_logindaycount(2);  // unchanged, and still announced
    Mask(counters.mutable_taskdatarewardreceivestate(), 2, 0b11);
    Apply(counters);
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(2), 0) << "masks change only with a full state";
    // Chapter 5 has just been reached through the counters alone, so day 1's second task moves to
    // claimable.
    EXPECT_EQ(system->GetTaskDataRewardState(1, 1, false), 1);
    EXPECT_EQ(newDayEvents, 2);

    ::Server::SevenDayCelebrationDataResponse closed;
    closed.set_isopen(false);
    // Both counters differ from what is held, so applying either of them would be noticed.
    closed.set_logindaycount(7);
    closed.set_passchapterid(1);
    Apply(closed);
    EXPECT_EQ(newDayEvents, 2) << "a closed event raises nothing";
    EXPECT_EQ(model->State().passChapterid, 5) << "nor applies its counters";
    // This task was claimable a moment ago. Once the event is closed, tasks, nodes and packs all
    // read as locked, whatever the counters say.
    EXPECT_EQ(system->GetTaskDataRewardState(1, 1, false), -1);
    EXPECT_EQ(system->GetNodeRewardState(10), -1);
    EXPECT_EQ(system->GetWelfareRewardState(1, 2), -1);
}

TEST_F(SevenDayCelebrationTest, TaskStatesFollowTheLockTheCounterAndTheClaimedBit) {
    auto d = Open(1, 3, 5);
    d.set_winghighid(3);
    // 0b10 is bit 1, so the task at index 1 of day 1 is claimed and the one at index 0 is not.
    Mask(d.mutable_taskdatarewardreceivestate(), 1, 0b10);
    Apply(d);
    // The states are -1 for locked, 0 for not reached, 1 for ready to claim and 2 for claimed. The
    // lock is looked at first, unless the caller asks for it to be ignored.
    const struct {
        int day, index;
        bool ignoreLock;
        int state;
        const char* what;
    } cases[] = {
        {1, 0, false, 1, "login reached"},
        {1, 1, false, 2, "chapter reached and claimed"},
        {1, 2, false, 0, "wing 3 below wing id 4"},
        {2, 0, false, -1, "day 2 not yet come"},
        {2, 0, true, 1, "met, with the lock ignored"},
        {2, 1, true, 0, "a kind no counter counts"},
        {3, 5, true, 0, "an index past the list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(system->GetTaskDataRewardState(c.day, c.index, c.ignoreLock), c.state);
    }
    // The two are day 1's login and its claimed chapter. Three logins also meet day 2's login
    // task, but that day is still locked on day 1.
    EXPECT_EQ(system->GetTaskFinishStateCount(), 2) << "claimed tasks count, locked ones do not";
    // A missing condition yields a pair of zeros and must not be dereferenced.
    const auto [target, progress] = system->GetTaskConditionParams(nullptr);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(progress, 0);
}

TEST_F(SevenDayCelebrationTest, NodesReadTheirBitByRowPositionAndNeedTheirCountOfTasks) {
    auto d = Open(3, 2, 5);
    d.set_noderewardreceivestate(0b10);  // the second row, id 20
    Apply(d);
    // Two logins and chapter 5 finish day 1's login and chapter tasks and day 2's login task,
    // which makes 3. The wing, share and battle tasks stay open.
    ASSERT_EQ(system->GetTaskFinishStateCount(), 3);
    EXPECT_EQ(system->GetNodeRewardState(10), 1);
    // Bit 1 belongs to the second row, so node 20 is claimed although its id has nothing to do
    // with the bit.
    EXPECT_EQ(system->GetNodeRewardState(20), 2);
    EXPECT_EQ(system->GetNodeRewardState(30), 0) << "4 tasks needed, 3 reached";
    // An unknown node id reads as not reached, the same as a node that lacks tasks.
    EXPECT_EQ(system->GetNodeRewardState(99), 0);
}

TEST_F(SevenDayCelebrationTest, TheWelfareDotShowsForAnUnseenDayOrAFreePackNotYetTaken) {
    auto d = Open(1);
    Apply(d);
    EXPECT_TRUE(system->IsWalfDayReward(1)) << "the page was never seen";
    EXPECT_FALSE(system->IsWalfDayReward(2)) << "a day not yet come";
    d.set_welfaredayreddotstate(1 << 1);  // the day is its own bit
    // The same message is sent again with one more field each time. It says the event is open, so
    // each time it replaces the full state.
    Apply(d);
    EXPECT_TRUE(system->IsWalfDayReward(1)) << "the free pack is still to take";
    // 0b100 is bit 2, the free pack at index 2. The paid pack and the one for 50 sticks are still
    // not bought, and the dot goes out all the same.
    Mask(d.mutable_welfarerewardbuystate(), 1, 0b100);
    Apply(d);
    EXPECT_FALSE(system->IsWalfDayReward(1)) << "paid and stick packs never light it";
    // Day 1 reads bit 1, so with just bit 0 set its page counts as unseen again and the dot comes
    // back, even though the free pack is taken.
    d.set_welfaredayreddotstate(1 << 0);
    Apply(d);
    EXPECT_TRUE(system->IsWalfDayReward(1)) << "bit 0 is not day 1's";
}

TEST_F(SevenDayCelebrationTest, OnlyALaterReplyThatReachesANewTaskIsTrackedOnce) {
    // This reply already meets day 1's login task. It serves as the starting point for later
    // comparisons, so players are not reported again for old progress each time they log in.
    Apply(Open(1, 1));
    EXPECT_TRUE(tracked.empty()) << "the first reply is applied silently";
    Apply(Open(1, 1));
    EXPECT_TRUE(tracked.empty());
    ::Server::SevenDayCelebrationDataResponse more;
    // The login count goes from 1 to 2, which newly meets a task. It is reported although day 2 is
    // locked, so the report looks at the condition and not at whether the reward can be claimed.
    more.set_logindaycount(2);  // day 2's login task, still locked, and nothing else
    Apply(more);
    EXPECT_EQ(tracked, (std::vector<std::string>{"mission_complete:七日庆典"}));
    // Three replies were applied and each raised the event, including the second one, which
    // changed nothing.
    EXPECT_EQ(taskDots, 3) << "every reply refreshes the dots";
}

TEST_F(SevenDayCelebrationTest, TheNewDayIsAskedForAtOnceThenOneAtATimeAndAMinuteApart) {
    auto d = Open(1);
    // The last login was yesterday, so the day the model holds is stale from the start.
    d.set_logintime(kNoon - kDay);
    Apply(d);
    // A frame of zero length is enough: the first question does not wait for the minute.
    system->Update(0.0f);
    ASSERT_EQ(sent.size(), 1u) << "a stale day is asked for on the first frame";
    EXPECT_EQ(sent[0].path, E::kSevenDayCelebrationRefreshNewDayData.path);
    // 70 seconds go past the minute, but the unanswered request blocks a second one.
    for (int i = 0; i < 70; ++i) system->Update(1.0f);
    EXPECT_EQ(sent.size(), 1u) << "one request in flight";
    sent[0].callback(Reply(-1));
    EXPECT_FALSE(system->IsUpdatingNewDayData());
    // The minute ran out while the first request was under way, so one more frame after the
    // failure is enough to ask again.
    system->Update(1.0f);
    EXPECT_EQ(sent.size(), 2u) << "a failure is asked again once the minute is over";
    // A success that brings no new login time leaves the day stale, so the question comes back
    // after a minute: not at 59 seconds, but at 60.
    sent[1].callback(Reply(0));
    for (int i = 0; i < 59; ++i) system->Update(1.0f);
    EXPECT_EQ(sent.size(), 2u);
    system->Update(1.0f);
    EXPECT_EQ(sent.size(), 3u);
    sent[2].callback(Reply(0));
    d.set_logintime(kNoon);
    Apply(d);
    // Two full minutes pass without a request, because the login time now falls on today.
    for (int i = 0; i < 120; ++i) system->Update(1.0f);
    EXPECT_EQ(sent.size(), 3u) << "today's day is not asked for";
}

TEST_F(SevenDayCelebrationTest, ClaimsGoOutOnlyWhenTakableAndApplyTheServersMasks) {
    // One login and chapter 5 make the tasks at index 0 and 1 claimable; the wing task at index 2
    // is not reached.
    auto d = Open(1, 1, 5);
    Apply(d);
    system->ReceiveSevenDayCelebrationTaskReward(1, 2);  // not reached
    system->ReceiveSevenDayCelebrationTaskReward(2, 0);  // locked
    ASSERT_TRUE(sent.empty());
    system->ReceiveSevenDayCelebrationTaskReward(1, 0);
    ASSERT_EQ(sent.size(), 1u);
    ::Client::ReceiveSevenDayCelebrationTaskRewardRequest task;
    ASSERT_TRUE(task.ParseFromString(sent[0].bytes));
    // Each field takes one byte for its tag and one for its value, so two fields make 4 bytes. If
    // index 0 were left out as a default value, there would be 2.
    EXPECT_EQ(task.SerializeAsString().size(), 4u) << "day 1 and index 0 are both written";
    auto reply = Reply(0);
    reply->mutable_receivesevendaycelebrationtaskrewardresponse()->set_day(1);
    // Bits 0 and 2 are set although only index 0 was claimed. The mask is taken over whole, so
    // index 1 stays claimable.
    reply->mutable_receivesevendaycelebrationtaskrewardresponse()->set_state(0b101);
    sent[0].callback(reply);
    EXPECT_EQ(system->GetTaskDataRewardState(1, 0, false), 2);
    EXPECT_EQ(system->GetTaskDataRewardState(1, 1, false), 1) << "the whole mask is the server's";

    system->ReceiveSevenDayCelebrationNodeReward(10);
    ASSERT_EQ(sent.size(), 2u);
    // After a failed claim the node must still read as claimable, so that the same claim can be
    // sent again below.
    sent[1].callback(Reply(-1));
    EXPECT_EQ(system->GetNodeRewardState(10), 1);
    auto node = Reply(0);
    node->mutable_receivesevendaycelebrationnoderewardresponse()->set_state(0b1);
    system->ReceiveSevenDayCelebrationNodeReward(10);
    sent.back().callback(node);
    EXPECT_EQ(system->GetNodeRewardState(10), 2);
    // Two claims went out and one succeeded, so there is one entry: the report belongs to the
    // success and not to the click.
    EXPECT_EQ(tracked, (std::vector<std::string>{"7d_celeb_progress:1"}));
}

TEST_F(SevenDayCelebrationTest, PacksArePaidForStickedOrTakenFreeAndTheBoughtMaskComesFromAnyReply) {
    Apply(Open(1));
    system->BuySevenDayCelebrationWelfareReward(1, 0);
    EXPECT_EQ(paid, std::vector<std::string>{"pack1"});
    EXPECT_TRUE(sent.empty()) << "a paid pack goes through the payment";
    // The pack costs 50 sticks and the player holds none, so the call ends in a toast and nothing
    // is sent.
    system->BuySevenDayCelebrationWelfareReward(1, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"货币不足！"});
    // Exactly the price is enough, since the hook compares with "at least".
    sticks = 50;
    system->BuySevenDayCelebrationWelfareReward(1, 1);
    system->BuySevenDayCelebrationWelfareReward(1, 2);
    system->BuySevenDayCelebrationWelfareReward(1, 3);  // past the list
    system->BuySevenDayCelebrationWelfareReward(2, 0);  // locked
    // The stick pack and the free pack went out. The index past the list and the locked day were
    // dropped without a request.
    EXPECT_EQ(sent.size(), 2u);
    auto bought = Reply(0);
    bought->mutable_buysevendaycelebrationwelfarerewardresponse()->set_day(1);
    bought->mutable_buysevendaycelebrationwelfarerewardresponse()->set_state(0b1);
    // Sent through the general message entry, not through a recorded callback: the purchase was
    // confirmed elsewhere, so the system has to pick up the mask from any message that carries it.
    Oru::App::ApiManager::SendProtoMsg(bought);  // a paid pack's, in a later reply
    EXPECT_EQ(system->GetWelfareRewardState(1, 0), 2);
    // The pack now reads as bought, so a second payment must not start.
    system->BuySevenDayCelebrationWelfareReward(1, 0);
    EXPECT_EQ(paid.size(), 1u);

    // The page-seen request goes out while the day's bit is clear, and sets it on success.
    system->RecordSevenDayCelebrationWelfareDayRedDotState(1);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].path, E::kSevenDayCelebrationWelfareDayRedDotState.path);
    // The reply is bare, so the model sets the day's bit itself: day 1 gives 1 << 1, which is 2.
    sent[2].callback(Reply(0));
    EXPECT_EQ(model->WelfareDayRedDotState(), 1 << 1);
    // The bit is set now, so seeing the page again sends nothing. Day 40, which is not a day of
    // the event, sends nothing either.
    system->RecordSevenDayCelebrationWelfareDayRedDotState(1);
    system->RecordSevenDayCelebrationWelfareDayRedDotState(40);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(SevenDayCelebrationTest, AHugeOrHostileReplyIsKeptAsSentAndBounded) {
    auto d = Open(-4);
    d.set_starttime(-1);
    d.set_endtime(std::numeric_limits<std::int64_t>::max());
    d.set_passchapterid(-9);
    // `i % 50 - 10` runs from -10 to 39, so the list repeats 50 different days 2000 times each,
    // and only days 1 to 3 have a table row.
    for (int i = 0; i < 100'000; ++i) Mask(d.mutable_taskdatarewardreceivestate(), i % 50 - 10, -1);
    Apply(d);
    // The day and the counters as sent, negative ones too.
    EXPECT_EQ(model->CurDay(), -4);
    EXPECT_EQ(model->State().passChapterid, -9);
    // Times no calendar holds are pinned at the nearer bound.
    EXPECT_EQ(model->StartTime, Oru::Core::Utils::TimeUtil::ToLocalDateTime(0));
    EXPECT_EQ(model->EndTime, Oru::Core::Utils::TimeUtil::ToLocalDateTime(253402300799.0));
    EXPECT_EQ(model->State().ClaimedMasks.size(), 3u) << "the table's days only";
    // -1 has all its bits set in two's complement, and it is kept as it came.
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(1), -1) << "every bit of a negative mask";
    auto claim = Reply(0);
    claim->mutable_receivesevendaycelebrationtaskrewardresponse()->set_day(77);
    claim->mutable_receivesevendaycelebrationtaskrewardresponse()->set_state(1);
    // Goes straight to the model, past the system's check for what can be claimed, to show what
    // the model alone does with a day it has no row for.
    model->ReceiveSevenDayCelebrationTaskReward(claim->receivesevendaycelebrationtaskrewardresponse());
    EXPECT_EQ(model->State().ClaimedMasks.size(), 4u) << "a claim's day is kept, table row or not";
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(77), 1);
    // Claims for ever new days stop at the reply limit; a held day still takes its new mask.
    auto* r = claim->mutable_receivesevendaycelebrationtaskrewardresponse();
    // Twice the limit in new days is sure to run into the bound, whatever number of days is
    // already held.
    for (int day = 100; day < 100 + 2 * Common::kReplyListLimit; ++day) {
        r->set_day(day);
        model->ReceiveSevenDayCelebrationTaskReward(*r);
    }
    EXPECT_EQ(model->State().ClaimedMasks.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    // Day 77 was stored before the list filled up. The limit stops new entries but not updates, so
    // its mask goes from 1 to 3.
    r->set_day(77);
    r->set_state(3);
    model->ReceiveSevenDayCelebrationTaskReward(*r);
    EXPECT_EQ(model->GetTaskDataRewardReceiveState(77), 3);
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
