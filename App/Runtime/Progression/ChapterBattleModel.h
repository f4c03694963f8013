#pragma once
#include <cstdint>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"

namespace App::Runtime::Progression {

// The run of one chapter battle: level, experience, the rows on offer and
// the picks taken.
class BaseChapterBattleModel : public BattleModes::BaseBattleModel {
public:
    static constexpr int ExclusiveSkillMaxLevel = 4;
    static constexpr int CommonSkillMaxLevel = 3;

    int HeroExp() const { return _heroExp; }
    void HeroExp(int v) { _heroExp = v; }
    // Never above the highest run level of the design data.
    int HeroLevel() const;
    void HeroLevel(int v) { _heroLevel = v; }
    std::vector<int>& ShopCheats() { return _shopCheats; }
    std::vector<int>& EliteBoxCheats() { return _eliteBoxCheats; }
    std::vector<int>& ShopSkills() { return _shopSkills; }

    int InLevelCheatsMaxCount = 0;
    int BuyCheatsCount = 0;
    int BuySkillCount = 0;
    int SkillLevelStep = 0;

    // Empties the lists in place: the screens hold them.
    void ResetData();
    bool IsInCheatsShop(int id) const;
    bool IsInSkillShop(int id) const;
    void ClearShop() { _shopCheats.clear(); }

protected:
    void OnInit() override {}

private:
    int _heroExp = 0;
    int _heroLevel = 0;
    std::vector<int> _shopCheats;
    std::vector<int> _eliteBoxCheats;
    std::vector<int> _shopSkills;
};

class ChapterBattleModel final : public BaseChapterBattleModel {};
class EliteChapterBattleModel final : public BaseChapterBattleModel {};

}  // namespace App::Runtime::Progression
