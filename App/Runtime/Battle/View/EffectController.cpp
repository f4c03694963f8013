/*
 * Drives the view object of a pooled battle effect from spawn to return. OnEnable starts whichever
 * animation the object carries, and Update then either counts down a one-shot effect without a
 * missile or draws the bound missile between its last two logic positions. Both ways end in
 * Unspawn, which runs once per use, guarded by Running, and clears the binding before the object
 * goes back. The holder, which is the parent when there is one, carries the logic position, while
 * rotation and offset are set on the effect's own transform.
 */
#include "App/Runtime/Battle/View/EffectController.h"

#include <cmath>
#include <exception>
#include <memory>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/FxRotateCtrl.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

using Vell::FP;
using Vell::TSVector;

namespace {
constexpr float kDefaultLife = 5.0f;
}

Vell::Ref<Vell::Transform> EffectController::Holder() const {
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    return parent.IsAlive() ? parent : transform();
}

// Looks up the parts once for all later uses of the pooled object. A particle system on the object
// itself wins; otherwise the first one found on a direct child is taken.
void EffectController::Awake() {
    rootAnimator_ = GetComponent<Vell::Animator>();
    if (!rootAnimator_.IsSet()) rootAnimator_ = GetComponentInChildren<Vell::Animator>(true);
    skeletonAnim_ = GetComponent<Vell::SkeletonComponent>();
    lineRenderers_ = GetComponentsInChildren<Vell::LineRenderer>(true);
    trailRenderer_ = GetComponentInChildren<Vell::TrailRenderer>(true);
    fxRotateCtrls_ = GetComponentsInChildren<FxRotateCtrl>(true);
    selfParticleSystem_ = GetComponent<Vell::ParticleSystem>();
    if (!selfParticleSystem_.IsSet()) {
        const Vell::Ref<Vell::Transform> t = transform();
        for (int i = 0; i < t->childCount() && !selfParticleSystem_.IsSet(); ++i)
            selfParticleSystem_ = t->GetChild(i)->gameObject()->GetComponent<Vell::ParticleSystem>();
    }
    if (selfParticleSystem_.IsSet()) {
        isLoop_ = selfParticleSystem_->main.loop;
        DurationTime = selfParticleSystem_->main.duration;
    }
    // Only systems whose trails are on at this moment are kept, so SetTrailModules never switches
    // on a trail the effect was not built with.
    for (const Vell::Ref<Vell::ParticleSystem>& ps : GetComponentsInChildren<Vell::ParticleSystem>(true))
        if (ps->trails.enabled) trailModules_.push_back(ps);
    initLocalScale_ = Holder()->localScale();
    animSpeed_ = 1.0f;
}

void EffectController::OnEnable() {
    Running = true;
    // The remembered directions are zeroed so that the first real direction of this use differs
    // from them and is applied.
    lastDirection_ = TSVector::zero;
    missileDir_ = TSVector::zero;
    StartAnimation();
    if (selfParticleSystem_.IsAlive()) {
        selfParticleSystem_->Stop();
        selfParticleSystem_->Play();
    }
    // SetTrailModules skips a value it already holds; claiming "on" first forces the switch-off to
    // be written to each system.
    trailModulesEnabled_ = true;
    SetTrailModules(false);
    moveStarted_ = false;
}

