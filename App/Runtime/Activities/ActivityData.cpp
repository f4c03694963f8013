/*
 * Answers what the activity screens and red dots ask: which rewards can be claimed, which windows
 * are open, what can still be bought or drawn. Update methods copy server records into each
 * object's own fields, and the query methods combine those fields with design table rows fetched
 * anew on each call. Several classes also need BaseData bound first, since its Id picks their
 * rows; unbound, they answer not reached, false or null. The two reward tracks share the Track
 * templates and differ only in table, amount and mask. The IsNewTarget methods compare incoming
 * values with the stored ones, so they have to be asked before the update is applied.
 */
#include "App/Runtime/Activities/ActivityData.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/ActivityReading.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {

namespace {

using Reading::Holds;
using Reading::Tables;

// The rows of a reward track that belong to the bound activity, in table order.
template <class Table>
auto TrackRows(const Table* table, const OperationActivityData* base) {
    // Without a table or a bound activity the list stays empty, so a search in it finds nothing.
    std::vector<const typename Table::Record*> rows;
    if (table == nullptr || base == nullptr) return rows;
    return cfg::Rules::RowsOfActivity(*table, base->Id);
}

// Gives the claim state of one reward. The claim mask is indexed by the row's position among its
// own activity's rows, not by reward id: if the activity owns rewards 501, 502 and 503 in table
// order, 502 is judged with position 1.
template <class Table>
std::int32_t TrackState(const Table* table, const OperationActivityData* base, std::int64_t amount,
                        std::int32_t mask, std::int32_t rewardId) {
    const auto* row = table ? table->GetOrDefault(rewardId) : nullptr;
    if (row == nullptr) return kNotReached;
    const auto rows = TrackRows(table, base);
    // The search compares row addresses, so both lookups have to go to the same table object.
    const auto at = std::find(rows.begin(), rows.end(), row);
    // A row of another activity has no bit of this mask.
    if (at == rows.end()) return kNotReached;
    return cfg::Rules::SignRowState(row->RechargeNum, amount, mask, at - rows.begin());
}

// Asks the same question as TrackState for all rows of the activity in one pass, without building
// a list of them.
template <class Table>
bool TrackClaimable(const Table* table, const OperationActivityData* base, std::int64_t amount,
                    std::int32_t mask) {
    if (base == nullptr || table == nullptr) return false;
    std::int64_t position = 0;
    for (const auto* row : table->DataList()) {
        // Rows of other activities must be skipped before position advances. In a table whose rows
        // belong to activities 7, 8, 8, the last row has position 1 for activity 8; counting all
        // rows would test the wrong claim bit.
        if (row->ActivityId != base->Id) continue;
        if (cfg::Rules::SignRowState(row->RechargeNum, amount, mask, position) == kClaimable) return true;
        ++position;
    }
    return false;
}

// Tells whether raising the amount from stored to target crosses a threshold of this activity. The
// lower end is exclusive and the upper inclusive: going from 50 to 100 counts a row at 100 but not
// one at 50, which had been reached before. Claims play no part here.
template <class Table>
bool TrackNewTarget(const Table* table, const OperationActivityData* base, std::int64_t stored,
                    std::int64_t target) {
    if (base == nullptr || table == nullptr) return false;
    for (const auto* row : table->DataList())
        if (row->ActivityId == base->Id && stored < row->RechargeNum && row->RechargeNum <= target)
            return true;
    return false;
}

template <class Record>
void Replace(std::map<std::int32_t, Record>& into, std::int32_t key, const Record& record) {
    const auto found = into.find(key);
    // The room check applies to new keys only, so an entry already held can still be updated when
    // the store is full.
    if (found == into.end() && !Common::ReplyStoreHasRoom(into.size())) {
        Vell::Log::Warning(fmt::format("activity entry {}: the store is full, the entry is dropped", key));
        return;
    }
    Record& kept = found != into.end() ? found->second : into[key];
    kept = record;
}

}  // namespace

