#pragma once

namespace App::Runtime::Battle {

// The battle debug switch: battle log lines are written only while it is on.
// It never changes what the simulation does.
struct Global {
    static inline bool BattleLog = false;
};

}  // namespace App::Runtime::Battle
