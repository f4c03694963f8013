#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"

namespace cfg::Rules {

// The fly modes divide by table values; a zero there gives the neutral
// result named below rather than a division by zero.

// The aim distance bounded by FlyRange (10000 when 0 or less).
float BoundedAimDistance(const Combat::FFMissileCfg& m, float distance);
// Straight flight: aim distance / FlySpeed; 0 (no planned time) at speed 0.
float PlannedFlightSeconds(const Combat::FFMissileCfg& m, float aimDistance);
// Boomerang: FlyRange / FlySpeed seconds out; 0 at speed 0.
float BoomerangTurnSeconds(const Combat::FFMissileCfg& m);
// Ballistic arc: g x D / (2 x FlySpeed), less h x FlySpeed / D when h is not
// 0; flat (0) with g or FlySpeed 0, and the height term dropped at D 0.
float ArcStartUpSpeed(const Combat::FFMissileCfg& m, float distance, float startHeight);
// Bobbing line: the height change of one tick at time t; 0 with a zero period.
float BobbingHeightStep(const FlyMode100& mode, float t);

}  // namespace cfg::Rules