// Null when the tables are not loaded or hold no row for this Id, so callers have to test the
// result.
const cfg::OperationActivityCfg* OperationActivityData::ActivityCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->OperationActivity() ? t->OperationActivity()->GetOrDefault(Id) : nullptr;
}

// --- vitality ----------------------------------------------------------------

void ActivityVitalityData::SetVitalityReceiveState(std::int32_t state) {
    // Both flags are overwritten from the given state, so a state without a window's bit also
    // takes back an earlier claim flag.
    AMReceive = cfg::Rules::VitalityReceived(state, 1);
    PMReceive = cfg::Rules::VitalityReceived(state, 2);
}

namespace {

// A window without its row or its three numbers lies beyond every time of day: never open, never overdue.
Vell::Lang::TimeSpan TimeOfDayOf(const cfg::List<std::int32_t>* hms) {
    if (hms == nullptr || hms->size() < 3) return Vell::Lang::TimeSpan::MaxValue();
    // Numbers that the TimeSpan constructor rejects by throwing are treated like missing ones, so
    // a bad row cannot abort the construction of ActivityVitalityData.
    try {
        return Vell::Lang::TimeSpan((*hms)[0], (*hms)[1], (*hms)[2]);
    } catch (const std::exception&) {
        return Vell::Lang::TimeSpan::MaxValue();
    }
}

}  // namespace

// The windows are read once, here. A later change of the tables does not move them in an object
// that already exists.
ActivityVitalityData::ActivityVitalityData() {
    const cfg::Tables* t = Tables();
    const auto rows = t && t->Vitality() ? t->Vitality()->DataList() : cfg::RowList<cfg::VitalityCfg>{};
    // Rows are taken by table order, the first for the morning and the second for the afternoon.
    // With a single row, the afternoon window gets the unreachable time from TimeOfDayOf.
    const cfg::VitalityCfg* am = rows.size() > 0 ? rows[0] : nullptr;
    const cfg::VitalityCfg* pm = rows.size() > 1 ? rows[1] : nullptr;
    AMStartTimeSpan = TimeOfDayOf(am ? &am->StartTime : nullptr);
    AMendTimeSpan = TimeOfDayOf(am ? &am->EndTime : nullptr);
    PMStartTimeSpan = TimeOfDayOf(pm ? &pm->StartTime : nullptr);
    PMendTimeSpan = TimeOfDayOf(pm ? &pm->EndTime : nullptr);
}

Oru::Core::Architecture::IArchitecture* ActivityVitalityData::GetArchitecture() const {
    return &GameArchitecture::Interface();
}

void ActivityVitalityData::RefreshVitalityState() {
    const Vell::Lang::TimeSpan day = Oru::Core::Utils::TimeUtil::LocalNow().TimeOfDay();
    // Fractions of a second are cut off so that the end second belongs to the window. With an end
    // of 14:00:00, the window is still open at 14:00:00.7 and becomes overdue at 14:00:01.
    const Vell::Lang::TimeSpan now(day.Hours(), day.Minutes(), day.Seconds());
    const bool amOpen = AMIsOpen, pmOpen = PMIsOpen;
    // Both bounds are inclusive and must lie on the same day: a window from 22:00 to 02:00 would
    // never satisfy both comparisons.
    AMIsOpen = AMStartTimeSpan <= now && now <= AMendTimeSpan;
    PMIsOpen = PMStartTimeSpan <= now && now <= PMendTimeSpan;
    // The open flags are announced before the overdue flags move, so a listener that runs during
    // this send still reads the overdue values of the previous refresh. When a window runs out
    // between two refreshes, both kinds change and the event goes out twice.
    if (amOpen != AMIsOpen || pmOpen != PMIsOpen) SendEvent(Common::RefreshVitalityStateEvent{});
    const bool amOver = AMIsOverdue, pmOver = PMIsOverdue;
    AMIsOverdue = now > AMendTimeSpan;
    PMIsOverdue = now > PMendTimeSpan;
    if (amOver != AMIsOverdue || pmOver != PMIsOverdue) SendEvent(Common::RefreshVitalityStateEvent{});
}

