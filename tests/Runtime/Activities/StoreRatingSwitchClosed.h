#pragma once
#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Activities::Test {

// The store-rating switch answered closed, for a game made without a server: the main screen asks for it
// on show, and that request has nowhere to go.
inline void HoldStoreRatingSwitchClosed() {
    if (auto* activities = GameArchitecture::Interface().GetSystem<ActivitySystem>())
        activities->Hooks.IsOpenIosScoreReward = []() -> Vell::Task<bool> { co_return false; };
}

}  // namespace App::Runtime::Activities::Test
