#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Vell/Core/Transform.h"

namespace App::Runtime::Arena {

// One reward slot: the item, its count and the special ids its popup shows.
struct ArenaRewardSlot {
    std::int32_t Id = 0;
    std::int64_t Num = 0;
    std::vector<std::int32_t> SpecialFuncIds;
};

// One active child of `parent` per reward, in order: its button opens the item's popup,
// "icon" the item's icon, the quality background on the child itself or its "bg" when
// `bgChild`, "num" the count (after `countPrefix`), "SSR" and "UR" the rarity highlights.
void FillArenaRewardSlots(const Vell::Ref<Vell::Transform>& parent,
                          const std::vector<ArenaRewardSlot>& rewards, bool bgChild,
                          const std::string& countPrefix);

}  // namespace App::Runtime::Arena
