/*
 * Answers questions about activities by combining config rows with the server's reports, counts
 * and claim marks, all passed in by the caller. Nothing is kept between calls, and rows come back
 * as pointers into the tables, so they must not outlive them. Paid content is filtered by one
 * condition throughout, canPay && auditPassed. The dot checks stop at the first row not reached,
 * so they rely on rows standing in rising order of threshold.
 */
#include "App/Config/Rules/ActivityRules.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "App/Config/Rules/FundRules.h"
#include "App/Config/Rules/PriceRules.h"
#include "Vell/Core/Log.h"

namespace cfg::Rules {

bool ShouldReevaluate(const OperationActivityCfg& activity, const ActivityReport& report,
                      std::int32_t passHighest, std::int64_t now) {
    // While the chapter condition fails the times do not matter: an open activity is asked about
    // so that it can close, and a closed one is left alone.
    if (passHighest < activity.OpenCondition) return report.Open;
    const OperationActivityOpenType* kind = activity.StartTime.get();
    const std::int32_t id = kind ? kind->GetTypeId() : 0;
    // A closed run whose end has passed never opens again: each success would clear the mark and the
    // question would go out every second for the rest of the session.
    if (id == ActivityOpenType::StartDay::kTypeId)
        return report.Open ? now > report.End
                           : now > report.Start && (report.End <= report.Start || now < report.End);
    // Unlike StartDay, an End not after Start keeps a closed activity silent. With Start 100, End
    // 0 and now 150, StartDay asks and WorldDay does not.
    if (id == ActivityOpenType::WorldDay::kTypeId)
        return report.Open ? now > report.End : now > report.Start && now < report.End;
    // There is no end to watch for, so it asks only until the activity is open.
    if (id == ActivityOpenType::Forever::kTypeId) return !report.Open;
    return false;
}

bool ActivityKindIgnored(OperationActivityType type, bool canPay, bool auditPassed) {
    const bool paid =
        type == OperationActivityType::AccruedRecharge || type == OperationActivityType::RechargeDay;
    return paid && !(canPay && auditPassed);
}

std::vector<const OperationActivityCfg*> OpenActivities(const OperationActivity& table,
                                                        std::span<const ActivityReport> reports,
                                                        std::int32_t group, bool canPay, bool auditPassed) {
    std::vector<const OperationActivityCfg*> out;
    // Going by kind first makes the result follow the enum's values, not the order of the reports.
    // DayWelfare is the upper bound, so a kind numbered above it would not be listed.
    for (std::int32_t kind = 0; kind <= static_cast<std::int32_t>(OperationActivityType::DayWelfare);
         ++kind) {
        const auto type = static_cast<OperationActivityType>(kind);
        if (ActivityKindIgnored(type, canPay, auditPassed)) continue;
        for (const ActivityReport& r : reports) {
            const OperationActivityCfg* a = table.GetOrDefault(r.Id);
            if (a == nullptr || a->ActivityType != type || !r.Open) continue;
            if ((group == 0 || a->ShowGroup == group) && !(a->IsIOSCheck && !(canPay && auditPassed)))
                out.push_back(a);
            // Reached even when the activity was filtered out just above: the first open one
            // decides for its kind. If it has ShowGroup 2 and group 1 is asked for, a later one of
            // the same kind with ShowGroup 1 is not looked at.
            break;
        }
    }
    if (group == 1)
        std::stable_sort(out.begin(), out.end(),
                         [](const OperationActivityCfg* a, const OperationActivityCfg* b) {
                             // Equal ActivitySort values keep the kind order from the loop above.
                             return a->ActivitySort < b->ActivitySort;
                         });
    return out;
}

std::int32_t SignRowState(std::int64_t threshold, std::int64_t count, std::int64_t mask,
                          std::int64_t position) {
    // The threshold comes before the mask, so a row short of its count is locked even if its bit
    // is set. With threshold 3 and mask 4 at position 2, count 2 gives locked and count 3 gives
    // claimed.
    if (threshold > count) return kSignLocked;
    return ClaimBit(mask, position) ? kSignClaimed : kSignClaimable;
}

const SignLucky::LuckyDrawCfg* CurrentLuckyDraw(const SignLucky::LuckyDraw& table, std::int32_t activityId) {
    for (const auto* r : table.DataList())
        if (r->ActivityId == activityId) return r;
    return nullptr;
}

// Widened before the subtraction, so it is done in 64 bits and cannot overflow.
std::int64_t PoolRemaining(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t wins) {
    // As the server's count stands: more wins than the limit read below 0.
    return std::int64_t{pool.CountLimit} - wins;
}

bool PoolExhausted(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t wins) {
    return pool.CountLimit > 0 && wins >= pool.CountLimit;
}

// Shows what is left, not what was won: limit 10 with 3 wins reads 7/10. The pity line below shows
// its counter as it stands.
std::string PoolLimitText(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t wins) {
    if (pool.CountLimit <= 0) return "";
    return "限量：" + std::to_string(PoolRemaining(pool, wins)) + "/" + std::to_string(pool.CountLimit);
}

std::string PoolPityText(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t drawCounter) {
    if (pool.MaxCountLitmit <= 0) return "";
    return "保底：" + std::to_string(drawCounter) + "/" + std::to_string(pool.MaxCountLitmit);
}

DayWelfareBuy BuyDayWelfare(const SignLucky::DayWelfareCfg& row,
                            const SignLucky::DayWelfareStickPackage& stickPacks, std::int32_t boughtToday,
                            std::int64_t sticks) {
    // The limit is tested before the kind of package, so a money package at its limit never
    // reaches the payment flow.
    if (boughtToday >= row.DayBuyCountLimit) return DayWelfareBuy::AtLimit;
    if (row.IsCharge) return DayWelfareBuy::Pay;
    const SignLucky::DayWelfareStickPackageCfg* pack = stickPacks.GetOrDefault(row.WelfareID);
    // A stick row without its package has no price to compare, so it is logged and nothing is
    // sent.
    if (pack == nullptr) {
        Vell::Log::Error("day welfare " + std::to_string(row.Id) + ": no stick package " +
                         std::to_string(row.WelfareID));
        return DayWelfareBuy::Nothing;
    }
    // Only compares; the sticks are not deducted here. Holding exactly the cost is enough.
    return sticks >= pack->CostStick ? DayWelfareBuy::SendRequest : DayWelfareBuy::ShortOfSticks;
}

std::vector<const SignLucky::DayWelfareCfg*> ShownDayWelfare(const SignLucky::DayWelfare& table,
                                                             std::int32_t activityId, bool canPay,
                                                             bool auditPassed) {
    std::vector<const SignLucky::DayWelfareCfg*> out = RowsOfActivity(table, activityId);
    if (!(canPay && auditPassed)) std::erase_if(out, [](const auto* r) { return r->IsCharge; });
    return out;
}

std::string AccruedRechargeTitle(const AccruedRechargeCfg& tier) {
    return "累计充值" + std::to_string(tier.RechargeNum / 100) + "元";
}

// Divides as the title does, so the two agree: a RechargeNum of 650 is titled 6 and reached at 6.
bool AccruedRechargeReached(const AccruedRechargeCfg& tier, std::int64_t rechargedYuan) {
    return rechargedYuan >= tier.RechargeNum / 100;
}

// claimed holds row Ids, not positions. With tiers at 6, 30 and 100 yuan and 50 recharged, the dot
// shows while either of the first two is unclaimed; once both are claimed, the third ends the walk
// with false.
bool AccruedRechargeDot(const AccruedRecharge& table, std::int32_t activityId, std::int64_t rechargedYuan,
                        std::span<const std::int32_t> claimed) {
    for (const AccruedRechargeCfg* r : table.DataList()) {
        if (r->ParentId != activityId) continue;
        if (!AccruedRechargeReached(*r, rechargedYuan)) return false;
        if (std::find(claimed.begin(), claimed.end(), r->Id) == claimed.end()) return true;
    }
    return false;
}

namespace {

// Entries after the third are ignored, and out is left as it was on failure. 12, 30, 0 gives
// 45000.
bool SecondsOf(std::span<const std::int32_t> hms, std::int32_t& out) {
    if (hms.size() < 3) return false;
    out = hms[0] * 3600 + hms[1] * 60 + hms[2];
    return true;
}

}  // namespace

WindowState VitalityWindowState(const VitalityCfg& row, std::int32_t secondsOfDay) {
    std::int32_t start = 0, end = 0;
    if (!SecondsOf(row.StartTime, start) || !SecondsOf(row.EndTime, end)) return WindowState::Invalid;
    // A window has to lie within one day: with an end before its start, no second would count as
    // Open.
    if (secondsOfDay < start) return WindowState::Before;
    return secondsOfDay > end ? WindowState::Expired : WindowState::Open;
}

bool VitalityReceived(std::int64_t mask, std::int32_t window) {
    return MaskBit(mask, window);
}

// Needs only hour and minute, so a row with two entries has a text although its state is Invalid.
std::string VitalityWindowText(const VitalityCfg& row) {
    if (row.StartTime.size() < 2 || row.EndTime.size() < 2) return "";
    // Fits the longest output: four ints of up to 11 characters, three separators and the
    // terminator make 48.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d-%02d:%02d", row.StartTime[0], row.StartTime[1], row.EndTime[0],
                  row.EndTime[1]);
    return buf;
}

