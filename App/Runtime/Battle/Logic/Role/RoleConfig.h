#pragma once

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
    int Money = 0;
};

}  // namespace App::Runtime::Battle
