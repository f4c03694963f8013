#pragma once
#include <string>
#include <vector>

#include "Vell/Async/Task.h"

namespace App::Runtime::BattleModes {

// A battle mode with a pre-battle choice of cheats and skills (the
// dungeons and the arena). The same object is also the mode's battle
// system; the preparation holds it in both roles.
class IDungeonBattleSystem {
public:
    virtual ~IDungeonBattleSystem() = default;

    // The prepare screen's title.
    virtual std::string GetTitle() = 0;
    // Rebuilds the shared prepare model for this mode.
    virtual Vell::Task<void> InitData() = 0;
    // Stores the chosen cheat ids on the server; nothing is sent for an unchanged list.
    virtual void RecordDungeonPrepareCheats(std::vector<int> cheats) = 0;
    // Stores the exclusive skill's id, then row 1's and row 2's, empty slots included.
    virtual void RecordDungeonPrepareSkills(std::vector<int> skills) = 0;
    // The prepare screen's challenge was confirmed.
    virtual void PreEnterBattle() = 0;
    virtual void EnterBattle() = 0;
};

}  // namespace App::Runtime::BattleModes