// Picks one source in a fixed order: skeleton, animator, particle system, then a plain life of 5
// seconds. The first one alive decides isLoop_, and all but the skeleton set DurationTime too. A
// one-shot skeleton is ended by its Complete event instead.
void EffectController::StartAnimation() {
    if (skeletonAnim_.IsAlive() && skeletonAnim_->valid()) {
        try {
            skeletonAnim_->SetAnimation(0, "animation", true);
        } catch (const std::exception& e) {
            Vell::Log::Warning(std::string("SetAnimation Exception: ") + e.what() +
                               ", From: " + gameObject()->name());
        }
        isLoop_ = skeletonAnim_->loop;
        if (!isLoop_) {
            Vell::AnimationState* state = skeletonAnim_->animationState();
            // OnEnable runs again on each reuse; without this removal the listeners would pile up
            // on the same state.
            if (completeListener_ >= 0) state->Complete.Remove(completeListener_);
            // Weakly held: the skeleton sits on the view's own object, and a
            // strong hold from it would keep both alive for ever.
            const std::weak_ptr<EffectController> weak = SelfAs<EffectController>().shared();
            completeListener_ = state->Complete.Add([weak](Vell::TrackEntry&) {
                const Vell::Ref<EffectController> self(weak.lock());
                if (!self.IsAlive()) return;
                // The view stays while its caster lies dead, until it is stopped.
                Missile* m = self->missile_;
                // While the caster is dead, the finished animation does not return the view;
                // Update still follows the missile and can stop it.
                if (m != nullptr && m->CasterRole != nullptr && m->CasterRole->IsDead()) return;
                self->Unspawn();
            });
        }
        return;
    }
    if (rootAnimator_.IsAlive()) {
        const std::vector<Vell::AnimatorClipInfo> clips = rootAnimator_->GetCurrentAnimatorClipInfo(0);
        if (!clips.empty()) {
            isLoop_ = clips.front().clip.isLooping;
            DurationTime = clips.front().clip.length;
        } else {
            DurationTime = kDefaultLife;
        }
        // The parameter list is scanned once per object, since it is needed only to learn whether
        // a "Play" trigger exists.
        if (!rootAnimatorsChecked_) {
            rootAnimatorsChecked_ = true;
            for (const auto& p : rootAnimator_->parameters())
                if (p.name == "Play") havePlayTrigger_ = true;
        }
        if (havePlayTrigger_) rootAnimator_->SetTrigger("Play");
        return;
    }
    if (selfParticleSystem_.IsAlive()) {
        isLoop_ = selfParticleSystem_->main.loop;
        DurationTime = selfParticleSystem_->main.duration;
        return;
    }
    DurationTime = kDefaultLife;
}

bool EffectController::IsRunning() const {
    return Running && IsAlive() && gameObject().IsAlive() && isActiveAndEnabled();
}

// Moves the holder, so a local offset given by SetOffsetPos stays in force under a parent.
void EffectController::SetPosition(const TSVector& logicPos) {
    if (!IsAlive() || !gameObject().IsAlive()) return;
    Holder()->position(BattleMapManager::LogicToWorldPos(logicPos));
}

void EffectController::SetEffect(Missile* effect) {
    missile_ = effect;
    // Unbinding with null keeps the element type; Unspawn is what sets it back to None.
    if (effect != nullptr) elemType_ = effect->ElemType;
}

// Gives a new missile view its first heading, before any tick has moved it. Pierce and Lightning
// keep the rotation they have.
void EffectController::InitDirection() {
    if (missile_ == nullptr) return;
    TSVector dir;
    switch (missile_->missileType) {
        case cfg::MissileType::Rebunce:
        case cfg::MissileType::Boomerang:
            dir = missile_->FaceDirection();
            break;
        case cfg::MissileType::Pierce:
        case cfg::MissileType::Lightning:
            return;
        default:
            // In this fly mode the heading points at the target if there is one, otherwise along
            // the velocity.
            if (FlyModeAs<cfg::FlyMode0>(missile_->FlyMode) != nullptr) {
                dir = missile_->TargetElem != nullptr
                          ? (missile_->TargetElem->CurrPosition - missile_->CurrPosition).normalized()
                          : missile_->MoveVelocity.normalized();
            } else {
                // The launch heading is built from the flat and the vertical speed and mirrored by
                // the sign of the x velocity: speeds 3 and 4 give (0.6, 0.8, 0), or (-0.6, 0.8, 0)
                // when flying left.
                dir = TSVector{missile_->SpeedXY, missile_->SpeedZ, FP::Zero}.normalized();
                if (missile_->MoveVelocity.x < FP::Zero) dir.x = -dir.x;
            }
            break;
    }
    SetDirection(dir);
}

