/*
 * Feeds the operation activity model hand-built server messages, or fills one data object
 * directly, then compares the stored fields, the answers and the names gathered in `events`. State
 * messages decide which records exist, which are open and which one a kind's data object points to
 * through Base; the base message carries counters, claims and lists. `events` keeps growing, so a
 * test clears it just before the step it measures. Many expected values hang on the order of the
 * calls, because one model and its data objects live through a whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/Core/Utils/TimeUtil.h"

#include "tests/Runtime/Activities/OperationActivityFixture.h"

namespace App::Runtime::Activities::Test {
namespace {

using Model = OperationActivityTest;

TEST_F(Model, StateRecordsKeepOnePlacePerIdAndBindTheOpenOneOfEachKind) {
    model->UpdateOperationActivityStateData(State(Id(Kind::WishBox), false));
    model->UpdateOperationActivityStateData(State(kSecondWishBox, true));
    model->UpdateOperationActivityStateData(State(999, true));  // no design row
    // The second message moves only the open flag and the times.
    model->UpdateOperationActivityStateData(State(Id(Kind::WishBox), true, kNow, kNow + 5));
    // Four messages leave two records: 999 was dropped, and the repeated wish box id updated its
    // record in place instead of adding a third.
    ASSERT_EQ(model->GetAllOperationActivity().size(), 2u);
    const OperationActivityData& first = *model->GetAllOperationActivity()[0];
    EXPECT_EQ(first.Id, Id(Kind::WishBox));
    EXPECT_TRUE(first.IsOpen);
    EXPECT_EQ(first.StartTime, kNow);
    EXPECT_EQ(first.EndTime, kNow + 5);
    // The first open record of the kind is the open one; the binding follows the last seen open.
    EXPECT_EQ(model->GetOpenOperationActivityData(Kind::WishBox)->Id, Id(Kind::WishBox));
    // The second message had bound Base to kSecondWishBox; the fourth moved it back here. The
    // lookup above goes by record order instead, so the two can name different boxes.
    EXPECT_EQ(model->WishBoxData.Base->Id, Id(Kind::WishBox));
    ASSERT_NE(model->WishBoxData.WishBoxCfg(), nullptr);

    // Closing keeps the binding; only the open flag falls.
    model->UpdateOperationActivityStateData(State(Id(Kind::WishBox), false));
    EXPECT_EQ(model->WishBoxData.Base->Id, Id(Kind::WishBox));
    // Base and the lookup now disagree: Base still names the closed box while the lookup skips it.
    // A set Base is therefore no proof that the activity is open.
    EXPECT_EQ(model->GetOpenOperationActivityData(Kind::WishBox)->Id, kSecondWishBox);

    // A welfare activity seen open lights its dot's recompute.
    events.clear();
    model->UpdateOperationActivityStateData(State(Id(Kind::DayWelfare), true));
    EXPECT_EQ(events, std::vector<std::string>{"welfareDot"});
}

TEST_F(Model, PaidKindsNeverEnterWhilePayingIsNotAllowed) {
    // The flag must fall before the messages go in, because a paid kind's record is refused on
    // arrival. That leaves no list for the kind (nullptr rather than an empty one) and no Base.
    // CuriosaExchange is not held back by this flag.
    Common::StaticHelper::IsAuditPassed() = false;
    for (const Kind k : {Kind::AccruedRecharge, Kind::RechargeDay, Kind::CuriosaExchange})
        model->UpdateOperationActivityStateData(State(Id(k), true));
    EXPECT_FALSE(model->OperationActivityIsOpen(Kind::AccruedRecharge));
    EXPECT_EQ(model->GetOperationActivityDatas(Kind::RechargeDay), nullptr);
    EXPECT_TRUE(model->OperationActivityIsOpen(Kind::CuriosaExchange));
    EXPECT_EQ(model->AccruedRechargeData.Base, nullptr);
}

TEST_F(Model, BaseRecordAppliesOnlyWhatItCarries) {
    // `fill` builds the message under test, `check` reads the model afterwards, and `events` is
    // the exact list expected, in order, so an extra dot event fails a case as much as a missing
    // one.
    struct Case {
        const char* name;
        std::function<void(::App::OperationActivityBaseData&)> fill;
        std::function<void(const OperationActivityModel&)> check;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"wish counters without the free count change nothing",
         [](auto& b) {
             // The free count is the gate for the three wish counters. Without it the sent 4 and 7
             // are ignored and the seed's 2 and 9 remain.
             b.set_usesticktenlotterynum(4);
             b.set_currselectitem(7);
         },
         [](const auto& m) {
             EXPECT_EQ(m.WishBoxData.UseStickTenLotteryNum, 2);
             EXPECT_EQ(m.WishBoxData.CurrSelectItem, 9);
         },
         {}},
        {"the free count alone zeroes the other two",
         [](auto& b) { b.set_freesinglelotterynum(1); },
         [](const auto& m) {
             EXPECT_EQ(m.WishBoxData.FreeSingleLotteryNum, 1);
             // Once the gate field is present all three are copied, and an unset protobuf number
             // reads as 0, so 2 and 9 both become 0.
             EXPECT_EQ(m.WishBoxData.UseStickTenLotteryNum, 0);
             EXPECT_EQ(m.WishBoxData.CurrSelectItem, 0);
         },
         {"freeDot", "tenDot"}},
        {"claims without the sum stay",
         [](auto& b) { b.add_alreadyreceiverechargerewards(3); },
         [](const auto& m) {
             // Claims are gated by the recharge sum in the same way: the sent 3 is not merged into
             // the seed's claim 1.
             EXPECT_EQ(m.AccruedRechargeData.AlreadyReceiveRewards, std::vector<std::int32_t>{1});
         },
         {}},
        {"the sum with an empty list empties the claims",
         [](auto& b) { b.set_rechargenum(50); },
         [](const auto& m) {
             EXPECT_EQ(m.AccruedRechargeData.RechargeNum, 50);
             // With the sum present the claim list is replaced as a whole, so an empty list here
             // means that nothing is claimed.
             EXPECT_TRUE(m.AccruedRechargeData.AlreadyReceiveRewards.empty());
         },
         {"accruedDot"}},
        {"empty lists change nothing and light nothing",
         [](auto& b) { (void)b; },
         [](const auto& m) {
             // A protobuf repeated field cannot tell "empty" from "not sent", so these lists have
             // no way to be cleared by a message; an empty one leaves the seed's single entry.
             EXPECT_EQ(m.ActivityTaskData.TaskInfoDatas.size(), 1u);
             EXPECT_EQ(m.ActivityWelfareData.WelfareDatas.size(), 1u);
             EXPECT_EQ(m.ActivityLuckyDrawData.LimitPoolDrawData.size(), 1u);
         },
         {}},
        {"the stage alone keeps the old exchange list",
         [](auto& b) { b.set_curiosastage(2); },
         [](const auto& m) { EXPECT_EQ(m.CuriosaData.CuriosaExchangeDatas.size(), 2u); },
         {}},
        {"stage and count rebuild it for the new stage",
         [](auto& b) {
             // The rebuild needs both fields in one message. Stage 1 gave two rows from the seed;
             // stage 2 has one, the row with id 3.
             b.set_curiosastage(2);
             b.set_curiosareceivecount(1);
         },
         [](const auto& m) {
             // ASSERT leaves just this lambda, which protects the index below; the event
             // comparison in the loop still runs.
             ASSERT_EQ(m.CuriosaData.CuriosaExchangeDatas.size(), 1u);
             EXPECT_EQ(m.CuriosaData.CuriosaExchangeDatas[0].CfgId, 3);
         },
         {}},
        {"vitality mask 2 marks only the first window",
         [](auto& b) { b.set_isreceivechargevitality(2); },
         [](const auto& m) {
             // The morning claim is bit 1, value 2, of the mask; the afternoon has a bit of its
             // own, so it stays unclaimed.
             EXPECT_TRUE(m.VitalityData.AMReceive);
             EXPECT_FALSE(m.VitalityData.PMReceive);
         },
         {}},
    };
    // The same model serves all cases. Whatever the seed does not carry, such as the vitality
    // mask, is not reset between them, so a new case must not count on its starting value.
    for (const Case& c : cases) {
        // A known state: two ten-draws, wish 9, claim 1, one task, one welfare, one pool, stage 1.
        ::App::OperationActivityBaseData seed;
        seed.set_freesinglelotterynum(3);
        seed.set_usesticktenlotterynum(2);
        seed.set_currselectitem(9);
        seed.set_rechargenum(10);
        seed.add_alreadyreceiverechargerewards(1);
        seed.set_curiosastage(1);
        // The explicit 0 matters: it makes the count present, and without it the stage would not
        // rebuild the exchange list to its two stage 1 rows.
        seed.set_curiosareceivecount(0);
        auto* task = seed.add_luckydrawtaskinfodatas();
        task->set_taskid(1);
        auto* w = seed.add_daywelfareinfodatas();
        w->set_welfareid(1);
        seed.add_luckydrawitemdatas()->set_poolid(2);
        model->UpdateOperationActivityBaseData(seed);
        // Seeding raises dot events of its own, which must not be counted for the case.
        events.clear();
        ::App::OperationActivityBaseData b;
        c.fill(b);
        model->UpdateOperationActivityBaseData(b);
        SCOPED_TRACE(c.name);
        c.check(*model);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(Model, BaseRecordBoundsWhatWouldOverflowAndKeepsNegativeCountsAsSent) {
    ::App::OperationActivityBaseData b;
    b.set_recordtime(std::numeric_limits<std::int64_t>::max());
    b.set_freesinglelotterynum(-5);
    b.set_rechargenum(-1);
    b.set_luckydrawcount(-3);
    b.set_signluckycoststick(-7);
    // Ids equal the loop index, so task 1 lies near the front and can still be looked up after the
    // list is cut to kReplyListLimit.
    for (int i = 0; i < 100'000; ++i) {
        auto* t = b.add_luckydrawtaskinfodatas();
        t->set_taskid(i);
        t->set_process(-1);
        b.add_alreadyreceiverechargerewards(i);
    }
    // The same welfare twice: the later entry is kept.
    auto* w1 = b.add_daywelfareinfodatas();
    w1->set_welfareid(1);
    w1->set_buyedcount(1);
    auto* w2 = b.add_daywelfareinfodatas();
    w2->set_welfareid(1);
    w2->set_buyedcount(-4);
    model->UpdateOperationActivityBaseData(b);
    // The expectation comes from the model's own ClampTime, so this pins that the bound is
    // applied, not what its value is.
    EXPECT_EQ(model->RecordTime, OperationActivityModel::ClampTime(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(model->WishBoxData.FreeSingleLotteryNum, -5);
    EXPECT_EQ(model->AccruedRechargeData.RechargeNum, -1);
    EXPECT_EQ(model->ActivityLuckyDrawData.DrawCount, -3);
    EXPECT_EQ(model->ActivityCostStickData.CostStick, -7);
    EXPECT_EQ(model->ActivityTaskData.TaskInfoDatas.size(),
              static_cast<std::size_t>(Common::kReplyListLimit));
    // The first half of the state is the raw progress: the sent -1 is neither raised to 0 nor
    // rejected.
    EXPECT_EQ(model->ActivityTaskData.GetTaskState(1).first, -1);
    EXPECT_EQ(model->AccruedRechargeData.AlreadyReceiveRewards.size(),
              static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(model->ActivityWelfareData.GetWelfareState(1), -4);
    // A time before 1970 is a date like any other; only one before year 1 is held there.
    model->UpdateOperationActivityStateData(
        State(Id(Kind::WishBox), true, -5, std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(model->GetAllOperationActivity().back()->StartTime, -5);
    EXPECT_EQ(model->GetAllOperationActivity().back()->EndTime,
              OperationActivityModel::ClampTime(std::numeric_limits<std::int64_t>::min()));
    // Rules out a clamp at 1970: if ClampTime returned 0 here, the comparison above would still
    // hold, but this one would not.
    EXPECT_LT(model->GetAllOperationActivity().back()->EndTime, -5);
}

TEST_F(Model, CumulativeDotWalksTheTiersInTableOrderAndStopsAtTheFirstUnreached) {
    // Tiers in table order: 200 yuan (id 1), 100 (id 2), 99.99 (id 3).
    model->UpdateOperationActivityStateData(State(Id(Kind::AccruedRecharge), true));
    // Sums are whole yuan while tier prices are kept in hundredths and divided as integers. In the
    // last case 99 would reach the third tier, yet the walk ends at the first row's 200 and never
    // gets there.
    struct Case {
        std::int32_t sum;
        std::vector<std::int32_t> claimed;
        bool lit;
    } cases[] = {
        {150, {}, false},         // 200 is not reached, so the later tiers never count
        {200, {1, 2}, true},      // 9999 / 100 is 99: the third is reached
        {200, {1, 2, 3}, false},  // everything reached is claimed
        {99, {}, false},
    };
    for (const Case& c : cases) {
        // The fields are written directly, so the check is asked alone, without a message that
        // would recompute the dot as well.
        model->AccruedRechargeData.RechargeNum = c.sum;
        model->AccruedRechargeData.AlreadyReceiveRewards = c.claimed;
        EXPECT_EQ(model->CheckAccruedRechageRewardRedDot(), c.lit) << c.sum;
    }
}

TEST_F(Model, VitalityWindowsIncludeTheirLastSecondAndReportEachKindOfChange) {
    ActivityVitalityData v;
    EXPECT_EQ(v.AMStartTimeSpan, Vell::Lang::TimeSpan(9, 0, 0));
    EXPECT_EQ(v.PMendTimeSpan, Vell::Lang::TimeSpan(21, 0, 0));
    // Taking off the seconds already passed in kNow's day lets `at` receive plain seconds of the
    // day.
    const std::int64_t midnight = kNow - kNow % kDay;
    // The refresh events one refresh at a time of day sends.
    const auto at = [&](std::int64_t secondsOfDay) {
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(midnight + secondsOfDay));
        // `v` keeps its flags from one call to the next, so the returned count tells what changed
        // since the previous call. Reordering the checks below changes their numbers.
        events.clear();
        v.RefreshVitalityState();
        return std::count(events.begin(), events.end(), "vitality");
    };
    const int noon = 12 * 3600;
    EXPECT_EQ(at(noon), 1);  // the morning opens
    EXPECT_TRUE(v.AMIsOpen);
    EXPECT_FALSE(v.AMIsOverdue);
    // Each flag that flips sends its own event: AMIsOpen falls and AMIsOverdue rises in the same
    // refresh, one second past the end.
    EXPECT_EQ(at(noon + 1), 2);  // closes and goes overdue: two events
    EXPECT_FALSE(v.AMIsOpen);
    EXPECT_TRUE(v.AMIsOverdue);
    EXPECT_EQ(at(noon + 2), 0);
    EXPECT_EQ(at(0), 1);  // midnight: nothing is overdue
    // Only the end makes a window overdue, also for a time before its start.
    v.AMStartTimeSpan = Vell::Lang::TimeSpan(10, 0, 0);
    v.AMendTimeSpan = Vell::Lang::TimeSpan(9, 0, 0);
    // At 9:30 the 10:00 start has not come but the 9:00 end has passed. AMIsOpen was already
    // false, so just the overdue flag changes and one event goes out.
    EXPECT_EQ(at(9 * 3600 + 1800), 1);
    EXPECT_FALSE(v.AMIsOpen);
    EXPECT_TRUE(v.AMIsOverdue);
    // 4 | 1 | 8 is 13, where bit 1 is clear: the morning reads unclaimed, and the extra bits do no
    // harm to the afternoon's claim.
    v.SetVitalityReceiveState(4 | 1 | 8);
    EXPECT_FALSE(v.AMReceive);
    EXPECT_TRUE(v.PMReceive);
}

TEST_F(Model, DataObjectsAnswerFromTheirRowsAndMasks) {
    OpenAll();
    // Recharge days 1, 3, 33: 33 shares bit 1 with day 1.
    auto& days = model->RechargeDayData;
    // The days that count are `accumulated` minus `offset`, as in 9 - 5 = 4. Day d is claimed when
    // bit d modulo 32 of `mask` is set, so 0b1010 holds days 1 and 3.
    const struct {
        std::int32_t accumulated, offset, mask;
        bool reward;
    } dayCases[] = {
        {2, 0, 0, true},         // day 1 reached, unclaimed
        {2, 0, 1 << 1, false},   // day 1 claimed, day 3 not reached: the walk stops
        {9, 5, 1 << 1, true},    // 4 counted days: day 3 reached, unclaimed
        {9, 5, 0b1010, false},   // days 1 and 3 claimed, 33 not reached
        {40, 0, 0b1010, false},  // 33 reads bit 1: claimed with day 1
    };
    for (const auto& c : dayCases) {
        days.ReceiveRechargeDayRewardCount = c.offset;
        days.ReceiveRechargeDayRewardData = c.mask;
        EXPECT_EQ(days.IsReward(c.accumulated), c.reward) << c.accumulated << " " << c.mask;
    }

    // Pools: CountLimit 0 has no limit whatever the counters say; the limited pool stops at 3.
    auto& lucky = model->ActivityLuckyDrawData;
    ::google::protobuf::RepeatedPtrField<::App::LuckyDrawPoolItemInfoData> pools;
    auto* p1 = pools.Add();
    p1->set_poolid(1);
    p1->set_count(99);
    auto* p2 = pools.Add();
    p2->set_poolid(2);
    p2->set_count(3);
    p2->set_drawcount(4);
    lucky.UpdateLimitPoolDrawData(pools);
    // The second value is the pool's limit, not its count: pool 1 answers 0 although its count is
    // 99.
    EXPECT_EQ(lucky.GetPoolIsCanDraw(1), std::make_pair(true, 0));
    EXPECT_EQ(lucky.GetPoolIsCanDraw(2), std::make_pair(false, 3));
    EXPECT_EQ(lucky.GetLimitPoolDrawCount(2), 4);
    lucky.DrawCount = 10;
    lucky.AccruedLuckyDrawRewardReceivedState = 0;
    EXPECT_EQ(lucky.GetAccruedLuckyDrawRewardIsReceived(0), kClaimable);
    EXPECT_EQ(lucky.GetAccruedLuckyDrawRewardIsReceived(1), kNotReached);
    EXPECT_EQ(lucky.GetAccruedLuckyDrawRewardIsReceived(7), kNotReached);  // no such milestone
    // Marks the claim locally, with no server message: the milestone turns from claimable to
    // claimed at once.
    lucky.SetAccruedLuckyDrawRewardReceived(0);
    EXPECT_EQ(lucky.GetAccruedLuckyDrawRewardIsReceived(0), kClaimed);

    // Tasks: Login 3 counts; CostStick is outside the sixteen kinds, so its target is 0.
    auto& tasks = model->ActivityTaskData;
    EXPECT_EQ(tasks.GetTaskNum(1), 3);
    EXPECT_EQ(tasks.GetTaskNum(2), 0);
    ::google::protobuf::RepeatedPtrField<::App::LuckyDrawTaskInfoData> list;
    auto* t2 = list.Add();
    t2->set_taskid(2);
    t2->set_process(0);
    // IsNewTarget compares an incoming list with the stored one, so it has to be asked before
    // UpdateTaskInfoDatas; afterwards the same list holds no news.
    EXPECT_TRUE(tasks.IsNewTarget(list));  // target 0 counts as done at any progress
    tasks.UpdateTaskInfoDatas(list);
    EXPECT_FALSE(tasks.IsNewTarget(list));  // already done: nothing new
    EXPECT_FALSE(tasks.TaskIsReceive());    // a 0 target never lights the dot
    // Rewrites the list's single entry instead of adding one: the message now speaks of task 1,
    // whose progress 3 meets its target 3.
    t2->set_taskid(1);
    t2->set_process(3);
    EXPECT_TRUE(tasks.IsNewTarget(list));
    tasks.UpdateTaskInfoDatas(list);
    EXPECT_TRUE(tasks.TaskIsReceive());

    // Stick rewards 100, 200, 300 with ids 30, 29, 28: the third row uses bit 2.
    auto& sticks = model->ActivityCostStickData;
    sticks.CostStick = 300;
    // Claim bits follow the row's position, not its id: 0b011 covers ids 30 and 29, leaving id 28
    // on bit 2.
    sticks.CostStickRewardState = 0b011;
    EXPECT_EQ(sticks.GetRewardState(30), kClaimed);
    EXPECT_EQ(sticks.GetRewardState(28), kClaimable);
    EXPECT_TRUE(sticks.RewardIsReceive());
    sticks.CostStickRewardState = 0b111;
    EXPECT_FALSE(sticks.RewardIsReceive());
    sticks.CostStick = 150;
    EXPECT_EQ(sticks.GetRewardState(29), kNotReached);
    // The argument is the new total, not an amount to add. From 150, a total of 200 newly reaches
    // the second row and 199 does not.
    EXPECT_TRUE(sticks.IsNewTarget(200));
    EXPECT_FALSE(sticks.IsNewTarget(199));
    EXPECT_FALSE(ActivityCostStickData().IsNewTarget(1'000));  // unbound

    // Free welfare: pack 1 costs sticks, 2 is free, 3 is paid.
    auto& welfare = model->ActivityWelfareData;
    EXPECT_TRUE(welfare.IsFreeOfChargeWelfare());
    ::App::DayWelfareInfoData bought;
    bought.set_welfareid(2);
    bought.set_buyedcount(1);
    welfare.UpdateWelfareInfoData(bought);
    // The dot depends on pack 2 alone: one purchase uses it up, and the stick-priced and paid
    // packs do not keep it lit.
    EXPECT_FALSE(welfare.IsFreeOfChargeWelfare());
}

TEST_F(Model, CuriosaListsTheStagesRowsByQualityThenItemAndCountsAgainstItsLimit) {
    OpenAll();
    auto& curiosa = model->CuriosaData;
    // The stage goes in first, because the update picks its rows by the stage stored at that
    // moment.
    curiosa.CuriosaStage = 1;
    ::google::protobuf::RepeatedPtrField<::App::CuriosaExchangeInfoData> counts;
    auto* c = counts.Add();
    c->set_cid(1);
    c->set_exchangecount(2);
    curiosa.UpdateCuriosaExchangeData(&counts);
    ASSERT_EQ(curiosa.CuriosaExchangeDatas.size(), 2u);
    EXPECT_EQ(curiosa.CuriosaExchangeDatas[0].CfgId, 2);  // item 8 before item 9 at one quality
    // Row 1's two exchanges have used up its limit, which gives 0. Row 2 has exchanges left, so
    // its answer depends on the tickets held: 1 for too few, 2 once there are 3.
    EXPECT_EQ(curiosa.IsExchange(1), 0);
    EXPECT_EQ(curiosa.IsExchange(2), 1);
    Hold(kTicket, 3);
    EXPECT_EQ(curiosa.IsExchange(2), 2);
    EXPECT_EQ(curiosa.IsExchange(3), -1);  // another stage's row
    curiosa.CuriosaStage = 7;
    // Null counts are accepted. A stage without rows empties the list rather than keeping the
    // previous stage's.
    curiosa.UpdateCuriosaExchangeData(nullptr);
    EXPECT_TRUE(curiosa.CuriosaExchangeDatas.empty());
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
