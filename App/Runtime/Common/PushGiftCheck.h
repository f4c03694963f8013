#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace App::Runtime::Common {

// The pushed-offer check after a growth action came up short of these items,
// then `done`. With `afterPopups` the step waits until the offers it popped
// up are closed. Without the push-gift feature `done` runs at once.
void CheckPushGifts(std::vector<std::int32_t> itemIds, std::function<void()> done = {},
                    bool afterPopups = false);

// The gold's item id, whose shortage the gold offers answer: the design data's
// row flagged "Gold", or the fixed id when the table has none.
std::int32_t GoldItemId();

}  // namespace App::Runtime::Common