void EffectController::SetDirection(const TSVector& direct) {
    // An unchanged heading ends here, which also keeps the parts below from emitting their
    // particles again every frame.
    if (MathUtil::IsEqual(direct, lastDirection_)) return;
    const Vell::Vector3 w = BattleMapManager::LogicToWorldDir(direct);
    // A zero vector has no heading to look along, so the old rotation stays.
    if (w.sqrMagnitude() > 0.0f) transform()->rotation(Vell::Quaternion::LookRotation(w));
    lastDirection_ = direct;
    for (const Vell::Ref<FxRotateCtrl>& part : fxRotateCtrls_) {
        if (!part.IsAlive()) continue;
        if (part->ReverseAngular && part->ParticleSystem.IsAlive()) {
            Vell::ParticleSystemEmitParams params;
            // An x of exactly 0 takes the negative spin here, yet counts as not reversed in the
            // call below.
            params.angularVelocity = w.x > 0.0f ? part->AngularValue : -part->AngularValue;
            part->ParticleSystem->Emit(params, part->EmitCount);
        }
        part->CheckReverseRotate(w.x < 0.0f);
    }
}

// Freezes the animator and the skeleton by setting their speeds to zero, after saving the old ones
// for Resume.
void EffectController::Suspend() {
    if (!gameObject().IsAlive()) return;
    if (rootAnimator_.IsAlive()) {
        // A second Suspend without a Resume between finds speed 0; saving that would leave the
        // effect frozen after Resume.
        if (rootAnimator_->speed != 0.0f) animSpeed_ = rootAnimator_->speed;
        rootAnimator_->speed = 0.0f;
    }
    if (skeletonAnim_.IsAlive()) {
        if (!MathUtil::IsZero(skeletonAnim_->timeScale)) skeletonTimeScale_ = skeletonAnim_->timeScale;
        skeletonAnim_->timeScale = 0.0f;
    }
}

void EffectController::Resume() {
    if (!gameObject().IsAlive()) return;
    if (rootAnimator_.IsAlive()) rootAnimator_->speed = animSpeed_;
    // A saved scale of 0 means no running scale was ever stored, so normal speed is used.
    if (skeletonAnim_.IsAlive())
        skeletonAnim_->timeScale = MathUtil::IsZero(skeletonTimeScale_) ? 1.0f : skeletonTimeScale_;
}

void EffectController::Stop() {
    if (!Running) return;
    // The renderer goes off before the object is pooled; Update turns it on again after the next
    // user has been placed, so no streak joins the two places.
    if (trailRenderer_.IsAlive()) trailRenderer_->enabled(false);
    Unspawn();
}

void EffectController::Reset() {
    Running = true;
    ShowHideLight(true);
}

void EffectController::ShowHideLight(bool isshow) {
    if (const Vell::Ref<Vell::Transform> light = transform()->Find("light01"); light.IsAlive())
        light->gameObject()->SetActive(isshow);
}

void EffectController::ApplyReverseRotate(Vell::Vector3 wdir) {
    // Without a pool agent the view is not in use through the pool, and its parts are left as they
    // are.
    if (objectAgent_ == nullptr) return;
    for (const Vell::Ref<FxRotateCtrl>& part : fxRotateCtrls_)
        if (part.IsAlive() && part->RotateWhenReverse) part->CheckReverseRotate(wdir.x < 0.0f);
}

void EffectController::SetOffsetPos(Vell::Vector3 offset) {
    // The offset comes in hundredths of a local unit: 50 moves the effect by 0.5.
    transform()->localPosition(offset / 100.0f);
}

void EffectController::PlayHitSound(Battle::Logic* logic, const std::string& hitSound) {
    if (logic == nullptr || logic->BattleRunMode == BattleRunMode::IdleMode) return;
    if (logic->Views().sound != nullptr) logic->Views().sound->PlayBattleSound(hitSound);
}

