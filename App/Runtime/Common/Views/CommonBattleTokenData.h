#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Common {

// One node of a battle pass or a growth fund: its rewards in cell order, each with the reward index a
// claim hands back and its state (-1 tier not bought, 0 open, 1 claimed).
struct CommonBattleTokenData {
    std::vector<cfg::item::Simple> Items;
    std::vector<std::int32_t> ItemRewardIndex;
    std::vector<std::int32_t> ItemState;
    std::int32_t ID = 0;
    std::string NodeName;
    bool IsTarget = false;
    std::function<void(std::int32_t rewardId, std::int32_t rewardIndex)> ReceiveAct;
};

// A hand-made copy of an amount, special ids included (their tips name them), for lists a screen keeps.
cfg::item::Simple CopySimple(const cfg::item::Simple& item);

}  // namespace App::Runtime::Common
