#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Tables.h"

namespace App::Runtime::BattleModes {

// The hero a new account fights with before the hero and equipment features
// hand a battle their values: the first hero unlocked by default, at level 1,
// with that level's attack and HP. The battle tool fights with the same one.
struct StarterHero {
    int BattleHeroId = 0;  // the battle tables' id of the hero
    int Level = 1;
    std::int64_t Attack = 0;
    std::int64_t HP = 0;
};

// At `level`, with that level's attack and HP (the battle tool raises it).
// Null when the design data names no default hero, lacks its battle hero or
// has no row of the level.
std::optional<StarterHero> FindStarterHero(const cfg::Tables& t, int level = 1);

using BattleAttr = std::pair<cfg::Role::AttrType, std::int64_t>;

// What every fighter starts a battle with on top of its growth.
std::array<BattleAttr, 2> BattleBaseRates(const cfg::Tables& t);

// The starter hero's attributes as a battle takes them: its HP and attack,
// then the base rates.
std::vector<BattleAttr> StarterBattleAttrs(const cfg::Tables& t, const StarterHero& hero);

}  // namespace App::Runtime::BattleModes
