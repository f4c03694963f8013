#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The server's record of one operation activity.
struct ActivityReport {
    std::int32_t Id = 0;
    bool Open = false;
    std::int64_t Start = 0;  // Unix seconds
    std::int64_t End = 0;
};
// Whether the once-a-second walk asks the server to re-evaluate it, by the
// exact kind of StartTime; all comparisons strict. A kind other than the
// three asks only while the chapter condition fails and it is open.
bool ShouldReevaluate(const OperationActivityCfg& activity, const ActivityReport& report,
                      std::int32_t passHighest, std::int64_t now);
// The paid kinds (AccruedRecharge, RechargeDay) are ignored while either
// payment flag is unset.
bool ActivityKindIgnored(OperationActivityType type, bool canPay, bool auditPassed);
// The open activities of a group: per kind in value order the first open
// report of that kind, kept when group is 0 or ShowGroup matches, dropped
// when IsIOSCheck is set and either flag is not; group 1 comes sorted by
// ActivitySort (stable).
std::vector<const OperationActivityCfg*> OpenActivities(const OperationActivity& table,
                                                        std::span<const ActivityReport> reports,
                                                        std::int32_t group, bool canPay, bool auditPassed);

// The lucky sign's row states: locked, claimable, claimed.
inline constexpr std::int32_t kSignLocked = -1;
inline constexpr std::int32_t kSignClaimable = 0;
inline constexpr std::int32_t kSignClaimed = 1;
// A row at `position` among its activity's rows (bit position & 31 of the
// mask) with a threshold against the server's count.
std::int32_t SignRowState(std::int64_t threshold, std::int64_t count, std::int64_t mask,
                          std::int64_t position);
// The rows of one activity in file order.
template <class Table>
std::vector<const typename Table::Record*> RowsOfActivity(const Table& table, std::int32_t activityId) {
    std::vector<const typename Table::Record*> out;
    for (const auto* r : table.DataList())
        if (r->ActivityId == activityId) out.push_back(r);
    return out;
}
// The current draw: the first row of the open lucky-draw activity.
const SignLucky::LuckyDrawCfg* CurrentLuckyDraw(const SignLucky::LuckyDraw& table, std::int32_t activityId);
// Limited pools: CountLimit 0 is unlimited and never exhausted.
std::int64_t PoolRemaining(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t wins);
bool PoolExhausted(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t wins);
// "限量：{0}/{1}" and "保底：{0}/{1}"; "" when the line is hidden.
std::string PoolLimitText(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t wins);
std::string PoolPityText(const SignLucky::LuckyDrawPoolCfg& pool, std::int32_t drawCounter);

enum class DayWelfareBuy { Pay, SendRequest, AtLimit, ShortOfSticks, Nothing };
// "礼包已达购买上限！" at the limit; a money package goes to the payment flow;
// a stick one needs CostStick sticks ("货币不足！").
DayWelfareBuy BuyDayWelfare(const SignLucky::DayWelfareCfg& row,
                            const SignLucky::DayWelfareStickPackage& stickPacks, std::int32_t boughtToday,
                            std::int64_t sticks);
// The welfare list: money rows only when both payment flags are set.
std::vector<const SignLucky::DayWelfareCfg*> ShownDayWelfare(const SignLucky::DayWelfare& table,
                                                             std::int32_t activityId, bool canPay,
                                                             bool auditPassed);

// Accrued recharge: thresholds are cents. The title and the tier's reach both
// use RechargeNum / 100 in whole yuan (whole-yuan division, as the server counts).
std::string AccruedRechargeTitle(const AccruedRechargeCfg& tier);
bool AccruedRechargeReached(const AccruedRechargeCfg& tier, std::int64_t rechargedYuan);
// The dot: walking the activity's rows in file order, a reached unclaimed
// row before the first one not reached.
bool AccruedRechargeDot(const AccruedRecharge& table, std::int32_t activityId, std::int64_t rechargedYuan,
                        std::span<const std::int32_t> claimed);

// Vitality windows by position: the first two rows. Seconds of the local
// day; both ends included. A row whose times lack three entries holds no
// window.
enum class WindowState { Before, Open, Expired, Invalid };
WindowState VitalityWindowState(const VitalityCfg& row, std::int32_t secondsOfDay);
// Window 1 or 2 read from the server's mask at bit position 1 or 2.
bool VitalityReceived(std::int64_t mask, std::int32_t window);
// "{0:d2}:{1:d2}-{2:d2}:{3:d2}" of the start and end hour and minute.
std::string VitalityWindowText(const VitalityCfg& row);

// Recharge days: reached at the day count, claimed by bit RechargeDay & 31.
bool RechargeDayReached(const RechargeDayCfg& row, std::int32_t dayCount);
bool RechargeDayClaimed(const RechargeDayCfg& row, std::int64_t mask);
bool RechargeDayDot(const RechargeDay& table, std::int32_t dayCount, std::int64_t mask);
// A claim mask's bit for a position from data, reduced to its low five bits
// as the client and server agree (position 32 shares bit 0).
inline bool ClaimBit(std::int64_t mask, std::int64_t position) {
    return (static_cast<std::uint32_t>(mask) >> (position & 31)) & 1u;
}
// The sign-lucky task's target: the Num of sixteen condition kinds, 0 for
// every other kind and for no condition.
std::int32_t SignLuckyTaskTarget(const Task::TaskConType* condition);

inline constexpr const char* kRechargeDayClaimedToast = "积天奖励已经领取,不能重复领取！";

}  // namespace cfg::Rules
