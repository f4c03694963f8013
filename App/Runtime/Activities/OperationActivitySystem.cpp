/*
 * Keeps the player's timed activities in step with the server and carries out what the screens ask
 * for: claims, exchanges, draws and purchases. A repeating timer drives a pass that asks again
 * about activities whose open state may have changed and fetches new data when the day turns.
 * Pushed messages overwrite counters in the shared model, while screen operations mostly check
 * that model and the config tables before sending a request. Replies are matched back through a
 * weak handle, checked, and written to the model before events go out, so listeners read the new
 * values. OnInit must run first, since it finds the model.
 */
#include "App/Runtime/Activities/OperationActivitySystem.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/ActivityReading.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Activities {

using Common::StaticHelper;
using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;
using Kind = cfg::OperationActivityType;

namespace {

using Reading::Holds;
using Reading::Tables;

// A success reply without the message it answers with changes nothing.
template <class Has>
bool Carries(const ReplyPtr& reply, Has has, const char* what) {
    // Dereferences the reply, so callers test Common::Succeeded first. The check matters because a
    // protobuf getter for an absent message returns a default instance: without it, zeros and
    // empty lists would overwrite good values in the model.
    if (has(*reply)) return true;
    Vell::Log::Warning(fmt::format("{}: a success reply without its message is ignored", what));
    return false;
}

// A reward that cannot be claimed yet, or no more, says why and sends nothing.
bool Claimable(std::int32_t state, const char* notReached) {
    // The two toasts exclude each other, and a state other than kClaimed and kNotReached passes
    // silently and returns true. The caller gives the second text, because a draw milestone and a
    // task word it differently.
    if (state == kClaimed) StaticHelper::ShowToast("奖励已领取！");
    if (state == kNotReached) StaticHelper::ShowToast(notReached);
    return state != kClaimed && state != kNotReached;
}

}  // namespace

// The timer's update callback holds a raw this, so it has to be cancelled before the object goes
// away.
OperationActivitySystem::~OperationActivitySystem() {
    _timer.Cancel();
}

// Loads the login snapshot before subscribing to pushes, so a later push lands on top of that
// snapshot and is not overwritten by it. Without a model the snapshot is skipped, and the handlers
// and the timed pass return early on their own null checks.
void OperationActivitySystem::OnInit() {
    _operationActivityModel = GetModel<OperationActivityModel>();
    _chapterModle = GetUtility<Common::IChapterQueries>();
    CurrLotteryType = cfg::LotteryType::TenLottery;
    if (_operationActivityModel != nullptr) {
        const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::OperationActivityDataResponse>();
        if (login) _operationActivityModel->InitOperationActivityData(*login);
    }
    // Dropping the old subscriptions first keeps a second OnInit from handling one push twice,
    // which would send its events and statistics twice.
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::AccruedRechargeNumChangeResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            // A message of another type gives a null cast and is ignored.
            if (const auto* m = dynamic_cast<const ::Server::AccruedRechargeNumChangeResponse*>(msg.get()))
                OnRechargeNumChange(*m);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::LuckyDrawTaskDataResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* m = dynamic_cast<const ::Server::LuckyDrawTaskDataResponse*>(msg.get()))
                OnLuckyDrawTaskData(*m);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::SignLuckyCostStickResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* m = dynamic_cast<const ::Server::SignLuckyCostStickResponse*>(msg.get()))
                OnSignLuckyCostStick(*m);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::UpdateDayWelfareInfoDataResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* m = dynamic_cast<const ::Server::UpdateDayWelfareInfoDataResponse*>(msg.get()))
                OnUpdateDayWelfareInfoData(*m);
        }));
    _timer.Cancel();
    // The work hangs on the update callback, which passes the frame time to Step; Step does its
    // own counting up to one second. The old timer is cancelled just before, so a repeated OnInit
    // does not leave two timers feeding the same counters.
    _timer = Vell::Timer::Start(
        1.0f, {}, Vell::TimerSettings().Loop().OnUpdate([this](float) { Step(Vell::Time::deltaTime); }));
    // Starting at the full spacing lets the first pass check for a new day at once, without
    // waiting out _timeOffset.
    _refreshNewDayTimeOffset = _timeOffset;
}

// Stops the timed pass and the pushes but leaves the model's data alone. OnInit sets both up
// again.
void OperationActivitySystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
}

// --- the once-a-second pass --------------------------------------------------

