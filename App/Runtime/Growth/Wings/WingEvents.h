#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Growth {

using Common::WearWingEvent;
struct UseSpiritEvent {};
// The wing the screens preview on the hero.
struct ChangeShowWingEvent {
    const cfg::WingCfg* wingCfg = nullptr;
};
using Common::CheckWingRedDotEvent;
using Common::CheckWingSpiritRedDotEvent;
using Common::UnlockWingEvent;

}  // namespace App::Runtime::Growth
