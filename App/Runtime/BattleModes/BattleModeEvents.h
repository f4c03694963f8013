#pragma once
#include <cstdint>
#include <vector>

// The events every battle mode answers, sent on the game architecture's bus.
namespace App::Runtime::BattleModes {

struct SetDoubleSpeedBattleEvent {
    bool IsDoubleSpeedBattle = false;
};

// The item ids of one minute's drops, in reply order.
struct ShowDropRewardItem {
    std::vector<std::int32_t> Itemids;
};

}  // namespace App::Runtime::BattleModes
