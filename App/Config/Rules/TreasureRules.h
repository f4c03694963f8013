#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The changes a treasure makes, in the order they apply.
enum class TreasureChange {
    ChangeSkill,
    Buff,
    RemoveSkill,
    AddSkill,
    CastSkill,
    RemovePitfall,
    InterceptSkill,
    RemoveBuff,
    AddTrait,
    RemoveTrait,
};

// `layers` is only meaningful for Buff; ids are passed as the row names them,
// so the battle skips those it cannot find.
using TreasureSink = std::function<void(TreasureChange change, std::int32_t id, std::int32_t layers)>;

// Hands every change of the row to `sink` in application order; a row held
// back by EnemyAcquire changes nothing. False when nothing was applied.
bool ApplyTreasure(const Combat::FFTreasureCfg& treasure, const TreasureSink& sink);

// One cheat the player holds in the battle.
struct BattleCheat {
    std::int32_t CheatId = 0;
    std::int32_t Copies = 0;  // copies held
    std::int32_t Star = 0;    // star rises done
};

struct CheatTables {
    const Cheatsment::Cheats& Cheats;
    const Cheatsment::CheatsQuality& Qualities;
    const Cheatsment::CheatsFetter& Fetters;
    const Items::Item& Items;
};

// The battle's base cheat limit plus every AddCheatsCount trait held.
std::int32_t CheatsLimit(std::int32_t base, std::span<const Combat::FFTraitCfg* const> traits);

// The attribute bonus of `attr` that the held cheat-enhance traits give.
std::int64_t CheatsAttrBonus(Role::AttrType attr, std::span<const Combat::FFTraitCfg* const> traits,
                             std::span<const BattleCheat> cheats, const CheatTables& t);

}  // namespace cfg::Rules
