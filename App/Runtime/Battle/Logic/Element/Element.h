#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Element/IElementController.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

class Logic;

// Everything with a place on the field: roles, missiles, pitfalls.
class Element : public IRecycle {
public:
    Element() = default;
    ~Element() override = default;

    cfg::SideType Side = cfg::SideType::Both;
    Battle::Logic* Logic = nullptr;
    cfg::ElementType ElemType = cfg::ElementType::None;
    int Radius = 0;
    TSVector CurrPosition{};
    TSVector NextPosition{};
    TSVector SavedPosition{};
    bool HasLastPosSaved = false;
    float FixedUpdateTime = 0.0f;
    TSVector MoveVelocity{};
    TSVector FlyVelocity{};
    TSVector FaceDirection{0, 1, 0};
    bool LerpFaceDir = false;
    bool IsPause = false;
    bool IsVisable = true;
    bool Running = true;
    FP DamageFactor = FP::One;
    bool IsHighlighting = false;

    const TSVector& LastPosition() const { return lastPosition_; }
    void LastPosition(const TSVector& p) {
        lastPosition_ = p;
        HasLastPosSaved = true;
    }
    IElementController* Controller() const { return controller_; }
    void Controller(IElementController* c) { controller_ = c; }

    FP CurrHeight() const { return CurrPosition.z; }
    FP GetCurrHeight() const { return CurrPosition.z; }
    std::string SideSign() const;

    virtual std::string ToString() const { return "Element Base"; }
    void Recycle() override;
    std::string GetDebugInfo() const override;
    virtual bool StillAlive() const { return Running; }
    virtual bool Invisible() const { return false; }
    virtual int GetCollideRadius() const { return Radius; }
    virtual void SetFaceDirection(const TSVector& direction, bool lerp);
    virtual void SetController(IElementController* controller) { controller_ = controller; }
    virtual void SetPosition(const TSVector& pos, bool lerp);
    virtual FP GetHalfHeight() const { return FP::Zero; }
    virtual void OnLogicUpdate(FP dt);
    virtual void Suspend() { IsPause = true; }
    virtual void Resume() { IsPause = false; }
    virtual void Stop() { Running = false; }

    void SetHeight(FP height, bool lerp);
    // Counts the changes of any role's ground position or body size in any
    // battle, so that spatial caches over roles can tell they are stale (a
    // spurious count only costs a rebuild).
    static std::uint64_t PlacementStamp() { return placementStamp_.load(std::memory_order_relaxed); }
    void NotePlacementChange() const {
        // Missiles and traps move every tick and are never in those caches.
        if (ElemType != cfg::ElementType::Bullet && ElemType != cfg::ElementType::Pitfall)
            placementStamp_.fetch_add(1, std::memory_order_relaxed);
    }
    void SaveCurrPosition() { SavedPosition = CurrPosition; }
    void RestorePosition() { SetPosition(SavedPosition, false); }
    bool HitTest(const Element& element) const;
    bool NextHitTest(const Element& element) const;
    void HighlightShow();
    void NormalShow();

private:
    static inline std::atomic<std::uint64_t> placementStamp_{0};
    TSVector lastPosition_{};
    IElementController* controller_ = nullptr;
};

enum class OrientEnemyState : int {
    NO_ENEMY = 0,
    HAVE_FACE_ENEMY = 1,
    HAVE_HIGH_ENEMY = 2,
    HAVE_ABOVE_ENEMY = 3
};
enum class ControlState : int {
    CS_NONE = 0,
    CS_PRESS = 1,
    CS_HOLDING = 2,
    CS_RELEASE = 3,
    CS_CAST = 4,
    CS_PICKUP = 5
};

struct ControlCondData {
    int ctrlType = 0;
    int holdingTimeMs = 0;
    OrientEnemyState pressEnemyState = OrientEnemyState::NO_ENEMY;
    int pressEnemyDist = 0;
    OrientEnemyState faceEnemyState = OrientEnemyState::NO_ENEMY;
    int faceEnemyDist = 0;
    int pressBulletDist = 0;
    int repressBulletDist = 0;
    int inAirHeight = 0;
    TSVector pressOrient{};
    ControlState ctrlCmd = ControlState::CS_NONE;
};

}  // namespace App::Runtime::Battle
