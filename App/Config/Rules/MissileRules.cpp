/*
 * Computes missile flight values from config rows: aim distance, flight and turn times, the upward
 * start speed of an arc and the bobbing height change. Divisors are tested for zero before use,
 * and a zero FlySpeed is logged by the two timing functions.
 */
#include "App/Config/Rules/MissileRules.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

void ZeroSpeed(const Combat::FFMissileCfg& m, const char* what) {
    Vell::Log::Warning(std::string("missile ") + std::to_string(m.Id) + ": FlySpeed 0, " + what);
}

}  // namespace

float BoundedAimDistance(const Combat::FFMissileCfg& m, float distance) {
    const float range = m.FlyRange > 0 ? static_cast<float>(m.FlyRange) : 10000.0f;
    return distance > range ? range : distance;
}

float PlannedFlightSeconds(const Combat::FFMissileCfg& m, float aimDistance) {
    if (m.FlySpeed == 0) {
        ZeroSpeed(m, "no planned flight time");
        return 0.0f;
    }
    return aimDistance / static_cast<float>(m.FlySpeed);
}

float BoomerangTurnSeconds(const Combat::FFMissileCfg& m) {
    if (m.FlySpeed == 0) {
        ZeroSpeed(m, "the boomerang does not turn");
        return 0.0f;
    }
    return static_cast<float>(m.FlyRange) / static_cast<float>(m.FlySpeed);
}

float ArcStartUpSpeed(const Combat::FFMissileCfg& m, float distance, float startHeight) {
    if (m.FlyGravity == 0 || m.FlySpeed == 0) return 0.0f;
    const float speed = static_cast<float>(m.FlySpeed);
    // This speed brings the missile back to its start height after distance / speed seconds. With
    // gravity 10, speed 20 and distance 40 it is 10.
    float up = static_cast<float>(m.FlyGravity) * distance / (2.0f * speed);
    if (startHeight != 0.0f) {
        if (distance == 0.0f)
            Vell::Log::Warning("missile " + std::to_string(m.Id) +
                               ": arc to its own start point, height term dropped");
        else
            up -= startHeight * speed / distance;
    }
    return up;
}

float BobbingHeightStep(const FlyMode100& mode, float t) {
    if (mode.FlyParams0 == 0) return 0.0f;
    const float period = static_cast<float>(mode.FlyParams0) / 1000.0f;
    // The division is done in integers before the cast, so 57 becomes 5.
    const float amplitude = static_cast<float>(mode.FlyParams1 / 10);
    // FlyParams2 is added as a phase in radians.
    return amplitude *
           std::sin(2.0f * std::numbers::pi_v<float> * t / period + static_cast<float>(mode.FlyParams2));
}

}  // namespace cfg::Rules
