#pragma once

namespace App::Runtime::Battle {

// Declares the battle views' components for prefabs, so the shipped models,
// bars and texts can carry them. Runs once, whoever calls first.
struct BattlePrefabs {
    static void Register();
};

}  // namespace App::Runtime::Battle
