/*
 * Draws one battle role: it copies position, facing, speed and state from the logic object into
 * the scene and runs the view's timers. SetRole binds a role and Init, which does nothing without
 * one, starts the view; from then on OnFrameUpdate follows the logic, while LateUpdate handles the
 * damage flash, floating bar, shake and break-apart pieces. Logic roles are pooled, so the two
 * sides can drift apart: IsBound compares the role's controller with this view, and a view that
 * lost its role stops itself. Stop ends the run and hands the model back, and UnspawnPostProcess
 * then clears what the next role must not inherit. Placement and facing go to the parent transform
 * where there is one, leaving the model's own transform free for scaling.
 */
#include "App/Runtime/Battle/View/RoleController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/DragShadowEffect.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/FxRotateCtrl.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Vell/Async/Tween.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/Audio/AudioSource.h"
#include "Vell/Render/MeshRenderer.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace App::Runtime::Battle {

using Vell::FP;
using Vell::TSVector;

namespace {

// Roles with either of these two creation types are not turned: SetDirection returns before it
// touches the holder.
constexpr int kTowerCreatType = 4;
constexpr int kBasicCreatType = 8;

// An inactive node ends the descent, so it and everything below it keep their old layer.
void SetLayerRecursive(const Vell::Ref<Vell::GameObject>& go, int layer) {
    if (!go.IsAlive() || !go->activeSelf()) return;
    go->layer(layer);
    const Vell::Ref<Vell::Transform> t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursive(t->GetChild(i)->gameObject(), layer);
}

}  // namespace

// ---- creation and binding ---------------------------------------------------

void RoleController::Awake() {
    for (const Vell::Ref<Vell::SkinnedMeshRenderer>& r :
         GetComponentsInChildren<Vell::SkinnedMeshRenderer>(false))
        skinnedMeshRenderers.push_back(r);
    // The block is filled before the loops below hand it to the renderers, so body and props start
    // with no fill and the default emission colour.
    materialPropertyBlock.SetFloat("_FillPhase", 0.0f);
    materialPropertyBlock.SetColor("_EmissColor", DefaultEmissColor);
    for (const Vell::Ref<Vell::Renderer>& r : skinnedMeshRenderers)
        r->SetPropertyBlock(materialPropertyBlock);
    for (const Vell::Ref<Vell::MeshRenderer>& r : GetComponentsInChildren<Vell::MeshRenderer>(false)) {
        // The parent's name is tested too, because the mesh may sit one level below the node that
        // carries the prefix. A skipped mesh stays out of meshRenderers, so hiding the player or
        // its props does not touch it either.
        const std::string n = r->gameObject()->name();
        const Vell::Ref<Vell::Transform> p = r->transform()->parent();
        const std::string pn = p.IsAlive() ? p->gameObject()->name() : std::string();
        // Skill effect meshes keep their own look.
        if (n.rfind("fx_skill", 0) == 0 || pn.rfind("fx_skill", 0) == 0) continue;
        meshRenderers.push_back(r);
        r->SetPropertyBlock(materialPropertyBlock);
    }
    skeletonAnimation = GetComponent<Vell::SkeletonComponent>();
    animator = GetComponent<Vell::Animator>();
    // The bar anchor: a child of that name, else down the chain of first children.
    for (Vell::Ref<Vell::Transform> t = transform(); t.IsAlive() && !FloatingBarTrans.IsAlive();) {
        FloatingBarTrans = t->Find(kFloatingBarAsset);
        t = t->childCount() > 0 ? t->GetChild(0) : Vell::Ref<Vell::Transform>{};
    }
    SetFloatingBarPos();
    // This is the scale from the asset; InitRoleData replaces it once a role with its own
    // ModelScale is bound.
    initLocalScale = transform()->localScale();
    // Names starting with "fx_" are indexed; where two systems share a name, emplace keeps the
    // first one found.
    for (const Vell::Ref<Vell::ParticleSystem>& ps : GetComponentsInChildren<Vell::ParticleSystem>(true)) {
        const std::string n = ps->gameObject()->name();
        if (n.rfind("fx_", 0) == 0) particleSystemDict.emplace(n, ps);
    }
    rotateCtrlList = GetComponentsInChildren<FxRotateCtrl>(true);
    if (Vell::Ref<Controllers::BonesMapping> bones = GetComponent<Controllers::BonesMapping>(); bones.IsSet()) {
        boneTransDict = bones->getBonesDic();
    } else {
        Vell::Log::Error("你妹啊没有骨骼映射脚本（BonesMapping），name：" + gameObject()->name());
    }
    audioSource = GetComponent<Vell::AudioSource>();
    if (!audioSource.IsSet()) audioSource = gameObject()->AddComponent<Vell::AudioSource>();
    audioSource->playOnAwake = false;
    audioSource->loop = false;
    if (animator.IsAlive()) {
        // Weak: the animator must not keep its view alive.
        std::weak_ptr<RoleController> self = SelfAs<RoleController>().shared();
        animator->AnimationEvent.Add([self](const Vell::SkeletonEvent& e) {
            if (Vell::Ref<RoleController> view{self.lock()}; view.IsAlive()) view->OnAnimationEvent(e);
        });
        for (const Vell::AnimatorControllerParameter& p : animator->parameters()) {
            // A repeated parameter name keeps the type met first; the second is logged and
            // dropped.
            if (!animParamDict.emplace(p.name, p.type).second)
                Vell::Log::Info("Duplex Animator Name: " + p.name);
        }
    }
}