void EffectController::SetTrailModules(bool on) {
    if (trailModules_.empty() || trailModulesEnabled_ == on) return;
    for (const Vell::Ref<Vell::ParticleSystem>& ps : trailModules_)
        if (ps.IsAlive()) ps->trails.enabled = on;
    trailModulesEnabled_ = on;
}

// Tells how far the present frame lies into the running logic tick, as a share of its length. Half
// a tick after FixedUpdateTime gives 0.5; at time scale 2, a quarter tick of real time gives the
// same. Negative times become zero, but there is no upper limit here. The caller must have a
// missile bound.
FP EffectController::TickFraction() const {
    float t = static_cast<float>(Vell::Time::realtimeSinceStartup) - missile_->FixedUpdateTime;
    if (!MathUtil::IsEqual(Vell::Time::timeScale, 1.0f)) t *= Vell::Time::timeScale;
    t /= Const::FixedDeltaFloatTime;
    return t < 0.0f ? FP::Zero : FP::FromFloat(t);
}

// Compares with the missile's own last face direction, not with lastDirection_, so a heading set
// from elsewhere stays until the missile itself turns.
void EffectController::UpdateFlyDirection() {
    if (MathUtil::IsEqual(missileDir_, missile_->FaceDirection())) return;
    SetDirection(missile_->FaceDirection());
    missileDir_ = missile_->FaceDirection();
}

// Spans each line from the start element to the target. Elements supply only x and y; the height
// stays that of BeginPos and TargetPos. A start element no longer alive falls back to BeginPos,
// while a target is followed as long as the pointer is set.
void EffectController::DrawLightning() {
    if (lineRenderers_.empty()) return;
    TSVector begin = missile_->BeginPos;
    if (Element* b = missile_->BeginElem; b != nullptr && b->StillAlive()) {
        begin.x = b->CurrPosition.x;
        begin.y = b->CurrPosition.y;
    }
    TSVector end = missile_->TargetPos;
    if (Element* t = missile_->TargetElem; t != nullptr) {
        end.x = t->CurrPosition.x;
        end.y = t->CurrPosition.y;
    }
    // Both ends are written relative to the holder's position, not as world points.
    const Vell::Vector3 origin = Holder()->position();
    const Vell::Vector3 wb = BattleMapManager::LogicToWorldPos(begin) - origin;
    const Vell::Vector3 we = BattleMapManager::LogicToWorldPos(end) - origin;
    for (const Vell::Ref<Vell::LineRenderer>& line : lineRenderers_) {
        if (!line.IsAlive()) continue;
        if (line->positionCount() < 2) line->positionCount(2);
        line->SetPosition(0, wb);
        line->SetPosition(1, we);
        if (line->enabled() != missile_->IsVisable) line->enabled(missile_->IsVisable);
    }
}

// Draws the bullet at share t of the tick, bending the path at the collision. With CollideRate
// 0.4, t = 0.2 lies halfway (0.2 / 0.4) from the last position to the collide position, and t =
// 0.7 lies halfway (0.3 / 0.6) from there to the current one. A missile that has stopped running
// ends at the collide position.
void EffectController::MoveBullet(FP t) {
    const FP c = missile_->CollideRate;
    if (!missile_->HaveCollide) {
        LerpLogicPos = TSVector::Lerp(LogicLastPos, LogicCurrPos, t);
        UpdateFlyDirection();
    } else if (missile_->Running) {
        // A collision at the very start or end of the tick leaves that leg
        // empty: the view stands at the collide position instead of dividing by it.
        if (t <= c) {
            LerpLogicPos = c > FP::Zero ? TSVector::Lerp(LogicLastPos, missile_->CollidePos, t / c)
                                        : missile_->CollidePos;
        } else if (c < FP::One) {
            LerpLogicPos = TSVector::Lerp(missile_->CollidePos, LogicCurrPos, (t - c) / (FP::One - c));
            UpdateFlyDirection();
        } else {
            LerpLogicPos = missile_->CollidePos;
        }
    } else if (t >= c) {
        LerpLogicPos = missile_->CollidePos;
        // The view is placed before Stop, because Stop unbinds the missile and gives the object
        // away; nothing may move it afterwards.
        SetPosition(LerpLogicPos);
        Stop();
        return;
    } else {
        LerpLogicPos = TSVector::Lerp(LogicLastPos, LogicCurrPos, t);
    }
    SetPosition(LerpLogicPos);
}

