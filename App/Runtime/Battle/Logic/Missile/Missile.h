#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Element/Element.h"

namespace App::Runtime::Battle {

class Role;
class Skill;
class IBattleScene;
class Pitfall;
class ObjectAgent;

// A flight rule of kind `T`, or none. The kinds are final and their type ids
// tell them apart within the family, so the id decides: that spares every
// missile a walk of the hierarchy, or a comparison of type names, several
// times a tick.
template <class T>
const T* FlyModeAs(const cfg::FlyMode* m) {
    static_assert(std::is_final_v<T>);
    return m != nullptr && m->GetTypeId() == T::kTypeId ? static_cast<const T*>(m) : nullptr;
}

// A projectile or short-lived skill effect: flies by its record's rule,
// stops at its range, the ground or its life, and lays its end trap.
// On cache lines of its own, so that a step reads the fewest.
class alignas(64) Missile : public Element {
public:
    Missile() { ElemType = cfg::ElementType::Bullet; }
    // The leading cache lines, which hold the fields a step of flight reads
    // (those before `CasterRole`).
    static constexpr std::size_t kStepBytes = 448;

    // What a step of flight reads comes first (see Element): a crowd's
    // missiles outgrow the caches, and each step reads one whole.
    Battle::Skill* Skill = nullptr;
    const cfg::FlyMode* FlyMode = nullptr;
    const cfg::Combat::FFMissileCfg* cfg = nullptr;
    Element* TargetElem = nullptr;
    Element* LastHitTarget = nullptr;
    FP FlyDelayTime{}, FlyElapsedTime{}, FlySpeed{};
    FP FlyWeek{}, flyDist{};
    FP initHeight{}, SpeedZ{}, Gravity{};
    cfg::SideType AffectedSide = cfg::SideType::Both;
    cfg::MissileType missileType = cfg::MissileType::Missile;
    cfg::CollideMode CollideMode{};
    int StopFrameCounter = 0;
    bool tracking = false;

protected:
    bool endTrapLaid_ = false;
    bool targetLost_ = false;
    // The deferred face's unit vector in raw steps, from doubles.
    double faceAlong_[3] = {};

public:
    Role* CasterRole = nullptr;
    IBattleScene* BattleInstance = nullptr;
    Element* ParentCaster = nullptr;
    FP FlyOffSet{};
    int FlyHeight = 0;
    FP FlyTime{}, WhiplashAngleSpeed{};
    bool canBeKilled = false;
    FP SpeedXY{};
    int LeftAttackCount = 0;
    cfg::RebounceMode bounceMode{};
    TSVector startCenterPos{};
    bool HaveCollide = false;
    TSVector CollidePos{};
    FP CollideRate{};
    int maxRange = 2147483647;
    TSVector TargetPos{};
    Element* BeginElem = nullptr;
    TSVector BeginPos{};
    // Hits per element; a flat list whose capacity the pool keeps, so hits
    // allocate nothing once warm.
    std::vector<std::pair<const Element*, int>> HitTimes;
    // 0 when the element was never hit.
    int HitCount(const Element* e) const {
        for (const auto& [k, n] : HitTimes) {
            if (k == e) return n;
        }
        return 0;
    }
    bool WasHit(const Element* e) const {
        for (const auto& [k, n] : HitTimes) {
            if (k == e) return true;
        }
        return false;
    }
    std::vector<Element*> BounceElemList;
    bool boomrangeReversed = false;
    FP boomerangFlyTime{};
    int DirIdx = 0, CastCount = 0, MultiCount = 0;
    int LightningTotalTime = 0, LightningStartTime = 0;
    // The target-warning effect.
    ObjectAgent* warneff = nullptr;
    std::vector<Role*> roleList;

    bool IsFlyTrack() const { return cfg != nullptr && cfg->FlyTrack; }
    std::string FlyResource() const { return cfg != nullptr ? cfg->FlyResource : std::string(); }
    virtual bool CanBeKilled() const { return canBeKilled; }

    // Pooled and initialised; none when the skill names no missile record.
    static Missile* CreateMissile(Battle::Skill* skill, cfg::MissileType type, const TSVector& castPos,
                                  const TSVector& flyDir, Battle::Logic* logic);
    static Missile* CreateLightning(Battle::Skill* skill, Element* fromElem, const TSVector& fromPos,
                                    Element* targetElem, const TSVector& targetPos, Battle::Logic* logic);
    bool Init(Battle::Skill* skill, cfg::MissileType type, const TSVector& pos, const TSVector& dir,
              Battle::Logic* logic);
    void SetFlyDestPos(const TSVector& destPos);
    // Any element can be aimed at; only roles, pets and bullets can be hit.
    void TrackTarget(Element* pTarget);
    // The tracked element left play (a bullet stopped or back in its pool):
    // the missile stays bound to it and hits nothing else, as with a dead role.
    bool TargetLost() const { return targetLost_; }

    // immediate: no grace tick for the view.
    virtual void Stop(bool immediate);
    // The element's stop leaves the grace counter as it is.
    using Element::Stop;
    void OnLogicUpdate(FP dt) override;
    void Recycle() override;
    std::string ToString() const override;
    std::string GetDebugInfo() const override { return ToString(); }
    void SetController(IElementController* controller) override;

    // The hit step and its parts.
    void CheckMissileHitObject(FP dt);
    bool HitTest(const Element* elem, const TSVector& currPos, const TSVector& lastPos) const;
    void Hit(Element* pTarget);
    bool HitBoundaryPitfall() const;
    Role* SearchBounceTarget(Element* currTarget, const std::vector<Element*>* histTargetList);
    void RecordBounceElement(Element* target) { BounceElemList.push_back(target); }
    void UpdateLightningData(FP dt);

    // What a hit does through the skill (damage, area hits, the hit time).
    struct SkillHooks {
        std::function<void(Battle::Skill*, Element* target, Missile*)> hitTarget;
        std::function<void(Battle::Skill*, const TSVector& pos, Missile*)> hitAtPos;
        std::function<FP(Battle::Skill*, const TSVector& target, const TSVector& from, const TSVector& to)>
            calculateRealHitTime;
        std::function<void(Battle::Skill*, FP rate)> setRealHitTimeRate;
    };
    static inline SkillHooks skillHooks;

    // `SetFaceDirection(MathUtil::TSNormalized(v), lerp)`, but normalised only
    // when the face is read; an arcing missile turns every step.
    void TurnFaceAlong(const TSVector& v, bool lerp);

protected:
    // Fly mode 1 crosses `dist` in FlyTime over an arc of FlyHeight; false,
    // logged, when FlyTime is 0. Fly mode 2 keeps FlySpeed and throws up to
    // land at `dist` under its gravity.
    bool SetTimedArcSpeeds(FP dist, int skillId);
    void SetLobSpeeds(FP dist);
    void FlightStep(FP dt);
    void CheckPlayHitSound();
    void StopWarningEffect();
    bool OutOfLifeOrRange(FP dt);
    void LayEndTrap();
    void ReleaseCounts();
    void SetTarget(Element* target);
    void CheckTargetLoss();
    bool DestroyedBy(const Element* target) const;
    Element* HitSearch();

    // Bumped at each return to the pool, so a bullet target that came out
    // again as another missile is told from the one that was aimed at.
    std::uint32_t life_ = 0;
    std::uint32_t targetLife_ = 0;
};

}  // namespace App::Runtime::Battle
