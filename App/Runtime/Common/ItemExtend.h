#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Common {

// An item and a count in a reward or cost list outside the bag.
struct ItemExtend {
    std::int32_t ID = 0;
    const cfg::Items::ItemCfg* Cfg = nullptr;
    std::int64_t Num = 0;
};

}  // namespace App::Runtime::Common