// --- curiosa -----------------------------------------------------------------

const cfg::CuriosaExchangeCfg* ActivityCuriosaData::CuriosaExchangeData::Cfg() const {
    const cfg::Tables* t = Tables();
    return t && t->CuriosaExchange() ? t->CuriosaExchange()->GetOrDefault(CfgId) : nullptr;
}

// The table drives the list, not the reply: each row of the current stage gets an entry, with a
// count of 0 if the reply does not mention it, and reply records for other ids are ignored.
// CuriosaStage must therefore be set before this call. Without tables the list is left empty.
void ActivityCuriosaData::UpdateCuriosaExchangeData(
    const google::protobuf::RepeatedPtrField<::App::CuriosaExchangeInfoData>* datas) {
    CuriosaExchangeDatas.clear();
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->CuriosaExchange() == nullptr) return;
    const int listed =
        datas ? Common::ReplyListLength(datas->size(), "curiosa exchange counts: {} listed, {} read") : 0;
    for (const cfg::CuriosaExchangeCfg* row : t->CuriosaExchange()->DataList()) {
        if (row->Stage != CuriosaStage) continue;
        CuriosaExchangeData entry;
        entry.CfgId = row->ID;
        // The first record with a matching cid wins; later duplicates are not looked at.
        for (int i = 0; i < listed; ++i)
            if ((*datas)[i].cid() == row->ID) {
                entry.ExchangeCount = (*datas)[i].exchangecount();
                break;
            }
        CuriosaExchangeDatas.push_back(entry);
    }
    const auto* items = t->Item();
    // An entry whose item row cannot be found sorts with quality 0.
    auto quality = [items](const CuriosaExchangeData& e) {
        const cfg::CuriosaExchangeCfg* c = e.Cfg();
        const auto* item = c && items ? items->GetOrDefault(c->ExchangeItem.Id) : nullptr;
        return item ? static_cast<int>(item->Quality) : 0;
    };
    auto itemId = [](const CuriosaExchangeData& e) {
        const cfg::CuriosaExchangeCfg* c = e.Cfg();
        return c ? c->ExchangeItem.Id : 0;
    };
    // Sorts by ascending quality, then by ascending item id. Items 30 and 10 of quality 2 and item
    // 99 of quality 1 end up as 99, 10, 30. Full ties keep their table order because the sort is
    // stable.
    std::stable_sort(CuriosaExchangeDatas.begin(), CuriosaExchangeDatas.end(),
                     [&](const CuriosaExchangeData& a, const CuriosaExchangeData& b) {
                         const int qa = quality(a), qb = quality(b);
                         return qa != qb ? qa < qb : itemId(a) < itemId(b);
                     });
}

// The limit is tested before the cost, so a used-up entry answers 0 even if the player holds the
// price. With a limit of 3, a count of 3 gives 0, while a count of 2 gives 2 or 1 depending on the
// bag. Only entries of the list built last are known.
std::int32_t ActivityCuriosaData::IsExchange(std::int32_t cid) const {
    for (const CuriosaExchangeData& e : CuriosaExchangeDatas) {
        if (e.CfgId != cid) continue;
        const cfg::CuriosaExchangeCfg* c = e.Cfg();
        if (c == nullptr) return -1;
        if (e.ExchangeCount >= c->ExchangeCount) return 0;
        return Holds(c->ExchangeCost) ? 2 : 1;
    }
    return -1;
}

// Changes the count of an entry that is already listed; a cid outside the current list is ignored.
// The list needs no new sort, since its order does not depend on counts.
void ActivityCuriosaData::UpdateExchangeData(const ::App::CuriosaExchangeInfoData& infoData) {
    for (CuriosaExchangeData& e : CuriosaExchangeDatas)
        if (e.CfgId == infoData.cid()) {
            e.ExchangeCount = infoData.exchangecount();
            return;
        }
}

// --- recharge days -----------------------------------------------------------

