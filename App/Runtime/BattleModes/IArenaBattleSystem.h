#pragma once
#include <cstdint>
#include <string>

namespace App::Runtime::Battle {
class Role;
}

namespace App::Runtime::BattleModes {

// A duellist's face on the battle screens: the rest of a loadout stays the arena's.
struct ArenaPlayerBattleData {
    std::int32_t Head = 0;
    std::string Name;
    std::int32_t HeadWin = 0;
};

// An arena duel as the battle screens read it; the arena mode implements it.
class IArenaBattleSystem {
public:
    virtual ~IArenaBattleSystem() = default;
    // Null while the fighter does not exist.
    virtual Battle::Role* GetRole1() = 0;
    virtual Battle::Role* GetRole2() = 0;
    virtual ArenaPlayerBattleData GetPlayer1() = 0;
    virtual ArenaPlayerBattleData GetPlayer2() = 0;
};

}  // namespace App::Runtime::BattleModes