// Init returns at once when no role is bound or the view is already initialised, so enabling a
// bare model from the pool comes down to a shader reset.
void RoleController::OnEnable() {
    Init();
    ResetRoleShader();
}

void RoleController::OnDestroy() {
    isUnaffected = false;
    // The role is released only if it still names this view. A role that has since been given to
    // another view must keep that newer link.
    Running = false;
    if (role != nullptr && role->Controller() == static_cast<IElementController*>(this))
        role->ResetController();
    if (FloatingBar.IsAlive()) RecycleFloatingBar(FloatingBar->gameObject());
    FloatingBar = {};
    ClearWeaponParts();
    ClearShadowParts();
    // Passing false records the release but skips Destroy, since these copies go down with the
    // object being destroyed.
    ReleaseUIEffects(false);
    skinnedMeshRenderers.clear();
    meshRenderers.clear();
    materialPropertyBlock = banishMatPropBlock = fillMaterialPropBlock = skinMaterialPropBlock = {};
}

// The level-up and artifact-use copies are this view's own and go with its object.
void RoleController::ReleaseUIEffects(bool destroy) {
    for (Vell::Ref<Vell::GameObject>* copy : {&UIlevelUpEffectObj, &UIShenqiEffectObj}) {
        if (copy->IsAlive()) {
            // The name is read while the copy still exists, so the record has to come before
            // Destroy.
            ResRecorder::RecordInstRel((*copy)->name());
            if (destroy) Vell::Object::Destroy(*copy);
        }
        *copy = {};
    }
}

bool RoleController::IsBound() const {
    // A role that went back to its pool, or came out again for another role,
    // no longer names this view.
    return role != nullptr && role->Controller() == static_cast<const IElementController*>(this);
}

// The scale is applied before the BaseData check, so a role without base data still gets its size
// although the method returns false. A ModelScale of zero or below falls back to one.
bool RoleController::InitRoleData() {
    initLocalScale = role->ModelScale > 0.0f ? Vell::Vector3{role->ModelScale, role->ModelScale, role->ModelScale}
                                             : Vell::Vector3::one();
    transform()->localScale(initLocalScale);
    if (role->BaseData == nullptr) {
        Vell::Log::Error("我方英雄没有血条DeathMode.BaseData");
        return false;
    }
    // PlayDeadBreak doubles as the mark that the pieces were already collected, so binding a
    // second role to the same model does not search again.
    if (role->BaseData->DeathMode == 1 && !PlayDeadBreak) CollectDeadBreakParts();
    return true;
}

// A null role leaves the earlier binding untouched. With missing base data the role stays bound
// and placed, but the shader reset, control state and camera change are skipped.
void RoleController::SetRole(Role* r) {
    if (r == nullptr) {
        Vell::Log::Error("NULL Role Given To RoleController");
        return;
    }
    role = r;
    SetPosition(r->CurrPosition);
    // Clearing the remembered direction makes the next SetDirection apply a non-zero facing even
    // if it equals the previous role's.
    faceDirection = TSVector::zero;
    if (r->IsShowFloatingBar()) {
        SetFloatingBarPos();
        if (!FloatingBar.IsAlive()) {
            InitFloatingBar();
        } else {
            SetFloatingBar();
        }
    }
    if (!InitRoleData()) return;
    ResetRoleShader();
    ResetControlState();
    if (r->BaseData->CameraAdjust != 0 && BattleCamera::Instance != nullptr)
        BattleCamera::Instance->ChangeSize(static_cast<float>(r->BaseData->CameraAdjust));
}

