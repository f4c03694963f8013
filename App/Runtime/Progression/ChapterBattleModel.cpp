/*
 * Holds the state of one chapter run; the battle system writes the levels, offers and pick counts,
 * and ResetData starts them over.
 */
#include "App/Runtime/Progression/ChapterBattleModel.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Progression {

int BaseChapterBattleModel::HeroLevel() const {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    if (tables == nullptr || tables->FFHeroLevel() == nullptr || tables->FFHeroLevel()->DataList().empty())
        return _heroLevel;
    // Relies on the last row having the highest level. The stored value stays uncapped: 35 against
    // a top of 30 reads as 30.
    return std::min(_heroLevel, tables->FFHeroLevel()->DataList().back()->Level);
}

void BaseChapterBattleModel::ResetData() {
    BattleModes::BaseBattleModel::ResetData();
    _heroExp = 0;
    _heroLevel = 0;
    _shopCheats.clear();
    _shopSkills.clear();
    _eliteBoxCheats.clear();
    SkillLevelStep = 999;
    InLevelCheatsMaxCount = 0;
    // Both counts start at 1, so level 1 owes no cheat pick and level 2 owes the first.
    BuyCheatsCount = 1;
    BuySkillCount = 1;
}

bool BaseChapterBattleModel::IsInCheatsShop(int id) const {
    return std::find(_shopCheats.begin(), _shopCheats.end(), id) != _shopCheats.end();
}

bool BaseChapterBattleModel::IsInSkillShop(int id) const {
    return std::find(_shopSkills.begin(), _shopSkills.end(), id) != _shopSkills.end();
}

}  // namespace App::Runtime::Progression
