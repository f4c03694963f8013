#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/RoleAnimation.h"
#include "App/Runtime/Battle/View/RoleFloatingBarLink.h"
#include "App/Runtime/Battle/View/RoleLooks.h"
#include "App/Runtime/Battle/View/RoleModelParts.h"
#include "App/Runtime/Battle/View/RoleViewEffects.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Render/Renderer.h"

namespace App::Runtime::Battle::Hepler {
class ObjectAgent;
}
namespace App::Runtime::Battle::Controllers {
class DragShadowEffect;
}

namespace App::Runtime::Battle {

enum class RoleDetailState : std::int32_t;

// The view of one battle role, on the role's model object (the only child of
// its pooled holder). It reads the role and never changes the battle.
//
// Its state comes in parts, each in its own header, with the behaviour of
// each part in the source file of the same name: animation, looks, effects,
// the floating bar and the model parts. Binding, the frame, placement,
// visibility and the return to the pool stay here.
class RoleController : public Vell::Cloneable<RoleController, Vell::Behaviour>,
                       public IElementController,
                       public IRoleView,
                       public IBuffRoleView,
                       public RoleAnimation,
                       public RoleLooks,
                       public RoleViewEffects,
                       public RoleFloatingBarLink,
                       public RoleModelParts {
public:
    // The scene's layers "Default" and "Highlight" (the engine numbers layers, it does not name them).
    static constexpr int NormalLayer = 0;
    static constexpr int HighlightLayer = 9;
    // The holder's local scale (mirrored models) or turn for each facing.
    static inline const Vell::Vector3 FaceToRightScaleVector{1, 1, 1}, FaceToLeftScaleVector{1, 1, -1};
    static inline const Vell::Vector3 FaceToRightRotationVector{0, 90, 0},
        FaceToLeftRotationVector{0, -90, 0};

    // Binding.
    Role* role = nullptr;
    Battle::ObjectAgent* objectAgent = nullptr;
    std::string Name;
    bool Running = false;
    bool inited = false;
    bool Paused = false;

    // Placement.
    Vell::TSVector CtrlPos{};
    // What the inspector shows of the bound role, copied at each frame update;
    // nothing in the game reads it.
    struct InspectionMirror {
        Vell::TSVector LogicPos{};
        Battle::RoleState RoleState = Battle::RoleState::Default;
        Battle::RoleDetailState RoleDetailState = Battle::RoleDetailState::Default;
        Vell::FP RoleMoveSpeed{};
        Vell::TSVector RoleFaceDir{};
        int RoleHeroID = 0;
        int RoleStar = 0;
        std::int64_t RoleHP = 0, RoleMP = 0;
        std::int64_t RoleMaxHP = 0, RoleMaxMP = 0;
        std::int64_t RolePAtt = 0;
        bool RoleIsBoss = false, RoleIsInvisible = false;
        Vell::TSVector moveDest{};
        std::string MoveDestInfo;
        // The HP of the update before.
        std::int64_t lastHp = 0;
    } inspection;

    Vell::TSVector faceDirection{};
    Vell::TSVector direction = Vell::TSVector::right;

    Vell::Vector3 initLocalScale{1, 1, 1};
    float modelScale = 0.0f;

    int currLayer = NormalLayer;

    // Timers, seconds.
    float hideRemainTime = 0.0f, disappearTime = 0.0f;
    bool propsHidden_ = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { inited = false; }
    void OnDestroy() override;
    void LateUpdate() override;

    void ResetInitState() { inited = false; }
    void SetRole(Role* r);
    void Init();
    void SetViewLayer(int layer);
    Vell::Vector3 GetPosition() const;
    Vell::Vector3 GetHeadPosition() const;
    void SetOffsetPos(Vell::Vector3 basePos, Vell::Vector3 offset);
    void UnspawnPostProcess();
    void Disappear(float time);
    void StopHideObject();
    void ShowProps();

    // Animation by state.
    void OnEnterState(RoleDetailState fromState, RoleDetailState toState);
    void PlayAnimation(RoleDetailState fromState, RoleDetailState toState);
    void PlayAnimation(const std::string& action, bool isTrigger, bool bv, bool immediately);
    std::string GetAnimationName(RoleDetailState state) const;
    std::string GetCurrentSkillAnim() const;
    void SetAnimatorParam(const std::string& name, bool isTrigger, bool value, bool immediately);
    void SavePlayingAnimName(const std::string& animName);
    void InitStateStatus();
    void BattleStartShow();
    // An animation event: the trigger of that name.
    void AnimatorPlay(const std::string& name);
    void ShowBirthEffect();
    void HideBirthEffect();
    void ShowDeathEffect();
    // The break-apart death: the pieces are found once per model, thrown
    // when the role dies, fly in the late update and go back at unspawn.
    void CollectDeadBreakParts();
    void PlayDeadBreakEffect();
    void UpdateDeadBreak(float dt);
    void StopDeadBreak() { PlayingDeadBreak = false; }
    void RestoreDeadBreak();

    // Effects.
    void RemoveAllSkillEffect();
    void StopAllEffects();
    // The model's animation events, by name.
    void OnAnimationEvent(const Vell::SkeletonEvent& e);
    void PlayEffect(const std::string& effectName);
    void playEffectNow(const std::string& effectName);
    void PlayEffect2(const std::string& name);
    Battle::ObjectAgent* AddPlayEffect(const std::string& name, bool isfirst);
    void playEffectNow2(const Vell::Ref<Vell::ParticleSystem>& ps);
    // Hidden within the last quarter second of real time.
    bool ParticleJustHide(const std::string& name) const;
    void PlayScreenEffect(const std::string& effectName);
    void BlackScreen(float time);
    void CheckShowScene();
    // "time,rangeX,rangeY"; false for a text that is not three numbers.
    bool ShakeCamera(const std::string& ShakePararms);
    void PlaySound(const std::string& name);
    void StopSound();
    // The boss-kill celebration: only ever hidden, and never made hidden.
    void ShowWinBossEffect(bool show) { (void)show; }
    void CheckRadialBlurPos() override {}
    Vell::Ref<Vell::Transform> getBoneTrans(const std::string& name) const;
    // The "wingpos" bone, found once.
    Vell::Ref<Vell::Transform> GetWingPos();

    // Floating bar.
    void InitFloatingBar();
    // The model's scale and break pieces from the role's hero record; false without one.
    bool InitRoleData();
    void SetFloatingBar();
    void SetFloatingBarPos();
    void ChangeFloatinBarPos();
    void HideCountTimeFloatingBar();
    void HideBar(float time);
    void ShowFloatingTipsText(const std::string& text);
    void HideFloatingTipsText();
    // A bar object for a view: the last free one, else a new one; none before the asset is in.
    static Vell::Ref<Vell::GameObject> CreateFloatingBar();
    static void RecycleFloatingBar(const Vell::Ref<Vell::GameObject>& obj);
    static void ClearFloatingBars();
    // The shadow asset every view copies, once loaded; released at teardown.
    static inline Vell::Ref<Vell::GameObject> _clothesmaleShadowTemplate;
    static void ClearEffectAssets();
    static std::vector<Vell::Ref<Vell::GameObject>>& FreeFloatingBars();

    // Wing, halo, weapon parts, ribbon and shadow, in that order, at binding.
    void BindParts();
    void AddWeaponParts() override;
    void loadSingleWeapon(const std::string& loadPath, const std::string& bornName);
    void ClearWeaponParts();
    void ReleaseUIEffects(bool destroy);
    void AttachModel(const std::string& modelName, const std::string& boneName);
    void ResetWing(const std::string& boneName) override;
    void ClearAttachedModel();
    void AddRibbonModel();
    // Swaps the hand weapon on "righthand" (an animation event).
    void ChangeWeaponModel(const std::string& weaponName);
    void ClearHandWeapon();
    // Shows or hides the level-up, the artifact-use effect over the role; the
    // first call loads the template all views share.
    void InitUIlevelUpEffect(bool show);
    void InitUIShenqiEffect(bool show);
    // The shared templates, once loaded; dropped at the battle's clean-up.
    static Vell::Ref<Vell::GameObject>& UIlevelUpEffect();
    static Vell::Ref<Vell::GameObject>& UIShenqiEffect();
    // Says `content` over the role (an animation event).
    void SayPopup(const std::string& content);

    // The ground shadow, once its asset has loaded.
    void AddShadowModel();
    void showShadowModel();
    // Hides the shadow for `time` seconds (an animation event).
    void HideShadow(float time);
    void ClearShadowParts() override;

    // IElementController
    bool IsRunning() const override;
    void SetPosition(const Vell::TSVector& pos) override;
    void InitDirection() override;
    void SetDirection(const Vell::TSVector& direction) override;
    void Suspend() override;
    void Resume() override;
    void Highlight(bool flag) override;
    void Stop() override;
    void Reset() override;
    void RemoveEffect(IElementController* effectCtrl) override;
    void AddModelScaling(int scale) override;
    void SetObjectAgent(Battle::ObjectAgent* oa) override { objectAgent = oa; }
    Battle::ObjectAgent* GetObjectAgent() override { return objectAgent; }
    void OnFrameUpdate(float dt) override;
    void CopyInspection();

    // IRoleView
    float FloatingBarHideTime() const override { return floatingBarHideTime; }
    void DoHurtShake(Role* attacker) override;
    void Unspawn() override;
    void HideFloatingBar() override;
    void OnStateChange(RoleDetailState state) override;
    void ShowThisPlayer() override;
    void HideThisPlayer() override;
    void ShowFloatingBar() override;
    void ResetControlState() override;
    void Invisible(bool show) override;
    void HideObject(int param) override;
    void ShowRoleBigEffTime(bool show, Vell::FP showTime, int InWhich) override;
    // The count-down bar shows.
    bool IsInAkill() const override;
    void OnDamagedShaderChange(bool isCrit) override;
    void ChangeDamageShaderColor(bool isCrit);
    // The ghost look for `time` seconds: the body's shader swapped, the
    // holder wobbling sideways (an animation event).
    void ShowGhost(float time);
    void EnableUnaffectedShader() override;
    void DisableUnaffectedShader() override { isUnaffected = false; }
    void ApplyFreezeShader() override;
    void ApplyBanishShader() override;
    void ApplyStoneShader() override;
    void DisableStoneShader() override;
    void ResetRoleShader() override;
    void ApplySecondaryTex() override;
    void DisableSecondaryTex() override;
    void ResetModelScale(bool flag) override { ResetModelScale(flag ? 1.0f : 0.0f); }
    void ResetModelScale(float time);
    void setSkinAlpha(float Alpha) override;
    bool FindBonesTrans(const std::string& name, Vell::Vector3& worldPos) override;
    void addDragEffect(float Interval, float FadeoutTime) override;
    void removeDragEffect() override;
    // After a model or weapon load, a shown trail starts again from the new renderers.
    void resetDragEffect();

    // IBuffRoleView
    void AddDragEffect(float interval, float fadeoutTime) override { addDragEffect(interval, fadeoutTime); }
    void RemoveDragEffect() override { removeDragEffect(); }
    Battle::ObjectAgent* AddEffect(const std::string& name, const std::string& dummy, Vell::Vector3 offset,
                                   Vell::Vector3 faceDir, bool follow) override;
    bool FindBone(const std::string& name, Vell::Vector3& worldPos) override {
        return FindBonesTrans(name, worldPos);
    }
    Vell::Vector3 LocalScale() const override;
    void SetLocalScale(Vell::Vector3 scale) override;
    void HangOnBone(IBuffRoleView& carrier, const std::string& bone) override;
    void TakeOffBone() override;
    Battle::ObjectAgent* AddEffect(const std::string& name, const std::string& skeletonName,
                                   Vell::Vector3 offset, bool follow,
                                   std::function<void()> doneCallback) override;
    void RemoveEffect(IEffectController* effectCtrl) override;

    // The body's renderers, found when the model is made: the skinned ones,
    // and the plain meshes but for skill effect meshes.
    std::vector<Vell::Ref<Vell::Renderer>> skinnedMeshRenderers, meshRenderers;

private:
    bool IsBound() const;
    void ApplyMainBlock();
    void SetStoneLook(float grey);
    void SetSecondary(float on);
    void IncreaseUnaffectedShaderColor(float time);
    void DecreaseUnaffectedShaderColor(float time);
    // A saw-tooth of the fill phase while unaffected: 0 to 0.6 per `time`, or back.
    void UnaffectedFlash(float time, bool rising);
    void UpdatePosition();
    void UpdateScale(float dt);
    void UpdateShake(float dt);
    void UpdateGhostWobble();
    void UpdateSceneEffects(float dt);
    // Whether the idle run mode keeps this role's model effects off.
    bool IdleModeMutes() const;
    void ResetRole();
    void ApplyModelScale(float basisPoints);

    // The holder's transform, or the model's own without a holder.
    Vell::Ref<Vell::Transform> HolderTransform() const;
    // The node the logic's position moves: the model's parent, or the model.
    Vell::Ref<Vell::Transform> Holder() const {
        const Vell::Ref<Vell::Transform> parent = transform()->parent();
        return parent.IsAlive() ? parent : transform();
    }

    Vell::Ref<Controllers::DragShadowEffect> dragEffect;
    bool hungOnBone_ = false;
};

}  // namespace App::Runtime::Battle
