#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::BattleModes {

// What a battle takes from the player's growth outside battle (heroes,
// talents, equipment, pets, artifacts, veins, decoration, cheats, privilege
// and cards). The growth features answer it once they are registered under
// this interface; until then DefaultBattleGrowth stands in.
class IBattleGrowth : public Oru::Core::Architecture::IUtility {
public:
    template <class V>
    using AttrMap = std::vector<std::pair<cfg::Role::AttrType, V>>;
    struct Decoration {
        int PetId = 0;
        int RoleWingId = 0;
        int RoleWeaponId = 0;
        int RoleSkinId = 0;
    };
    struct CheatsInfoData {
        int Id = 0;
        int Level = 0;
    };

    virtual int GetBattleHeroId() const = 0;
    virtual float GetBattleHeroFinalAttrByAttType(cfg::Role::AttrType key) const = 0;
    virtual float GetTalentAttrValueByAttrType(cfg::Role::AttrType key) const = 0;
    // (final attack, final HP), as the attribute composer gives them.
    virtual std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const = 0;
    virtual AttrMap<float> GetAllPetFinalAttr() const = 0;
    virtual AttrMap<std::int64_t> GetEquipSuitAttr(std::span<const cfg::Role::AttrType> ignore) const = 0;
    virtual AttrMap<std::int64_t> GetAllArtifactAttrTotalValue() const = 0;
    virtual AttrMap<double> GetAllVeinAttrValue() const = 0;
    virtual Decoration GetBattleRoleDecorationData() const = 0;
    virtual std::optional<Battle::ArtifactInfo> GetCurrBattleArtifact() const = 0;
    virtual int GetBattleHeroStarHaloSkinID() const = 0;
    // The hero's (skill id, level) pairs.
    virtual std::vector<std::pair<int, int>> GetBattleHeroSkills() const = 0;
    virtual std::vector<std::pair<int, int>> GetBattleHeroExclusiveSkillsByLevel(int level) const = 0;
    virtual std::vector<int> GetBattleHeroSkillTreasureIdList() const = 0;
    virtual std::vector<int> GetTalentTreasureIds() const = 0;
    virtual int GetBattleHeroStarAdditionID() const = 0;
    virtual int GetCurrBattleArtifactTreasureId() const = 0;
    virtual Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() = 0;
    virtual double GetCheatsFinalAttr(int id, int level, int star) const = 0;
    // Ten-thousandths the talents add to the draw weight of a cheat of these fetters.
    virtual std::int64_t GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t> fetters) const = 0;
    virtual int CheatsCountLimit() const = 0;
};

// A player with no growth yet: the starter hero at level 1 with that level's
// attack and HP and its exclusive skill, every cheat book at level 1 and
// nothing else owned, no cards. The growth features registered add their
// shares: the attack and HP through the attribute composer, the battle pet
// and its crit bonus, the artifacts' and veins' attributes.
class DefaultBattleGrowth : public IBattleGrowth {
public:
    int GetBattleHeroId() const override;
    float GetBattleHeroFinalAttrByAttType(cfg::Role::AttrType) const override { return 0; }
    float GetTalentAttrValueByAttrType(cfg::Role::AttrType) const override { return 0; }
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override;
    AttrMap<float> GetAllPetFinalAttr() const override;
    AttrMap<std::int64_t> GetEquipSuitAttr(std::span<const cfg::Role::AttrType>) const override { return {}; }
    AttrMap<std::int64_t> GetAllArtifactAttrTotalValue() const override;
    AttrMap<double> GetAllVeinAttrValue() const override;
    Decoration GetBattleRoleDecorationData() const override;
    std::optional<Battle::ArtifactInfo> GetCurrBattleArtifact() const override;
    int GetBattleHeroStarHaloSkinID() const override { return 0; }
    std::vector<std::pair<int, int>> GetBattleHeroSkills() const override;
    std::vector<std::pair<int, int>> GetBattleHeroExclusiveSkillsByLevel(int level) const override;
    std::vector<int> GetBattleHeroSkillTreasureIdList() const override { return {}; }
    std::vector<int> GetTalentTreasureIds() const override { return {}; }
    int GetBattleHeroStarAdditionID() const override { return 0; }
    int GetCurrBattleArtifactTreasureId() const override;
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override;
    // From the design data alone: the bonus of the cheat's quality at that star and level.
    double GetCheatsFinalAttr(int id, int level, int star) const override;
    std::int64_t GetInLevelRefreshCheatsEnhance(std::span<const std::int32_t>) const override { return 0; }
    int CheatsCountLimit() const override { return 0; }

    // Answers for the artifacts instead of the feature registered in the game, when set.
    const Common::IArtifactBattleQueries* artifacts = nullptr;

private:
    const Common::IArtifactBattleQueries* Artifacts() const;
};

}  // namespace App::Runtime::BattleModes
