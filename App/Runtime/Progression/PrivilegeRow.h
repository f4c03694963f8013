#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Progression {

// The privilege row in force: the privilege feature's, or, while it is not
// registered, the table's first row (a player without privilege).
const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg();
// Quick idle claims a day.
std::int32_t QuickHangUpGainMaxCount();

}  // namespace App::Runtime::Progression
