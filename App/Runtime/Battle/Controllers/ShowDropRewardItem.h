#pragma once
#include <cstdint>
#include <vector>

namespace App::Runtime::Battle::Controllers {

// The item ids of one minute's drops, in reply order; sent on the game architecture's bus.
struct ShowDropRewardItem {
    std::vector<std::int32_t> Itemids;
};

}  // namespace App::Runtime::Battle::Controllers
