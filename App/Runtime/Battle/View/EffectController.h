/*
 * Declares the pooled view that shows battle effects, joining the engine's component calls with
 * the calls the battle logic makes through IEffectController. The logic binds a missile with
 * SetEffect and may place, turn, suspend or stop the view; the engine's Update does the following
 * in between. Component references are found once in Awake and kept over many uses, while the
 * missile, agent and motion state belong to a single use.
 */
#pragma once
#include <vector>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Core/Component.h"
#include "Vell/Render/LineRenderer.h"
#include "Vell/Render/TrailRenderer.h"

namespace App::Runtime::Battle {

class FxRotateCtrl;

// The view of a missile, a trap or a free-standing effect: follows its
// element between logic ticks, or plays once and goes back to its pool.
class EffectController : public Vell::Cloneable<EffectController, Vell::Behaviour>, public IEffectController {
public:
    // True from OnEnable or Reset until Unspawn; it is what makes the return to the pool happen
    // once.
    bool Running = false;
    // Seconds left for a one-shot effect without a missile; Update counts it down in place.
    float DurationTime = 0.0f;
    Vell::TSVector LerpLogicPos{};
    Vell::TSVector LogicLastPos{}, LogicCurrPos{}, LogicFaceDir{};
    // When false, Update leaves the position to others; Unspawn sets it back to true.
    bool isChangePos = true;

    // IElementController
    bool IsRunning() const override;
    void SetPosition(const Vell::TSVector& logicPos) override;
    void InitDirection() override;
    void SetDirection(const Vell::TSVector& direct) override;
    void Suspend() override;
    void Resume() override;
    void Highlight(bool) override {}
    void Stop() override;
    void Reset() override;
    void RemoveEffect(IElementController*) override {}
    void AddModelScaling(int) override {}
    void SetObjectAgent(Battle::ObjectAgent* oa) override { objectAgent_ = oa; }
    Battle::ObjectAgent* GetObjectAgent() override { return objectAgent_; }
    void OnFrameUpdate(float) override {}
    // IEffectController
    void ApplyReverseRotate(Vell::Vector3 wdir) override;
    void SetOffsetPos(Vell::Vector3 offset) override;
    void PlayHitSound(Battle::Logic* logic, const std::string& hitSound) override;

    void SetEffect(Missile* effect);
    Missile* BoundMissile() const { return missile_; }
    void ShowHideLight(bool isshow);
    // Also the direct way out for effects that end by themselves; unlike Stop, it leaves the trail
    // renderer on.
    void Unspawn();
    bool IsLoop() const { return isLoop_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { Running = false; }

private:
    void StartAnimation();
    void UpdateFlyDirection();
    void MoveBullet(Vell::FP t);
    void DrawLightning();
    void SetTrailModules(bool on);
    Vell::Ref<Vell::Transform> Holder() const;
    Vell::FP TickFraction() const;

    // Not owned. Update compares the missile's controller with this view before following it.
    Missile* missile_ = nullptr;
    cfg::ElementType elemType_ = cfg::ElementType::None;
    Battle::ObjectAgent* objectAgent_ = nullptr;
    Vell::Ref<Vell::SkeletonComponent> skeletonAnim_;
    Vell::Ref<Vell::ParticleSystem> selfParticleSystem_;
    std::vector<Vell::Ref<Vell::LineRenderer>> lineRenderers_;
    Vell::Ref<Vell::TrailRenderer> trailRenderer_;
    std::vector<Vell::Ref<FxRotateCtrl>> fxRotateCtrls_;
    std::vector<Vell::Ref<Vell::ParticleSystem>> trailModules_;
    // Mirrors the last value written to trailModules_, so repeated calls cost nothing.
    bool trailModulesEnabled_ = false;
    bool moveStarted_ = false;
    Vell::Ref<Vell::Animator> rootAnimator_;
    bool isLoop_ = false;
    // Speed to restore on Resume, never overwritten with 0.
    float animSpeed_ = 1.0f;
    float skeletonTimeScale_ = 0.0f;
    Vell::Vector3 initLocalScale_{};
    Vell::TSVector missileDir_{};
    bool rootAnimatorsChecked_ = false, havePlayTrigger_ = false;
    Vell::TSVector lastDirection_{};
    // Handle of the Complete listener on the skeleton's state; -1 while none has been added.
    int completeListener_ = -1;
};

}  // namespace App::Runtime::Battle
