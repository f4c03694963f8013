#pragma once
#include <functional>

#include "App/Config/Gen/Records.h"

namespace App {
class CheatsInfoData;
}  // namespace App

namespace App::Runtime::BattleModes {

// A cheat cell of a grid: the cheats tab's grid of every book and the battle
// screens' grids of the books of a run.
struct CheatsGridModel {
    const cfg::Cheatsment::CheatsCfg* cfg = nullptr;
    // The owned record; null when the book is not owned, and on battle screens.
    const ::App::CheatsInfoData* Cheats = nullptr;
    bool InBattle = false;
    int star = 0;
    int num = 0;
    int max = 0;
    std::function<void(const CheatsGridModel&)> OnClick;
};

}  // namespace App::Runtime::BattleModes