void OperationActivitySystem::Step(float deltaTime) {
    // Both counters grow on each call, before the early return. If the day counter grew after it,
    // it would miss the time of the calls that return early and run slow.
    _timeStep += deltaTime;
    _refreshNewDayTimeOffset += deltaTime;
    if (_timeStep < 1.0f) return;
    // Keeps the remainder so the rhythm does not drift: three steps of 0.4 make 1.2, the pass runs
    // and 0.2 carries over. A single long step of 2.5 runs one pass, not two, and leaves 0.5.
    _timeStep = std::fmod(_timeStep, 1.0f);
    RefreshActivityOpenOrClose();
    RefreshVitality();
    RefreshNewDayData();
}

void OperationActivitySystem::RefreshVitality() {
    if (_operationActivityModel == nullptr) return;
    _operationActivityModel->VitalityData.RefreshVitalityState();
}

void OperationActivitySystem::RefreshActivityOpenOrClose() {
    if (_operationActivityModel == nullptr) return;
    // Without the chapter queries the player counts as having passed no chapter.
    const std::int32_t highest = _chapterModle ? _chapterModle->PassHighestChapter() : 0;
    const auto now = static_cast<std::int64_t>(TimeUtil::CurrentUnixTime());
    // Indexes, not iterators: a reply applied inside a send may add records.
    const auto& all = _operationActivityModel->GetAllOperationActivity();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The reference stays good even if the list grows during the send, because the vector
        // holds unique_ptrs: growth moves the pointers, not the records they own.
        OperationActivityData& data = *all[i];
        // The mark covers both a request still waiting for its reply and one the server refused,
        // so neither is sent again on the next pass.
        if (data.IsResp) continue;
        const cfg::OperationActivityCfg* cfg = data.ActivityCfg();
        if (cfg == nullptr) continue;
        const cfg::Rules::ActivityReport report{data.Id, data.IsOpen, data.StartTime, data.EndTime};
        // The rule weighs the config row against the last reported state and times, the highest
        // passed chapter and the current Unix time. A true result only starts a question to the
        // server; the open state itself changes when the reply is applied.
        if (cfg::Rules::ShouldReevaluate(*cfg, report, highest, now)) OperationActivityResult(data);
    }
}

void OperationActivitySystem::OperationActivityResult(OperationActivityData& data) {
    // Set before the send, because the reply may be applied inside it. Set afterwards, the mark
    // would overwrite the cleared one and block this activity for good.
    data.IsResp = true;
    const std::int32_t id = data.Id;
    // The callback takes a weak handle and the plain id instead of this and the record. If the
    // system is gone when the reply comes, lock gives null and nothing is touched.
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.OperationActivityResult(id, [weak, id](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        OperationActivitySystem& system = **self;
        OperationActivityModel* model = system._operationActivityModel;
        // Finds the record again by id, as the reply may arrive much later. With no match the
        // reply is dropped before it is read.
        OperationActivityData* asked = nullptr;
        for (const auto& r : model->GetAllOperationActivity())
            if (r->Id == id) asked = r.get();
        if (asked == nullptr) return;
        // A refusal keeps the mark: the activity is not asked about again this session.
        if (!Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_operationactivityresultresponse(); },
                "operation activity result")) {
            // A success without its message clears the mark, unlike a refusal, so a later pass may
            // ask again.
            asked->IsResp = false;
            return;
        }
        const auto& r = reply->operationactivityresultresponse();
        // The two parts are optional and applied separately. Either update may add records, yet
        // asked stays valid for the last line because records are held by pointer and never
        // removed.
        if (r.has_operationactivitydata()) model->UpdateOperationActivityStateData(r.operationactivitydata());
        if (r.has_operationactivitybasedata())
            model->UpdateOperationActivityBaseData(r.operationactivitybasedata());
        // If the reply has no activity data, the getter falls back to a default message and the
        // event reports closed.
        system.SendEvent(OperationActivityResultEvent{r.operationactivitydata().isopen()});
        asked->IsResp = false;
    });
}

