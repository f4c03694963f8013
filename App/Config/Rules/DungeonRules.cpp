/*
 * Answers progress questions for the arena, the dungeons and the tower from design tables and
 * stored ids: which row comes next, which floors count as cleared, which attributes a monster or
 * bonus gets. The functions hold no state, and those that return row pointers or spans hand out
 * the tables' own data, not copies. Many of them take the first or last row in file order as the
 * answer, so reordering rows in the data changes results.
 */
#include "App/Config/Rules/DungeonRules.h"

#include <algorithm>
#include <string>

#include "App/Config/Rules/FundRules.h"
#include "App/Config/Rules/WaveRules.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/Convert.h"
#include "Vell/Core/Log.h"

namespace cfg::Rules {

bool RangeCovers(const RangeValue& range, std::int32_t rank) {
    return rank >= range.Min && (!range.Max || rank <= *range.Max);
}

// The first match in file order wins, so BattleCount has to ascend. The comparison is strict: with
// 5, 10, 20 and 10 challenges done, the row of 20 is returned.
const ArenaTokenRewardCfg* NextArenaTokenRow(const ArenaTokenReward& table, std::int32_t challenges) {
    for (const ArenaTokenRewardCfg* r : table.DataList())
        if (r->BattleCount > challenges) return r;
    return nullptr;
}

std::span<const std::int32_t> WeeklyBuffTreasures(const ArenaWeeklyBuff& table, std::int32_t buffId) {
    if (buffId <= 0) return {};
    const ArenaWeeklyBuffCfg* row = table.GetOrDefault(buffId);
    return row ? std::span<const std::int32_t>(row->TreasureId) : std::span<const std::int32_t>{};
}

namespace {

// The product wraps as the game's integers do; a bad row never makes it undefined.
std::int64_t FloatScale(std::int64_t value, std::int64_t ratio) {
    // The multiplication is done in integers first and the division in single precision after it:
    // 150 x 12500 = 1875000, / 10000 = 187.5, truncated to 187. A product past 2^24 may lose low
    // digits in the conversion, so pure integer division could give other results.
    return Vell::Lang::Convert::CastToInt64(
        static_cast<float>(Vell::Lang::CheckedMath::WrappingMultiply(value, ratio)) / 10000.0f);
}

}  // namespace

std::vector<Role::AddAttr> FloatScaledAttrs(std::span<const Role::AddAttr> base, std::int64_t attackRatio,
                                            std::int64_t hpRatio) {
    std::vector<Role::AddAttr> out;
    out.reserve(base.size());
    for (const Role::AddAttr& a : base) {
        std::int64_t v = a.Value;
        if (a.Type == Role::AttrType::Attack) v = FloatScale(v, attackRatio);
        if (a.Type == Role::AttrType::HP) v = FloatScale(v, hpRatio);
        out.emplace_back(a.Type, v);
    }
    return out;
}

std::int64_t WaveIntervalMs(float refreshFactor, std::int32_t waveCooldown) {
    // A factor of 0.25 with a cooldown of 4 gives 0.75 x 4 x 1000 = 3000.
    return Vell::Lang::Convert::CastToInt64((1.0f - refreshFactor) * static_cast<float>(waveCooldown) *
                                            1000.0f);
}

std::int32_t LavaTopLevel(const LavaSecretDungeon& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->ID;
}

bool LavaFullyCleared(const LavaSecretDungeon& table, std::int32_t currentLevel, std::int32_t highestLevel) {
    const std::int32_t top = LavaTopLevel(table);
    // The empty test is needed because LavaTopLevel gives 0 for an empty table, and two stored
    // levels of 0 would then look like a full clear.
    return !table.DataList().empty() && currentLevel == top && highestLevel == top;
}

std::int32_t LavaFloorOf(const LavaSecretDungeon& table, std::int32_t levelId) {
    const LavaSecretDungeonCfg* r = table.GetByID(levelId);
    return r ? r->DungeonID : 0;
}

bool LavaRewardReached(const LavaSecretLevelRewardCfg& reward, const LavaSecretDungeon& table,
                       std::int32_t highestLevel) {
    // An unknown level reads as floor 0, which would satisfy a reward whose Level is 0 or less;
    // the row lookup rules that out.
    return LavaFloorOf(table, highestLevel) >= reward.Level && table.GetByID(highestLevel) != nullptr;
}

std::vector<const ArtifactDungeonLevelCfg*> DungeonLevels(const ArtifactDungeonLevel& table,
                                                          std::int32_t dungeonId) {
    std::vector<const ArtifactDungeonLevelCfg*> out;
    for (const ArtifactDungeonLevelCfg* l : table.DataList())
        if (l->DungeonID == dungeonId) out.push_back(l);
    return out;
}

const ArtifactDungeonLevelCfg* LevelAfterPass(std::span<const ArtifactDungeonLevelCfg* const> levels,
                                              std::int32_t passedId) {
    if (levels.empty()) return nullptr;
    // With levels 11, 12, 13, passing 11 gives 12, passing 13 gives 13 again, and an unlisted id
    // such as 0 gives 11.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->ID == passedId) return i + 1 < levels.size() ? levels[i + 1] : levels[i];
    return levels.front();
}

bool FirstPassReceived(std::span<const ArtifactDungeonLevelCfg* const> levels, std::int32_t levelId,
                       std::int64_t mask) {
    // The bit is the position in the list, not the ID: in 11, 12, 13 the level 13 reads bit 2. The
    // caller must pass the whole dungeon in file order, as DungeonLevels returns it, or the bits
    // no longer line up.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->ID == levelId) return MaskBit(mask, static_cast<std::int64_t>(i));
    return false;
}

std::vector<Role::AddAttr> ArtifactBossAttrs(const ArtifactDungeonLevelCfg& level,
                                             const Combat::FFMonsterLootCfg& loot) {
    // Growth 10000 leaves v x r / 10000 as it is.
    std::vector<Role::AddAttr> out = ScaledMonsterAttrs(
        loot.BaseAttrs, 10000, 10000, level.MonsterAttkStrengthRatio, level.MonsterHPStrengthRatio);
    // The extras are appended after the scaling, so the level's ratios do not touch them, and a
    // type already present appears as a second entry.
    for (const Role::AddAttr& a : level.BossExtraAttrs) out.emplace_back(a.Type, a.Value);
    return out;
}

BossKit ArtifactBossKit(const ArtifactDungeonLevelCfg& level, const BossArtifactTreasure& table) {
    BossKit kit;
    if (level.BossArtifact < 1) return kit;
    const BossArtifactTreasureCfg* r = table.GetOrDefault(level.BossArtifact);
    if (r == nullptr) return kit;
    // Each id is taken on its own, so a row may give an artifact without a treasure or the
    // reverse.
    if (r->ArtifactId >= 1) kit.ArtifactId = r->ArtifactId;
    if (r->TreasureId > 0) kit.TreasureId = r->TreasureId;
    return kit;
}

std::vector<std::int32_t> PossibleDrops(const ArtifactDungeonLevelCfg& level) {
    std::vector<std::int32_t> out;
    auto add = [&](std::int32_t id) {
        // A linear search keeps the ids in the order first met, which a set would not.
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    };
    for (const ItemDropRange& d : level.DropRangeItem) add(d.ItemID);
    for (const Chapter::ChapterSimpleReward& d : level.DropRandomItem) add(d.Item.Id);
    return out;
}

const ArtifactDungeonTokenRewardCfg* NextDungeonTokenRow(const ArtifactDungeonTokenReward& table,
                                                         std::int32_t vitality) {
    for (const ArtifactDungeonTokenRewardCfg* r : table.DataList())
        if (vitality < r->Vitality) return r;
    return nullptr;
}

std::int32_t ClearedFloors(const GodWarDungeon& table, std::int32_t highestPassedId) {
    const GodWarDungeonCfg* r = table.GetOrDefault(highestPassedId);
    if (r == nullptr) return 0;
    // Passing Level 4 of floor 3 gives 2 cleared floors, passing Level 5 of it gives 3.
    return r->Level < 5 ? r->DungeonID - 1 : r->DungeonID;
}

bool FastChallengeOffered(const GodWarDungeon& table, std::int32_t highestPassedId) {
    const GodWarDungeonCfg* r = table.GetOrDefault(highestPassedId);
    // Tests the floor of the passed level, not ClearedFloors: Level 1 of floor 4 is enough,
    // although only 3 floors are cleared then.
    return r != nullptr && r->DungeonID >= 4;
}

std::int32_t GodWarTopLevel(const GodWarDungeon& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->ID;
}

std::int32_t OpenEnhanceSlots(const GodWarEnhanceSlot& table, std::int32_t floor) {
    std::int32_t n = 0;
    for (const GodWarEnhanceSlotCfg* s : table.DataList()) {
        // Stops at the first locked slot, so a later slot with a lower requirement does not count.
        // Requirements 1, 3, 5 at floor 4 open 2 slots.
        if (s->UnlockDungeonLevel > floor) break;
        ++n;
    }
    return n;
}

std::int32_t EnhanceSlotProgress(const GodWarDungeon& table, std::int32_t currLevel,
                                 std::int32_t passHighestLevel) {
    const GodWarDungeonCfg* curr = table.GetOrDefault(currLevel);
    const GodWarDungeonCfg* highest = table.GetOrDefault(passHighestLevel);
    // Compares two different measures: a current floor of 3 and a highest passed level with Level
    // 5 give 5.
    return std::max(curr ? curr->DungeonID : 0, highest ? highest->Level : 1);
}

AttrSums GodWarEnhanceSums(const GodWarEnhance& table,
                           std::span<const std::pair<std::int32_t, std::int32_t>> owned) {
    AttrSums sums;
    for (const auto& [id, level] : owned) {
        // Pairs are not checked for repeats, so an id listed twice adds its amount twice. A Value
        // of 50 at level 3 adds 150 to its attribute.
        const GodWarEnhanceCfg* e = table.GetOrDefault(id);
        if (e == nullptr) {
            Vell::Log::Warning("god war: no enhancement row " + std::to_string(id) + "; its amount is left out");
            continue;
        }
        // The level is the server's: a product past 64 bits holds at the bound.
        AddTo(sums, e->Type, Vell::Lang::CheckedMath::SaturatingMultiply(e->Value, level));
    }
    return sums;
}

}  // namespace cfg::Rules
