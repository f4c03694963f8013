#pragma once
#include <cstdint>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "Vell/Core/DeviceClock.h"

namespace App::Runtime::Dungeons::Test {

// The tower's day as a login of today leaves it, for a game made without a login: its day check,
// which asks on every tick while the day differs, has nothing to ask, so idle frames stay idle.
inline void HoldGodWarDayOfToday() {
    if (auto* tower = GameArchitecture::Interface().GetModel<GodWarDungeonModel>())
        tower->LastLoginTime = static_cast<std::int64_t>(Vell::DeviceClock::UnixSeconds());
}

}  // namespace App::Runtime::Dungeons::Test
