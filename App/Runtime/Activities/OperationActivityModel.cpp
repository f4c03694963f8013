/*
 * Holds the client's copy of the operation activities. A server reply is split in two: activity
 * states become records, found by config id and grouped by kind, and the base data fills the
 * progress fields of each feature. One list owns the records, while the per-kind lists and the
 * Base and BaseData fields point at them, so a record must outlive those pointers. Events go out
 * after the fields they concern are written, and the queries at the end read this same state.
 */
#include "App/Runtime/Activities/OperationActivityModel.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/StaticHelper.h"

namespace App::Runtime::Activities {

namespace {

using Kind = cfg::OperationActivityType;

const cfg::Tables* Tables() {
    // May be null, which is why callers test the result, and then the single table, before reading
    // a row.
    return Oru::App::Config::ConfigManager::Tables();
}

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 UTC: the span a date shows.
constexpr std::int64_t kFirstUnixSecond = -62'135'596'800;
constexpr std::int64_t kLastUnixSecond = 253'402'300'799;

}  // namespace

// The config row shares its id with the activity record. Gives null until a wish box has been
// reported open, or when the table is missing.
const cfg::WishBoxCfg* WishBoxData::WishBoxCfg() const {
    const cfg::Tables* t = Tables();
    return Base && t && t->WishBox() ? t->WishBox()->GetById(Base->Id) : nullptr;
}

// Collects the reward rows whose ParentId is the current activity's id, in table order. With Base
// id 7, rows with parents 7, 8, 7 give the first and third. No activity or no table gives an empty
// list.
std::vector<const cfg::AccruedRechargeCfg*> AccruedRecharge::AccruedRechargeCfgs() const {
    std::vector<const cfg::AccruedRechargeCfg*> out;
    const cfg::Tables* t = Tables();
    if (Base == nullptr || t == nullptr || t->AccruedRecharge() == nullptr) return out;
    for (const cfg::AccruedRechargeCfg* r : t->AccruedRecharge()->DataList())
        if (r->ParentId == Base->Id) out.push_back(r);
    return out;
}

// Pulls a time outside the displayable span to the nearer end: 300'000'000'000 becomes
// 253'402'300'799, while 0 stays 0.
std::int64_t OperationActivityModel::ClampTime(std::int64_t unixSeconds) {
    return std::clamp<std::int64_t>(unixSeconds, kFirstUnixSecond, kLastUnixSecond);
}

void OperationActivityModel::OnInit() {
    // The vitality windows read their rows as the tables stand when the game starts.
    VitalityData = ActivityVitalityData();
}

const cfg::OperationActivityCfg* OperationActivityModel::GetOperationActivityCfg(std::int32_t cid) {
    const cfg::Tables* t = Tables();
    return t && t->OperationActivity() ? t->OperationActivity()->GetOrDefault(cid) : nullptr;
}

void OperationActivityModel::InitOperationActivityData(const ::Server::OperationActivityDataResponse& data) {
    const int n = Common::ReplyListLength(data.operationactivitydatas_size(),
                                          "operation activities: {} listed, {} read");
    // States go before the base data because the base data raises red-dot events. A listener that
    // answers one through CheckAccruedRechageRewardRedDot would get false if Base were still null.
    for (int i = 0; i < n; ++i) UpdateOperationActivityStateData(data.operationactivitydatas(i));
    if (data.has_operationactivitybasedata())
        UpdateOperationActivityBaseData(data.operationactivitybasedata());
}

void OperationActivityModel::UpdateOperationActivityStateData(const ::App::OperationActivityInfoData& data) {
    const cfg::OperationActivityCfg* cfg = GetOperationActivityCfg(data.id());
    // An id without a config row is dropped, since the kind comes from the row and not from the
    // message.
    if (cfg == nullptr) return;
    if (cfg::Rules::ActivityKindIgnored(cfg->ActivityType, Common::StaticHelper::IsCanPay(),
                                        Common::StaticHelper::IsAuditPassed()))
        return;
    // Creates the kind's list on first use; it never stays empty, because a missing record is
    // added below.
    std::vector<OperationActivityData*>& kind = _operationActivityDic[cfg->ActivityType];
    const auto found =
        std::find_if(kind.begin(), kind.end(), [&](const auto* r) { return r->Id == cfg->ID; });
    OperationActivityData* record = nullptr;
    if (found != kind.end()) {
        // Updated in place, so pointers already held in Base fields and per-kind lists see the new
        // state.
        record = *found;
        record->IsOpen = data.isopen();
    } else {
        auto made = std::make_unique<OperationActivityData>();
        made->Id = cfg->ID;
        made->Type = cfg->ActivityType;
        made->IsOpen = data.isopen();
        record = made.get();
        kind.push_back(record);
        // Ownership passes to this list. Moving the unique_ptr does not move the record, so the
        // raw pointer stored just before stays valid, also when the vector grows.
        _alloperationActivity.push_back(std::move(made));
    }
    record->StartTime = ClampTime(data.starttime());
    record->EndTime = ClampTime(data.endtime());
    // A closed activity updates its record but leaves the Base pointers alone. Base thus means the
    // record last reported open, which may have closed since; test IsOpen or call
    // OperationActivityIsOpen to know.
    if (!record->IsOpen) return;
    switch (cfg->ActivityType) {
        case Kind::WishBox:
            WishBoxData.Base = record;
            break;
        case Kind::AccruedRecharge:
            AccruedRechargeData.Base = record;
            break;
        case Kind::CuriosaExchange:
            CuriosaData.BaseData = record;
            break;
        case Kind::LuckyDraw:
            ActivityLuckyDrawData.BaseData = record;
            break;
        case Kind::ActivityTask:
            ActivityTaskData.BaseData = record;
            break;
        case Kind::AccruedRechargeReward:
            ActivityAccruedRechargeData.BaseData = record;
            break;
        case Kind::CostStickReward:
            ActivityCostStickData.BaseData = record;
            break;
        case Kind::DayWelfare:
            // The only kind that announces its dot on opening; the others wait for their progress
            // fields in the base data.
            ActivityWelfareData.BaseData = record;
            SendEvent(SignLuckyWelfareRedDotEvent{});
            break;
        default:
            break;
    }
}

// Applies a partial update: a field absent from the message keeps its current value. Repeated
// fields carry no presence flag, so the lists tested by size treat empty as unchanged and cannot
// be cleared this way.
void OperationActivityModel::UpdateOperationActivityBaseData(const ::App::OperationActivityBaseData& data) {
    if (data.has_recordtime()) RecordTime = ClampTime(data.recordtime());
    if (data.has_isreceivechargevitality())
        VitalityData.SetVitalityReceiveState(data.isreceivechargevitality());
    if (data.has_freesinglelotterynum()) {
        // The three travel together: the other two read as 0 when absent.
        WishBoxData.FreeSingleLotteryNum = data.freesinglelotterynum();
        WishBoxData.UseStickTenLotteryNum = data.usesticktenlotterynum();
        WishBoxData.CurrSelectItem = data.currselectitem();
        // Sent only after all three values are stored, so a listener never sees a new free count
        // beside an old stick count.
        SendEvent(FreeSingleLotteryNumRedDotEvent{});
        SendEvent(UseStickTenLotteryNumRedDotEvent{});
    }
    if (data.has_rechargenum()) {
        AccruedRechargeData.RechargeNum = data.rechargenum();
        const int n = Common::ReplyListLength(data.alreadyreceiverechargerewards_size(),
                                              "accrued recharge claims: {} listed, {} read");
        // Replaces the claimed list instead of adding to it, so the server must send every claim
        // along with the amount. The count n must not exceed the list's size.
        AccruedRechargeData.AlreadyReceiveRewards.assign(data.alreadyreceiverechargerewards().begin(),
                                                         data.alreadyreceiverechargerewards().begin() + n);
        SendEvent(AccruedRechageRewardRedEvent{});
    }
    if (data.has_curiosastage()) CuriosaData.CuriosaStage = data.curiosastage();
    if (data.has_curiosareceivecount()) {
        CuriosaData.CuriosaReceiveCount = data.curiosareceivecount();
        // The exchange list depends on the receive count being present, not on its own size, so an
        // empty list is passed on too.
        CuriosaData.UpdateCuriosaExchangeData(&data.curiosaexchangeinfodatas());
    }
    if (data.has_isreceivecuriosareward()) {
        CuriosaData.IsReceiveCuriosaReward = data.isreceivecuriosareward();
        SendEvent(CuriosaRewardRedDotEvent{});
    }
    if (data.has_receiverechargedayrewardcount())
        RechargeDayData.ReceiveRechargeDayRewardCount = data.receiverechargedayrewardcount();
    if (data.has_receiverechargedayrewarddata())
        RechargeDayData.ReceiveRechargeDayRewardData = data.receiverechargedayrewarddata();
    if (data.has_luckydrawcount()) ActivityLuckyDrawData.DrawCount = data.luckydrawcount();
    if (data.has_accruedluckydrawrewardreceivedstate())
        ActivityLuckyDrawData.AccruedLuckyDrawRewardReceivedState =
            data.accruedluckydrawrewardreceivedstate();
    if (data.luckydrawitemdatas_size() > 0)
        ActivityLuckyDrawData.UpdateLimitPoolDrawData(data.luckydrawitemdatas());
    if (data.luckydrawtaskinfodatas_size() > 0) {
        ActivityTaskData.UpdateTaskInfoDatas(data.luckydrawtaskinfodatas());
        SendEvent(SignLuckyActivityTaskRedDotEvent{});
    }
    // Stored before the reward state so that the event below finds both up to date. An amount
    // arriving alone raises no event here; the cost-stick pair works the same way.
    if (data.has_signluckyaccruedrecharge())
        ActivityAccruedRechargeData.SignLuckyAccruedRecharge = data.signluckyaccruedrecharge();
    if (data.has_signluckyaccruedrechargerewardstate()) {
        ActivityAccruedRechargeData.SignLuckyAccruedRechargeRewardState =
            data.signluckyaccruedrechargerewardstate();
        SendEvent(SignLuckyAccruedRechargeTaskRedDotEvent{});
    }
    if (data.has_signluckycoststick())
        ActivityCostStickData.CostStick = data.signluckycoststick();
    if (data.has_signluckycoststickrewardstate()) {
        ActivityCostStickData.CostStickRewardState = data.signluckycoststickrewardstate();
        SendEvent(SignLuckyCostStickTaskRedDotEvent{});
    }
    if (data.daywelfareinfodatas_size() > 0) {
        ActivityWelfareData.UpdateWelfareInfoDatas(data.daywelfareinfodatas());
        SendEvent(SignLuckyWelfareRedDotEvent{});
    }
}

// Null means no record of this kind was ever accepted. The pointer leads to the model's own list,
// which a later state update may extend, so do not keep iterators into it.
const std::vector<OperationActivityData*>* OperationActivityModel::GetOperationActivityDatas(
    cfg::OperationActivityType activityType) const {
    const auto found = _operationActivityDic.find(activityType);
    return found == _operationActivityDic.end() ? nullptr : &found->second;
}

// Returns the first open record in order of arrival: with 7 closed, 9 open and 12 open, it returns
// 9.
OperationActivityData* OperationActivityModel::GetOpenOperationActivityData(
    cfg::OperationActivityType activityType) const {
    const auto* list = GetOperationActivityDatas(activityType);
    if (list == nullptr) return nullptr;
    for (OperationActivityData* r : *list)
        if (r->IsOpen) return r;
    return nullptr;
}

bool OperationActivityModel::OperationActivityIsOpen(cfg::OperationActivityType type) const {
    return GetOpenOperationActivityData(type) != nullptr;
}

bool OperationActivityModel::IsReceiveAccruedRechageReward(std::int32_t id) const {
    const auto& claimed = AccruedRechargeData.AlreadyReceiveRewards;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

bool OperationActivityModel::CheckAccruedRechageRewardRedDot() const {
    const cfg::Tables* t = Tables();
    // Without an activity there is no parent id to pick reward rows by, so the dot stays off.
    if (AccruedRechargeData.Base == nullptr || t == nullptr || t->AccruedRecharge() == nullptr) return false;
    return cfg::Rules::AccruedRechargeDot(*t->AccruedRecharge(), AccruedRechargeData.Base->Id,
                                          AccruedRechargeData.RechargeNum,
                                          AccruedRechargeData.AlreadyReceiveRewards);
}

bool OperationActivityModel::RechargeDayIsReward() const {
    const auto* player = GetUtility<Common::IPlayerQueries>();
    // Without a player service the day count is taken as 0.
    return RechargeDayData.IsReward(player ? player->AccumulatedDayCount() : 0);
}

// Empty until a lucky draw has been reported open. After that it keeps giving that record's
// clamped end time, even once the activity closes.
std::optional<std::int64_t> OperationActivityModel::LuckyDrawEndTime() const {
    if (ActivityLuckyDrawData.BaseData == nullptr) return std::nullopt;
    return ActivityLuckyDrawData.BaseData->EndTime;
}

}  // namespace App::Runtime::Activities