// Sends one request when the local date no longer matches the date of the server's stamp. Three
// gates come first: the spacing since the last request, no request in flight, and a changed day.
void OperationActivitySystem::RefreshNewDayData() {
    if (_operationActivityModel == nullptr) return;
    if (_refreshNewDayTimeOffset < static_cast<float>(_timeOffset)) return;
    if (_isUpdateNewDayData) return;
    // Before the server has sent a stamp, RecordTime is 0, a moment around the start of 1970, so
    // the days differ and a request goes out.
    if (TimeUtil::IsSameDay(
            TimeUtil::ToLocalDateTime(static_cast<double>(_operationActivityModel->RecordTime)),
            TimeUtil::LocalNow()))
        return;
    // The flag and the counter are set before the send. A reply applied inside the send then
    // clears the flag last, and the spacing counts from the request, not from its reply.
    _isUpdateNewDayData = true;
    _refreshNewDayTimeOffset = 0;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.UpdateOperationActivityNewDay([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        OperationActivitySystem& system = **self;
        // Any reply frees the next request, which the 60-second spacing holds back.
        system._isUpdateNewDayData = false;
        const bool ok =
            Common::Succeeded(reply) &&
            Carries(
                reply, [](const auto& m) { return m.has_updateoperationactivitynewdayresponse(); },
                "operation activity new day");
        if (!ok) return;
        const auto& r = reply->updateoperationactivitynewdayresponse();
        if (r.has_operationactivitybasedata())
            system._operationActivityModel->UpdateOperationActivityBaseData(r.operationactivitybasedata());
        system.SendEvent(UpdateNewDayDataEvent{});
    });
}

// --- pushes ------------------------------------------------------------------

void OperationActivitySystem::OnRechargeNumChange(const ::Server::AccruedRechargeNumChangeResponse& msg) {
    if (_operationActivityModel == nullptr) return;
    auto& model = *_operationActivityModel;
    model.AccruedRechargeData.RechargeNum = msg.rechargenum();
    const std::int32_t sign = msg.signluckyaccruedrecharge();
    // Asked while the model still holds the old total; after the store below there would be no
    // earlier value to compare the new one with. The same order is used for tasks and sticks.
    if (model.ActivityAccruedRechargeData.IsNewTarget(sign)) {
        Oru::App::Stats::StatsProperties props;
        props.Set("mission_type", std::string("签运/累计充值任务"));
        Common::Track("mission_complete", &props);
    }
    model.ActivityAccruedRechargeData.SignLuckyAccruedRecharge = sign;
    // One push carries the totals of two activities, so the general change event is followed by a
    // red dot event for each of them.
    SendEvent(AccruedRechargeNumChangeEvent{});
    SendEvent(AccruedRechageRewardRedEvent{});
    SendEvent(SignLuckyAccruedRechargeTaskRedDotEvent{});
}

void OperationActivitySystem::OnLuckyDrawTaskData(const ::Server::LuckyDrawTaskDataResponse& msg) {
    if (_operationActivityModel == nullptr) return;
    auto& tasks = _operationActivityModel->ActivityTaskData;
    // Must come before UpdateTaskInfoDatas, which brings the stored tasks up to the pushed list.
    if (tasks.IsNewTarget(msg.luckydrawtaskinfodatas())) {
        Oru::App::Stats::StatsProperties props;
        props.Set("mission_type", std::string("签运/每日活跃任务"));
        Common::Track("mission_complete", &props);
    }
    tasks.UpdateTaskInfoDatas(msg.luckydrawtaskinfodatas());
    SendEvent(UpdateLuckyDrawTaskDataEvent{});
    SendEvent(SignLuckyActivityTaskRedDotEvent{});
}

void OperationActivitySystem::OnSignLuckyCostStick(const ::Server::SignLuckyCostStickResponse& msg) {
    if (_operationActivityModel == nullptr) return;
    auto& sticks = _operationActivityModel->ActivityCostStickData;
    const std::int64_t spent = msg.signluckycoststick();
    // The new total is tested before CostStick takes it, so the statistic is sent on the push that
    // reaches a target.
    if (sticks.IsNewTarget(spent)) {
        Oru::App::Stats::StatsProperties props;
        props.Set("mission_type", std::string("签运/累计消耗火柴任务"));
        Common::Track("mission_complete", &props);
    }
    sticks.CostStick = spent;
    SendEvent(UpdateSignLuckyCostStickEvent{});
    SendEvent(SignLuckyCostStickTaskRedDotEvent{});
}

void OperationActivitySystem::OnUpdateDayWelfareInfoData(
    const ::Server::UpdateDayWelfareInfoDataResponse& msg) {
    if (_operationActivityModel == nullptr) return;
    // This push is also how a welfare purchase shows up in the model: BuyWelfare itself stores no
    // count.
    _operationActivityModel->ActivityWelfareData.UpdateWelfareInfoDatas(msg.daywelfareinfodatas());
    SendEvent(UpdateDayWelfareInfoDataEvent{});
    SendEvent(SignLuckyWelfareRedDotEvent{});
}

