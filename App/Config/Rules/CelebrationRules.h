#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The state codes of the celebration: locked, not reached, claimable,
// claimed (packs: available and bought).
inline constexpr std::int32_t kCelebrationLocked = -1;
inline constexpr std::int32_t kCelebrationOpen = 0;
inline constexpr std::int32_t kCelebrationClaimable = 1;
inline constexpr std::int32_t kCelebrationClaimed = 2;

// The celebration data the server sends.
struct CelebrationData {
    bool Open = false;
    std::int32_t CurrentDay = 0;
    std::int64_t loginDayCount = 0, passChapterid = 0, drawEquipCount = 0, drawCheatsCount = 0,
                 drawPetCount = 0, watchADCount = 0, equipHighLevel = 0, heroHighLevel = 0,
                 costStickCount = 0, WingHighId = 0, battleAndSweepCount = 0, WearJewel = 0,
                 ChallengeArena = 0, EquipPromote = 0, ChallengeGodWar = 0, PunchHole = 0,
                 ArtifactDungeonChallengeCount = 0;
    std::map<std::int32_t, std::int64_t> ClaimedMasks;  // by day: bit i set, task i claimed
    std::map<std::int32_t, std::int64_t> BoughtMasks;   // by day: bit i set, pack i bought
    std::int64_t NodeClaimedMask = 0;
    std::int64_t ViewedDayMask = 0;  // bit d for day d
};

// (counter, target) of a condition the celebration evaluates; none for any
// other class, which never completes.
std::optional<std::pair<std::int64_t, std::int64_t>> CelebrationProgress(const Task::TaskConType* condition,
                                                                         const CelebrationData& d);
std::int32_t CelebrationTaskState(const CelebrationData& d, std::int32_t day, std::int32_t index,
                                  const Task::ConditionAndRewardByDesc& task, bool ignoreLock = false);
// The event's task count: the sum of every day's list length.
std::int32_t CelebrationTaskCount(const SevenDayCelebrationTaskData& tasks);
// Tasks in state 1 or 2 over the days in file order, locks applied.
std::int32_t CelebrationCompleted(const SevenDayCelebrationTaskData& tasks, const CelebrationData& d);
// A node's state by its row position; a position past 31 never reads as
// claimed.
std::int32_t CelebrationNodeState(const SevenDayCelebrationNodeReward& nodes, std::size_t position,
                                  std::int32_t completed, const CelebrationData& d);
// count / total of the bar, and a node's place on it; 0 for an event
// without tasks rather than a division by zero.
float CelebrationBarFill(std::int32_t count, std::int32_t total);

std::int32_t WelfarePackState(const CelebrationData& d, std::int32_t day, std::int32_t index);
enum class WelfareBuy { Pay, SendRequest, ShortOfSticks, Nothing };
// Buying pack `index` of `day` holding `sticks`: a money pack goes to the
// payment flow, a Stick pack sends the request or "货币不足！"; an index
// beyond the list or a pack not available does nothing.
WelfareBuy BuyWelfarePack(const SevenDayCelebrationWelfareReward& welfare,
                          const SevenDayCelebrationStickPackage& stickPacks, const CelebrationData& d,
                          std::int32_t day, std::int32_t index, std::int64_t sticks);
// A day's welfare dot: not yet viewed, or an available free Stick pack.
bool WelfareRedDot(const SevenDayCelebrationWelfareReward& welfare,
                   const SevenDayCelebrationStickPackage& stickPacks, const CelebrationData& d,
                   std::int32_t day);

// A task's text: Desc with "{0}" as the target, the wing condition as it
// stands, and "使用{0}{1}次" for ad watching while ads are paid with an item.
std::string CelebrationTaskText(const Task::ConditionAndRewardByDesc& task, bool adsByItem,
                                const std::string& adItemName);

// The seven-day login screen fills its day cells only when the table has
// exactly as many rows; row n is login day n + 1.
inline bool LoginCellsFilled(const SevenDayLogin& table, std::size_t cells) {
    return table.DataList().size() == cells;
}

}  // namespace cfg::Rules
