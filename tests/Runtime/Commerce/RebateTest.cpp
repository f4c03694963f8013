/*
 * Tests the rebate's model and system without screens or a server, on tables written in memory and
 * a pinned clock. Payments and claims go into the model as protobuf messages; the system reads
 * them together with the table row, the hooks and the time to decide what is shown, earned or
 * claimable. Claim requests end in a recording API, and a test answers one by calling its stored
 * callback. Payments, Claims and Now each replace the earlier state, so the cases of a table can
 * follow one another without a reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/RebateEndpoints.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/RechargeRebatesApi.h"
#include "App/Runtime/Commerce/RechargeRebatesModel.h"
#include "App/Runtime/Commerce/RechargeRebatesSystem.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Commerce::Test {
namespace {

// The window: 2024-03-01 10:00:00 to 2024-03-10 20:00:00 (the tests run in UTC).
constexpr std::int64_t kStart = 1'709'287'200;
constexpr std::int64_t kEnd = 1'710'100'800;
constexpr std::int32_t kActivity = 7;

// Holds just the rebate model and system, so these tests do not need the game's full architecture.
class RebateArchitecture : public Oru::Core::Architecture::Architecture<RebateArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<RechargeRebatesModel>());
        RegisterSystem(std::make_shared<RechargeRebatesSystem>());
    }
};

using RecordingRebatesApi = RecordingApi<RechargeRebatesApi>;

// Minutes and seconds are not set, so the window's limits fall on full hours.
cfg::ActivityOpenType::WorldDay Day(int y, int mo, int d, int h) {
    cfg::ActivityOpenType::WorldDay w;
    w.Year = y;
    w.Month = mo;
    w.Day = d;
    w.Hour = h;
    return w;
}

// Has nothing to await, so its task can finish at once; Shown depends on that, since it runs no
// frames.
Vell::Task<bool> Answer(bool on) {
    co_return on;
}

// Maximum 100 yuan, 10 sticks a yuan (2 past the maximum), a token per 50 yuan.
class RebateTest : public Vell::Test::EngineTest {
protected:
    // Tables and clock come before the architecture, so the model and system find both in place.
    // The time starts one hour into the window: the activity is open and nothing can be claimed
    // yet.
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables(true);
        Now(kStart + 3600);
        RebateArchitecture::Interface();
        RebateArchitecture::MakeSureArchitecture();
        auto& arch = RebateArchitecture::Interface();
        model = arch.GetModel<RechargeRebatesModel>();
        system = arch.GetSystem<RechargeRebatesSystem>();
        // Requests are written to the sent list instead of going out, and no reply comes unless a
        // test calls the recorded callback.
        system->SetApi(std::make_unique<RecordingRebatesApi>(&sent));
        // The hooks read the fixture's fields at each call, so a test can change a condition after
        // SetUp just by assigning the field.
        system->Hooks.IsCanPay = [this] { return canPay; };
        system->Hooks.IsAuditPassed = [this] { return auditPassed; };
        system->Hooks.IsOpenRechargeBates = [this] { return Answer(switchOn); };
        events = arch.RegisterEvent<Common::ReceiveRechargeRebatesRewardEvent>(
            [this](const Common::ReceiveRechargeRebatesRewardEvent&) { ++claimed; });
    }
    // The handler captures this fixture, so it must be unregistered before the fixture is
    // destroyed. The check covers a SetUp that ended before the handle was set.
    void TearDown() override {
        if (events) events->Unregister();
        EngineTest::TearDown();
    }

    // Replaces the global tables, so a test may call it again to change the row; canReceive is the
    // only value that varies. One vertical row names the activity and its ratios, and one activity
    // row gives its window.
    static void LoadTables(bool canReceive) {
        std::vector<cfg::VerticalDefine> vertical(1);
        vertical[0].RechargeRebatesActivityID = kActivity;
        vertical[0].RechargeRebatesMaxCount = 100;
        vertical[0].RechargeRebatesStickRatio = 10;
        vertical[0].RechargeRebatesOverflowStickRatio = 2;
        vertical[0].RechargeRebatesTreasureTokenRatio = 50;
        std::vector<cfg::RechargeRebatesCfg> rows(1);
        rows[0].ID = kActivity;
        rows[0].StartTime = Day(2024, 3, 1, 10);
        rows[0].EndTime = Day(2024, 3, 10, 20);
        rows[0].IsCanReceive = canReceive;
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{cfg::Vertical::kBlockName, cfg::WriteTable(vertical)},
                                           {cfg::RechargeRebates::kBlockName, cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }
    // Sets the device clock, in milliseconds, and the server time, in seconds, to the same moment.
    // With only one of them moved, code reading the other would still see the old time.
    static void Now(std::int64_t unixSeconds) {
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }
    // Takes pairs of yuan and Unix seconds. The list goes through the same update as a server
    // message and replaces the payments before it.
    void Payments(const std::vector<std::pair<std::int32_t, std::int64_t>>& list) {
        ::Server::UpdateRechargeRebatesDataResponse update;
        for (const auto& [yuan, at] : list) {
            auto* p = update.add_rechargeinfodatas();
            p->set_rechargecount(yuan);
            p->set_recharegtime(at);
        }
        model->UpdateData(update.rechargeinfodatas());
    }
    // Takes pairs of activity id and received flag. An empty list removes the claims of an earlier
    // case.
    void Claims(const std::vector<std::pair<std::int32_t, bool>>& list) {
        ::Server::ReceiveRechargeRebatesRewardResponse claims;
        for (const auto& [id, received] : list) {
            auto* c = claims.add_rechargereceiveinfodatas();
            c->set_activityid(id);
            c->set_isreceived(received);
        }
        model->UpdateReceiveState(claims.rechargereceiveinfodatas());
    }
    // Reads the result only from a finished task; an unfinished one fails the test and counts as
    // not shown.
    bool Shown() {
        Vell::Task<bool> t = system->IsShowRechargeRebates();
        EXPECT_TRUE(t.IsCompleted());
        return t.IsCompleted() && t.Result();
    }
    // Code 0 is the success case and -1 a refusal. The claim list is filled in for both, so a test
    // can tell whether a refused reply's list is ignored.
    static Oru::App::ReplyPtr Reply(int code, const std::vector<std::pair<std::int32_t, bool>>& claims) {
        auto reply = std::make_shared<::Server::ServerMessage>();
        reply->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
        auto* list = reply->mutable_receiverechargerebatesrewardresponse();
        for (const auto& [id, received] : claims) {
            auto* c = list->add_rechargereceiveinfodatas();
            c->set_activityid(id);
            c->set_isreceived(received);
        }
        return reply;
    }

    // Borrowed from the architecture, which holds both as shared pointers; the fixture must not
    // delete them.
    RechargeRebatesModel* model = nullptr;
    RechargeRebatesSystem* system = nullptr;
    std::vector<Sent> sent;
    bool canPay = true, auditPassed = true, switchOn = true;
    int claimed = 0;
    Oru::Core::EventSystems::UnregisterHandle events;
};

TEST_F(RebateTest, TheRebateIsCappedWithTheOverflowAtItsOwnRatio) {
    const struct {
        std::int32_t paid;
        std::int64_t sticks, tokens;
    } cases[] = {{130, 1060, 2}, {49, 490, 0}, {100, 1000, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        Payments({{c.paid, kStart + 10}});
        // The argument is an item type, not an item id: 95 asks for sticks and 103 for tokens.
        EXPECT_EQ(system->GetRechargeRewardCount(95), c.sticks);
        EXPECT_EQ(system->GetRechargeRewardCount(103), c.tokens);
        EXPECT_EQ(system->GetRechargeRewardCount(2), 0) << "another item type gets nothing";
    }
}

TEST_F(RebateTest, OnlyPaymentsInsideTheWindowCountBothEndsIncluded) {
    // A negative record counts as sent: it lowers the sum.
    Payments(
        {{1, kStart - 1}, {10, kStart}, {100, kEnd}, {1000, kEnd + 1}, {5, kStart + 60}, {-15, kStart + 61}});
    // 10 + 100 + 5 - 15 = 100. The amounts are chosen so that a mistake shows in the sum: counting
    // the payment one second early gives 101, the one a second late 1,100.
    EXPECT_EQ(model->GetRechargeCount(0), 100);
    EXPECT_EQ(model->GetRechargeCount(kActivity), 100) << "0 stands for the configured activity";
    const auto window = RechargeRebatesModel::GetActivityTime(0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->first, kStart);
    EXPECT_EQ(window->second, kEnd);
}

TEST_F(RebateTest, TheClaimIsOfferedAfterTheEndOnlyWithPaymentsAndNoClaimRecord) {
    const struct {
        const char* name;
        std::int64_t now;
        std::int32_t paid;
        std::vector<std::pair<std::int32_t, bool>> claims;
        bool canReceive;
    } cases[] = {
        {"during the window", kEnd - 1, 50, {}, false},
        {"at the end second", kEnd, 50, {}, true},
        {"just after the end", kEnd + 1, 50, {}, true},
        {"after the end, nothing paid", kEnd + 10, 0, {}, false},
        {"already claimed", kEnd + 10, 50, {{kActivity, true}}, false},
        {"a record that says not claimed", kEnd + 10, 50, {{kActivity, false}}, true},
        {"another activity's claim", kEnd + 10, 50, {{kActivity + 1, true}}, true},
    };
    // At kEnd the activity is open and claimable at once: the open check includes that second and
    // the claim check starts with it. "Nothing paid" is a record of 0 yuan, so it is the sum that
    // decides and not the presence of a record. A claim blocks only when it names this activity
    // and is marked received.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Now(c.now);
        Payments({{c.paid, kStart}});
        Claims(c.claims);
        EXPECT_EQ(model->ActivityIsCanReceive(0), c.canReceive);
        EXPECT_EQ(model->ActivityIsOpen(0), c.now <= kEnd);
    }
}

TEST_F(RebateTest, TheEntryNeedsPaymentsTheReviewAnOpenOrClaimableActivityAndTheSwitch) {
    const struct {
        const char* name;
        bool pay, audit, sw;
        std::int64_t now;
        std::int32_t paid;
        bool shown;
    } cases[] = {
        {"open", true, true, true, kStart, 0, true},
        {"payments off", false, true, true, kStart, 0, false},
        {"review not passed", true, false, true, kEnd + 1, 50, false},
        {"switch off", true, true, false, kStart, 0, false},
        {"before the window", true, true, true, kStart - 1, 0, false},
        {"over, claimable", true, true, true, kEnd + 1, 50, true},
        {"over, nothing to claim", true, true, true, kEnd + 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canPay = c.pay;
        auditPassed = c.audit;
        switchOn = c.sw;
        Now(c.now);
        Payments({{c.paid, kStart}});
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(RebateTest, AClaimIsSentPerTapAndOnlyASuccessReplacesTheClaimList) {
    Payments({{50, kStart}});
    system->ReceiveReward(0);
    EXPECT_TRUE(sent.empty()) << "not during the window";
    Now(kEnd + 1);
    // Neither call has an answer yet, so the claim still counts as open and both are sent.
    system->ReceiveReward(0);
    system->ReceiveReward(0);
    ASSERT_EQ(sent.size(), 2u) << "nothing waits for an earlier reply";
    EXPECT_EQ(sent[0].path, Oru::Endpoints::kReceiveRechargeRebatesReward.path);

    // The refused reply also lists the activity as received. That list must be ignored, or the
    // player would lose the claim without the reward.
    sent[0].callback(Reply(-1, {{kActivity, true}}));
    EXPECT_FALSE(model->ActivityIsReceive(0)) << "a refused claim changes nothing";
    EXPECT_EQ(claimed, 0);
    EXPECT_TRUE(model->ActivityIsCanReceive(0));

    sent[1].callback(Reply(0, {{kActivity, true}}));
    EXPECT_TRUE(model->ActivityIsReceive(0));
    EXPECT_EQ(claimed, 1);
    // The successful reply has marked the activity as received, so this tap stops before the API
    // and the count stays at 2.
    system->ReceiveReward(0);
    EXPECT_EQ(sent.size(), 2u) << "nothing more to claim";
}

TEST_F(RebateTest, ASuccessWithoutItsResponseLeavesAnEmptyClaimList) {
    Payments({{50, kStart}});
    // The entry for this activity says not received, so the claim can still be sent; the second
    // entry shows that other activities' records go too.
    Claims({{kActivity, false}, {kActivity + 1, true}});
    Now(kEnd + 1);
    system->ReceiveReward(0);
    ASSERT_EQ(sent.size(), 1u);
    // The result is success but the claim response is never set. It is read as an empty list,
    // which replaces both records, and the reward event is still raised.
    auto reply = std::make_shared<::Server::ServerMessage>();
    reply->mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    sent[0].callback(reply);
    EXPECT_TRUE(model->RechargeReceiveInfoDatas.empty());
    EXPECT_EQ(claimed, 1);
}

TEST_F(RebateTest, ARowThatForbidsClaimingSendsNothing) {
    // The model's check does not look at the row's flag and still says the reward can be claimed;
    // it is ReceiveReward that reads the flag and sends nothing.
    LoadTables(false);
    Payments({{50, kStart}});
    Now(kEnd + 1);
    EXPECT_TRUE(model->ActivityIsCanReceive(0));
    system->ReceiveReward(0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(RebateTest, BadRepliesAreBoundedAndTheirSumStaysInRange) {
    ::Server::UpdateRechargeRebatesDataResponse update;
    // Amounts alternate between -5 and a billion, and every third payment lies far outside the
    // window. Three of the billions inside it already exceed an int32. The first entry is both
    // negative and outside the window, and it is still stored: the window is applied when summing,
    // not when storing.
    for (int i = 0; i < 100000; ++i) {
        auto* p = update.add_rechargeinfodatas();
        p->set_rechargecount(i % 2 == 0 ? -5 : 1'000'000'000);
        p->set_recharegtime(i % 3 == 0 ? INT64_MAX : kStart);
    }
    model->UpdateData(update.rechargeinfodatas());
    EXPECT_LE(model->RechargeInfoDatas.size(), RechargeRebatesModel::kMaxEntries);
    ASSERT_FALSE(model->RechargeInfoDatas.empty());
    EXPECT_EQ(model->RechargeInfoDatas[0].RechargeCount, -5)
        << "a payment is kept as sent, a negative one too";
    EXPECT_EQ(model->GetRechargeCount(0), INT32_MAX) << "the sum stops at the int32 range";
    // By the table's ratios INT32_MAX yuan makes 1,000 + 2,147,483,547 * 2 = 4,294,968,094 sticks,
    // more than an int32 can hold. The check asks only that the result is positive.
    EXPECT_GT(system->GetRechargeRewardCount(95), 0);

    ::Server::ReceiveRechargeRebatesRewardResponse claims;
    // Repeated ids are not merged before the limit applies, so the list is bounded even when the
    // entries name one activity.
    for (int i = 0; i < 100000; ++i) claims.add_rechargereceiveinfodatas()->set_activityid(kActivity);
    model->UpdateReceiveState(claims.rechargereceiveinfodatas());
    EXPECT_LE(model->RechargeReceiveInfoDatas.size(), RechargeRebatesModel::kMaxEntries);
}

TEST_F(RebateTest, PushedPaymentsReplaceTheListUntilTheAccountChangesWhichLeavesTheModel) {
    auto push = std::make_shared<::Server::ServerMessage>();
    auto* p = push->mutable_updaterechargerebatesdataresponse()->add_rechargeinfodatas();
    p->set_rechargecount(30);
    p->set_recharegtime(kStart);
    // The push is handled within the call, so the model can be read on the next line without
    // running a frame.
    Oru::App::ApiManager::SendProtoMsg(push);
    EXPECT_EQ(model->GetRechargeCount(0), 30);
    auto empty = std::make_shared<::Server::ServerMessage>();
    // Calling the mutable accessor marks the response as present although its list is empty.
    // Without it the message would carry no payment update at all.
    empty->mutable_updaterechargerebatesdataresponse();
    Oru::App::ApiManager::SendProtoMsg(empty);
    EXPECT_EQ(model->GetRechargeCount(0), 0) << "an empty list empties it";

    Oru::App::ApiManager::SendProtoMsg(push);
    Claims({{kActivity, true}});
    // Ends the system's subscription but leaves the model's lists alone. The empty push that
    // follows would bring the sum to 0 if it were still received; it stays at 30.
    system->ClearData();
    EXPECT_EQ(model->GetRechargeCount(0), 30) << "the model keeps its values";
    EXPECT_FALSE(model->RechargeReceiveInfoDatas.empty());
    Oru::App::ApiManager::SendProtoMsg(empty);
    EXPECT_EQ(model->GetRechargeCount(0), 30) << "the push subscription has ended";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
