#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/App/Stats/QuickAndroidState.h"

namespace App::Runtime::Heroes {

// The shared red dots listen for these.
using Common::HeroUpLevelRedEvent;
using Common::HeroUpStarRedEvent;

using Common::HeroGoToBattleEvent;
using Common::HeroRefreshUIEvent;
struct HeroSelectShowEvent {
    std::int32_t HeroId = 0;
    std::string Flag;
};
using Common::CombatCapacityChangeEvent;
// A confirmed level-up, on the framework's global bus where the channel's
// level report listens: the framework's own record of it.
using HeroUpLevelEvent = Oru::App::Stats::HeroLevelChange;

}  // namespace App::Runtime::Heroes