void EffectController::Update() {
    // A bound missile decides the end itself, so the countdown is for free one-shot effects. A
    // DurationTime of 0 never starts it.
    if (!isLoop_ && missile_ == nullptr && DurationTime > 0.0f) {
        DurationTime -= Vell::Time::deltaTime;
        if (DurationTime <= 0.0f) {
            Unspawn();
            return;
        }
    }
    // Particle trails wait for the second Update after enabling, so the jump to the spawn place is
    // not drawn as a trail.
    if (moveStarted_) {
        SetTrailModules(true);
    } else {
        moveStarted_ = true;
    }
    if (missile_ == nullptr || !isChangePos) return;
    // A missile that went back to its pool, or came out again for another
    // element, no longer has this view.
    if (missile_->Controller() != static_cast<IElementController*>(this)) {
        // Cleared here as well as in Unspawn, because Stop does nothing when the view is no longer
        // running.
        missile_ = nullptr;
        Stop();
        return;
    }
    // A missile that has stopped is still followed while its StopFrameCounter is at least 1.
    if ((!missile_->Running && missile_->StopFrameCounter < 1) || !Running) {
        Stop();
        return;
    }
    LogicLastPos = missile_->LastPosition();
    LogicCurrPos = missile_->CurrPosition;
    LogicFaceDir = missile_->FaceDirection();
    // A zero FixedUpdateTime would make TickFraction measure from engine start and give a huge
    // share, so the view waits for a real stamp.
    if (missile_->IsPause || MathUtil::IsZero(missile_->FixedUpdateTime)) return;
    const FP t = TickFraction();
    if (elemType_ == cfg::ElementType::Pitfall) {
        LerpLogicPos = TSVector::Lerp(LogicLastPos, LogicCurrPos, t);
        UpdateFlyDirection();
        SetPosition(LerpLogicPos);
    } else if (elemType_ == cfg::ElementType::Bullet) {
        if (missile_->missileType == cfg::MissileType::Lightning) {
            DrawLightning();
        } else {
            // A stop at the collision still comes on below: the pooled object keeps its trail ready.
            MoveBullet(t);
        }
    }
    // Reached after the view has been moved, so a trail switched off by Stop starts again at the
    // new place.
    if (trailRenderer_.IsAlive() && !trailRenderer_->enabled()) trailRenderer_->enabled(true);
}

// Returns the view to its pool with the bindings and scales of this use undone. Running is cleared
// first, so a second call, or one made from inside this one, does nothing.
void EffectController::Unspawn() {
    if (!Running) return;
    Running = false;
    // A later user of this pooled object binds its own element, if any.
    missile_ = nullptr;
    elemType_ = cfg::ElementType::None;
    isChangePos = true;
    if (!IsAlive() || !gameObject().IsAlive()) return;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    // A recorded scale of almost zero is not restored, since it would make the next effect
    // invisible.
    if (parent.IsAlive() && initLocalScale_.magnitude() >= 0.001f) parent->localScale(initLocalScale_);
    transform()->localScale(Vell::Vector3::one());
    SetTrailModules(false);
    moveStarted_ = false;
    // The agent is taken out of the field before the pool call, so the pooled view no longer holds
    // it when the pool works on the object.
    Battle::ObjectAgent* agent = objectAgent_;
    objectAgent_ = nullptr;
    if (agent != nullptr) Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
    // The holder leaves the node it was attached to, so it is not moved or destroyed along with
    // that node while unused.
    if (parent.IsAlive()) parent->SetParent(Vell::Ref<Vell::Transform>{}, true);
}

}  // namespace App::Runtime::Battle
