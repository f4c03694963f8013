/*
 * Converts between logic and world space, swapping the y and z axes, and runs a battle's timed air
 * wall. Creating the wall stores its ends and its time, updates count that down and clear it, and
 * the collision check cuts short moves that would leave it.
 */
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"

#include <cmath>

#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"

namespace App::Runtime::Battle {

// Logic (250, 100, 50) becomes world (2.5, 1.5, 1): height 50 / 100 plus the ground offset of 1
// goes to y.
Vell::Vector3 BattleMapManager::LogicToWorldPos(const TSVector& p) {
    const float f = LogicWorldFactor;
    return {p.x.AsFloat() / f, p.z.AsFloat() / f + GroundOffsetHeight, p.y.AsFloat() / f};
}

Vell::Vector3 BattleMapManager::LogicToWorldDir(const TSVector& d) {
    const Vell::Vector3 w{d.x.AsFloat(), d.z.AsFloat(), d.y.AsFloat()};
    const float len = w.magnitude();
    // Too short to have a direction; dividing by such a length would blow up rounding noise.
    if (len <= 0.00001f) return {0, 0, 0};
    return {w.x / len, w.y / len, w.z / len};
}

TSVector BattleMapManager::WorldToLogicPos(Vell::Vector3 w) {
    const float f = LogicWorldFactor;
    const Vell::Vector3& c = BattleCenterPos;
    return {FP::FromFloat((w.x - c.x) * f), FP::FromFloat((w.z - c.z) * f), FP::FromFloat((w.y - c.y) * f)};
}

void AirWallState::CreateAirWall(const TSVector& leftPos, const TSVector& rightPos, int durationTimeMs) {
    haveAirWall = true;
    AirWallLeftPos = leftPos;
    AirWallRightPos = rightPos;
    AirWallTime = BattleNumber::MsToSeconds(durationTimeMs);
}

void AirWallState::ClearAirWall(IBattleScene* battleInstance) {
    haveAirWall = false;
    if (battleInstance != nullptr) battleInstance->ClearWallEffect();
}

void AirWallState::UpdateAirWall(IBattleScene* battleInstance, FP deltaTime) {
    // Testing the time before subtracting keeps an untimed wall from being cleared by its first
    // update.
    if (!haveAirWall || AirWallTime <= FP::Zero) return;
    AirWallTime -= deltaTime;
    if (AirWallTime <= FP::Zero) ClearAirWall(battleInstance);
}

TSVector AirWallState::CheckAirWallCollide(const TSVector& fromPos, const TSVector& toPos) const {
    // Only a move from within to outside is stopped.
    if (haveAirWall && fromPos.x != toPos.x && MathUtil::IsWithin(fromPos, AirWallLeftPos, AirWallRightPos) &&
        !MathUtil::IsWithin(toPos, AirWallLeftPos, AirWallRightPos)) {
        if ((toPos - fromPos).x > FP::Zero) return {AirWallRightPos.x, AirWallRightPos.y, toPos.z};
        return {AirWallLeftPos.x, AirWallLeftPos.y, toPos.z};
    }
    return toPos;
}

}  // namespace App::Runtime::Battle