bool ActivityRechargeDayData::IsReward(std::int32_t accumulatedDayCount) const {
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->RechargeDay() == nullptr) return false;
    // The subtraction is done in 64 bits so that extreme counters cannot overflow. With 10
    // accumulated days and a reward count of 7, rows are compared against 3.
    const std::int64_t days = static_cast<std::int64_t>(accumulatedDayCount) - ReceiveRechargeDayRewardCount;
    for (const cfg::RechargeDayCfg* row : t->RechargeDay()->DataList()) {
        // Ending the walk here relies on rows ascending by RechargeDay: once one day is out of
        // reach, all later ones must be too. A smaller day placed after a larger one could be
        // missed.
        if (row->RechargeDay > days) return false;
        if (!cfg::Rules::ClaimBit(ReceiveRechargeDayRewardData, row->RechargeDay)) return true;
    }
    return false;
}

// --- lucky draw --------------------------------------------------------------

void ActivityLuckyDrawData::UpdateLimitPoolDrawData(
    const google::protobuf::RepeatedPtrField<::App::LuckyDrawPoolItemInfoData>& data) {
    // The reply replaces the whole set, so a pool it leaves out loses its stored counts.
    LimitPoolDrawData.clear();
    const int n = Common::ReplyListLength(data.size(), "lucky-draw pools: {} listed, {} read");
    for (int i = 0; i < n; ++i)
        Replace(LimitPoolDrawData, data[i].poolid(), data[i]);
}

std::pair<bool, std::int32_t> ActivityLuckyDrawData::GetPoolIsCanDraw(std::int32_t poolid) const {
    const cfg::Tables* t = Tables();
    const auto* pool = t && t->LuckyDrawPool() ? t->LuckyDrawPool()->GetOrDefault(poolid) : nullptr;
    // A pool without a row or with a CountLimit of 0 is treated as unlimited, and its taken count
    // is reported as 0 whatever the server sent.
    if (pool == nullptr || pool->CountLimit == 0) return {true, 0};
    const auto found = LimitPoolDrawData.find(poolid);
    // A limited pool with no record counts as untouched and can be drawn.
    if (found == LimitPoolDrawData.end()) return {true, 0};
    const std::int32_t taken = found->second.count();
    return {!cfg::Rules::PoolExhausted(*pool, taken), taken};
}

// Reads the record's drawcount, a different field from the count that GetPoolIsCanDraw compares
// with the limit. The two numbers are not interchangeable.
std::int32_t ActivityLuckyDrawData::GetLimitPoolDrawCount(std::int32_t poolid) const {
    const auto found = LimitPoolDrawData.find(poolid);
    return found == LimitPoolDrawData.end() ? 0 : found->second.drawcount();
}

const cfg::SignLucky::LuckyDrawCfg* ActivityLuckyDrawData::CurrentDraw() const {
    const cfg::Tables* t = Tables();
    if (BaseData == nullptr || t == nullptr || t->LuckyDraw() == nullptr) return nullptr;
    return cfg::Rules::CurrentLuckyDraw(*t->LuckyDraw(), BaseData->Id);
}

// RewardIndex serves twice: as the place in the draw row's milestone list and as the position in
// the claim mask. Reordering the milestones in the table would thus change which claim belongs to
// which reward.
std::int32_t ActivityLuckyDrawData::GetAccruedLuckyDrawRewardIsReceived(std::int32_t RewardIndex) const {
    const cfg::SignLucky::LuckyDrawCfg* draw = CurrentDraw();
    // A milestone the row does not have is never reached.
    if (draw == nullptr || RewardIndex < 0 ||
        static_cast<std::size_t>(RewardIndex) >= draw->AccruedLuckyDraws_Ref.size())
        return kNotReached;
    const auto* milestone = draw->AccruedLuckyDraws_Ref[static_cast<std::size_t>(RewardIndex)];
    if (milestone == nullptr) return kNotReached;
    return cfg::Rules::SignRowState(milestone->DrawCount, DrawCount, AccruedLuckyDrawRewardReceivedState,
                                    RewardIndex);
}

