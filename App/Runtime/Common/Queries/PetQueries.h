#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the other features and the battle read of the pets; a missing interface reads as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IPetQueries : public IUtility {
public:
    virtual bool IsContentLevelUpPet() const = 0;
    // (attack, HP) every pet adds to the player's totals.
    virtual std::pair<std::int64_t, std::int64_t> GetPetFinalAttackAndHp() const = 0;
    // The hero attributes the pets' levels earn through talents.
    virtual std::vector<std::pair<cfg::Role::AttrType, float>> GetAllPetFinalAttr() const = 0;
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

// What the wing tasks count of the pets; missing until the pets are registered.
class IPetCountQueries : public IUtility {
public:
    virtual std::int32_t OwnedPetCount() const = 0;
};

// Sent by the pet model when the battle pet changes.
struct SetBattlePetEvent {};
// Sent by the pet system when a pet's level or copies changed after a level-up reply.
struct PetLevelUpEvent {};

}  // namespace App::Runtime::Common
