#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"

#include <cmath>

#include "App/Runtime/Battle/Logic/Core/BattleContext.h"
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

AirWallState& BattleMapManager::AirWall() {
    return BattleContext::Current().airWall;
}

void BattleMapManager::CreateAirWall(const TSVector& leftPos, const TSVector& rightPos, int durationTimeMs) {
    AirWallState& w = AirWall();
    w.haveAirWall = true;
    w.AirWallLeftPos = leftPos;
    w.AirWallRightPos = rightPos;
    w.AirWallTime = BattleNumber::MsToSeconds(durationTimeMs);
}

void BattleMapManager::ClearAirWall(IBattleScene* battleInstance) {
    AirWall().haveAirWall = false;
    if (battleInstance != nullptr) battleInstance->ClearWallEffect();
}

void BattleMapManager::UpdateAirWall(IBattleScene* battleInstance, FP deltaTime) {
    AirWallState& w = AirWall();
    if (!w.haveAirWall || w.AirWallTime <= FP::Zero) return;
    w.AirWallTime -= deltaTime;
    if (w.AirWallTime <= FP::Zero) ClearAirWall(battleInstance);
}

TSVector BattleMapManager::CheckAirWallCollide(const TSVector& fromPos, const TSVector& toPos) {
    const AirWallState& w = AirWall();
    if (w.haveAirWall && fromPos.x != toPos.x &&
        MathUtil::IsWithin(fromPos, w.AirWallLeftPos, w.AirWallRightPos) &&
        !MathUtil::IsWithin(toPos, w.AirWallLeftPos, w.AirWallRightPos)) {
        if ((toPos - fromPos).x > FP::Zero) return {w.AirWallRightPos.x, w.AirWallRightPos.y, toPos.z};
        return {w.AirWallLeftPos.x, w.AirWallLeftPos.y, toPos.z};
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
    AirWall() = {};
}

}  // namespace App::Runtime::Battle
