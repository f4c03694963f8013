#pragma once
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class IBattleScene;

enum class MapType : int { Circle = 0, Linear = 1 };

// The field's geometry and the air wall. Logic x runs along the battle line,
// y is the ground depth and z the height; world y is up.
class BattleMapManager {
public:
    static inline FP LogicWorldFactor = FP(100);
    static inline float GroundOffsetHeight = 1.0f;
    static inline Vell::Vector3 BattleCenterPos{0, 0, 0};
    static inline TSVector CurrForwardDir{1, 0, 0};
    static inline TSVector CenterPos{0, 0, 0};
    static inline MapType currentMapType = MapType::Linear;
    static inline bool haveAirWall = false;
    static inline TSVector AirWallLeftPos{};
    static inline TSVector AirWallRightPos{};
    static inline FP AirWallTime{};

    static float LogicToWorld(FP logic) { return logic.AsFloat() / LogicWorldFactor.AsFloat(); }
    static Vell::Vector3 LogicToWorldPos(const TSVector& logicPos);
    static Vell::Vector3 LogicToWorldDir(const TSVector& logicDir);
    static TSVector WorldToLogicPos(Vell::Vector3 worldPos);
    static float GetGroundHeight() { return GroundOffsetHeight; }

    static void CreateAirWall(const TSVector& leftPos, const TSVector& rightPos, int durationTimeMs);
    static void ClearAirWall(IBattleScene* battleInstance);
    static void UpdateAirWall(IBattleScene* battleInstance, FP deltaTime);
    static TSVector CheckAirWallCollide(const TSVector& fromPos, const TSVector& toPos);

    // Back to the start values (the wall is otherwise kept across battles).
    static void ResetForTest();
};

}  // namespace App::Runtime::Battle