// --- the screens' operations -------------------------------------------------

std::vector<OperationActivityData*> OperationActivitySystem::GetOpenOperationActivityData(
    std::int32_t ShowGroup) const {
    std::vector<OperationActivityData*> out;
    if (_operationActivityModel == nullptr) return out;
    // Both conditions are needed before activities marked IsIOSCheck are listed. They are read
    // once, so the whole list is built on the same answer.
    const bool canPay = StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed();
    // Walks the kinds by number up to and including DayWelfare, so the result follows enum order.
    // A kind added after DayWelfare would not be listed until this bound moves.
    for (int k = 0; k <= static_cast<int>(Kind::DayWelfare); ++k) {
        OperationActivityData* open =
            _operationActivityModel->GetOpenOperationActivityData(static_cast<Kind>(k));
        const cfg::OperationActivityCfg* cfg = open ? open->ActivityCfg() : nullptr;
        // Skips a kind with nothing open as well as an open activity without a config row.
        if (cfg == nullptr) continue;
        if (cfg->IsIOSCheck && !canPay) continue;
        // Group 0 means no filter: with 0 every group passes, with 2 only rows whose ShowGroup is
        // 2.
        if (ShowGroup != 0 && cfg->ShowGroup != ShowGroup) continue;
        out.push_back(open);
    }
    return out;
}

// The claim state is written only from the reply, so a refusal or a reply without its message
// leaves the model as it was and sends no event.
void OperationActivitySystem::ReceiveVitality(std::int32_t VitalityType) {
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ReceiveVitality(VitalityType, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_receiveactivityvitalityresponse(); }, "vitality"))
            return;
        OperationActivitySystem& system = **self;
        system._operationActivityModel->VitalityData.SetVitalityReceiveState(
            reply->receiveactivityvitalityresponse().vitalitysate());
        system.SendEvent(RefreshVitalityStateEvent{});
    });
}

void OperationActivitySystem::ReceiveAccruedReward(std::int32_t id) {
    if (_operationActivityModel == nullptr) return;
    const cfg::Tables* t = Tables();
    const auto* row = t && t->AccruedRecharge() ? t->AccruedRecharge()->GetOrDefault(id) : nullptr;
    // Returns silently for an unknown tier, one already claimed or one not yet reached; no toast
    // is shown for these.
    if (row == nullptr || _operationActivityModel->IsReceiveAccruedRechageReward(id) ||
        !cfg::Rules::AccruedRechargeReached(*row, _operationActivityModel->AccruedRechargeData.RechargeNum))
        return;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ReceiveAccruedRechargeReward(id, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (!Common::Succeeded(reply)) {
            // A failed reply may be null, so the server's message is read only when there is one.
            Vell::Log::Error(reply ? reply->result().errmsg() : std::string("accrued recharge: no reply"));
            return;
        }
        if (!Carries(
                reply, [](const auto& m) { return m.has_receiveaccruedrechargerewardresponse(); },
                "accrued recharge"))
            return;
        OperationActivitySystem& system = **self;
        const auto& list = reply->receiveaccruedrechargerewardresponse().alreadyrewards();
        // The length to read can be smaller than the length listed, so the copy below ends at n
        // and not at the end of the list.
        const int n = Common::ReplyListLength(list.size(), "accrued recharge claims: {} listed, {} read");
        // The reply lists all claims, not just the new one, so it replaces the stored ids.
        // Appending would leave duplicates.
        system._operationActivityModel->AccruedRechargeData.AlreadyReceiveRewards.assign(list.begin(),
                                                                                         list.begin() + n);
        system.SendEvent(SuccessReceiveAccruedRechargeEvent{});
        system.SendEvent(AccruedRechageRewardRedEvent{});
    });
}

void OperationActivitySystem::ReceiveCuriosaReward() {
    if (_operationActivityModel == nullptr) return;
    if (_operationActivityModel->CuriosaData.IsReceiveCuriosaReward)
        return StaticHelper::ShowToast("奖励已领取！");
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ReceiveCuriosaReward([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_receivecuriosarewardresponse(); }, "curiosa reward"))
            return;
        OperationActivitySystem& system = **self;
        const auto& r = reply->receivecuriosarewardresponse();
        auto& curiosa = system._operationActivityModel->CuriosaData;
        // Count and flag come from the same reply and are stored together before the events, so
        // the red dot does not see one without the other.
        curiosa.CuriosaReceiveCount = r.curiosareceivecount();
        curiosa.IsReceiveCuriosaReward = r.isreceivereward();
        system.SendEvent(ReceiveCuriosaRewardEvent{});
        system.SendEvent(CuriosaRewardRedDotEvent{});
    });
}

