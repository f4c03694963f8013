#pragma once
#include <cstdint>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "Vell/Core/DeviceClock.h"

namespace App::Runtime::Dungeons::Test {

// The dungeons' days as a login of today leaves them, for a game made without a login: the tower's day
// check, which asks on every tick while the day differs, and the artifact dungeon's day mark, asked
// once a second, have nothing to ask, so idle frames stay idle.
inline void HoldGodWarDayOfToday() {
    auto& game = GameArchitecture::Interface();
    const auto today = static_cast<std::int64_t>(Vell::DeviceClock::UnixSeconds());
    if (auto* tower = game.GetModel<GodWarDungeonModel>()) tower->LastLoginTime = today;
    if (auto* artifact = game.GetModel<ArtifactDungeonModel>()) artifact->LastLoginTime = today;
}

}  // namespace App::Runtime::Dungeons::Test
