#pragma once
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class IBattleScene;

enum class MapType : int { Circle = 0, Linear = 1 };

// One battle's air wall: two end points its roles may not walk out of while
// it stands. Each battle holds its own, so a wall never reaches the battle
// beside it.
struct AirWallState {
    bool haveAirWall = false;
    TSVector AirWallLeftPos{};
    TSVector AirWallRightPos{};
    FP AirWallTime{};  // seconds left; 0 or less: until cleared
};

// The field's geometry and the bound battle's air wall. Logic x runs along
// the battle line, y is the ground depth and z the height; world y is up.
class BattleMapManager {
public:
    static inline FP LogicWorldFactor = FP(100);
    static inline float GroundOffsetHeight = 1.0f;
    static inline Vell::Vector3 BattleCenterPos{0, 0, 0};
    static inline TSVector CurrForwardDir{1, 0, 0};
    static inline TSVector CenterPos{0, 0, 0};
    static inline MapType currentMapType = MapType::Linear;

    static float LogicToWorld(FP logic) { return logic.AsFloat() / LogicWorldFactor.AsFloat(); }
    static Vell::Vector3 LogicToWorldPos(const TSVector& logicPos);
    static Vell::Vector3 LogicToWorldDir(const TSVector& logicDir);
    static TSVector WorldToLogicPos(Vell::Vector3 worldPos);
    static float GetGroundHeight() { return GroundOffsetHeight; }

    // The wall of the bound battle (BattleContext).
    static AirWallState& AirWall();
    static void CreateAirWall(const TSVector& leftPos, const TSVector& rightPos, int durationTimeMs);
    static void ClearAirWall(IBattleScene* battleInstance);
    static void UpdateAirWall(IBattleScene* battleInstance, FP deltaTime);
    static TSVector CheckAirWallCollide(const TSVector& fromPos, const TSVector& toPos);

    // The geometry back to its start values and the bound battle's wall down.
    static void ResetForTest();
};

}  // namespace App::Runtime::Battle
