#include "App/Runtime/BattleModes/StarterHero.h"

#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::BattleModes {

std::optional<StarterHero> FindStarterHero(const cfg::Tables& t, int level) {
    if (t.Vertical() == nullptr || t.HeroBase() == nullptr || t.HeroUpLevel() == nullptr ||
        t.FFHero() == nullptr)
        return std::nullopt;
    const auto& unlocked = t.Vertical()->HeroDefaultUnLockId();
    if (unlocked.empty()) return std::nullopt;
    const cfg::Hero::HeroBaseCfg* hero = t.HeroBase()->GetOrDefault(unlocked.front());
    const cfg::Hero::HeroUpLevelCfg* row = t.HeroUpLevel()->GetOrDefault(level);
    if (hero == nullptr || row == nullptr || t.FFHero()->GetOrDefault(hero->BattleHeroId) == nullptr)
        return std::nullopt;
    return StarterHero{hero->BattleHeroId, level, row->Attack, row->HP};
}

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
