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
class Element;

// A spatial index over elements, told of each move of the elements it holds
// so that it never has to rebuild itself from every position.
class IPlacementIndex {
public:
    // The ground position or the body of `e` changed.
    virtual void Moved(Element& e) = 0;
    // `e` is being recycled or destroyed; it is no longer in the index.
    virtual void Forget(Element& e) = 0;

protected:
    ~IPlacementIndex() = default;
};

// Which index holds an element and where. A copied element is in no index:
// the index knows only the original.
class PlacementLink {
public:
    PlacementLink() = default;
    PlacementLink(const PlacementLink&) {}
    PlacementLink& operator=(const PlacementLink&) { return *this; }
    IPlacementIndex* index = nullptr;
    std::uint32_t slot = 0;
};

// An element's side. Every change is counted, in any battle, so that lists
// sorted by side can tell they are stale (a spurious count only costs a
// re-sort); sides change when elements are made and recycled.
class SideValue {
public:
    constexpr SideValue() = default;
    constexpr SideValue(cfg::SideType side) : side_(side) {}
    constexpr SideValue(const SideValue& o) : side_(o.side_) {}
    SideValue& operator=(const SideValue& o) { return *this = o.side_; }
    SideValue& operator=(cfg::SideType side) {
        if (side != side_) {
            side_ = side;
            changes_.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    constexpr operator cfg::SideType() const { return side_; }
    static std::uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }

private:
    cfg::SideType side_ = cfg::SideType::Both;
    static inline std::atomic<std::uint64_t> changes_{0};
};

// Everything with a place on the field: roles, missiles, pitfalls.
class Element : public IRecycle {
public:
    Element() = default;
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;
    ~Element() override {
        if (placement_.index != nullptr) placement_.index->Forget(*this);
    }

    // What every tick of a crowd's elements reads comes first, in as few
    // cache lines as it fits: a crowd's elements outgrow the caches.
    Battle::Logic* Logic = nullptr;
    SideValue Side;
    cfg::ElementType ElemType = cfg::ElementType::None;
    int Radius = 0;
    float FixedUpdateTime = 0.0f;
    bool HasLastPosSaved = false;
    bool LerpFaceDir = false;
    bool IsPause = false;
    bool IsVisable = true;
    bool Running = true;
    bool IsHighlighting = false;

private:
    mutable bool faceDeferred_ = false;

public:
    TSVector CurrPosition{};
    TSVector NextPosition{};

private:
    PlacementLink placement_;

public:
    TSVector MoveVelocity{};

private:
    TSVector lastPosition_{};
    mutable TSVector face_{0, 1, 0};
    TSVector faceToward_{};

public:
    FP DamageFactor = FP::One;
    TSVector SavedPosition{};
    TSVector FlyVelocity{};

    const TSVector& FaceDirection() const {
        if (faceDeferred_) SettleFace();
        return face_;
    }
    // As given: no normalising, no comparison with the face before.
    void FaceDirection(const TSVector& face) {
        face_ = face;
        faceDeferred_ = false;
    }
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
    // Every change of the position or of the body's size comes here,
    // so the index holding the element stays in step with it.
    void NotePlacementChange() {
        if (placement_.index != nullptr) placement_.index->Moved(*this);
    }
    // Set by the index that takes the element in; null when it lets go.
    void PlacedIn(IPlacementIndex* index, std::uint32_t slot) {
        placement_.index = index;
        placement_.slot = slot;
    }
    IPlacementIndex* PlacementIndex() const { return placement_.index; }
    std::uint32_t PlacementSlot() const { return placement_.slot; }
    void SaveCurrPosition() { SavedPosition = CurrPosition; }
    void RestorePosition() { SetPosition(SavedPosition, false); }
    bool HitTest(const Element& element) const;
    bool NextHitTest(const Element& element) const;
    void HighlightShow();
    void NormalShow();

protected:
    // The face becomes `MathUtil::TSNormalized(MathUtil::TSNormalized(toward))`,
    // worked out when first read: a face that turns every step is seldom read.
    void DeferFace(const TSVector& toward) {
        faceToward_ = toward;
        faceDeferred_ = true;
    }
    bool FaceDeferred() const { return faceDeferred_; }
    // The face without settling a deferred one.
    const TSVector& SettledFace() const { return face_; }

private:
    void SettleFace() const;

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
