/*
 * Supplies the plain battle growth: the first hero of the table, no exclusive skills and no
 * cheats.
 */
#include "App/Runtime/Progression/IBattleGrowth.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Progression {

int DefaultBattleGrowth::GetBattleHeroId() const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // The order matters, as each test guards the dereference after it; 0 is the answer for missing
    // tables or an empty hero list.
    if (t == nullptr || t->FFHero() == nullptr || t->FFHero()->DataList().empty()) return 0;
    return t->FFHero()->DataList().front()->ID;
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroSkills() const {
    return GetBattleHeroExclusiveSkillsByLevel(1);
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroExclusiveSkillsByLevel(int) const {
    return {};
}

Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> DefaultBattleGrowth::GetBattleCheats() {
    co_return std::vector<CheatsInfoData>{};
}

}  // namespace App::Runtime::Progression
