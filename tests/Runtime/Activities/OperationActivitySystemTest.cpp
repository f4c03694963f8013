/*
 * Drives the activity system against a scripted server and checks what it asks, what it applies to
 * the model and what it announces. A test sets the model directly or by a push, scripts the reply
 * for a path, and then calls the system or sends a command. It reads the outcome from the model,
 * from the requests the server has counted, and from the `events` and `tracked` logs. Where a
 * reply is expected, it waits with Until or Quiet before it looks. Both logs grow as a test runs,
 * so they are either cleared before an exact comparison or read as running totals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "App/Runtime/Activities/OperationActivityCommands.h"
#include "tests/Runtime/Activities/OperationActivityFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Activities::Test {
namespace {

using System = OperationActivityTest;
constexpr const char* kResult = "/api/v1/operationActivity/OperationActivityResult";
constexpr const char* kNewDay = "/api/v1/operationActivity/UpdateOperationActivityNewDay";

// Each row: the activity's open kind, chapter condition, state and times, and
// whether one pass asks the server about it.
TEST_F(System, ThePassAsksOnlyAboutActivitiesWhoseStateMayHaveChanged) {
    using namespace cfg::ActivityOpenType;
    // `cfg` is a factory, not a value, so a row builds its table entry only when its turn comes.
    // `open`, `start` and `end` are the state the pass sees, and `asked` is the IsResp mark it
    // must leave behind.
    struct Row {
        const char* name;
        std::function<cfg::OperationActivityCfg()> cfg;
        bool open;
        std::int64_t start, end;
        bool asked;
    };
    // The condition defaults to 0, which no row treats as short. The rows that pass 5 are the ones
    // whose chapter condition is not met.
    auto start = [](std::int32_t condition = 0) {
        return Activity<StartDay>(1, Kind::VitalityType, 1, condition);
    };
    auto world = [] { return Activity<WorldDay>(1, Kind::VitalityType); };
    auto forever = [] { return Activity<Forever>(1, Kind::VitalityType); };
    // The edges are strict on both sides: an end equal to kNow still counts as running, and a
    // start equal to kNow counts as not yet started. A closed start-day activity is asked about
    // once its start has passed, even with its end at kNow - 1, whereas a closed world-day
    // activity must also still be inside its window.
    const std::vector<Row> rows = {
        {"chapter short, open: the server is to close it", [&] { return start(5); }, true, kNow + 9, kNow + 9,
         true},
        {"chapter short, closed", [&] { return start(5); }, false, kNow - 9, kNow + 9, false},
        {"start-day open, ended", [&] { return start(); }, true, kNow - 9, kNow - 1, true},
        {"start-day open, running", [&] { return start(); }, true, kNow - 9, kNow, false},
        {"start-day closed, started", [&] { return start(); }, false, kNow - 1, kNow - 1, true},
        {"start-day closed, not started", [&] { return start(); }, false, kNow, kNow + 9, false},
        {"world-day open, ended", world, true, kNow - 9, kNow - 1, true},
        {"world-day closed, inside", world, false, kNow - 1, kNow + 1, true},
        {"world-day closed, ended", world, false, kNow - 9, kNow - 1, false},
        {"forever closed", forever, false, 0, 0, true},
        {"forever open", forever, true, 0, 0, false},
    };
    // The replies are held back, so no answer can change an activity while the rows are being
    // checked.
    server.On("POST", kResult, ScriptedReply::Hold());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each case its own architecture over a one-row table.
        std::vector<cfg::OperationActivityCfg> one;
        one.push_back(r.cfg());
        auto tables = std::make_shared<cfg::Tables>();
        // The one-row table goes in before the state is applied, so that activity 1 is looked up
        // in this row's configuration and not in the one before it.
        tables->Load(ConfigTest::LoaderOf({{"operationactivity", cfg::WriteTable(one)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        model->UpdateOperationActivityStateData(State(1, r.open, r.start, r.end));
        OperationActivityData& data = *model->GetAllOperationActivity().back();
        // The fields are written again by hand, so the row's values hold whatever the update made
        // of them. Clearing IsResp matters most: a mark left from an earlier row would keep the
        // pass from asking.
        data.IsOpen = r.open;
        data.StartTime = r.start;
        data.EndTime = r.end;
        data.IsResp = false;
        system->RefreshActivityOpenOrClose();
        // IsResp is read straight after the pass, with no wait, because the mark is set when the
        // question is asked and not when it is answered.
        EXPECT_EQ(data.IsResp, r.asked);
    }
}

TEST_F(System, TheAccumulatorKeepsTheFractionAndRunsOncePerSecond) {
    // Subtracting the current value brings the accumulator to exactly 0.95, whatever the fixture's
    // own steps left in it.
    system->Step(0.95f - system->TimeStep());
    EXPECT_NEAR(system->TimeStep(), 0.95f, 1e-4f);
    // 0.95 + 0.1 is 1.05: one whole second is taken off and 0.05 stays. An accumulator reset to 0
    // would fail here and would lose a little time with each pass.
    system->Step(0.1f);
    EXPECT_NEAR(system->TimeStep(), 0.05f, 1e-4f);
}

TEST_F(System, AResultReplyAppliesStateThenBaseThenAnnouncesAndARefusedActivityIsNotAskedAgain) {
    // Closed but inside its window, so the next pass has a reason to ask about it.
    model->UpdateOperationActivityStateData(State(Id(Kind::WishBox), false, kNow - 9, kNow + 9));
    server.On("POST", kResult, ScriptedReply::Ok(Reply([](auto& m) {
                  auto* r = m.mutable_operationactivityresultresponse();
                  *r->mutable_operationactivitydata() = State(Id(Kind::WishBox), true);
                  // The base data travels in the same reply as the state, and it is what sets off
                  // the two dot events expected below.
                  r->mutable_operationactivitybasedata()->set_freesinglelotterynum(2);
              })));
    // Drops whatever the setup and the state update announced, so the list compared below belongs
    // to this one reply.
    events.clear();
    system->RefreshActivityOpenOrClose();
    // "result" is the last of the three events, so waiting for it means the whole sequence is
    // there to compare.
    ASSERT_TRUE(Until([&] { return Has("result"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"freeDot", "tenDot", "result"}));
    EXPECT_TRUE(model->OperationActivityIsOpen(Kind::WishBox));
    // A successful reply takes the mark off again, which lets a later pass ask about the same
    // activity when its state next falls due.
    EXPECT_FALSE(model->GetAllOperationActivity()[0]->IsResp);

    // One refusal keeps the mark: no further question about that activity.
    model->UpdateOperationActivityStateData(State(Id(Kind::WishBox), true, kNow - 9, kNow - 1));
    // The activity is now open with an end at kNow - 1, so the pass wants to ask. From here on the
    // server refuses.
    server.On("POST", kResult, ScriptedReply::Ok(Reply({}, ::Oru::ErrorCode_Fail)));
    // The successful question above is already in the count, so only the difference is compared.
    const std::size_t before = Sent(kResult);
    for (int i = 0; i < 5; ++i) {
        system->RefreshActivityOpenOrClose();
        // Each refusal must be in before the next pass starts. Otherwise the passes could be held
        // back by a request still under way and not by the mark that is being tested.
        ASSERT_TRUE(Quiet());
    }
    EXPECT_EQ(Sent(kResult) - before, 1u);
    EXPECT_TRUE(model->GetAllOperationActivity()[0]->IsResp);
    // The window is over, yet the activity stays open: the client does not close it by its own
    // clock but waits for the server to say so.
    EXPECT_TRUE(model->OperationActivityIsOpen(Kind::WishBox));
}

TEST_F(System, ANewDayIsAskedAtMostEvery60SecondsAndRetriedAfterEveryFailure) {
    // The setup has already recorded today, so nothing is due until the server time moves on by a
    // day.
    EXPECT_EQ(model->RecordTime, kNow);
    // Tomorrow, with a reply that still names yesterday: again only 60 s later.
    Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kNow + kDay));
    system->Step(60);
    ASSERT_TRUE(Quiet());
    // One of the two requests went out before this step; the step of 60 seconds adds the other.
    EXPECT_EQ(Sent(kNewDay), 2u);
    // The reply did not bring the day up to date, so the question is still due, but 59 seconds are
    // one short of the interval.
    system->Step(59);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent(kNewDay), 2u);
    server.On("POST", kNewDay, ScriptedReply::Ok(Reply({}, ::Oru::ErrorCode_Fail)));
    // Each step of 60 seconds must bring exactly one request, 13 in all. A failure that left the
    // updating flag set would stop the series after the first.
    for (int i = 0; i < 13; ++i) {
        system->Step(60);
        ASSERT_TRUE(Quiet());
    }
    EXPECT_EQ(Sent(kNewDay), 2u + 13u);
    // The flag has to be down after a failure too, since it is what keeps a second request from
    // starting while one is under way.
    EXPECT_FALSE(system->IsUpdateNewDayData());
}

TEST_F(System, PushesTestTheTargetOnTheOldStateThenStore) {
    // With the activities open, the pushes below are free to count towards their targets.
    OpenAll();
    auto push = [](const std::function<void(::Server::ServerMessage&)>& fill) {
        ::Server::ServerMessage m;
        fill(m);
        // The message is handed to the same entry point that spreads server messages to their
        // listeners, with no request before it.
        Oru::App::ApiManager::SendProtoMsg(std::make_shared<const ::Server::ServerMessage>(std::move(m)));
    };
    auto missions = [&] {
        // `rfind` with position 0 is a prefix test. The log is not cleared in this test, so the
        // expected numbers are running totals: 1 after the recharges, 2 after the sticks, and
        // still 2 after the tasks.
        return std::count_if(tracked.begin(), tracked.end(),
                             [](const std::string& t) { return t.rfind("Track mission_complete", 0) == 0; });
    };
    // Recharge 6 reaches the first sign-lucky tier; the same again reaches nothing new.
    for (int i = 0; i < 2; ++i)
        push([](auto& m) {
            // The two amounts differ on purpose, so that storing one in the other's place would
            // show.
            m.mutable_accruedrechargenumchangeresponse()->set_rechargenum(7);
            m.mutable_accruedrechargenumchangeresponse()->set_signluckyaccruedrecharge(6);
        });
    // The first push goes from below the tier to 6 and counts. The second finds 6 already stored,
    // so nothing is newly reached. If the value were stored before the test, even the first push
    // would look like old news.
    EXPECT_EQ(missions(), 1);
    EXPECT_EQ(model->AccruedRechargeData.RechargeNum, 7);
    EXPECT_EQ(model->ActivityAccruedRechargeData.SignLuckyAccruedRecharge, 6);
    // Only the sum: the sign-lucky amount reads as 0.
    push([](auto& m) { m.mutable_accruedrechargenumchangeresponse()->set_rechargenum(8); });
    EXPECT_EQ(model->ActivityAccruedRechargeData.SignLuckyAccruedRecharge, 0);

    // Three thousand million does not fit in a signed 32-bit integer, whose largest value is
    // 2,147,483,647, so any narrowing on the way to the model would show.
    push([](auto& m) { m.mutable_signluckycoststickresponse()->set_signluckycoststick(3'000'000'000LL); });
    EXPECT_EQ(model->ActivityCostStickData.CostStick, 3'000'000'000LL);
    EXPECT_EQ(missions(), 2);
    // A task pushed twice keeps the later entry.
    push([](auto& m) {
        auto* r = m.mutable_luckydrawtaskdataresponse();
        auto* a = r->add_luckydrawtaskinfodatas();
        a->set_taskid(1);
        a->set_process(1);
        auto* b = r->add_luckydrawtaskinfodatas();
        b->set_taskid(1);
        b->set_process(2);
    });
    // Both entries name task 1, with progress 1 and then 2. The list is applied in order, so 2
    // remains.
    EXPECT_EQ(model->ActivityTaskData.GetTaskState(1).first, 2);
    EXPECT_EQ(missions(), 2);
    events.clear();
    push([](auto& m) {
        // One purchase of pack 2, the free one, uses it up. That is why IsFreeOfChargeWelfare
        // turns false below and the dot is refreshed.
        auto* w = m.mutable_updatedaywelfareinfodataresponse()->add_daywelfareinfodatas();
        w->set_welfareid(2);
        w->set_buyedcount(1);
    });
    EXPECT_EQ(events, (std::vector<std::string>{"welfare", "welfareDot"}));
    EXPECT_FALSE(model->IsFreeOfChargeWelfare());
}

TEST_F(System, LocalRefusalsToastAndSendNothing) {
    OpenAll();
    // These three lines bring about the "already done" refusals. The others follow from the counts
    // and the bag as the fixture leaves them.
    model->CuriosaData.IsReceiveCuriosaReward = true;
    // Bit 1 stands for day 33 as well as day 1, because the day is reduced to five bits: 33 & 31
    // is 1.
    model->RechargeDayData.ReceiveRechargeDayRewardData = 1 << 1;
    model->WishBoxData.CurrSelectItem = 5;
    // A null `toast` marks a call that must be turned down without telling the player anything.
    struct Case {
        const char* toast;
        std::function<void()> call;
    } cases[] = {
        {"奖励已领取！", [&] { system->ReceiveCuriosaReward(); }},
        {"积天奖励已经领取,不能重复领取！", [&] { system->ReceiveRechargeDayReward(33); }},  // bit 33 & 31
        {"未达到领取条件！", [&] { system->SignLuckyAccruedLuckyDraw(0); }},
        {"未达成领取条件！", [&] { system->ReceivedActivityTaskReward(1); }},
        {"任务未完成！", [&] { system->ReceivedSignLuckyAccruedRechargeReward(10); }},
        {"任务未完成！", [&] { system->ReceivedSignLuckyCostStickReward(30); }},
        {"道具不足！", [&] { system->SignLuckyDrawCard(true); }},
        {"货币不足！", [&] { system->BuyWelfare(1); }},
        {nullptr, [&] { system->ExchangeCuriosa(99); }},      // no such exchange
        {nullptr, [&] { system->ReceiveAccruedReward(3); }},  // not reached
        {nullptr, [&] { system->SelectWishItem(5); }},        // already the wish
    };
    for (const Case& c : cases) {
        const std::size_t before = ActivityRequests();
        // The toast list keeps growing over the cases, so each case compares against its length
        // just before the call.
        const std::size_t toasts = Oru::Test::ToastTexts().size();
        c.call();
        // Gives a request that should not have been sent the time to reach the server, so that the
        // count below can catch it.
        ASSERT_TRUE(Quiet());
        EXPECT_EQ(ActivityRequests(), before) << (c.toast ? c.toast : "silent");
        const auto shown = Oru::Test::ToastTexts();
        if (c.toast) {
            // This must be an ASSERT: on an empty list the `back()` that follows would be
            // undefined behaviour.
            ASSERT_EQ(shown.size(), toasts + 1);
            EXPECT_EQ(shown.back(), c.toast);
        } else {
            EXPECT_EQ(shown.size(), toasts);
        }
    }
    // A free pack is bought holding none of the currency.
    const std::size_t before = Sent("/api/v1/operationActivity/BuySignLuckyWelfare");
    server.On("POST", "/api/v1/operationActivity/BuySignLuckyWelfare", ScriptedReply::Ok(Reply()));
    // Pack 2 costs nothing, so the currency check that stopped pack 1 above must let it through.
    system->BuyWelfare(2);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("/api/v1/operationActivity/BuySignLuckyWelfare"), before + 1);
    // A paid pack goes to the payment road, a free one at its limit is refused.
    ::App::DayWelfareInfoData bought;
    bought.set_welfareid(2);
    // A count of 1 is enough to reach this pack's limit, so the same call that just went out is
    // now refused with a toast.
    bought.set_buyedcount(1);
    model->ActivityWelfareData.UpdateWelfareInfoData(bought);
    system->BuyWelfare(2);
    EXPECT_EQ(Oru::Test::ToastTexts().back(), "礼包已达购买上限！");
    // Draws the bag cannot pay name the missing item.
    model->WishBoxData.FreeSingleLotteryNum = 0;
    events.clear();
    // With no free draw left and too few items in the bag, both draws end in the same event, once
    // for each call.
    system->SingleLottery();
    system->MultipleLottery();
    EXPECT_EQ(events, (std::vector<std::string>{"drawRefused", "drawRefused"}));
}

TEST_F(System, ClaimRepliesApplyAndAnnounceInOrderAndBadRepliesChangeNothing) {
    OpenAll();
    // The amounts from here to the stick draw count are large enough for each claim below to pass
    // its local check. Without them the call would be refused before it reached the server.
    Hold(kTicket, 1000);
    Hold(kStick, 1000);
    model->AccruedRechargeData.RechargeNum = 200;
    model->ActivityAccruedRechargeData.SignLuckyAccruedRecharge = 100;
    model->ActivityCostStickData.CostStick = 1000;
    model->ActivityLuckyDrawData.DrawCount = 50;
    model->WishBoxData.FreeSingleLotteryNum = 0;
    model->WishBoxData.UseStickTenLotteryNum = 1;
    // `reply` fills in the good answer, `call` makes the claim, `check` reads the model
    // afterwards, and `events` is the exact sequence that must be announced.
    struct Case {
        const char* name;
        const char* path;
        std::function<void(::Server::ServerMessage&)> reply;
        std::function<void()> call;
        std::function<void()> check;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"vitality",
         "/api/v1/operationActivity/ReceiveVitality",
         [](auto& m) { m.mutable_receiveactivityvitalityresponse()->set_vitalitysate(4); },
         [&] { system->ReceiveVitality(2); },
         [&] {
             // The call asks for 2 while the reply carries 4. The two flags must follow the reply,
             // which sets the afternoon one alone.
             EXPECT_FALSE(model->VitalityData.AMReceive);
             EXPECT_TRUE(model->VitalityData.PMReceive);
         },
         {"vitality"}},
        {"accrued",
         "/api/v1/operationActivity/ReceiveAccruedRechargeReward",
         [](auto& m) {
             // Only reward 2 is claimed, but the reply lists 1 and 2, and the model must end up
             // with that whole list.
             m.mutable_receiveaccruedrechargerewardresponse()->add_alreadyrewards(1);
             m.mutable_receiveaccruedrechargerewardresponse()->add_alreadyrewards(2);
         },
         [&] { system->ReceiveAccruedReward(2); },
         [&] {
             EXPECT_EQ(model->AccruedRechargeData.AlreadyReceiveRewards, (std::vector<std::int32_t>{1, 2}));
         },
         {"accruedClaimed", "accruedDot"}},
        {"curiosa",
         "/api/v1/operationActivity/ReceiveCuriosaReward",
         [](auto& m) {
             m.mutable_receivecuriosarewardresponse()->set_isreceivereward(true);
             // A negative count is stored as sent; the model neither clamps nor rejects it.
             m.mutable_receivecuriosarewardresponse()->set_curiosareceivecount(-3);
         },
         [&] { system->ReceiveCuriosaReward(); },
         [&] {
             EXPECT_TRUE(model->CuriosaData.IsReceiveCuriosaReward);
             EXPECT_EQ(model->CuriosaData.CuriosaReceiveCount, -3);
         },
         {"curiosaClaimed", "curiosaDot"}},
        {"recharge day",
         "/api/v1/operationActivity/ReceiveRechargeDayReward",
         [](auto& m) {
             m.mutable_receiverechargedayrewardresponse()->set_receiverechargedayrewarddata(1 << 3);
         },
         [&] { system->ReceiveRechargeDayReward(3); },
         [&] { EXPECT_EQ(model->RechargeDayData.ReceiveRechargeDayRewardData, 1 << 3); },
         {"rechargeDayClaimed", "rechargeDayDot"}},
        {"milestone",
         "/api/v1/operationActivity/SignLuckyAccruedLuckyDraw",
         [](auto& m) {
             m.mutable_signluckyaccruedluckydrawresponse()->set_accruedluckydrawrewardreceivedstate(1);
         },
         [&] { system->SignLuckyAccruedLuckyDraw(0); },
         [&] { EXPECT_EQ(model->ActivityLuckyDrawData.AccruedLuckyDrawRewardReceivedState, 1); },
         {"milestone"}},
        {"sign recharge",
         "/api/v1/operationActivity/ReceivedSignLuckyAccruedRechargeReward",
         [](auto& m) { (void)m.mutable_receivedsignluckyaccruedrechargerewardresponse(); },
         [&] { system->ReceivedSignLuckyAccruedRechargeReward(10); },
         [&] { EXPECT_EQ(model->ActivityAccruedRechargeData.SignLuckyAccruedRechargeRewardState, 0); },
         {"signRechargeClaimed", "signRechargeDot"}},
        {"stick",
         "/api/v1/operationActivity/ReceivedSignLuckyCostStickReward",
         [](auto& m) {
             m.mutable_receivedsignluckycoststickrewardresponse()->set_signluckycoststickrewardstate(4);
         },
         [&] { system->ReceivedSignLuckyCostStickReward(28); },
         [&] { EXPECT_EQ(model->ActivityCostStickData.CostStickRewardState, 4); },
         {"stickClaimed", "stickDot"}},
        {"single draw",
         "/api/v1/operationActivity/SingleLottery",
         [](auto& m) { (void)m.mutable_wishboxsinglelotteryresponse(); },
         [&] { system->SingleLottery(); },
         [&] { EXPECT_EQ(model->WishBoxData.FreeSingleLotteryNum, 0); },
         {"drawn", "freeDot"}},
        {"ten draw",
         "/api/v1/operationActivity/MultipleLottery",
         [](auto& m) { m.mutable_wishboxmultiplelotteryresponse()->set_usesticktenlotterynum(0); },
         [&] { system->MultipleLottery(); },
         [&] { EXPECT_EQ(model->WishBoxData.UseStickTenLotteryNum, 0); },
         {"drawn", "tenDot"}},
        {"wish",
         "/api/v1/operationActivity/SelectWishItem",
         [](auto& m) { m.mutable_selectwishitemresponse()->set_wishitemid(8); },
         [&] { system->SelectWishItem(8); },
         [&] { EXPECT_EQ(model->WishBoxData.CurrSelectItem, 8); },
         {"wish"}},
        {"welfare",
         "/api/v1/operationActivity/BuySignLuckyWelfare",
         [](auto&) {},
         [&] { system->BuyWelfare(1); },
         [] {},
         {"welfareDot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal, then a success without its message: neither changes or announces anything.
        for (const bool refused : {true, false}) {
            server.On("POST", c.path,
                      ScriptedReply::Ok(refused ? Reply({}, ::Oru::ErrorCode_Fail) : Reply()));
            events.clear();
            c.call();
            ASSERT_TRUE(Quiet());
            // The welfare purchase has no reply message of its own.
            if (std::string(c.name) != "welfare" || refused) {
                EXPECT_TRUE(events.empty());
            }
        }
        server.On("POST", c.path, ScriptedReply::Ok(Reply(c.reply)));
        events.clear();
        c.call();
        ASSERT_TRUE(Quiet());
        c.check();
        // The whole list is compared, so an extra event, a missing one or a changed order all
        // fail.
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(System, ALuckyDrawHandsTheHitPoolsOnAndReportsTheNamedRewards) {
    OpenAll();
    Hold(kTicket, 100);
    // The first round sends a reward message without items and the second one with two, since the
    // report depends on the items and the pools do not.
    for (const bool withItems : {false, true}) {
        server.On("POST", "/api/v1/operationActivity/SignLuckyDrawCard",
                  ScriptedReply::Ok(Reply([&](auto& m) {
                      auto* r = m.mutable_signluckydrawcardresponse();
                      // Both rounds send 11 and both must read 11. A model that added the count to
                      // its own would show 22 in the second round.
                      r->set_luckydrawcount(11);
                      // The pools are sent as 2, 1 and must reach the callback in that order, not
                      // sorted.
                      r->add_poolids(2);
                      r->add_poolids(1);
                      // This creates the reward message even when the lambda returns at once, so
                      // the first round tests an empty reward and not an absent one.
                      auto* reward = m.mutable_commonreward();
                      if (!withItems) return;
                      auto* a = reward->add_items();
                      a->set_id(kStick);
                      a->set_num(2);
                      auto* b = reward->add_items();
                      b->set_id(kTicket);
                      b->set_num(10);
                  })));
        std::vector<std::int32_t> hit;
        tracked.clear();
        // The callback writes to `hit` by reference, so the reply has to arrive while this round's
        // scope is still alive. The Quiet below sees to that.
        system->SignLuckyDrawCard(false,
                                  [&](std::vector<std::int32_t> pools, auto) { hit = std::move(pools); });
        ASSERT_TRUE(Quiet());
        EXPECT_EQ(hit, (std::vector<std::int32_t>{2, 1}));
        EXPECT_EQ(model->ActivityLuckyDrawData.DrawCount, 11);
        // The report joins name and number with a colon and the items with commas, in the order
        // they were sent.
        const bool reported =
            std::find(tracked.begin(), tracked.end(), "Track lottery result=火柴:2,券:10") != tracked.end();
        EXPECT_EQ(reported, withItems);
        // Counts reports of any content, so an empty "lottery" line in the round without items
        // would also be caught.
        EXPECT_EQ(std::count_if(tracked.begin(), tracked.end(),
                                [](const std::string& t) { return t.rfind("Track lottery", 0) == 0; }),
                  withItems ? 1 : 0);
    }
}

TEST_F(System, CommandsReachTheSystemAndTheModeTogglesBetweenTenAndHundred) {
    OpenAll();
    Hold(kTicket, 1000);
    model->WishBoxData.UseStickTenLotteryNum = 0;
    // The reply is held, so the draw is still under way when the mode is switched back below.
    server.On("POST", "/api/v1/operationActivity/MultipleLottery", ScriptedReply::Hold());
    GameArchitecture::Interface().SendCommand(WishBoxLotteryTypeChangeCommand());
    EXPECT_EQ(system->CurrLotteryType, cfg::LotteryType::HundredLottery);
    GameArchitecture::Interface().SendCommand(WishBoxMultipleLotteryCommand());
    // The mode is back at ten before the request is read, so the type in the request must be the
    // one in force when the draw was sent.
    GameArchitecture::Interface().SendCommand(WishBoxLotteryTypeChangeCommand());
    EXPECT_EQ(system->CurrLotteryType, cfg::LotteryType::TenLottery);
    ASSERT_TRUE(Until([&] { return Sent("/api/v1/operationActivity/MultipleLottery") == 1; }));
    ::Client::ClientMessage sent;
    // The wait above ended with exactly one such request, so the loop parses a single body.
    for (const auto& r : server.Requests())
        if (r.path == "/api/v1/operationActivity/MultipleLottery") {
            ASSERT_TRUE(sent.ParseFromString(r.body));
        }
    EXPECT_EQ(sent.wishboxmultiplelotteryrequest().lotterytype(), 2);
    // Switches to a hundred first, so that a reset that did nothing would leave the wrong mode and
    // fail.
    GameArchitecture::Interface().SendCommand(WishBoxLotteryTypeChangeCommand());
    GameArchitecture::Interface().SendCommand(ResetWishBoxLotteryTypeCommand());
    EXPECT_EQ(system->CurrLotteryType, cfg::LotteryType::TenLottery);
}

TEST_F(System, TheOpenListHoldsOneActivityPerKindThatPassesThePayGate) {
    OpenAll();
    // The first wish box closes and a second one of the same kind opens, so the list must swap one
    // for the other and keep its place between 100 and 102.
    model->UpdateOperationActivityStateData(State(Id(Kind::WishBox), false));
    model->UpdateOperationActivityStateData(State(kSecondWishBox, true));  // a store-review activity
    auto ids = [&](std::int32_t group) {
        std::vector<std::int32_t> out;
        for (const auto* a : system->GetOpenOperationActivityData(group)) out.push_back(a->Id);
        return out;
    };
    EXPECT_EQ(ids(2), (std::vector<std::int32_t>{105, 106, 107, 108, 109}));
    EXPECT_EQ(ids(1), (std::vector<std::int32_t>{100, kSecondWishBox, 102, 103, 104}));
    // IsCanPay() gives back a reference, so this assignment switches the flag itself. With payment
    // off, the second wish box drops out and no other of its kind takes its place.
    Common::StaticHelper::IsCanPay() = false;
    EXPECT_EQ(ids(1), (std::vector<std::int32_t>{100, 102, 103, 104}));
    // Group 0 means no filter: the five of group 2 plus the four still left in group 1 make nine.
    EXPECT_EQ(ids(0).size(), 9u);
}

TEST_F(System, TheIdlePassAllocatesNothingOnceWarm) {
    OpenAll();
    // Every activity open inside its window and the day current: the pass asks nothing.
    for (int i = 0; i < 40; ++i) system->Step(0.05f);  // warm: two passes
    using Progression::Test::ThreadAllocations;
    ThreadAllocations::Start();
    for (int i = 0; i < 200; ++i) system->Step(0.05f);  // ten passes
    // Counting stops before the checks, so that allocations made by the test framework are not
    // added in.
    ThreadAllocations::Stop();
    EXPECT_EQ(ThreadAllocations::Count(), 0u);
    // Zero requests proves that the passes were idle ones; a pass that asked something would also
    // have had to build a message.
    EXPECT_EQ(ActivityRequests(), 0u);
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
