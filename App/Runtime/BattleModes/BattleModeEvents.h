#pragma once

// The events every battle mode answers, sent on the game architecture's bus.
namespace App::Runtime::Progression {

struct SetDoubleSpeedBattleEvent {
    bool IsDoubleSpeedBattle = false;
};

}  // namespace App::Runtime::Progression
