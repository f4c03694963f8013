#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Growth {

struct WearWingEvent {};
struct UnlockWingEvent {};
struct UseSpiritEvent {};
// The wing the screens preview on the hero.
struct ChangeShowWingEvent {
    const cfg::WingCfg* wingCfg = nullptr;
};
using Common::CheckWingRedDotEvent;
using Common::CheckWingSpiritRedDotEvent;

}  // namespace App::Runtime::Growth
