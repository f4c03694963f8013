#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Growth {

// One pet of the design table as the player holds it.
class PetData {
public:
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    std::int64_t Count = 0;  // copies held; the pet itself is one of them
    bool IsBattle = false;
    // Lock talents unlocked by level, in unlock order.
    std::vector<std::int32_t> UnlockSkillID;

    bool IsUnLock() const { return Count > 0; }
    // Null when the pet table lacks Cid, which the design data should never allow.
    const cfg::Pets::PetCfg* GetCfg() const;
};

}  // namespace App::Runtime::Growth
