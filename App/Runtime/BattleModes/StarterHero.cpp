/*
 * Turns the design tables into the attributes a starter hero brings into battle: FindStarterHero
 * picks the hero and level rows, and StarterBattleAttrs lists their values ahead of the base
 * rates.
 */
#include "App/Runtime/BattleModes/StarterHero.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PowerRules.h"

namespace App::Runtime::BattleModes {

std::optional<StarterHero> FindStarterHero(const cfg::Tables& t, int level) {
    const auto rows = cfg::Rules::StarterHeroRows(t, level);
    if (!rows) return std::nullopt;
    return StarterHero{rows->Hero->BattleHeroId, level, rows->Level->Attack, rows->Level->HP};
}

// Without the FFVertical table both rates are 0 but keep their entries, so StarterBattleAttrs
// yields four either way.
std::array<BattleAttr, 2> BattleBaseRates(const cfg::Tables& t) {
    const auto* v = t.FFVertical();
    return {BattleAttr{cfg::Role::AttrType::HealRate, v ? v->InitHealRate() : 0},
            BattleAttr{cfg::Role::AttrType::CritHurtP, v ? v->InitCritHurtP() : 0}};
}

std::vector<BattleAttr> StarterBattleAttrs(const cfg::Tables& t, const StarterHero& hero) {
    std::vector<BattleAttr> attrs{{cfg::Role::AttrType::HP, hero.HP},
                                  {cfg::Role::AttrType::Attack, hero.Attack}};
    for (const BattleAttr& rate : BattleBaseRates(t)) attrs.push_back(rate);
    return attrs;
}

}  // namespace App::Runtime::BattleModes