// Marks the claim in the local copy only: state 1 with index 2 becomes 5. The shift count is
// masked to 0..31, since shifting by 32 or more is undefined, and unsigned arithmetic lets bit 31
// be set without a signed shift.
void ActivityLuckyDrawData::SetAccruedLuckyDrawRewardReceived(std::int32_t RewardIndex) {
    AccruedLuckyDrawRewardReceivedState = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(AccruedLuckyDrawRewardReceivedState) | (1u << (RewardIndex & 31)));
}

// --- activity tasks ----------------------------------------------------------

void ActivityTaskData::UpdateTaskInfoData(const ::App::LuckyDrawTaskInfoData& taskInfoData) {
    Replace(TaskInfoDatas, taskInfoData.taskid(), taskInfoData);
}

// Merges into the stored tasks. Unlike UpdateLimitPoolDrawData it does not clear first, so a task
// missing from the list keeps its earlier record.
void ActivityTaskData::UpdateTaskInfoDatas(
    const google::protobuf::RepeatedPtrField<::App::LuckyDrawTaskInfoData>& taskInfoDatas) {
    const int n = Common::ReplyListLength(taskInfoDatas.size(), "lucky-sign tasks: {} listed, {} read");
    for (int i = 0; i < n; ++i) UpdateTaskInfoData(taskInfoDatas[i]);
}

std::int32_t ActivityTaskData::GetTaskNum(std::int32_t Taskid) const {
    const cfg::Tables* t = Tables();
    const auto* row = t && t->ActivityTask() ? t->ActivityTask()->GetOrDefault(Taskid) : nullptr;
    return row ? cfg::Rules::SignLuckyTaskTarget(row->ConditionAndReward.Condition.get()) : 0;
}

std::pair<std::int32_t, bool> ActivityTaskData::GetTaskState(std::int32_t Taskid) const {
    const auto found = TaskInfoDatas.find(Taskid);
    if (found == TaskInfoDatas.end()) return {0, false};
    return {found->second.process(), found->second.isreward()};
}

// Looks for a task of the bound activity that is finished but not yet rewarded. A task without a
// record counts as progress 0, unclaimed.
bool ActivityTaskData::TaskIsReceive() const {
    const cfg::Tables* t = Tables();
    if (BaseData == nullptr || t == nullptr || t->ActivityTask() == nullptr) return false;
    for (const auto* row : t->ActivityTask()->DataList()) {
        if (row->ActivityId != BaseData->Id) continue;
        const auto [process, received] = GetTaskState(row->ID);
        if (received) continue;
        const std::int32_t target = cfg::Rules::SignLuckyTaskTarget(row->ConditionAndReward.Condition.get());
        // The test for a positive target matters: with a target of 0, a task without a record
        // would already pass as finished.
        if (target > 0 && process >= target) return true;
    }
    return false;
}

// Must run before UpdateTaskInfoDatas stores the same records, or old and new progress would be
// equal and nothing would look new. With a target of 5, going from 3 to 5 answers true, while
// going from 5 to 6 answers false because the task was complete before.
bool ActivityTaskData::IsNewTarget(
    const google::protobuf::RepeatedPtrField<::App::LuckyDrawTaskInfoData>& drawTaskInfoDatas) const {
    const int n = Common::ReplyListLength(drawTaskInfoDatas.size());
    for (int i = 0; i < n; ++i) {
        const auto& r = drawTaskInfoDatas[i];
        if (r.process() < GetTaskNum(r.taskid())) continue;
        const auto held = TaskInfoDatas.find(r.taskid());
        if (held == TaskInfoDatas.end() || held->second.process() < GetTaskNum(r.taskid())) return true;
    }
    return false;
}

// --- recharge and stick tracks -----------------------------------------------

