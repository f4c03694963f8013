#pragma once
#include <cstdint>
#include <vector>

// The events every battle mode answers, sent on the game architecture's bus.
namespace App::Runtime::BattleModes {

struct SetDoubleSpeedBattleEvent {
    bool IsDoubleSpeedBattle = false;
};

}  // namespace App::Runtime::BattleModes