// Runs once per binding: inited blocks repeats until ResetRole clears it for the next role.
void RoleController::Init() {
    if (inited || role == nullptr) return;
    Name = role->GetLastModelName();
    Running = true;
    isUnaffected = false;
    effectCtrlList.clear();
    Reset();
    SetPosition(role->CurrPosition);
    InitDirection();
    InitStateStatus();
    // With the last state put back to Default, the first frame that finds the role in another
    // detail state calls OnEnterState for it.
    lastDetailState = RoleDetailState::Default;
    inited = true;
    if (role->CurrState == RoleState::None) BattleStartShow();
}

void RoleController::Reset() {
    ResetRoleShader();
    if (objectAgent != nullptr) {
        if (auto* holder = dynamic_cast<Hepler::ObjectAgent*>(objectAgent);
            holder != nullptr && holder->Exists())
            holder->gameObject()->SetActive(true);
    }
}

bool RoleController::IsRunning() const {
    return Running && IsAlive() && gameObject().IsAlive();
}

// ---- per frame --------------------------------------------------------------

void RoleController::CopyInspection() {
    // Needs a non-null role, which is why OnFrameUpdate calls it after the IsBound check.
    InspectionMirror& m = inspection;
    // Takes last frame's HP, so it must stay ahead of the RoleHP assignment below; after it both
    // values would be equal.
    m.lastHp = m.RoleHP;
    m.LogicPos = role->CurrPosition;
    m.RoleState = role->CurrState;
    m.RoleDetailState = role->CurrDetailState;
    m.RoleMoveSpeed = role->MoveSpeed;
    m.RoleFaceDir = role->FaceDirection();
    m.RoleHeroID = role->HeroInfo.heroTid;
    m.RoleStar = role->HeroInfo.heroStar;
    m.RoleHP = role->HP;
    m.RoleMP = role->MP;
    m.RoleMaxHP = role->MaxHP;
    m.RoleMaxMP = role->MaxMP();
    if (role->Attributes != nullptr) m.RolePAtt = role->Attributes->PAtt();
    m.RoleIsBoss = role->IsBoss();
    m.RoleIsInvisible = role->IsInvisible();
    // The text is rebuilt when the destination moved or when the text and the flag disagree. Empty
    // text with haveMoveDest set needs writing, and leftover text without it needs clearing; both
    // make the comparison true.
    const bool destChanged = m.moveDest != role->moveDestPos || m.MoveDestInfo.empty() == role->haveMoveDest;
    m.moveDest = role->moveDestPos;
    if (!destChanged) return;
    // Written into the text's own room: no allocation once it has grown.
    m.MoveDestInfo.clear();
    if (role->haveMoveDest)
        fmt::format_to(std::back_inserter(m.MoveDestInfo), "({}, {}, {})", m.moveDest.x.AsFloat(),
                       m.moveDest.y.AsFloat(), m.moveDest.z.AsFloat());
}

