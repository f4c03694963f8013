#pragma once
#include <cstdint>
#include <string>

namespace App::Runtime::Activities {

// "活动剩余时间：" and the days, hours, minutes and seconds left, written into `out` (its
// buffer kept, so a countdown rewritten each second allocates nothing once warm); a part drops
// out while it and every larger part are 0, the seconds never; a time run out reads 0 seconds.
void ActivityTimeLeftText(std::int64_t secondsLeft, std::string& out);

}  // namespace App::Runtime::Activities