bool RechargeDayReached(const RechargeDayCfg& row, std::int32_t dayCount) {
    return dayCount >= row.RechargeDay;
}

bool RechargeDayClaimed(const RechargeDayCfg& row, std::int64_t mask) {
    return ClaimBit(mask, row.RechargeDay);
}

// Walks the whole table, with no filter by activity. For days 1, 2 and 3 with dayCount 2, mask 2
// leaves day 2 unclaimed and gives true; mask 6 has both claimed, and day 3 ends the walk with
// false.
bool RechargeDayDot(const RechargeDay& table, std::int32_t dayCount, std::int64_t mask) {
    for (const RechargeDayCfg* r : table.DataList()) {
        if (!RechargeDayReached(*r, dayCount)) return false;
        if (!RechargeDayClaimed(*r, mask)) return true;
    }
    return false;
}

std::int32_t SignLuckyTaskTarget(const Task::TaskConType* condition) {
    if (condition == nullptr) return 0;
    switch (condition->GetTypeId()) {
// The cast is unchecked and relies on the type id matched by the case, so K must be the object's
// exact type and have a Num. A new kind needs its own line here, or its target reads 0.
#define ORU_SIGN_TASK(K)   \
    case Task::K::kTypeId: \
        return static_cast<const Task::K*>(condition)->Num;
        ORU_SIGN_TASK(Login)
        ORU_SIGN_TASK(ChallengeCustoms)
        ORU_SIGN_TASK(SweepCustoms)
        ORU_SIGN_TASK(ReceiveGJGain)
        ORU_SIGN_TASK(LotteryEquip)
        ORU_SIGN_TASK(LotteryCheats)
        ORU_SIGN_TASK(LotteryPet)
        ORU_SIGN_TASK(UpCheats)
        ORU_SIGN_TASK(UpPet)
        ORU_SIGN_TASK(UpEquip)
        ORU_SIGN_TASK(WatchAd)
        ORU_SIGN_TASK(ChallengeArena)
        ORU_SIGN_TASK(UpHero)
        ORU_SIGN_TASK(SynthesisJewel)
        ORU_SIGN_TASK(ChallengeGodWar)
        ORU_SIGN_TASK(PunchHole)
#undef ORU_SIGN_TASK
        default:
            return 0;
    }
}

}  // namespace cfg::Rules