void RoleController::OnFrameUpdate(float dt) {
    if (!Running) return;
    // This test precedes the first read of role data, because the pooled object may already be
    // serving another view.
    if (!IsBound()) {
        // Never drawn for the role that now owns the pooled logic object.
        Stop();
        return;
    }
    CopyInspection();
    const bool paused = role->IsPause || role->IsStatic;
    // Speeds are saved and restored only on the frame the pause flips. Saving on each paused frame
    // would store the zero written here and lose the real speed.
    if (paused != _isPauseState) {
        _isPauseState = paused;
        if (paused) {
            if (skeletonAnimation.IsAlive()) {
                // A skeleton that already stands at zero is not saved, so the last running speed
                // survives. The starting value of -1 means nothing was saved, and the resume
                // branch then leaves the time scale alone.
                if (skeletonAnimation->timeScale != 0.0f) _savedSkeletonTimeScale = skeletonAnimation->timeScale;
                skeletonAnimation->timeScale = 0.0f;
            }
            if (animator.IsAlive()) {
                _savedAnimatorSpeed = animator->speed;
                animator->speed = 0.0f;
            }
        } else {
            if (skeletonAnimation.IsAlive() && _savedSkeletonTimeScale > 0.0f)
                skeletonAnimation->timeScale = _savedSkeletonTimeScale;
            if (animator.IsAlive()) animator->speed = _savedAnimatorSpeed;
        }
    }
    // While paused, the timers, movement and state changes below all wait. A detail state that
    // changed meanwhile still differs from lastDetailState, so it is entered on the first frame
    // after the pause.
    if (paused) return;
    if (GhostShowTime > 0.0f) {
        GhostShowTime -= dt;
        if (GhostShowTime <= 0.0f) ResetRoleShader();
    }
    UpdateScale(dt);
    if (hideShadowTime > 0.0f) {
        hideShadowTime -= dt;
        if (hideShadowTime <= 0.0f) showShadowModel();
    }
    const float speed = role->SpeedRatio.AsFloat();
    // The speed is written on change only. A SpeedRatio altered during a pause differs from
    // lastTimeScale, so it overrides the speed just restored above.
    if (speed != lastTimeScale) {
        if (skeletonAnimation.IsAlive()) skeletonAnimation->timeScale = speed;
        if (animator.IsAlive()) animator->speed = speed;
        lastTimeScale = speed;
    }
    if (role->CurrDetailState != lastDetailState) {
        // The state is read once before the call. If OnEnterState moves the role on,
        // lastDetailState still holds the state that was entered, and the further change is seen
        // next frame.
        const RoleDetailState to = role->CurrDetailState;
        OnEnterState(lastDetailState, to);
        lastDetailState = to;
    }
    SetDirection(role->FaceDirection());
    if (disappearTime > 0.0f) {
        disappearTime -= Vell::Time::deltaTime;
        if (disappearTime <= 0.0f) ShowThisPlayer();
    }
    UpdatePosition();
    UpdateGhostWobble();
    if (role->CountTime != lastCountTime) {
        lastCountTime = role->CountTime;
        if (FloatingBar.IsAlive()) FloatingBar->ChangeAllShowTime(role->CountTime.AsFloat());
    }
    // The flag decides, not the time: a hide of 0 ms has nothing left to count but must still end
    // in ShowProps.
    if (propsHidden_) {
        hideRemainTime -= dt;
        if (hideRemainTime <= 0.0f) ShowProps();
    }
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = effectCtrlList.size(); i-- > 0;) {
        if (effectCtrlList[i] == nullptr || !effectCtrlList[i]->Running)
            effectCtrlList.erase(effectCtrlList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Draws the role between its last two logic positions. CtrlPos holds what was last drawn,
// including blended points, so the early return applies only once the view stands exactly on the
// logic position. A role that did not move in the last step is snapped to it.
void RoleController::UpdatePosition() {
    const TSVector& curr = role->CurrPosition;
    if (curr == CtrlPos) return;
    const TSVector& last = role->LastPosition();
    if (last == curr) {
        SetPosition(curr);
        return;
    }
    // k is the time since the role's last logic step, counted in steps: 0.5 draws it halfway from
    // last to curr, and 1.5 half a step past curr. The clock is real time, so timeScale is
    // multiplied in; at timeScale 2, a quarter step of real time gives 0.5.
    float k = static_cast<float>(Vell::Time::realtimeSinceStartup) - role->FixedUpdateTime;
    if (std::fabs(Vell::Time::timeScale - 1.0f) >= 0.001f) k *= Vell::Time::timeScale;
    k /= Const::FixedDeltaFloatTime;
    // Up to one step beyond the current position; held while the logic lags.
    if (k <= 2.0f) SetPosition(TSVector::Lerp(last, curr, FP::FromFloat(k)));
}

// Closes a share dt of the remaining gap on each call, so the change slows as it nears its target.
// From 1.0 towards 2.0 with dt 0.1 the scale becomes 1.1, then 1.19. A ModelScale of 0 leaves the
// transform alone.
void RoleController::UpdateScale(float dt) {
    if (role->ModelScale == 0.0f) return;
    float s = transform()->localScale().x;
    if (s == role->ModelScale) return;
    s += (role->ModelScale - s) * dt;
    transform()->localScale({s, s, s});
    // The bar's place is set again after the scale changed; a model already at its target returns
    // earlier and skips this.
    SetFloatingBarPos();
}

// Nothing here tests Running or the pause, so the flash, the bar's hide timer and the three
// updates at the end are still called while OnFrameUpdate holds the role still.
void RoleController::LateUpdate() {
    if (DamageFadeTime > 0.0f) {
        // Clamping at zero makes the last pass write exactly DefaultFillPhase, so no trace of the
        // flash remains once this block stops running.
        DamageFadeTime = std::max(DamageFadeTime - Vell::Time::deltaTime, 0.0f);
        const float redFlash =
            role != nullptr && role->BaseData != nullptr ? role->BaseData->RedFlash / 100.0f : 0.0f;
        // RedFlash is a percentage of the full swing. With RedFlash 50 and half the fade time
        // left, the result lies 0.5 * 0.5, a quarter of the way, from the default phase to the
        // damaged one.
        const float p = DefaultFillPhase + redFlash * (DamageFadeTime / TotalDamageFadeTime) *
                                               (DamagedFillPhase - DefaultFillPhase);
        materialPropertyBlock.SetFloat("_EmissPower", p);
        materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
        ApplyMainBlock();
    }
    if (FloatingBar.IsAlive()) {
        const bool bound = IsBound();
        if (bound) {
            const int s = role->ShowOnHeadStampID;
            // The layer bar is hidden when the stamp has just changed to a value below 1, not
            // again on each later frame.
            if (s < 1 && s != lastShowLayerStampId) FloatingBar->HideLyaerBar();
            lastShowLayerStampId = s;
        }
        if (bound && role->Specialty && !role->SpecialtyName.empty()) {
            FloatingBar->SetRoleSpecialName(role->SpecialtyName);
        } else {
            FloatingBar->SetRoleSpecialShow(false);
        }
        if (floatingBarHideTime > 0.0f) {
            floatingBarHideTime -= Vell::Time::deltaTime;
            FloatingBar->SetHideTime(floatingBarHideTime);
            if (floatingBarHideTime <= 0.0f) ShowFloatingBar();
        }
    }
    UpdateShake(Vell::Time::deltaTime);
    UpdateDeadBreak(Vell::Time::deltaTime);
    UpdateSceneEffects(Vell::Time::deltaTime);
}

// ---- placement --------------------------------------------------------------

void RoleController::SetPosition(const TSVector& pos) {
    // Recorded even for a carried model, so UpdatePosition can go on comparing against it while
    // the bone does the moving.
    CtrlPos = pos;
    // A carried model goes where the carrier's bone takes it.
    if (hungOnBone_) return;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    (parent.IsAlive() ? parent : transform())->position(BattleMapManager::LogicToWorldPos(pos));
}

Vell::Vector3 RoleController::GetPosition() const {
    if (!IsAlive() || !gameObject().IsAlive()) return Vell::Vector3::zero();
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    return parent.IsAlive() ? parent->position() : Vell::Vector3::zero();
}

Vell::Vector3 RoleController::GetHeadPosition() const {
    Vell::Vector3 p = GetPosition();
    // RoleHeight is in hundredths of a unit, with a fixed 1.2 added above it: a height of 180 puts
    // the point 1.8 + 1.2 = 3.0 over the role's position.
    if (role != nullptr && role->BaseData != nullptr) p.y += role->BaseData->RoleHeight / 100.0f + 1.2f;
    return p;
}

// CtrlPos is left as it was, so the offset holds while the role stands still on CtrlPos and is
// overwritten when UpdatePosition next places it.
void RoleController::SetOffsetPos(Vell::Vector3 basePos, Vell::Vector3 offset) {
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    (parent.IsAlive() ? parent : transform())->position(basePos + offset);
}

void RoleController::InitDirection() {
    // The base rotation is set before SetDirection, which returns early for the fixed creation
    // types; those roles keep this rightward look.
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    (parent.IsAlive() ? parent : transform())
        ->rotation(Vell::Quaternion::LookRotation(Vell::Vector3::right()));
    faceDirection = TSVector::zero;
    SetDirection(role != nullptr ? role->FaceDirection() : TSVector::right);
}

// Only the sign of the world x matters: a positive x faces right, and other values take the
// left-facing setting. An unchanged direction returns early, so callers may pass it each frame.
void RoleController::SetDirection(const TSVector& direction) {
    if (role != nullptr && (role->roleCreatType == kTowerCreatType || role->roleCreatType == kBasicCreatType))
        return;
    if (direction == faceDirection) return;
    faceDirection = direction;
    const float x = BattleMapManager::LogicToWorldDir(direction).x;
    const bool right = x > 0.0f;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    const Vell::Ref<Vell::Transform> holder = parent.IsAlive() ? parent : transform();
    // DirectionType 1 turns the holder by setting its scale; other roles are turned by its Euler
    // angles.
    if (role != nullptr && role->BaseData != nullptr && role->BaseData->DirectionType == 1) {
        holder->localScale(right ? FaceToRightScaleVector : FaceToLeftScaleVector);
    } else {
        holder->localEulerAngles(right ? FaceToRightRotationVector : FaceToLeftRotationVector);
    }
    for (const Vell::Ref<FxRotateCtrl>& r : rotateCtrlList)
        if (r.IsAlive()) r->CheckReverseRotate(x < 0.0f);
    if (FloatingBar.IsAlive()) FloatingBar->UpdateFaceCamera();
    // Done after the holder has turned, so the text ends up aligned with the camera whichever way
    // the role now faces.
    if (fText.IsAlive() && role != nullptr && role->Logic != nullptr &&
        role->Logic->BattleMode == BattleMode::FFBattle && BattleCamera::Instance != nullptr)
        fText->transform()->rotation(
            Vell::Quaternion::LookRotation(BattleCamera::Instance->transform()->forward()));
}

void RoleController::Suspend() {
    if (skeletonAnimation.IsAlive()) {
        // A zero time scale is not stored, so a second Suspend in a row cannot wipe out the speed
        // kept by the first.
        if (skeletonAnimation->timeScale != 0.0f) skeletonTimeScale = skeletonAnimation->timeScale;
        skeletonAnimation->timeScale = 0.0f;
    }
    Paused = true;
}

void RoleController::Resume() {
    if (skeletonAnimation.IsAlive()) {
        // Zero means no speed was kept, so the skeleton resumes at normal speed rather than
        // staying frozen.
        if (skeletonTimeScale == 0.0f) skeletonTimeScale = 1.0f;
        skeletonAnimation->timeScale = skeletonTimeScale;
    }
    Paused = false;
}

void RoleController::Highlight(bool flag) {
    if (!Running) return;
    const int target = flag ? HighlightLayer : NormalLayer;
    // currLayer remembers the last switch, so repeating the same flag does not walk the hierarchy
    // again.
    if (target == currLayer) return;
    SetLayerRecursive(gameObject(), target);
    for (EffectController* e : effectCtrlList) {
        if (e == nullptr || !e->IsAlive()) continue;
        SetLayerRecursive(e->gameObject(), target);
        // The effect's parent is switched as well, which takes in whatever else is active beneath
        // that parent.
        if (const Vell::Ref<Vell::Transform> p = e->transform()->parent(); p.IsAlive())
            SetLayerRecursive(p->gameObject(), target);
    }
    currLayer = target;
}

void RoleController::SetViewLayer(int layer) {
    if (!Running) return;
    gameObject()->layer(layer);
    if (FloatingBar.IsAlive()) FloatingBar->gameObject()->layer(layer);
}

// ---- visibility -------------------------------------------------------------

void RoleController::HideThisPlayer() {
    // Renderers are disabled rather than the object, so the view keeps updating and the countdown
    // in OnFrameUpdate can bring the model back.
    for (const auto* list : {&skinnedMeshRenderers, &meshRenderers})
        for (const Vell::Ref<Vell::Renderer>& r : *list)
            if (r.IsAlive()) r->enabled(false);
    if (auto wing = GetWingPos(); wing.IsAlive()) wing->gameObject()->SetActive(false);
}

void RoleController::ShowThisPlayer() {
    for (const auto* list : {&skinnedMeshRenderers, &meshRenderers})
        for (const Vell::Ref<Vell::Renderer>& r : *list)
            if (r.IsAlive()) r->enabled(true);
    if (auto wing = GetWingPos(); wing.IsAlive()) wing->gameObject()->SetActive(true);
    // For DeathMode 2, showing the model also writes back to the logic role: its deathTime becomes
    // 0.4 and the skin returns to full alpha.
    if (role != nullptr && role->BaseData != nullptr && role->BaseData->DeathMode == 2) {
        role->deathTime = 0.4f;
        setSkinAlpha(1.0f);
    }
}

void RoleController::Invisible(bool show) {
    gameObject()->SetActive(show);
    if (show) {
        ShowFloatingBar();
    } else {
        HideFloatingBar();
    }
}

// param is in milliseconds, so 1500 hides the props for 1.5 seconds. The skinned body is not in
// meshRenderers and stays visible.
void RoleController::HideObject(int param) {
    hideRemainTime = static_cast<float>(param) / 1000.0f;
    propsHidden_ = true;
    for (const Vell::Ref<Vell::Renderer>& r : meshRenderers)
        if (r.IsAlive()) r->enabled(false);
}

void RoleController::StopHideObject() {
    if (hideRemainTime > 0.0f) ShowProps();
}

// The timer's end shows the props whatever it lands on: a run-down to exactly 0
// (or a hide of 0 ms) would otherwise leave them hidden.
void RoleController::ShowProps() {
    hideRemainTime = 0.0f;
    propsHidden_ = false;
    for (const Vell::Ref<Vell::Renderer>& r : meshRenderers)
        if (r.IsAlive()) r->enabled(true);
}

// A new call replaces the time still left. With a time of 0 or less the countdown does not start,
// and the model stays hidden until something else calls ShowThisPlayer.
void RoleController::Disappear(float time) {
    HideThisPlayer();
    disappearTime = time;
}

// ---- scale ------------------------------------------------------------------

void RoleController::ApplyModelScale(float basisPoints) {
    if (!IsAlive() || !gameObject().IsAlive()) return;
    transform()->localScale(initLocalScale * (1.0f + basisPoints / 10000.0f));
}

void RoleController::AddModelScaling(int scale) {
    if (scale == 0) return;
    // The total moves to its end value at once and the tween only catches the picture up. Adding
    // 1000 and then 500 runs the second tween from 1000 to 1500, even if the first had not
    // finished.
    const float from = modelScale;
    modelScale += static_cast<float>(scale);
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    Vell::Tween::FromTo<float>(from, modelScale, 0.5f, [self](float v) {
        if (self.IsAlive()) self->ApplyModelScale(v);
    }).SetOwner(Vell::Owner{self.get(), [self] { return self.IsAlive(); }});
}

void RoleController::ResetModelScale(float time) {
    if (modelScale == 0.0f) return;
    const float from = modelScale;
    // Zeroed before the tween starts, so a second reset returns early and a scaling added
    // meanwhile counts from zero.
    modelScale = 0.0f;
    // A time this close to zero sets the scale directly and creates no tween.
    if (std::fabs(time) < 0.001f) {
        transform()->localScale(initLocalScale);
        return;
    }
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    Vell::Tween::FromTo<float>(from, 0.0f, time, [self](float v) {
        if (self.IsAlive()) self->ApplyModelScale(v);
    }).SetOwner(Vell::Owner{self.get(), [self] { return self.IsAlive(); }});
}

// ---- stop and return --------------------------------------------------------

void RoleController::Stop() {
    if (!Running) return;
    // Cleared first, so a further call to Stop during or after the teardown returns at once.
    Running = false;
    StopDeadBreak();
    if (dragEffect.IsAlive()) dragEffect->DestroyTrail();
    dragEffect = {};
    isShowDragEffect = false;
    ribbon = {};
    RemoveAllSkillEffect();
    ResetRoleShader();
    ShowDeathEffect();
    CheckShowScene();
    ShowWinBossEffect(false);
    if (FloatingBar.IsAlive()) {
        // The bar is detached before it is recycled, so it no longer hangs under the model that is
        // about to go back to the pool.
        FloatingBar->transform()->SetParent(Vell::Ref<Vell::Transform>{}, true);
        RecycleFloatingBar(FloatingBar->gameObject());
    }
    FloatingBar = {};
    // A role that now belongs to another view must keep its artifacts, so they are cleared only
    // while the link still holds.
    if (IsBound()) role->ClearArtis();
    Battle::ObjectAgent* agent = objectAgent;
    // The view's own cleanup is passed as a callback for the pool to run; without an agent there
    // is nothing to hand back, and it runs directly. The callback checks that the view still
    // exists.
    if (agent != nullptr) {
        Vell::Ref<RoleController> self = SelfAs<RoleController>();
        Hepler::BattleObjectPoolManager::Unspawn(agent, [self] {
            if (self.IsAlive()) self->UnspawnPostProcess();
        });
    } else {
        UnspawnPostProcess();
    }
}

// ---- after-image trail and the buffs' hold on the view -----------------------

Vell::Ref<Vell::Transform> RoleController::HolderTransform() const {
    // The pooled holder is preferred, since it is what has to move, scale or hang as a whole;
    // without a live one the view's own transform stands in.
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(objectAgent);
    return agent != nullptr && agent->Exists() ? agent->transform() : transform();
}

void RoleController::addDragEffect(float Interval, float FadeoutTime) {
    const Vell::Ref<Vell::GameObject> holder = HolderTransform()->gameObject();
    if (!dragEffect.IsAlive()) {
        dragEffect = holder->GetComponent<Controllers::DragShadowEffect>();
        if (!dragEffect.IsSet()) dragEffect = holder->AddComponent<Controllers::DragShadowEffect>();
    }
    dragEffect->reset();
    dragEffect->enabled(true);
    dragEffect->controller = this;
    // Added above, it was enabled before it knew its view: the first switch-on
    // sets the show flag as every later one does.
    dragEffect->OnEnable();
    dragEffect->Interval = Interval;
    dragEffect->FadeoutTime = FadeoutTime;
    isShowDragEffect = true;
    // The trail's material name is the role's Shadow name followed by its skin suffix, so a
    // skinned role asks for its own variant. Without a role the name is empty.
    std::string material =
        role != nullptr && role->BaseData != nullptr ? std::string(role->BaseData->Shadow) : "";
    if (role != nullptr) material += role->skinSuffix;
    dragEffect->loadMaterials(material);
}

void RoleController::removeDragEffect() {
    if (dragEffect.IsAlive()) dragEffect->enabled(false);
    isShowDragEffect = false;
}

void RoleController::resetDragEffect() {
    if (!isShowDragEffect || !dragEffect.IsAlive()) return;
    dragEffect->reset();
    dragEffect->play();
}

Battle::ObjectAgent* RoleController::AddEffect(const std::string& name, const std::string& dummy,
                                               Vell::Vector3 offset, Vell::Vector3, bool follow) {
    return AddEffect(name, dummy, offset, follow, {});
}

Vell::Vector3 RoleController::LocalScale() const {
    return HolderTransform()->localScale();
}

void RoleController::SetLocalScale(Vell::Vector3 scale) {
    HolderTransform()->localScale(scale);
}

void RoleController::HangOnBone(IBuffRoleView& carrier, const std::string& bone) {
    auto* other = dynamic_cast<RoleController*>(&carrier);
    // A carrier that is not a RoleController, or one lacking the bone, leaves the model where it
    // is and the flag unset.
    const Vell::Ref<Vell::Transform> at =
        other != nullptr ? other->getBoneTrans(bone) : Vell::Ref<Vell::Transform>{};
    if (!at.IsAlive()) return;
    const Vell::Ref<Vell::Transform> holder = HolderTransform();
    holder->SetParent(at, false);
    // Zeroed after the parent change, so the holder sits exactly on the bone; hungOnBone_ then
    // stops SetPosition from pulling it off.
    holder->localPosition(Vell::Vector3::zero());
    hungOnBone_ = true;
}

void RoleController::TakeOffBone() {
    hungOnBone_ = false;
    const Vell::Ref<Vell::Transform> holder = HolderTransform();
    // The world position is read before the parent is dropped. The model keeps its x and z but
    // comes down to height 1: let go at (3, 2.4, 5), it stands at (3, 1, 5), turned 90 degrees
    // about the vertical axis.
    const Vell::Vector3 before = holder->position();
    holder->SetParent(Vell::Ref<Vell::Transform>{}, true);
    holder->position({before.x, 1.0f, before.z});
    holder->rotation(Vell::Quaternion::Euler(0.0f, 90.0f, 0.0f) * holder->rotation());
}

void RoleController::UnspawnPostProcess() {
    if (PlayDeadBreak) RestoreDeadBreak();
    // Zero differs from a running role's SpeedRatio, so the next role's first frame writes its
    // speed to the skeleton and animator.
    lastTimeScale = 0.0f;
    ResetRole();
    if (skeletonAnimation.IsAlive()) skeletonAnimation->timeScale = 1.0f;
    if (animator.IsAlive()) animator->speed = 1.0f;
    transform()->localScale(Vell::Vector3::one());
    SetFloatingBarPos();
}

void RoleController::ResetRole() {
    role = nullptr;
    objectAgent = nullptr;
    // Reopens Init for the next role; left set, the reused view would skip its start-up and stay
    // stopped.
    inited = false;
    hungOnBone_ = false;
    ClearAttachedModel();
    // The pooled model must not carry this role's weapon to the next one.
    ClearHandWeapon();
    if (fText.IsAlive()) fText->gameObject()->SetActive(false);
    if (FloatingBar.IsAlive()) {
        FloatingBar->gameObject()->SetActive(false);
        FloatingBar->HideTimerBar();
    }
}

// Undoes changes to the look, and does not itself clear role or objectAgent as ResetRole does.
// modelScale is zeroed with the transform so later scaling starts from the initial size.
void RoleController::Unspawn() {
    ClearAttachedModel();
    transform()->localScale(initLocalScale);
    modelScale = 0.0f;
    ResetRoleShader();
    ShowWinBossEffect(false);
}

}  // namespace App::Runtime::Battle