void OperationActivitySystem::ExchangeCuriosa(std::int32_t Cid) {
    if (_operationActivityModel == nullptr) return;
    // The result is a code: 0 for the exchange limit, 1 for missing materials, -1 for stopping
    // without a word. Other values go on to the request.
    switch (_operationActivityModel->CuriosaData.IsExchange(Cid)) {
        case 0:
            return StaticHelper::ShowToast("兑换次数已达上限！");
        case 1:
            return StaticHelper::ShowToast("材料不足，无法兑换！");
        case -1:
            return;
        default:
            break;
    }
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ExchangeCuriosa(Cid, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_exchangecuriosaresponse(); }, "curiosa exchange"))
            return;
        OperationActivitySystem& system = **self;
        const auto& r = reply->exchangecuriosaresponse();
        // The exchange data is optional in the reply. Without it the model keeps its old entry,
        // but the event still goes out.
        if (r.has_curiosaexchangeinfodata())
            system._operationActivityModel->CuriosaData.UpdateExchangeData(r.curiosaexchangeinfodata());
        system.SendEvent(ExchangeCuriosaEvent{});
    });
}

void OperationActivitySystem::ReceiveRechargeDayReward(std::int32_t Cid) {
    if (_operationActivityModel == nullptr) return;
    // Claims are packed as bits in one number, and Cid selects the bit. The reply sends the whole
    // number back, so no bit is set locally.
    if (cfg::Rules::ClaimBit(_operationActivityModel->RechargeDayData.ReceiveRechargeDayRewardData, Cid))
        return StaticHelper::ShowToast(cfg::Rules::kRechargeDayClaimedToast);
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ReceiveRechargeDayReward(Cid, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_receiverechargedayrewardresponse(); },
                "recharge day"))
            return;
        OperationActivitySystem& system = **self;
        const auto& r = reply->receiverechargedayrewardresponse();
        auto& days = system._operationActivityModel->RechargeDayData;
        days.ReceiveRechargeDayRewardCount = r.receiverechargedayrewardcount();
        days.ReceiveRechargeDayRewardData = r.receiverechargedayrewarddata();
        system.SendEvent(ReceiveRechargeDayRewardEvent{});
        system.SendEvent(RechargeDayRedDotEvent{});
    });
}

void OperationActivitySystem::SignLuckyDrawCard(bool IsSingleDraw, DrawResult Act) {
    if (_operationActivityModel == nullptr) return;
    // Null without a current draw; there is then no cost to check and nothing is sent.
    const cfg::SignLucky::LuckyDrawCfg* draw = _operationActivityModel->ActivityLuckyDrawData.CurrentDraw();
    if (draw == nullptr) return;
    const cfg::item::Simple& cost = IsSingleDraw ? draw->SingleDrawCost : draw->MutipleDrawCost;
    if (!Holds(cost)) return StaticHelper::ShowToast("道具不足！");
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    // Act is moved into the callback and runs at most once, after a successful reply. A refused or
    // empty reply never calls it, so a caller must not count on it to end a waiting state.
    _operationActivityApi.SignLuckyDrawCard(IsSingleDraw, [weak,
                                                           Act = std::move(Act)](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_signluckydrawcardresponse(); }, "lucky draw"))
            return;
        OperationActivitySystem& system = **self;
        const auto& r = reply->signluckydrawcardresponse();
        auto& lucky = system._operationActivityModel->ActivityLuckyDrawData;
        // The server's total replaces the count instead of being added to it, so repeated or
        // missed replies cannot make it drift.
        lucky.DrawCount = r.luckydrawcount();
        lucky.UpdateLimitPoolDrawData(r.luckydrawitemdatas());
        const int n = Common::ReplyListLength(r.poolids_size(), "lucky draw pools hit: {} listed, {} read");
        // Runs after the model is updated and before the event, so the caller gets the hit pools
        // and rewards while the model already shows the new count.
        if (Act)
            Act(std::vector<std::int32_t>(r.poolids().begin(), r.poolids().begin() + n),
                Common::RewardOf(reply));
        system.SendEvent(SignLuckyDrawCardEvent{});
        // From here on it is only the statistic, so a draw without a common reward ends here with
        // its result already applied.
        if (!reply->has_commonreward()) return;
        const cfg::Tables* t = Tables();
        std::string text;
        const auto& items = reply->commonreward().items();
        const int shown = Common::ReplyListLength(items.size());
        for (int i = 0; i < shown; ++i) {
            const auto* row = t && t->Item() ? t->Item()->GetOrDefault(items[i].id()) : nullptr;
            // An item without a table row keeps its number with an empty name. Two items named A
            // and B give "A:2,B:1,", and the last comma is removed below.
            text += fmt::format("{}:{},", row ? std::string(row->Name) : std::string(), items[i].num());
        }
        // Even a nameless item adds at least three characters, such as ":1,", so a shorter text
        // means no items and no statistic is sent.
        if (text.size() < 2) return;
        text.pop_back();
        Oru::App::Stats::StatsProperties props;
        props.Set("result", text);
        Common::Track("lottery", &props);
    });
}

