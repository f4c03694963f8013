/*
 * Evaluates a multi-day celebration from its config tables and a CelebrationData snapshot,
 * changing neither. A condition is first turned into a counter and a target, then into a task
 * state; the finished tasks are counted over all days, and that count is what a node's state is
 * judged by. Welfare packs share the day lock and the per-day bit masks but have no progress of
 * their own. Purchases are only decided here; the caller carries out the result.
 */
#include "App/Config/Rules/CelebrationRules.h"

#include "App/Config/Rules/FundRules.h"
#include "App/Config/Rules/TaskRules.h"

namespace cfg::Rules {

namespace {

// Each celebration condition, its target field and its counter.
#define ORU_CELEBRATION_COUNTERS(X)              \
    X(Login, Num, loginDayCount)                 \
    X(PassChapter, Num, passChapterid)           \
    X(LotteryEquip, Num, drawEquipCount)         \
    X(LotteryCheats, Num, drawCheatsCount)       \
    X(LotteryPet, Num, drawPetCount)             \
    X(WatchAd, Num, watchADCount)                \
    X(UpEquipToTargetLevel, Num, equipHighLevel) \
    X(UpHeroToTargetLevel, Num, heroHighLevel)   \
    X(CostStick, Num, costStickCount)            \
    X(WingLevelUp, WingID, WingHighId)           \
    X(BattleAndSweep, Num, battleAndSweepCount)  \
    X(DressJewel, Num, WearJewel)                \
    X(ChallengeArena, Num, ChallengeArena)       \
    X(EquipPromote, Num, EquipPromote)           \
    X(ChallengeGodWar, Num, ChallengeGodWar)     \
    X(PunchHole, Num, PunchHole)                 \
    X(ArtifactDungeonChallengeCount, Num, ArtifactDungeonChallengeCount)

// A day absent from the map reads as an empty mask, so nothing of that day counts as claimed or
// bought.
std::int64_t MaskOf(const std::map<std::int32_t, std::int64_t>& masks, std::int32_t day) {
    const auto it = masks.find(day);
    return it == masks.end() ? 0 : it->second;
}

// Days open cumulatively: on day 3, days 1 to 3 are unlocked and day 4 is not. A closed event
// locks them all.
bool DayLocked(const CelebrationData& d, std::int32_t day) {
    return !d.Open || day > d.CurrentDay;
}

}  // namespace

// The type id selects the case, which is what makes the downcast to that condition class valid.
// For Login with Num 7 and three login days, the result is (3, 7).
std::optional<std::pair<std::int64_t, std::int64_t>> CelebrationProgress(const Task::TaskConType* condition,
                                                                         const CelebrationData& d) {
    if (condition == nullptr) return std::nullopt;
    switch (condition->GetTypeId()) {
#define ORU_CELEBRATION_CASE(Kind, Field, Counter)              \
    case Task::Kind::kTypeId:                                   \
        return std::pair<std::int64_t, std::int64_t>{d.Counter, \
                                                     static_cast<const Task::Kind*>(condition)->Field};
        // Expands to one case per entry of the list above. Supporting another condition takes a
        // new entry there and a counter in CelebrationData; without them it falls to the default
        // and stays incomplete.
        ORU_CELEBRATION_COUNTERS(ORU_CELEBRATION_CASE)
#undef ORU_CELEBRATION_CASE
        default:
            return std::nullopt;
    }
}

std::int32_t CelebrationTaskState(const CelebrationData& d, std::int32_t day, std::int32_t index,
                                  const Task::ConditionAndRewardByDesc& task, bool ignoreLock) {
    // Passing ignoreLock skips only this day check; progress and the claimed bit are evaluated as
    // usual.
    if (!ignoreLock && DayLocked(d, day)) return kCelebrationLocked;
    const auto p = CelebrationProgress(task.Condition.get(), d);
    // Progress is tested before the mask, so a task short of its target reads as open even if its
    // claimed bit is set. Reaching the target exactly is enough.
    if (!p || p->first < p->second) return kCelebrationOpen;
    return MaskBit(MaskOf(d.ClaimedMasks, day), index) ? kCelebrationClaimed : kCelebrationClaimable;
}

std::int32_t CelebrationTaskCount(const SevenDayCelebrationTaskData& tasks) {
    std::int32_t n = 0;
    for (const auto* day : tasks.DataList()) n += static_cast<std::int32_t>(day->ConditionAndReward.size());
    return n;
}

// Uses the default lock handling, so a task of a future day is not counted even when its counter
// has already reached the target. It joins the total once that day opens.
std::int32_t CelebrationCompleted(const SevenDayCelebrationTaskData& tasks, const CelebrationData& d) {
    std::int32_t n = 0;
    for (const auto* day : tasks.DataList())
        for (std::size_t i = 0; i < day->ConditionAndReward.size(); ++i) {
            const std::int32_t s =
                CelebrationTaskState(d, day->Day, static_cast<std::int32_t>(i), day->ConditionAndReward[i]);
            if (s == kCelebrationClaimable || s == kCelebrationClaimed) ++n;
        }
    return n;
}

std::int32_t CelebrationNodeState(const SevenDayCelebrationNodeReward& nodes, std::size_t position,
                                  std::int32_t completed, const CelebrationData& d) {
    // Nodes depend on the event being open, not on a particular day.
    if (!d.Open) return kCelebrationLocked;
    // The position check must come first, because it guards the row access beside it. With
    // TargetNode 10, nine completed tasks leave the node open and ten make it claimable, or
    // claimed if its bit is set.
    if (position >= nodes.DataList().size() || completed < nodes.DataList()[position]->TargetNode)
        return kCelebrationOpen;
    return MaskBit(d.NodeClaimedMask, static_cast<std::int64_t>(position)) ? kCelebrationClaimed
                                                                           : kCelebrationClaimable;
}

// The result is not capped: 5 of 20 gives 0.25, and a count above the total gives more than 1.
float CelebrationBarFill(std::int32_t count, std::int32_t total) {
    if (total <= 0) return 0.0f;
    return static_cast<float>(count) / static_cast<float>(total);
}

std::int32_t WelfarePackState(const CelebrationData& d, std::int32_t day, std::int32_t index) {
    if (DayLocked(d, day)) return kCelebrationLocked;
    return MaskBit(MaskOf(d.BoughtMasks, day), index) ? kCelebrationClaimed : kCelebrationClaimable;
}

WelfareBuy BuyWelfarePack(const SevenDayCelebrationWelfareReward& welfare,
                          const SevenDayCelebrationStickPackage& stickPacks, const CelebrationData& d,
                          std::int32_t day, std::int32_t index, std::int64_t sticks) {
    const SevenDayCelebrationWelfareRewardCfg* row = welfare.GetOrDefault(day);
    // Rejects a negative index before the cast to an unsigned size, where it would turn into a
    // huge value.
    if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->Welfare.size())
        return WelfareBuy::Nothing;
    // Availability is checked before the kind of pack, so a locked or already bought money pack
    // never reaches the payment flow.
    if (WelfarePackState(d, day, index) != kCelebrationClaimable) return WelfareBuy::Nothing;
    const SevenDayCelebrationWelfareRewardType& pack = row->Welfare[static_cast<std::size_t>(index)];
    // Money packs leave here, so only the Id of a Stick pack is looked up in stickPacks.
    if (pack.IsCharge) return WelfareBuy::Pay;
    const SevenDayCelebrationStickPackageCfg* sp = stickPacks.GetOrDefault(pack.Id);
    if (sp == nullptr) return WelfareBuy::Nothing;
    // Holding exactly the price is enough: 50 sticks buy a pack that costs 50.
    return sticks >= sp->CostStick ? WelfareBuy::SendRequest : WelfareBuy::ShortOfSticks;
}

