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

    void CreateAirWall(const TSVector& leftPos, const TSVector& rightPos, int durationTimeMs);
    void ClearAirWall(IBattleScene* battleInstance);
    void UpdateAirWall(IBattleScene* battleInstance, FP deltaTime);
    // Where a move from `fromPos` toward `toPos` ends against the wall.
    TSVector CheckAirWallCollide(const TSVector& fromPos, const TSVector& toPos) const;
};

// The field's geometry, the same for every battle. Logic x runs along the
// battle line, y is the ground depth and z the height; world y is up.
class BattleMapManager {
public:
    static constexpr float LogicWorldFactor = 100.0f;
    static constexpr float GroundOffsetHeight = 1.0f;
    // The field as this game has it: never moved, turned or made round.
    static inline const Vell::Vector3 BattleCenterPos{0.0f, 0.0f, 0.0f};
    static inline const TSVector CurrForwardDir{1, 0, 0};
    static inline const TSVector CenterPos{0, 0, 0};
    static constexpr MapType currentMapType = MapType::Linear;

    static float LogicToWorld(FP logic) { return logic.AsFloat() / LogicWorldFactor; }
    static Vell::Vector3 LogicToWorldPos(const TSVector& logicPos);
    static Vell::Vector3 LogicToWorldDir(const TSVector& logicDir);
    static TSVector WorldToLogicPos(Vell::Vector3 worldPos);
    static float GetGroundHeight() { return GroundOffsetHeight; }
};

}  // namespace App::Runtime::Battle
