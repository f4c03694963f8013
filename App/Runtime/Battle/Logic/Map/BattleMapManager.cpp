#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"

#include <cmath>

#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Battle {

namespace {
const bool kResetHook = [] {
    Vell::Engine::AddResetHook([] { BattleMapManager::ResetForTest(); });
    return true;
}();
}  // namespace

Vell::Vector3 BattleMapManager::LogicToWorldPos(const TSVector& p) {
    const float f = LogicWorldFactor.AsFloat();
    return {p.x.AsFloat() / f, p.z.AsFloat() / f + GroundOffsetHeight, p.y.AsFloat() / f};
}

Vell::Vector3 BattleMapManager::LogicToWorldDir(const TSVector& d) {
    const Vell::Vector3 w{d.x.AsFloat(), d.z.AsFloat(), d.y.AsFloat()};
    const float len = w.magnitude();
    if (len <= 0.00001f) return {0, 0, 0};
    return {w.x / len, w.y / len, w.z / len};
}

TSVector BattleMapManager::WorldToLogicPos(Vell::Vector3 w) {
    const float f = LogicWorldFactor.AsFloat();
    const Vell::Vector3 c = BattleCenterPos;
    return {FP::FromFloat((w.x - c.x) * f), FP::FromFloat((w.z - c.z) * f), FP::FromFloat((w.y - c.y) * f)};
}

void BattleMapManager::CreateAirWall(const TSVector& leftPos, const TSVector& rightPos, int durationTimeMs) {
    haveAirWall = true;
    AirWallLeftPos = leftPos;
    AirWallRightPos = rightPos;
    AirWallTime = BattleNumber::MsToSeconds(durationTimeMs);
}

void BattleMapManager::ClearAirWall(IBattleScene* battleInstance) {
    haveAirWall = false;
    if (battleInstance != nullptr) battleInstance->ClearWallEffect();
}

void BattleMapManager::UpdateAirWall(IBattleScene* battleInstance, FP deltaTime) {
    if (!haveAirWall || AirWallTime <= FP::Zero) return;
    AirWallTime -= deltaTime;
    if (AirWallTime <= FP::Zero) ClearAirWall(battleInstance);
}

TSVector BattleMapManager::CheckAirWallCollide(const TSVector& fromPos, const TSVector& toPos) {
    if (haveAirWall && fromPos.x != toPos.x && MathUtil::IsWithin(fromPos, AirWallLeftPos, AirWallRightPos) &&
        !MathUtil::IsWithin(toPos, AirWallLeftPos, AirWallRightPos)) {
        if ((toPos - fromPos).x > FP::Zero) return {AirWallRightPos.x, AirWallRightPos.y, toPos.z};
        return {AirWallLeftPos.x, AirWallLeftPos.y, toPos.z};
    }
    return toPos;
}

void BattleMapManager::ResetForTest() {
    LogicWorldFactor = FP(100);
    GroundOffsetHeight = 1.0f;
    BattleCenterPos = {0, 0, 0};
    CurrForwardDir = {1, 0, 0};
    CenterPos = {0, 0, 0};
    currentMapType = MapType::Linear;
    haveAirWall = false;
    AirWallLeftPos = AirWallRightPos = TSVector::zero;
    AirWallTime = FP::Zero;
}

}  // namespace App::Runtime::Battle
