#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Runtime/Common/ItemIDFlag.h"

namespace App::Runtime::Common {

// The pushed-offer check after a growth action came up short of these items,
// then `done`. With `afterPopups` the step waits until the offers it popped
// up are closed. Without the push-gift feature `done` runs at once.
void CheckPushGifts(std::vector<std::int32_t> itemIds, std::function<void()> done = {},
                    bool afterPopups = false);

// The gold's fixed item id, whose shortage the gold offers answer.
inline constexpr std::int32_t kGoldItemId = ItemIDFlag::Gold;

}  // namespace App::Runtime::Common
