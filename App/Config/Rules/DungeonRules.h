#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"

namespace cfg::Rules {

// Arena. A range without Max is open-ended.
bool RangeCovers(const RangeValue& range, std::int32_t rank);
// The battle-pass level the arena shows: the first row whose BattleCount is
// above the challenge count; null once every row is reached.
const ArenaTokenRewardCfg* NextArenaTokenRow(const ArenaTokenReward& table, std::int32_t challenges);
// The treasures the weekly buff gives both fighters, in list order; none for
// an id of 0 or below or without a row.
std::span<const std::int32_t> WeeklyBuffTreasures(const ArenaWeeklyBuff& table, std::int32_t buffId);

// Base attributes with Attack and HP x ratio taken in 64 bits, converted to
// single precision, / 10000 and truncated; the rest as they stand (god-war
// and lava monsters).
std::vector<Role::AddAttr> FloatScaledAttrs(std::span<const Role::AddAttr> base, std::int64_t attackRatio,
                                            std::int64_t hpRatio);
// (1 - refresh factor) x WaveCooldown x 1000 milliseconds, in single
// precision and truncated.
std::int64_t WaveIntervalMs(float refreshFactor, std::int32_t waveCooldown);

// Lava. The last record is the top floor.
std::int32_t LavaTopLevel(const LavaSecretDungeon& table);
bool LavaFullyCleared(const LavaSecretDungeon& table, std::int32_t currentLevel, std::int32_t highestLevel);
// The floor of a stored level id; 0 for an id the table lacks.
std::int32_t LavaFloorOf(const LavaSecretDungeon& table, std::int32_t levelId);
// A floor reward is claimable once the highest cleared floor reaches Level.
bool LavaRewardReached(const LavaSecretLevelRewardCfg& reward, const LavaSecretDungeon& table,
                       std::int32_t highestLevel);

// Artifact dungeon. A dungeon's levels are the rows of its DungeonID in file
// order.
std::vector<const ArtifactDungeonLevelCfg*> DungeonLevels(const ArtifactDungeonLevel& table,
                                                          std::int32_t dungeonId);
// After `passedId` is passed the next level of the list is current; the
// last stays current, and an id not in the list gives the first level.
const ArtifactDungeonLevelCfg* LevelAfterPass(std::span<const ArtifactDungeonLevelCfg* const> levels,
                                              std::int32_t passedId);
// The first-pass state: the bit of the level's position in its dungeon.
bool FirstPassReceived(std::span<const ArtifactDungeonLevelCfg* const> levels, std::int32_t levelId,
                       std::int64_t mask);
// The boss: its loot attributes with Attack and HP scaled by the level's
// ratios (64-bit, truncated), then BossExtraAttrs.
std::vector<Role::AddAttr> ArtifactBossAttrs(const ArtifactDungeonLevelCfg& level,
                                             const Combat::FFMonsterLootCfg& loot);
struct BossKit {
    std::int32_t ArtifactId = 0;  // 0: none
    std::int32_t TreasureId = 0;  // 0: none
};
BossKit ArtifactBossKit(const ArtifactDungeonLevelCfg& level, const BossArtifactTreasure& table);
// The distinct item ids a level may drop: DropRangeItem then DropRandomItem.
std::vector<std::int32_t> PossibleDrops(const ArtifactDungeonLevelCfg& level);
// The first pass row not yet reached by the spent vitality; null when all are.
const ArtifactDungeonTokenRewardCfg* NextDungeonTokenRow(const ArtifactDungeonTokenReward& table,
                                                         std::int32_t vitality);
inline std::int32_t ExchangesLeft(const ArtifactDungeonShopExchangeItem& goods, std::int32_t exchanged) {
    return goods.ExchangeCount > exchanged ? goods.ExchangeCount - exchanged : 0;
}

// God-war tower. A floor is cleared once a level of it with Level 5 or more
// is passed: the highest passed level's DungeonID, less one below Level 5;
// 0 before any level is passed.
std::int32_t ClearedFloors(const GodWarDungeon& table, std::int32_t highestPassedId);
// The once-a-day fast challenge is offered from floor 4.
bool FastChallengeOffered(const GodWarDungeon& table, std::int32_t highestPassedId);
inline bool FastRewardReached(const GodWarFastBattleRewardCfg& row, std::int32_t clearedFloors) {
    return clearedFloors >= row.Section;
}
std::int32_t GodWarTopLevel(const GodWarDungeon& table);
// The open slots are the leading records whose UnlockDungeonLevel the floor
// reached.
std::int32_t OpenEnhanceSlots(const GodWarEnhanceSlot& table, std::int32_t floor);
// The progress the slots open by: the larger of the current level's floor
// (DungeonID) and the highest passed level's Level within its floor, 1 with
// none passed. Levels are GodWarDungeon ids.
std::int32_t EnhanceSlotProgress(const GodWarDungeon& table, std::int32_t currLevel,
                                 std::int32_t passHighestLevel);
// Value x level summed per attribute over the owned (id, level) pairs;
// unknown ids are skipped.
AttrSums GodWarEnhanceSums(const GodWarEnhance& table,
                           std::span<const std::pair<std::int32_t, std::int32_t>> owned);

}  // namespace cfg::Rules
