#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Vell/Math/Color.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

// A role's creation options. The full record belongs with the roles; the
// battle core reads only these members.
struct RoleConfig {
    bool IsPlayer = false;
    bool IsMonster = false;
    bool IsBoss = false;
    bool IsElite = false;
    bool HasDropReward = false;
    bool isPet = false;
    bool isTransfor = false;
    bool IsSummon = false;
    int PetIndex = 0;
    int Exp = 0;
    std::int64_t Money = 0;
    bool IsEnemyPlayer = false;
    bool IsClone = false;
    Vell::Color CloneFillColor{};
    float SummonLifeTime = 0.0f;  // seconds
    bool IsDemoFollower = false;
    std::int64_t HPValue = 0;
    std::int64_t HPFactor = 0;  // percent
    std::int64_t DamageValue = 0;
    std::int64_t DamageFactor = 0;  // percent
    // The collision radius is Scale times the record's, truncated.
    float Scale = 1.0f;
    int campBuffType = 0;
    int equipID = 0;
    int equipLv = 0;
    bool IsNPC = false;
    bool IsAI = false;
    bool IsBattlePet = false;
    std::vector<int> dropID;
    int DefaultWeapon = 0;
    std::string birthTips;
    std::string deadTips;
    bool immortal = false;
    bool hideFloatingBar = false;
    std::int64_t AttrDampRate = 0;  // percent
    bool DeadLosePlayer = false;
    // The role's initialisation replaces z with its fly height.
    Vell::TSVector createPos{};
    std::string skinSuffix;
    std::string wingModleName;
    std::string haloModleName;
};

}  // namespace App::Runtime::Battle
