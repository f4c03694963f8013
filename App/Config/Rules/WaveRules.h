#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "Vell/Math/FixedPoint.h"

namespace cfg::Rules {

// The logic tick in battle milliseconds; the tables' windows are seconds of the
// simulation's clock.
inline constexpr std::int32_t kBattleTickMs = 34;

// A row's window holds battle time `totalTime` (seconds) strictly; a row
// without two elements holds no time.
bool WindowHolds(std::span<const std::int32_t> timeRage, Vell::FP totalTime);

// What one tick of the chapter's wave rules asks of the battle. Ids are 0
// when there is nothing to do.
struct WaveTick {
    std::int32_t Preload = 0;
    std::int32_t SpawnMonster = 0;
    std::int32_t SpawnCount = 0;
    // The wave's monster replaced Release, the monster spawned before (0 before the first wave).
    bool Replaced = false;
    std::int32_t Release = 0;
    // A wave was due but the chapter has no monster for the rule in force.
    bool Missing = false;
};

// The chapter's monster of a wave rule, or 0.
std::int32_t ChapterMonsterOf(const Combat::FFChapterMonsters& monsters, std::int32_t chapterId,
                              const Combat::FFWaveRuleCfg* rule);

// One logic tick of `fixedDeltaTime` (milliseconds) at battle time
// `totalTime` (seconds) with `alive` enemies on
// the field: the rule in force, the milliseconds since the last wave and the
// monster of the last wave are the battle's, changed in place.
// `refreshTimeScale` shortens the cooldown by that fraction.
WaveTick WaveRuleTick(const Combat::FFWaveRule& rules, const Combat::FFChapterMonsters& monsters,
                      std::int32_t chapterId, std::int32_t maxAlive,
                      const Combat::FFWaveRuleCfg*& currWaveRuleCfg, Vell::FP& spanPassTime,
                      std::int32_t& currentMonsterId, Vell::FP totalTime, Vell::FP fixedDeltaTime,
                      std::int32_t alive, float refreshTimeScale = 0);

// g x ((v x r) / 10000) / 10000, truncating at each step.
std::int64_t ScaleMonsterValue(std::int64_t value, std::int64_t growth, std::int64_t ratio);
// One base attribute's value: Attack and HP scaled by growth and ratio, the
// rest as they stand.
std::int64_t ScaledMonsterAttr(const Role::AddAttr& base, std::int64_t attackGrowth, std::int64_t hpGrowth,
                               std::int64_t attackRatio, std::int64_t hpRatio);
// Base attributes with Attack and HP scaled by growth and ratio; the rest as
// they stand.
std::vector<Role::AddAttr> ScaledMonsterAttrs(std::span<const Role::AddAttr> base, std::int64_t attackGrowth,
                                              std::int64_t hpGrowth, std::int64_t attackRatio,
                                              std::int64_t hpRatio);
// `u` is a draw in [0, 1); `expBonus` per ten-thousand.
std::int64_t MonsterExp(const DropFiaryStonePair& drop, double u, std::int64_t expBonus);
std::int64_t MonsterStones(const DropFiaryStonePair& drop, double u);

// The number of cheat choices an elite box offers for a draw `r` in
// [0, total weight); 0 when no entry has weight.
std::int32_t EliteBoxChoices(std::span<const EliteBoxRandomRating> ratings, double r);
std::int64_t EliteBoxTotalWeight(std::span<const EliteBoxRandomRating> ratings);

}  // namespace cfg::Rules
