#include "App/Runtime/Battle/Modes/IBattleGrowth.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Progression {

int DefaultBattleGrowth::GetBattleHeroId() const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t == nullptr || t->FFHero() == nullptr || t->FFHero()->DataList().empty()) return 0;
    return t->FFHero()->DataList().front()->ID;
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroSkills() const {
    return GetBattleHeroExclusiveSkillsByLevel(1);
}

std::vector<std::pair<int, int>> DefaultBattleGrowth::GetBattleHeroExclusiveSkillsByLevel(int) const {
    return {};
}

double DefaultBattleGrowth::GetCheatsFinalAttr(int id, int level, int star) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* cheat = t ? t->Cheats()->GetOrDefault(id) : nullptr;
    const auto* item = cheat ? cheat->ItemID_Ref : nullptr;
    const auto* q = item ? t->CheatsQuality()->GetOrDefault(item->Quality) : nullptr;
    if (q == nullptr || star < 1 || star > static_cast<int>(q->StarAttrPer.size()) || level < 1) return 0;
    const float per = static_cast<float>(q->StarAttrPer[static_cast<std::size_t>(star - 1)]) / 100.0f;
    const float step = static_cast<float>(q->IntensifyAddAttrPer) / 100.0f;
    return per * (step * static_cast<float>(level - 1) + 1.0f);
}

Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> DefaultBattleGrowth::GetBattleCheats() {
    // Until the player's own books are asked of the server, every book of the
    // design data goes into battle at level 1, so that a run has picks to offer.
    std::vector<CheatsInfoData> books;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t != nullptr && t->Cheats() != nullptr)
        for (const auto* row : t->Cheats()->DataList()) books.push_back({row->ID, 1});
    co_return books;
}

}  // namespace App::Runtime::Progression