void OperationActivitySystem::SignLuckyAccruedLuckyDraw(std::int32_t index) {
    if (_operationActivityModel == nullptr) return;
    // The index names a milestone, and its state comes from the draw data. The reply then replaces
    // the claimed states of the milestones as one value.
    if (!Claimable(_operationActivityModel->ActivityLuckyDrawData.GetAccruedLuckyDrawRewardIsReceived(index),
                   "未达到领取条件！"))
        return;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.SignLuckyAccruedLuckyDraw(index, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_signluckyaccruedluckydrawresponse(); },
                "lucky draw milestone"))
            return;
        OperationActivitySystem& system = **self;
        system._operationActivityModel->ActivityLuckyDrawData.AccruedLuckyDrawRewardReceivedState =
            reply->signluckyaccruedluckydrawresponse().accruedluckydrawrewardreceivedstate();
        system.SendEvent(SignLuckyAccruedLuckyDrawEvent{});
    });
}

void OperationActivitySystem::ReceivedActivityTaskReward(std::int32_t Taskid) {
    if (_operationActivityModel == nullptr) return;
    const auto& tasks = _operationActivityModel->ActivityTaskData;
    // Claimed is tested before progress, so a finished and claimed task says it was claimed. With
    // a target of 5, progress 4 shows the second toast and progress 5 sends the request.
    const auto [process, received] = tasks.GetTaskState(Taskid);
    if (received) return StaticHelper::ShowToast("奖励已领取！");
    if (process < tasks.GetTaskNum(Taskid)) return StaticHelper::ShowToast("未达成领取条件！");
    // The claimed state comes with the pushed task list.
    _operationActivityApi.ReceivedActivityTaskReward(Taskid, [](const ReplyPtr&) {});
}

void OperationActivitySystem::ReceivedSignLuckyAccruedRechargeReward(std::int32_t Rewardid) {
    if (_operationActivityModel == nullptr) return;
    // Checks the lucky-sign recharge reward, which is kept apart from the tiers that
    // ReceiveAccruedReward claims.
    if (!Claimable(_operationActivityModel->ActivityAccruedRechargeData.GetRewardState(Rewardid),
                   "任务未完成！"))
        return;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ReceivedSignLuckyAccruedRechargeReward(Rewardid, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_receivedsignluckyaccruedrechargerewardresponse(); },
                "lucky-sign recharge reward"))
            return;
        OperationActivitySystem& system = **self;
        // The packed claim state is stored whole from the reply, before the red dot event that
        // makes listeners read it again.
        system._operationActivityModel->ActivityAccruedRechargeData.SignLuckyAccruedRechargeRewardState =
            reply->receivedsignluckyaccruedrechargerewardresponse().signluckyaccruedrechargerewardstate();
        system.SendEvent(ReceivedSignLuckyAccruedRechargeRewardEvent{});
        system.SendEvent(SignLuckyAccruedRechargeTaskRedDotEvent{});
    });
}

void OperationActivitySystem::ReceivedSignLuckyCostStickReward(std::int32_t Rewardid) {
    if (_operationActivityModel == nullptr) return;
    // Works like the lucky-sign recharge claim, but against the sticks spent that
    // OnSignLuckyCostStick stores.
    if (!Claimable(_operationActivityModel->ActivityCostStickData.GetRewardState(Rewardid), "任务未完成！"))
        return;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.ReceivedSignLuckyCostStickReward(Rewardid, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_receivedsignluckycoststickrewardresponse(); },
                "lucky-sign stick reward"))
            return;
        OperationActivitySystem& system = **self;
        system._operationActivityModel->ActivityCostStickData.CostStickRewardState =
            reply->receivedsignluckycoststickrewardresponse().signluckycoststickrewardstate();
        system.SendEvent(ReceivedSignLuckyCostStickRewardEvent{});
        system.SendEvent(SignLuckyCostStickTaskRedDotEvent{});
    });
}

