#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "Oru/Core/Architecture/IArchitecture.h"

namespace App::Runtime::Heroes {

class Hero;
class HeroSystem;
class TalentSystem;

// What a battle takes from the heroes, their talents and worn looks. The
// attack and HP come from the attribute composer over this architecture; the
// other growth features' shares (pets, artifacts, veins, cheats) keep the
// default's answers, and so does everything while no battle hero is held, as
// before the first hero list arrives.
class HeroBattleGrowth final : public BattleModes::DefaultBattleGrowth {
public:
    explicit HeroBattleGrowth(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}

    int GetBattleHeroId() const override;
    float GetBattleHeroFinalAttrByAttType(cfg::Role::AttrType key) const override;
    float GetTalentAttrValueByAttrType(cfg::Role::AttrType key) const override;
    // What the equipment screen shows.
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override;
    Decoration GetBattleRoleDecorationData() const override;
    int GetBattleHeroStarHaloSkinID() const override;
    std::vector<std::pair<int, int>> GetBattleHeroSkills() const override;
    std::vector<std::pair<int, int>> GetBattleHeroExclusiveSkillsByLevel(int level) const override;
    std::vector<int> GetBattleHeroSkillTreasureIdList() const override;
    std::vector<int> GetTalentTreasureIds() const override;
    int GetBattleHeroStarAdditionID() const override;
    std::int64_t GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t> fetters) const override;

private:
    // Null while the hero system holds no battle hero with a battle row.
    HeroSystem* Heroes() const;
    TalentSystem* Talents() const;

    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace App::Runtime::Heroes
