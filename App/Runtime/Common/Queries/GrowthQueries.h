#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

namespace cfg {
struct WingCfg;
}  // namespace cfg

// What the other features and the shared services read of the growth features (wings, artifacts, veins,
// pets). The feature registers its system or model in the game architecture under these interfaces as well;
// while it is not registered an interface is missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IWingQueries : public IUtility {
public:
    virtual bool IsWingRedDot() const = 0;
    virtual bool SpiritRedDot() const = 0;
    // Every spirit's uses summed by attribute, whatever wing is worn.
    virtual std::vector<std::pair<cfg::Role::AttrType, std::int64_t>> GetAllSpiritAttr() const = 0;
    // The worn wing's row; null when none is worn or its row is missing.
    virtual const cfg::WingCfg* GetWearWingCfg() const = 0;
};

class IArtifactQueries : public IUtility {
public:
    virtual bool HaveArtifactCanUpLevelOrStar() const = 0;
    virtual bool IsHaveNewArtifact() const = 0;
    virtual bool IsUnlock() const = 0;
};

// The artifact taken into battle, as the battle's loadout records it.
struct BattleArtifactState {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Star = 1;
    std::int64_t Num = 0;
    std::int32_t SkillLevel = 0;
};

// What a battle takes of the player's artifacts: every owned one's attributes,
// the battle artifact and the treasure its star grants.
class IArtifactBattleQueries : public IUtility {
public:
    using AttrTotals = std::vector<std::pair<cfg::Role::AttrType, std::int64_t>>;
    virtual AttrTotals AllArtifactAttrTotals() const = 0;
    virtual std::optional<BattleArtifactState> BattleArtifact() const = 0;
    virtual std::int32_t BattleArtifactTreasureId() const = 0;
};

class IVeinQueries : public IUtility {
public:
    virtual bool IsUnlock() const = 0;
    virtual std::int32_t GetGiftBoughtNum(std::int32_t id) const = 0;
    virtual std::int32_t PubicRegionLevel() const = 0;
    virtual std::int32_t CurPunchHoleCount() const = 0;
    virtual bool IsUpdatingPubicRegionLevel() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

// The veins' attribute contribution: the dressed veins' lines and the realm's effect, summed by kind as
// stored.
class IVeinAttrQueries : public IUtility {
public:
    virtual std::vector<std::pair<cfg::Role::AttrType, double>> GetAllVeinAttrValue() const = 0;
};

class IPetQueries : public IUtility {
public:
    virtual bool IsContentLevelUpPet() const = 0;
    // (attack, HP) every pet adds to the player's totals.
    virtual std::pair<std::int64_t, std::int64_t> GetPetFinalAttackAndHp() const = 0;
    // The hero attributes the pets' levels earn through talents.
    virtual std::vector<std::pair<cfg::Role::AttrType, float>> GetAllPetFinalAttr() const = 0;
};

// What the wing tasks count of the cheat books; missing until the books are registered.
class ICheatsCountQueries : public IUtility {
public:
    virtual std::int32_t GetAlreadyHaveCheatsCount() const = 0;
    // Owned books at `level` or above.
    virtual std::int32_t CountCheatsFromLevel(std::int32_t level) const = 0;
};

// One owned cheat book as the server lists it for a battle.
struct BattleCheatState {
    std::int32_t Id = 0;
    std::int32_t Level = 1;
    std::int64_t Num = 0;
};

// What a battle takes of the player's cheat books: the owned ones, asked of
// the server at battle start, and the bonus of a book at a level and star.
class ICheatsBattleQueries : public IUtility {
public:
    virtual Vell::Task<std::vector<BattleCheatState>> GetBattleCheats() const = 0;
    virtual float GetCheatsFinalAttr(std::int32_t id, std::int32_t level, std::int32_t star) const = 0;
};

// The pet the player takes into battle, as the pet model holds it.
class IBattlePetQueries : public IUtility {
public:
    // The pet's config id; none without a battle pet.
    virtual std::optional<std::int32_t> BattlePetCid() const = 0;
};

// A pet's level by its id, as the pet model holds it; none for an id the pet table lacks.
class IPetLevelQueries : public IUtility {
public:
    virtual std::optional<std::int32_t> PetLevelOf(std::int32_t cid) const = 0;
};

// The wing the player wears, as the wing model holds it.
class IWornWingQueries : public IUtility {
public:
    // Null without a worn wing.
    virtual const cfg::WingCfg* GetWearWingCfg() const = 0;
};

// The highest wing the player has unlocked, as the wing model holds it.
class IHighestWingQueries : public IUtility {
public:
    // Null before the first wing row or when its row is missing.
    virtual const cfg::WingCfg* GetHighestWingCfg() const = 0;
};

// Sent by the wing system when an advance unlocks a higher wing.
struct UnlockWingEvent {};
// Sent by the wing system when the worn wing changes.
struct WearWingEvent {};

// Sent by the pet model when the battle pet changes.
struct SetBattlePetEvent {};
// Sent by the pet system when a pet's level or copies changed after a level-up reply.
struct PetLevelUpEvent {};

// Sent by the artifact system when another artifact goes into battle.
struct ArtifactToBattleEvent {};

}  // namespace App::Runtime::Common