std::int32_t ActivityAccruedRechargeData::GetRewardState(std::int32_t RewardID) const {
    const cfg::Tables* t = Tables();
    // Missing tables are passed on as a null table, which TrackState answers with kNotReached.
    return TrackState(t ? t->AccruedRechargeReward() : nullptr, BaseData, SignLuckyAccruedRecharge,
                      SignLuckyAccruedRechargeRewardState, RewardID);
}

bool ActivityAccruedRechargeData::RewardIsReceive() const {
    const cfg::Tables* t = Tables();
    return TrackClaimable(t ? t->AccruedRechargeReward() : nullptr, BaseData, SignLuckyAccruedRecharge,
                          SignLuckyAccruedRechargeRewardState);
}

// TargetRecharge is the new total, not the increase, and is compared with
// SignLuckyAccruedRecharge, so ask before that field is overwritten.
bool ActivityAccruedRechargeData::IsNewTarget(std::int64_t TargetRecharge) const {
    const cfg::Tables* t = Tables();
    return TrackNewTarget(t ? t->AccruedRechargeReward() : nullptr, BaseData, SignLuckyAccruedRecharge,
                          TargetRecharge);
}

// Follows the same path as the recharge track. Its table also keeps the threshold in RechargeNum,
// which here is measured against CostStick.
std::int32_t ActivityCostStickData::GetRewardState(std::int32_t RewardID) const {
    const cfg::Tables* t = Tables();
    return TrackState(t ? t->CostStickReward() : nullptr, BaseData, CostStick, CostStickRewardState,
                      RewardID);
}

bool ActivityCostStickData::RewardIsReceive() const {
    const cfg::Tables* t = Tables();
    return TrackClaimable(t ? t->CostStickReward() : nullptr, BaseData, CostStick, CostStickRewardState);
}

bool ActivityCostStickData::IsNewTarget(std::int64_t TargetStick) const {
    const cfg::Tables* t = Tables();
    return TrackNewTarget(t ? t->CostStickReward() : nullptr, BaseData, CostStick, TargetStick);
}

// --- welfare -----------------------------------------------------------------

void ActivityWelfareData::UpdateWelfareInfoData(const ::App::DayWelfareInfoData& WelfareData) {
    Replace(WelfareDatas, WelfareData.welfareid(), WelfareData);
}

// Merges by welfare id like the task list: packs the reply does not name keep their last record.
void ActivityWelfareData::UpdateWelfareInfoDatas(
    const google::protobuf::RepeatedPtrField<::App::DayWelfareInfoData>& list) {
    const int n = Common::ReplyListLength(list.size(), "day welfare: {} listed, {} read");
    for (int i = 0; i < n; ++i) UpdateWelfareInfoData(list[i]);
}

std::int32_t ActivityWelfareData::GetWelfareState(std::int32_t Welfareid) const {
    const auto found = WelfareDatas.find(Welfareid);
    return found == WelfareDatas.end() ? 0 : found->second.buyedcount();
}

// Finds a pack of the bound activity that costs nothing and can still be taken today.
bool ActivityWelfareData::IsFreeOfChargeWelfare() const {
    const cfg::Tables* t = Tables();
    if (BaseData == nullptr || t == nullptr || t->DayWelfare() == nullptr) return false;
    const auto* sticks = t->DayWelfareStickPackage();
    for (const auto* row : t->DayWelfare()->DataList()) {
        if (row->ActivityId != BaseData->Id || row->IsCharge) continue;
        // Two keys are in play: the stick price is looked up by WelfareID, while the bought count
        // below goes by the row's Id.
        const auto* pack = sticks ? sticks->GetOrDefault(row->WelfareID) : nullptr;
        // A price above 0 rules the pack out. A pack with no price row, or with the whole price
        // table missing, counts as free.
        if (pack != nullptr && pack->CostStick > 0) continue;
        // With a daily limit of 1 the pack is offered at 0 bought and no longer at 1. A limit of 0
        // never offers it.
        if (GetWelfareState(row->Id) < row->DayBuyCountLimit) return true;
    }
    return false;
}

}  // namespace App::Runtime::Activities