bool WelfareRedDot(const SevenDayCelebrationWelfareReward& welfare,
                   const SevenDayCelebrationStickPackage& stickPacks, const CelebrationData& d,
                   std::int32_t day) {
    if (DayLocked(d, day)) return false;
    // An unlocked day that has not been viewed shows the dot whatever it offers, even without a
    // row. Once viewed, only an unbought free pack keeps it lit.
    if (!MaskBit(d.ViewedDayMask, day)) return true;
    const SevenDayCelebrationWelfareRewardCfg* row = welfare.GetOrDefault(day);
    if (row == nullptr) return false;
    for (std::size_t i = 0; i < row->Welfare.size(); ++i) {
        const auto& pack = row->Welfare[i];
        if (pack.IsCharge || WelfarePackState(d, day, static_cast<std::int32_t>(i)) != kCelebrationClaimable)
            continue;
        const SevenDayCelebrationStickPackageCfg* sp = stickPacks.GetOrDefault(pack.Id);
        // A cost below 1 counts as free; a pack without a stick row is passed over.
        if (sp != nullptr && sp->CostStick < 1) return true;
    }
    return false;
}

std::string CelebrationTaskText(const Task::ConditionAndRewardByDesc& task, bool adsByItem,
                                const std::string& adItemName) {
    const Task::TaskConType* c = task.Condition.get();
    // This condition compares wing ids rather than counting something, so it returns before a
    // number is put into the text.
    if (c != nullptr && c->GetTypeId() == Task::WingLevelUp::kTypeId) return task.Desc;
    const std::int64_t target = TaskTarget(c);
    // The item wording replaces Desc entirely, so the configured text is not used in that case.
    if (adsByItem && c != nullptr && c->GetTypeId() == Task::WatchAd::kTypeId)
        return "使用" + adItemName + std::to_string(target) + "次";
    return TaskText(task.Desc, target);
}

}  // namespace cfg::Rules