void OperationActivitySystem::BuyWelfare(std::int32_t Welfareid) {
    if (_operationActivityModel == nullptr) return;
    const cfg::Tables* t = Tables();
    const auto* row = t && t->DayWelfare() ? t->DayWelfare()->GetOrDefault(Welfareid) : nullptr;
    // The row and the stick package table are both needed by the rule below, so a missing one ends
    // the purchase here.
    if (row == nullptr || t->DayWelfareStickPackage() == nullptr) return;
    // A bag without the currency holds none of it: a free package is still free.
    const auto items = Common::ItemManager::Instance();
    const Common::Item* sticks = items ? items->GetItemByFlag(Common::ItemFlag::Stick) : nullptr;
    using Buy = cfg::Rules::DayWelfareBuy;
    // The rule picks one of five outcomes from the row, the number already bought and the sticks
    // in the bag. Only SendRequest leaves the switch; the others return inside it.
    switch (cfg::Rules::BuyDayWelfare(*row, *t->DayWelfareStickPackage(),
                                      _operationActivityModel->ActivityWelfareData.GetWelfareState(Welfareid),
                                      sticks ? sticks->LeftNum() : 0)) {
        case Buy::AtLimit:
            return StaticHelper::ShowToast("礼包已达购买上限！");
        case Buy::ShortOfSticks:
            return StaticHelper::ShowToast("货币不足！");
        case Buy::Nothing:
            return;
        // Real-money packages go through the payment flow, so no welfare request is sent from
        // here. The product is found by the row's WelfareID, and a missing one is logged because
        // nothing can be bought without it.
        case Buy::Pay: {
            const auto* pack = t->SignLuckyDayWelfareMoneyPackage()
                                   ? t->SignLuckyDayWelfareMoneyPackage()->GetById(row->WelfareID)
                                   : nullptr;
            if (pack == nullptr)
                return Vell::Log::Error("sign lucky: welfare " + std::to_string(row->WelfareID) +
                                        " has no money package");
            Common::PayBuyProduct(std::string(pack->PackageId));
            return;
        }
        case Buy::SendRequest:
            break;
    }
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.BuySignLuckyWelfare(Welfareid, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        // The bought count comes with the pushed welfare list.
        (*self)->SendEvent(SignLuckyWelfareRedDotEvent{});
    });
}

// --- the wish box ------------------------------------------------------------

void OperationActivitySystem::SingleLottery() {
    // Decides how a single draw is paid for and leaves the request to ToSingleLottery. With a free
    // draw left and ADIsCostItem false, an ad comes first; otherwise the box's single cost must be
    // in the bag.
    if (_operationActivityModel == nullptr) return;
    const cfg::WishBoxCfg* box = _operationActivityModel->WishBoxData.WishBoxCfg();
    if (box == nullptr) return;
    const bool free = _operationActivityModel->WishBoxData.FreeSingleLotteryNum >= 1;
    const auto* player = GetUtility<Common::IPlayerQueries>();
    const bool adByItem = player != nullptr && player->ADIsCostItem();
    // With 1 free draw and adByItem false this is skipped. With 0 free draws, or with adByItem
    // true, a missing cost sends the failure event naming the item.
    if ((!free || adByItem) && !Holds(box->SingleLotteryCost)) {
        SendEvent(WishBoxFaildLotteryEvent{box->SingleLotteryCost.Id_Ref});
        return;
    }
    if (free && !adByItem) {
        std::string adName;
        // A missing table or row leaves the name empty, and the ad is still requested.
        if (const cfg::Tables* t = Tables(); t && t->ADInfo())
            if (const auto* ad = t->ADInfo()->GetByADType(cfg::ADInfoType::ADWishBoxSingleDraw))
                adName = std::string(ad->ADName);
        std::weak_ptr<OperationActivitySystem*> weak = self_;
        StaticHelper::WatchRewardAd(
            [weak](bool ok) {
                // The ad ends later, so the system is looked up again, and the draw is made only
                // if the ad reports success.
                if (const auto self = weak.lock(); self && ok) (*self)->ToSingleLottery();
            },
            adName)
            .Forget();
        return;
    }
    ToSingleLottery();
}

