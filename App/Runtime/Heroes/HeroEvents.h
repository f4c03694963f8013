#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Heroes/HeroRecords.h"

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

}  // namespace App::Runtime::Heroes