void OperationActivitySystem::ToSingleLottery() {
    // Repeats the checks, since the ad path arrives here after a delay in which the box may have
    // closed or the free draw been used up.
    if (_operationActivityModel == nullptr) return;
    const cfg::WishBoxCfg* box = _operationActivityModel->WishBoxData.WishBoxCfg();
    if (box == nullptr) return;
    if (_operationActivityModel->WishBoxData.FreeSingleLotteryNum < 1 && !Holds(box->SingleLotteryCost))
        return;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.SingleLottery([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_wishboxsinglelotteryresponse(); }, "wish box draw"))
            return;
        OperationActivitySystem& system = **self;
        // The free count comes from the server and is not lowered locally, so a failed draw costs
        // nothing here.
        system._operationActivityModel->WishBoxData.FreeSingleLotteryNum =
            reply->wishboxsinglelotteryresponse().freesinglelotterynum();
        system.SendEvent(WishBoxSuccessLotteryEvent{});
        system.SendEvent(FreeSingleLotteryNumRedDotEvent{});
    });
}

void OperationActivitySystem::MultipleLottery() {
    if (_operationActivityModel == nullptr) return;
    const cfg::WishBoxCfg* box = _operationActivityModel->WishBoxData.WishBoxCfg();
    if (box == nullptr) return;
    // For ten draws the counter chooses the price: at 1 or more the first-ten cost applies, at 0
    // the normal one. The hundred draw ignores the counter and has one price.
    const cfg::item::Simple& cost =
        CurrLotteryType == cfg::LotteryType::TenLottery
            ? (_operationActivityModel->WishBoxData.UseStickTenLotteryNum >= 1 ? box->FirstTenLotteryCost
                                                                               : box->TenLotteryCost)
            : box->HundredLotteryCost;
    if (!Holds(cost)) {
        SendEvent(WishBoxFaildLotteryEvent{cost.Id_Ref});
        return;
    }
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    // The type is passed when sending, so ChangeLotteryType called before the reply does not alter
    // this request.
    _operationActivityApi.MultipleLottery(CurrLotteryType, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_wishboxmultiplelotteryresponse(); },
                "wish box draws"))
            return;
        OperationActivitySystem& system = **self;
        // Stored after ten and hundred draws alike, as the reply carries the counter in both
        // cases.
        system._operationActivityModel->WishBoxData.UseStickTenLotteryNum =
            reply->wishboxmultiplelotteryresponse().usesticktenlotterynum();
        system.SendEvent(WishBoxSuccessLotteryEvent{});
        system.SendEvent(UseStickTenLotteryNumRedDotEvent{});
    });
}

void OperationActivitySystem::ChangeLotteryType() {
    // Switches between ten and hundred; OnInit starts at ten. MultipleLottery reads this value for
    // both the price and the request.
    CurrLotteryType = CurrLotteryType == cfg::LotteryType::TenLottery ? cfg::LotteryType::HundredLottery
                                                                      : cfg::LotteryType::TenLottery;
}

void OperationActivitySystem::SelectWishItem(std::int32_t id) {
    if (_operationActivityModel == nullptr) return;
    // Picking the current item again sends no request and no event.
    if (id == _operationActivityModel->WishBoxData.CurrSelectItem) return;
    std::weak_ptr<OperationActivitySystem*> weak = self_;
    _operationActivityApi.SelectWishItem(id, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        if (!Carries(
                reply, [](const auto& m) { return m.has_selectwishitemresponse(); }, "wish item"))
            return;
        OperationActivitySystem& system = **self;
        // Stores the id the server confirms, not the one asked for, so the selection changes only
        // with the reply.
        system._operationActivityModel->WishBoxData.CurrSelectItem =
            reply->selectwishitemresponse().wishitemid();
        system.SendEvent(ExchangeWishItemEvent{});
    });
}

std::int32_t OperationActivitySystem::CurrSelectItem() const {
    // Gives 0 without a model, the same value the field has before a selection arrives.
    return _operationActivityModel ? _operationActivityModel->WishBoxData.CurrSelectItem : 0;
}

cfg::CardPoolType OperationActivitySystem::BoxType() const {
    const cfg::WishBoxCfg* box =
        _operationActivityModel ? _operationActivityModel->WishBoxData.WishBoxCfg() : nullptr;
    // Falls back to EquipPool when there is no model or no open box, so callers get a usable pool
    // type in either case.
    return box ? box->BoxType : cfg::CardPoolType::EquipPool;
}

}  // namespace App::Runtime::Activities
