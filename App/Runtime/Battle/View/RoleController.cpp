#include "App/Runtime/Battle/View/RoleController.h"

#include <algorithm>
#include <cmath>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "App/Runtime/Battle/View/DragShadowEffect.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/FxRotateCtrl.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Async/Tween.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;
using Vell::FP;
using Vell::TSVector;

namespace {

constexpr const char* kFloatingBarAsset = "UIFloatingBar";
constexpr const char* kShadowAsset = "clothesmale/shadow";
constexpr int kTowerCreatType = 4;
constexpr int kBasicCreatType = 8;

struct Shared {
    Vell::Ref<Vell::GameObject> barAsset;
    bool barRequested = false;
    std::vector<Vell::Ref<Vell::GameObject>> freeBars;
    Vell::Ref<Vell::GameObject> shadowAsset;
};

Shared& Class() {
    static Shared* s = [] {
        auto* st = new Shared();
        Vell::Engine::AddResetHook([st] { *st = Shared{}; });
        return st;
    }();
    return *s;
}

bool IsFlagState(RoleDetailState s) {
    switch (s) {
        case RoleDetailState::Move:
        case RoleDetailState::Dizz:
        case RoleDetailState::Tour:
        case RoleDetailState::Weak:
        case RoleDetailState::Dead:
        case RoleDetailState::Cheer:
        case RoleDetailState::Charge:
        case RoleDetailState::Show:
        case RoleDetailState::Run:
        case RoleDetailState::Fly:
            return true;
        default:
            return false;
    }
}

bool IsDirectPlay(RoleDetailState from, RoleDetailState to) {
    switch (to) {
        case RoleDetailState::IdleAirBack:
        case RoleDetailState::IdleFallBack:
        case RoleDetailState::Attack:
        case RoleDetailState::Damaged:
        case RoleDetailState::ShowDone:
            return true;
        case RoleDetailState::IdleNormal:
            return from != RoleDetailState::Move && from != RoleDetailState::Run;
        default:
            return false;
    }
}

void SetLayerRecursive(const Vell::Ref<Vell::GameObject>& go, int layer) {
    if (!go.IsAlive() || !go->activeSelf()) return;
    go->layer(layer);
    const Vell::Ref<Vell::Transform> t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursive(t->GetChild(i)->gameObject(), layer);
}

}  // namespace

// ---- creation and binding ---------------------------------------------------

void RoleController::Awake() {
    for (const Vell::Ref<Vell::Renderer>& r : GetComponentsInChildren<Vell::Renderer>(false)) {
        const std::string n = r->gameObject()->name();
        const Vell::Ref<Vell::Transform> p = r->transform()->parent();
        const std::string pn = p.IsAlive() ? p->gameObject()->name() : std::string();
        // Skill effect meshes keep their own look.
        if (n.rfind("fx_skill", 0) == 0 || pn.rfind("fx_skill", 0) == 0) continue;
        bodyRenderers_.push_back(r);
    }
    materialPropertyBlock.SetFloat("_FillPhase", 0.0f);
    materialPropertyBlock.SetColor("_EmissColor", DefaultEmissColor);
    ApplyMainBlock();
    skeleton_ = GetComponent<Vell::SkeletonComponent>();
    animator_ = GetComponent<Vell::Animator>();
    // The bar anchor: a child of that name, else down the chain of first children.
    for (Vell::Ref<Vell::Transform> t = transform(); t.IsAlive() && !FloatingBarTrans.IsAlive();) {
        FloatingBarTrans = t->Find(kFloatingBarAsset);
        t = t->childCount() > 0 ? t->GetChild(0) : Vell::Ref<Vell::Transform>{};
    }
    initLocalScale = transform()->localScale();
    for (const Vell::Ref<Vell::ParticleSystem>& ps : GetComponentsInChildren<Vell::ParticleSystem>(true)) {
        const std::string n = ps->gameObject()->name();
        if (n.rfind("fx_", 0) == 0) particleSystemDict_.emplace(n, ps);
    }
    rotateCtrlList_ = GetComponentsInChildren<FxRotateCtrl>(true);
    if (Vell::Ref<BonesMapping> bones = GetComponent<BonesMapping>(); bones.IsSet()) {
        boneTransDict_ = bones->getBonesDic();
    } else {
        Vell::Log::Error("No bone mapping (BonesMapping) on model: " + gameObject()->name());
    }
    if (animator_.IsAlive()) {
        for (const Vell::AnimatorControllerParameter& p : animator_->parameters()) {
            if (!animParamDict_.emplace(p.name, p.type).second)
                Vell::Log::Info("Duplex Animator Name: " + p.name);
        }
    }
}

void RoleController::OnEnable() {
    Init();
    ResetRoleShader();
}

void RoleController::OnDestroy() {
    isUnaffected = false;
    Running = false;
    if (role != nullptr && role->Controller() == static_cast<IElementController*>(this))
        role->ResetController();
    if (FloatingBar.IsAlive()) RecycleFloatingBar(FloatingBar->gameObject());
    FloatingBar = {};
    ClearShadowParts();
}

bool RoleController::IsBound() const {
    // A role that went back to its pool, or came out again for another role,
    // no longer names this view.
    return role != nullptr && role->Controller() == static_cast<const IElementController*>(this);
}

void RoleController::SetRole(Role* r) {
    if (r == nullptr) {
        Vell::Log::Error("NULL Role Given To RoleController");
        return;
    }
    role = r;
    SetPosition(r->CurrPosition);
    faceDirection = TSVector::zero;
    if (!r->IsBoss() && !r->IsElite()) {
        SetFloatingBarPos();
        if (!FloatingBar.IsAlive()) {
            InitFloatingBar();
        } else {
            SetFloatingBar();
        }
    }
    initLocalScale = r->ModelScale > 0.0f ? Vell::Vector3{r->ModelScale, r->ModelScale, r->ModelScale}
                                          : Vell::Vector3::one();
    transform()->localScale(initLocalScale);
    if (r->RoleData == nullptr) {
        Vell::Log::Error("我方英雄没有血条DeathMode.BaseData");
        return;
    }
    ResetRoleShader();
    ResetControlState();
    if (r->RoleData->CameraAdjust != 0 && BattleCamera::Instance != nullptr)
        BattleCamera::Instance->ChangeSize(static_cast<float>(r->RoleData->CameraAdjust));
}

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

void RoleController::OnFrameUpdate(float dt) {
    if (!Running) return;
    if (!IsBound()) {
        // Never drawn for the role that now owns the pooled logic object.
        Stop();
        return;
    }
    const bool paused = role->IsPause || role->IsStatic;
    if (paused != isPauseState_) {
        isPauseState_ = paused;
        if (paused) {
            if (skeleton_.IsAlive()) {
                if (skeleton_->timeScale != 0.0f) savedSkeletonTimeScale_ = skeleton_->timeScale;
                skeleton_->timeScale = 0.0f;
            }
            if (animator_.IsAlive()) {
                savedAnimatorSpeed_ = animator_->speed;
                animator_->speed = 0.0f;
            }
        } else {
            if (skeleton_.IsAlive() && savedSkeletonTimeScale_ > 0.0f)
                skeleton_->timeScale = savedSkeletonTimeScale_;
            if (animator_.IsAlive()) animator_->speed = savedAnimatorSpeed_;
        }
    }
    if (paused) return;
    UpdateScale(dt);
    if (hideShadowTime > 0.0f) {
        hideShadowTime -= dt;
        if (hideShadowTime <= 0.0f) showShadowModel();
    }
    const float speed = role->SpeedRatio.AsFloat();
    if (speed != lastTimeScale) {
        if (skeleton_.IsAlive()) skeleton_->timeScale = speed;
        if (animator_.IsAlive()) animator_->speed = speed;
        lastTimeScale = speed;
    }
    if (role->CurrDetailState != lastDetailState) {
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
    if (role->CountTime != lastSeenCountTime_) {
        lastSeenCountTime_ = role->CountTime;
        if (FloatingBar.IsAlive()) FloatingBar->ChangeAllShowTime(role->CountTime.AsFloat());
    }
    if (hideRemainTime > 0.0f) {
        hideRemainTime -= dt;
        if (hideRemainTime <= 0.0f) StopHideObject();
    }
    for (std::size_t i = effectCtrlList.size(); i-- > 0;) {
        if (effectCtrlList[i] == nullptr || !effectCtrlList[i]->Running)
            effectCtrlList.erase(effectCtrlList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RoleController::UpdatePosition() {
    const TSVector& curr = role->CurrPosition;
    if (curr == CtrlPos) return;
    const TSVector& last = role->LastPosition();
    if (last == curr) {
        SetPosition(curr);
        return;
    }
    float k = static_cast<float>(Vell::Time::realtimeSinceStartup) - role->FixedUpdateTime;
    if (std::fabs(Vell::Time::timeScale - 1.0f) >= 0.001f) k *= Vell::Time::timeScale;
    k /= Const::FixedDeltaFloatTime;
    // Up to one step beyond the current position; held while the logic lags.
    if (k <= 2.0f) SetPosition(TSVector::Lerp(last, curr, FP::FromFloat(k)));
}

void RoleController::UpdateScale(float dt) {
    if (role->ModelScale == 0.0f) return;
    float s = transform()->localScale().x;
    if (s == role->ModelScale) return;
    s += (role->ModelScale - s) * dt;
    transform()->localScale({s, s, s});
    SetFloatingBarPos();
}

void RoleController::LateUpdate() {
    if (DamageFadeTime > 0.0f) {
        DamageFadeTime = std::max(DamageFadeTime - Vell::Time::deltaTime, 0.0f);
        const float redFlash =
            role != nullptr && role->RoleData != nullptr ? role->RoleData->RedFlash / 100.0f : 0.0f;
        const float p = DefaultFillPhase + redFlash * (DamageFadeTime / TotalDamageFadeTime) *
                                               (DamagedFillPhase - DefaultFillPhase);
        materialPropertyBlock.SetFloat("_EmissPower", p);
        materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
        ApplyMainBlock();
    }
    if (FloatingBar.IsAlive()) {
        if (floatingBarHideTime > 0.0f) {
            floatingBarHideTime -= Vell::Time::deltaTime;
            FloatingBar->SetHideTime(floatingBarHideTime);
            if (floatingBarHideTime <= 0.0f) ShowFloatingBar();
        }
    }
    UpdateShake(Vell::Time::deltaTime);
}

// ---- placement --------------------------------------------------------------

void RoleController::SetPosition(const TSVector& pos) {
    CtrlPos = pos;
    // A carried model goes where the carrier's bone takes it.
    if (hungOnBone_) return;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    (parent.IsAlive() ? parent : transform())->position(BattleMapManager::LogicToWorldPos(pos));
}

Vell::Vector3 RoleController::GetPosition() const {
    if (!IsAlive() || !gameObject().IsAlive()) return Vell::Vector3::zero();
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    return (parent.IsAlive() ? parent : transform())->position();
}

Vell::Vector3 RoleController::GetHeadPosition() const {
    Vell::Vector3 p = GetPosition();
    if (role != nullptr && role->RoleData != nullptr) p.y += role->RoleData->RoleHeight / 100.0f + 1.2f;
    return p;
}

void RoleController::SetOffsetPos(Vell::Vector3 basePos, Vell::Vector3 offset) {
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    (parent.IsAlive() ? parent : transform())->position(basePos + offset);
}

void RoleController::InitDirection() {
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    (parent.IsAlive() ? parent : transform())
        ->rotation(Vell::Quaternion::LookRotation(Vell::Vector3::right()));
    faceDirection = TSVector::zero;
    SetDirection(role != nullptr ? role->FaceDirection() : TSVector::right);
}

void RoleController::SetDirection(const TSVector& direction) {
    if (role != nullptr && (role->roleCreatType == kTowerCreatType || role->roleCreatType == kBasicCreatType))
        return;
    if (direction == faceDirection) return;
    faceDirection = direction;
    const float x = BattleMapManager::LogicToWorldDir(direction).x;
    const bool right = x > 0.0f;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    const Vell::Ref<Vell::Transform> holder = parent.IsAlive() ? parent : transform();
    if (role != nullptr && role->RoleData != nullptr && role->RoleData->DirectionType == 1) {
        holder->localScale(right ? Vell::Vector3{1, 1, 1} : Vell::Vector3{1, 1, -1});
    } else {
        holder->localEulerAngles(right ? Vell::Vector3{0, 90, 0} : Vell::Vector3{0, -90, 0});
    }
    for (const Vell::Ref<FxRotateCtrl>& r : rotateCtrlList_)
        if (r.IsAlive()) r->CheckReverseRotate(x < 0.0f);
    if (FloatingBar.IsAlive()) FloatingBar->UpdateFaceCamera();
}

void RoleController::Suspend() {
    if (skeleton_.IsAlive()) {
        if (skeleton_->timeScale != 0.0f) skeletonTimeScale_ = skeleton_->timeScale;
        skeleton_->timeScale = 0.0f;
    }
    Paused = true;
}

void RoleController::Resume() {
    if (skeleton_.IsAlive()) {
        if (skeletonTimeScale_ == 0.0f) skeletonTimeScale_ = 1.0f;
        skeleton_->timeScale = skeletonTimeScale_;
    }
    Paused = false;
}

void RoleController::Highlight(bool flag) {
    if (!Running) return;
    const int target = flag ? kHighlightLayer : kDefaultLayer;
    if (target == currLayer) return;
    SetLayerRecursive(gameObject(), target);
    for (EffectController* e : effectCtrlList) {
        if (e == nullptr || !e->IsAlive()) continue;
        SetLayerRecursive(e->gameObject(), target);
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
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive()) r->enabled(false);
    if (auto wing = getBoneTrans("wingpos"); wing.IsAlive()) wing->gameObject()->SetActive(false);
}

void RoleController::ShowThisPlayer() {
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive()) r->enabled(true);
    if (auto wing = getBoneTrans("wingpos"); wing.IsAlive()) wing->gameObject()->SetActive(true);
    if (role != nullptr && role->RoleData != nullptr && role->RoleData->DeathMode == 2) {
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

void RoleController::HideObject(int param) {
    hideRemainTime = static_cast<float>(param) / 1000.0f;
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive() && dynamic_cast<Vell::SkinnedMeshRenderer*>(r.get()) == nullptr) r->enabled(false);
}

void RoleController::StopHideObject() {
    if (hideRemainTime == 0.0f) return;
    hideRemainTime = 0.0f;
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive()) r->enabled(true);
}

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
    modelScale = 0.0f;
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
    Running = false;
    RemoveAllSkillEffect();
    if (dragEffect_.IsAlive()) dragEffect_->DestroyTrail();
    dragEffect_ = {};
    ribbon = {};
    ResetRoleShader();
    if (FloatingBar.IsAlive()) {
        FloatingBar->transform()->SetParent(Vell::Ref<Vell::Transform>{}, true);
        RecycleFloatingBar(FloatingBar->gameObject());
    }
    FloatingBar = {};
    if (IsBound()) role->ClearArtis();
    Battle::ObjectAgent* agent = objectAgent;
    if (agent != nullptr) {
        Vell::Ref<RoleController> self = SelfAs<RoleController>();
        BattleObjectPoolManager::Unspawn(agent, [self] {
            if (self.IsAlive()) self->UnspawnPostProcess();
        });
    } else {
        UnspawnPostProcess();
    }
}

// ---- after-image trail and the buffs' hold on the view -----------------------

Vell::Ref<Vell::Transform> RoleController::HolderTransform() const {
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(objectAgent);
    return agent != nullptr && agent->Exists() ? agent->transform() : transform();
}

void RoleController::addDragEffect(float Interval, float FadeoutTime) {
    const Vell::Ref<Vell::GameObject> holder = HolderTransform()->gameObject();
    if (!dragEffect_.IsAlive()) {
        dragEffect_ = holder->GetComponent<DragShadowEffect>();
        if (!dragEffect_.IsSet()) dragEffect_ = holder->AddComponent<DragShadowEffect>();
    }
    dragEffect_->reset();
    dragEffect_->enabled(true);
    dragEffect_->controller = this;
    // Added above, it was enabled before it knew its view: the first switch-on
    // sets the show flag as every later one does.
    dragEffect_->OnEnable();
    dragEffect_->Interval = Interval;
    dragEffect_->FadeoutTime = FadeoutTime;
    std::string material =
        role != nullptr && role->RoleData != nullptr ? std::string(role->RoleData->Shadow) : "";
    if (role != nullptr) material += role->skinSuffix;
    dragEffect_->loadMaterials(material);
}

void RoleController::removeDragEffect() {
    if (dragEffect_.IsAlive()) dragEffect_->enabled(false);
}

void RoleController::resetDragEffect() {
    if (!dragEffect_.IsAlive() || !dragEffect_->enabled()) return;
    dragEffect_->reset();
    dragEffect_->play();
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
    const Vell::Ref<Vell::Transform> at =
        other != nullptr ? other->getBoneTrans(bone) : Vell::Ref<Vell::Transform>{};
    if (!at.IsAlive()) return;
    const Vell::Ref<Vell::Transform> holder = HolderTransform();
    holder->SetParent(at, false);
    holder->localPosition(Vell::Vector3::zero());
    hungOnBone_ = true;
}

void RoleController::TakeOffBone() {
    hungOnBone_ = false;
    const Vell::Ref<Vell::Transform> holder = HolderTransform();
    const Vell::Vector3 before = holder->position();
    holder->SetParent(Vell::Ref<Vell::Transform>{}, true);
    holder->position({before.x, 1.0f, before.z});
    holder->rotation(Vell::Quaternion::Euler(0.0f, 90.0f, 0.0f) * holder->rotation());
}

void RoleController::UnspawnPostProcess() {
    lastTimeScale = 0.0f;
    ResetRole();
    if (skeleton_.IsAlive()) skeleton_->timeScale = 1.0f;
    if (animator_.IsAlive()) animator_->speed = 1.0f;
    transform()->localScale(Vell::Vector3::one());
    SetFloatingBarPos();
}

void RoleController::ResetRole() {
    role = nullptr;
    objectAgent = nullptr;
    inited = false;
    hungOnBone_ = false;
    ClearAttachedModel();
    ClearHandWeapon();
    if (fText.IsAlive()) fText->gameObject()->SetActive(false);
    if (FloatingBar.IsAlive()) {
        FloatingBar->gameObject()->SetActive(false);
        FloatingBar->HideTimerBar();
    }
}

void RoleController::Unspawn() {
    ClearAttachedModel();
    transform()->localScale(initLocalScale);
    modelScale = 0.0f;
    ResetRoleShader();
}

// ---- animation by state -----------------------------------------------------

void RoleController::OnStateChange(RoleDetailState state) {
    OnEnterState(lastDetailState, state);
    lastDetailState = state;
}

void RoleController::OnEnterState(RoleDetailState from, RoleDetailState to) {
    using S = RoleDetailState;
    const bool bound = IsBound();
    bool leave = true;
    if (from == S::Default && to == S::None) leave = false;
    if (leave) {
        switch (from) {
            case S::Default:
            case S::None:
                ShowThisPlayer();
                ShowFloatingBar();
                break;
            case S::Birth:
            case S::Show:
            case S::ShowDone:
                ShowFloatingBar();
                break;
            case S::Dead:
                ShowThisPlayer();
                break;
            default:
                break;
        }
    }
    switch (to) {
        case S::None:
            if (!bound || (!role->IsGamePlayer && !(role->Logic != nullptr && role->Logic->IsNetworkMode())))
                HideThisPlayer();
            HideFloatingBar();
            StopAllEffects();
            BattleStartShow();
            currDetailState = S::None;
            return;
        case S::Birth:
            ShowThisPlayer();
            break;
        case S::IdleNormal:
            showShadowModel();
            break;
        case S::Dead:
            HideFloatingBar();
            HideCountTimeFloatingBar();
            StopHideObject();
            ResetRoleShader();
            StopAllEffects();
            break;
        case S::Disappear:
            RemoveAllSkillEffect();
            break;
        case S::Show:
            if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
            HideFloatingBar();
            ShowThisPlayer();
            showShadowModel();
            break;
        default:
            break;
    }
    PlayAnimation(from, to);
    currDetailState = to;
}

std::string RoleController::GetAnimationName(RoleDetailState state) const {
    using S = RoleDetailState;
    std::string name;
    switch (state) {
        case S::Birth:
            name = "Born";
            break;
        case S::IdleAirCome:
            name = "AirCome";
            break;
        case S::IdleAirBack:
            name = "AirBack";
            break;
        case S::IdleFallCome:
            name = "FallCome";
            break;
        case S::IdleFallBack:
            name = "FallBack";
            break;
        case S::Move:
        case S::Run:
            name = "Move";
            break;
        case S::Attack:
            return GetCurrentSkillAnim();
        case S::Damaged:
            name = "Damaged";
            break;
        case S::Dizz:
            name = "Stun";
            break;
        case S::Tour:
            name = "Run2";
            break;
        case S::Weak:
            name = "Weak";
            break;
        case S::Dead:
            name = "Death";
            break;
        case S::Cheer:
            name = "Cheer";
            break;
        case S::Charge:
            name = "Charge";
            break;
        case S::Show:
            name = "Show";
            break;
        case S::ShowDone:
            name = "ShowDone";
            break;
        case S::Fly:
            name = "Flymove";
            break;
        case S::FlyJump:
            name = "Flyjump";
            break;
        case S::TransforLeave:
            name = "WalkOff";
            break;
        case S::TransforEnter:
            name = "ShowUp";
            break;
        case S::ReadyIdle:
            name = "ReadyIdle";
            break;
        default:
            name = "Idle";
            break;
    }
    if (role != nullptr) name += role->weapAnimSuffix;
    return name;
}

std::string RoleController::GetCurrentSkillAnim() const {
    if (role == nullptr || role->CurrentSkill == nullptr) return "Atk";
    const std::string& action = role->CurrentSkill->ActionName();
    return action.empty() ? "Idle" : action;
}

void RoleController::SetAnimatorParam(const std::string& name, bool isTrigger, bool value, bool immediately) {
    if (!animator_.IsAlive() || animParamDict_.find(name) == animParamDict_.end()) return;
    if (isTrigger) {
        animator_->SetTrigger(name);
    } else {
        animator_->SetBool(name, value);
    }
    if (immediately) animator_->CrossFadeInFixedTime(name, 0.05f, 0);
}

void RoleController::PlayAnimation(const std::string& action, bool isTrigger, bool bv, bool immediately) {
    playingAnimName = action;
    SetAnimatorParam(action, isTrigger, bv, immediately);
}

void RoleController::PlayAnimation(RoleDetailState from, RoleDetailState to) {
    if (!animator_.IsAlive()) return;
    const bool dead = to == RoleDetailState::Dead;
    if (from != to && IsFlagState(from)) SetAnimatorParam(GetAnimationName(from), false, false, dead);
    if (dead && role != nullptr && role->RoleData != nullptr && role->RoleData->NoPlayDeath) return;
    const std::string name = GetAnimationName(to);
    if (name.empty()) return;
    if (IsDirectPlay(from, to)) {
        if (to != currDetailState) {
            playingAnimName = name;
            animator_->Play(name, 0);
            return;
        }
        if (to == RoleDetailState::Damaged && role != nullptr && role->StateAlmostDone()) return;
    }
    PlayAnimation(name, !IsFlagState(to), true, dead);
}

void RoleController::InitStateStatus() {
    if (role != nullptr && !role->IsGamePlayer &&
        (role->CurrDetailState == RoleDetailState::Default ||
         role->CurrDetailState == RoleDetailState::None)) {
        HideThisPlayer();
        HideFloatingBar();
    }
    ResetControlState();
}

void RoleController::ResetControlState() {
    SetAnimatorParam("Death" + (role != nullptr ? role->weapAnimSuffix : std::string()), false, false, false);
    lastDetailState = RoleDetailState::None;
}

void RoleController::BattleStartShow() {
    if (role != nullptr && role->roleConfig.IsPlayer && animator_.IsAlive())
        animator_->Play("Show" + role->weapAnimSuffix, 0);
}

// ---- shader looks -----------------------------------------------------------

void RoleController::ApplyMainBlock() {
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive()) r->SetPropertyBlock(materialPropertyBlock);
}

void RoleController::ResetRoleShader() {
    isUnaffected = false;
    shaderId = 0;
    if (!IsAlive() || !gameObject().IsAlive() || bodyRenderers_.empty()) return;
    lastIsCrit = false;
    materialPropertyBlock.SetColor("_EmissColor", DefaultEmissColor);
    materialPropertyBlock.SetFloat("_EmissPower", 0.0f);
    materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
    ApplyMainBlock();
}

void RoleController::OnDamagedShaderChange(bool isCrit) {
    if (!Running || !IsBound() || role->IsElite() || role->IsBoss() || shaderId != 0) return;
    if (isCrit != lastIsCrit) {
        materialPropertyBlock.SetColor("_EmissColor", isCrit ? CritEmissColor : DefaultEmissColor);
        ApplyMainBlock();
        lastIsCrit = isCrit;
    }
    DamageFadeTime = 0.15f;
}

void RoleController::ApplyBanishShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    shaderId = 1;
    Vell::MaterialPropertyBlock banish;
    banish.SetFloat("_FillPhase", 0.6f);
    banish.SetFloat("_GrayPhase", 0.2f);
    banish.SetFloat("_OpenSecondary", openSecondary);
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive() && dynamic_cast<Vell::SkinnedMeshRenderer*>(r.get()) != nullptr)
            r->SetPropertyBlock(banish);
}

void RoleController::ApplyFreezeShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    fillMaterialPropBlock.SetFloat("_FillPhase", 0.6f);
    shaderId = 3;
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive() && dynamic_cast<Vell::SkinnedMeshRenderer*>(r.get()) != nullptr)
            r->SetPropertyBlock(fillMaterialPropBlock);
}

void RoleController::ApplyStoneShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    SetStoneLook(1.0f);
}

void RoleController::DisableStoneShader() {
    if (!IsBound()) return;
    SetStoneLook(0.0f);
}

// Stone greys the wing and the ribbon with the body.
void RoleController::SetStoneLook(float grey) {
    materialPropertyBlock.SetFloat("_GrayPhase", grey);
    materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
    ApplyMainBlock();
    for (const auto* wing : {&wingSkinnedRenders, &wingmeshRenders})
        for (const Vell::Ref<Vell::Renderer>& r : *wing)
            if (r.IsAlive()) r->SetPropertyBlock(materialPropertyBlock);
    if (ribbon.IsAlive() && ribbon->lineRender.IsAlive())
        ribbon->lineRender->material()->SetFloat("_GrayPhase", grey);
}

void RoleController::SetSecondary(float on) {
    openSecondary = on;
    materialPropertyBlock.SetFloat("_OpenSecondary", openSecondary);
    ApplyMainBlock();
}

void RoleController::EnableUnaffectedShader() {
    if (!Running || !IsBound() || role->IsDead()) return;
    isUnaffected = true;
    IncreaseUnaffectedShaderColor(0.3f);
}

void RoleController::IncreaseUnaffectedShaderColor(float time) {
    if (!isUnaffected) {
        if (Running) ResetRoleShader();
        return;
    }
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    Vell::Tween::FromTo<int>(
        0, 60, time,
        [self](int v) {
            if (!self.IsAlive() || !self->isUnaffected) return;
            self->fillMaterialPropBlock.SetFloat("_FillPhase", static_cast<float>(v) / 100.0f);
            for (const Vell::Ref<Vell::Renderer>& r : self->bodyRenderers_)
                if (r.IsAlive() && dynamic_cast<Vell::SkinnedMeshRenderer*>(r.get()) == nullptr)
                    r->SetPropertyBlock(self->fillMaterialPropBlock);
        })
        .SetEase(Vell::Ease::Linear)
        .SetOwner(Vell::Owner{self.get(), [self] { return self.IsAlive(); }})
        .OnComplete([self, time] {
            if (self.IsAlive()) self->IncreaseUnaffectedShaderColor(time);
        });
}

void RoleController::setSkinAlpha(float alpha) {
    skinMaterialPropBlock.SetFloat("_Alpha", alpha);
    for (const Vell::Ref<Vell::Renderer>& r : bodyRenderers_)
        if (r.IsAlive()) r->SetPropertyBlock(skinMaterialPropBlock);
}

// ---- hurt shake -------------------------------------------------------------

void RoleController::DoHurtShake(Role* attacker) {
    if (!IsBound() || attacker == nullptr || role->RoleData == nullptr || !attacker->IsGamePlayer) return;
    const auto& data = *role->RoleData;
    if (data.ShakeMode == 0 || ShakeTime > 0.0f) return;
    ShakeMode = data.ShakeMode;
    TotalShakeTime = ShakeTime = data.ShakeTime;
    ShakeScale =
        ShakeMode == 1
            ? data.ShakeScale
            : std::atan(data.ShakeScale / (static_cast<float>(data.RoleHeight) / 100.0f)) * 57.29578f;
    const TSVector to = role->CurrPosition - attacker->CurrPosition;
    const Vell::Vector3 f = BattleMapManager::LogicToWorldDir(role->FaceDirection());
    const Vell::Vector3 d = BattleMapManager::LogicToWorldDir(to);
    // Signed angle about the vertical axis, from the facing to the blow.
    const float theta = std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * 57.29578f;
    if (theta > -90.0f && theta <= 0.0f) {
        shakeRandV = 3;
    } else if (theta >= -180.0f && theta <= -90.0f) {
        shakeRandV = 2;
    } else if (theta > 0.0f && theta < 90.0f) {
        shakeRandV = 4;
    } else {
        shakeRandV = 1;
    }
}

void RoleController::UpdateShake(float dt) {
    if (ShakeMode == 0 || ShakeTime <= 0.0f || TotalShakeTime <= 0.0f || role == nullptr) return;
    const RoleState s = role->CurrState;
    if (s == RoleState::None || s == RoleState::Idle || s == RoleState::Move || s == RoleState::Damaged ||
        s == RoleState::ReadyIdle) {
        ShakeTime -= dt;
    } else {
        ShakeTime = 0.0f;
    }
    const float t = std::min((TotalShakeTime - ShakeTime) / TotalShakeTime, 1.0f);
    constexpr float pi = 3.14159265f;
    if (ShakeMode == 1) {
        const float a = t < 0.25f ? t * 2.0f * pi : ((t - 0.25f) / 0.75f * 0.5f + 0.5f) * pi;
        const float f = std::fabs(std::cos(a) * (1.0f - ShakeScale)) + ShakeScale;
        transform()->localScale({f, f, f});
        SetFloatingBarPos();
        return;
    }
    const float c = std::sin(t * pi);
    float F = 0.0f, E = 0.0f;
    switch (shakeRandV) {
        case 1:
            F = 1;
            E = 1;
            break;
        case 2:
            F = 1;
            E = -1;
            break;
        case 3:
            F = -1;
            E = -1;
            break;
        case 4:
            F = -1;
            E = 1;
            break;
        default:
            break;
    }
    const Vell::Vector3 e = transform()->localEulerAngles();
    transform()->localEulerAngles({std::fabs(c * ShakeScale) * E, e.y, c * ShakeScale * F * 0.5f});
}

// ---- effects ----------------------------------------------------------------

Vell::Ref<Vell::Transform> RoleController::getBoneTrans(const std::string& name) const {
    auto it = boneTransDict_.find(name);
    return it != boneTransDict_.end() && it->second.IsAlive() ? it->second : Vell::Ref<Vell::Transform>{};
}

bool RoleController::FindBonesTrans(const std::string& name, Vell::Vector3& worldPos) {
    const Vell::Ref<Vell::Transform> bone = getBoneTrans(name);
    if (!bone.IsAlive()) return false;
    worldPos = bone->position();
    return true;
}

Battle::ObjectAgent* RoleController::AddEffect(const std::string& name, const std::string& skeletonName,
                                               Vell::Vector3, bool follow,
                                               std::function<void()> doneCallback) {
    if (name.empty() || !IsBound()) return nullptr;
    Battle::ObjectAgent* handle = CreateManager::Instance().CreateEffect(
        name, BattleMapManager::LogicToWorldPos(role->CurrPosition),
        BattleMapManager::LogicToWorldDir(role->FaceDirection()), Vell::Vector3::one());
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(handle);
    if (agent == nullptr) return nullptr;
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    const std::string bone = skeletonName.empty() ? "foot" : skeletonName;
    agent->SetOnLoadAction(Hepler::ObjectAgent::LoadAction(
        [self, agent, bone, follow, done = std::move(doneCallback)](const Vell::Ref<Vell::GameObject>& go) {
            if (!go.IsAlive()) return;
            if (!self.IsAlive() || !self->IsBound()) {
                BattleObjectPoolManager::Unspawn(agent, nullptr);
                return;
            }
            Vell::Ref<EffectController> view = go->GetComponent<EffectController>();
            if (!view.IsSet()) view = go->AddComponent<EffectController>();
            view->Running = true;
            view->ShowHideLight(true);
            view->SetObjectAgent(agent);
            self->effectCtrlList.push_back(view.get());
            const Vell::Ref<Vell::Transform> holder = agent->transform();
            const Vell::Ref<Vell::Transform> boneT = self->getBoneTrans(bone);
            if (bone == "camera" && BattleCamera::Instance != nullptr) {
                holder->SetParent(BattleCamera::Instance->transform(), false);
                holder->localPosition(Vell::Vector3::zero());
                holder->localScale(Vell::Vector3::one());
            } else if (follow) {
                holder->SetParent(boneT.IsAlive() ? boneT : self->transform(), false);
                holder->localPosition(Vell::Vector3::zero());
                holder->localScale(Vell::Vector3::one());
            } else {
                const Vell::Vector3 model = self->transform()->position();
                const Vell::Vector3 d = boneT.IsAlive() ? boneT->position() - model : Vell::Vector3::zero();
                const float a = self->transform()->eulerAngles().y * 0.0174532924f;
                holder->position(model + Vell::Vector3{d.x * std::cos(a) + d.z * std::sin(a), d.y,
                                                       d.z * std::cos(a) - d.x * std::sin(a)});
            }
            holder->localRotation(Vell::Quaternion::identity());
            if (done) done();
        }));
    return agent;
}

void RoleController::RemoveEffect(IElementController* effectCtrl) {
    RemoveEffect(dynamic_cast<IEffectController*>(effectCtrl));
}

void RoleController::RemoveEffect(IEffectController* effectCtrl) {
    auto* view = dynamic_cast<EffectController*>(effectCtrl);
    if (view == nullptr) return;
    auto it = std::find(effectCtrlList.begin(), effectCtrlList.end(), view);
    if (it != effectCtrlList.end()) effectCtrlList.erase(it);
    view->Stop();
}

void RoleController::RemoveAllSkillEffect() {
    std::vector<EffectController*> all;
    all.swap(effectCtrlList);
    for (EffectController* e : all)
        if (e != nullptr && e->IsAlive()) e->Stop();
}

void RoleController::StopAllEffects() {
    for (auto& [name, ps] : particleSystemDict_) {
        if (!ps.IsAlive()) continue;
        if (ps->isPlaying()) ps->Stop();
        if (ps->gameObject()->activeInHierarchy()) ps->gameObject()->SetActive(false);
    }
}

// ---- floating bar -----------------------------------------------------------

std::vector<Vell::Ref<Vell::GameObject>>& RoleController::FreeFloatingBars() {
    return Class().freeBars;
}

void RoleController::SetFloatingBarPos() {
    if (FloatingBarTrans.IsAlive()) {
        FloatingBarPos = FloatingBarTrans->position() - transform()->position();
        return;
    }
    if (role == nullptr || role->RoleData == nullptr) return;
    float h = role->RoleData->RoleHeight / 100.0f * transform()->localScale().x;
    if (h <= 0.0f) h = 2.0f;
    const bool ff = role->Logic != nullptr && role->Logic->BattleMode == BattleMode::FFBattle;
    FloatingBarPos = {0.0f, h + (ff ? 0.8f : 2.0f), 0.0f};
}

void RoleController::ChangeFloatinBarPos() {
    SetFloatingBarPos();
    if (FloatingBar.IsAlive() && !FloatingBarTrans.IsAlive()) {
        const Vell::Ref<Vell::Transform> holder = transform()->parent();
        FloatingBar->transform()->SetParent(holder.IsAlive() ? holder : transform(), false);
        FloatingBar->transform()->localPosition(FloatingBarPos);
    }
}

void RoleController::InitFloatingBar() {
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    const auto create = [self] {
        if (!self.IsAlive() || !Class().barAsset.IsAlive()) return;
        Vell::Ref<Vell::GameObject> obj;
        while (!Class().freeBars.empty() && !obj.IsAlive()) {
            obj = Class().freeBars.back();
            Class().freeBars.pop_back();
        }
        if (obj.IsAlive()) {
            obj->transform()->localScale({0.01f, 0.01f, 0.01f});
        } else {
            obj = Vell::GameObject::Instantiate(Class().barAsset);
            ResRecorder::RecordInstNew(obj->name());
        }
        self->FloatingBar = obj->GetComponent<UIFloatingBar>();
        if (Vell::Ref<Vell::Canvas> canvas = obj->GetComponent<Vell::Canvas>();
            canvas.IsSet() && canvas->renderMode == Vell::RenderMode::WorldSpace &&
            canvas->worldCamera == nullptr)
            canvas->worldCamera = BattleCamera::UIProjection();
        if (self->FloatingBar.IsAlive()) {
            if (self->FloatingBarTrans.IsAlive()) {
                obj->transform()->SetParent(self->FloatingBarTrans, false);
                obj->transform()->localPosition(Vell::Vector3::zero());
            } else {
                const Vell::Ref<Vell::Transform> holder = self->transform()->parent();
                obj->transform()->SetParent(holder.IsAlive() ? holder : self->transform(), false);
                obj->transform()->localPosition(self->FloatingBarPos);
            }
        }
        self->SetFloatingBar();
    };
    if (Class().barAsset.IsAlive()) {
        create();
        return;
    }
    ResManager::LoadAssetAsync<Vell::GameObject>(kFloatingBarAsset,
                                                 [create](Vell::Ref<Vell::GameObject> asset) {
                                                     if (asset.IsAlive()) Class().barAsset = asset;
                                                     create();
                                                 });
}

void RoleController::SetFloatingBar() {
    if (!FloatingBar.IsAlive()) {
        Vell::Log::Error("Failed to get FloatingBar: " + gameObject()->name());
        return;
    }
    if (role == nullptr) {
        FloatingBar->gameObject()->SetActive(false);
        return;
    }
    const bool idleFriend = role->Side == cfg::SideType::Friend && role->Logic != nullptr &&
                            role->Logic->BattleMode == BattleMode::Idle;
    if (idleFriend || !role->isShowFloatingBar) {
        FloatingBar->gameObject()->SetActive(false);
    } else {
        FloatingBar->SetRole(role, this);
        FloatingBar->Init();
        FloatingBar->gameObject()->SetActive(true);
        if (role->Logic != nullptr && role->Logic->BattleMode == BattleMode::FFBattle)
            FloatingBar->SetAlwaysShow(true);
    }
    FloatingBar->ShowHideArrow(false);
}

void RoleController::ShowFloatingBar() {
    if (!FloatingBar.IsAlive()) return;
    if (role == nullptr || role->IsInvisible() || !role->isShowFloatingBar) {
        FloatingBar->gameObject()->SetActive(false);
        return;
    }
    if (!FloatingBar->gameObject()->activeSelf()) FloatingBar->gameObject()->SetActive(true);
}

void RoleController::HideFloatingBar() {
    if (FloatingBar.IsAlive() && FloatingBar->gameObject()->activeSelf())
        FloatingBar->gameObject()->SetActive(false);
}

void RoleController::HideBar(float time) {
    if (!FloatingBar.IsAlive()) return;
    if (time <= 0.0f) {
        Vell::Log::Error("HideBar event not give hide time in seconds");
        return;
    }
    floatingBarHideTime = time;
    FloatingBar->SetHideTime(time);
    HideFloatingBar();
}

void RoleController::ShowRoleBigEffTime(bool show, FP showTime, int) {
    if (!FloatingBar.IsAlive()) return;
    if (show) {
        lastCountTime = showTime;
        FloatingBar->SetTimerShowTime(showTime.AsFloat());
    } else {
        FloatingBar->SetTimerShowTime(0.0f);
    }
}

void RoleController::HideCountTimeFloatingBar() {
    if (FloatingBar.IsAlive()) FloatingBar->HideTimerBar();
}

void RoleController::RecycleFloatingBar(const Vell::Ref<Vell::GameObject>& obj) {
    if (obj.IsAlive()) Class().freeBars.push_back(obj);
}

void RoleController::ClearFloatingBars() {
    for (std::size_t i = Class().freeBars.size(); i-- > 0;) {
        const Vell::Ref<Vell::GameObject> obj = Class().freeBars[i];
        if (obj.IsAlive()) {
            ResRecorder::RecordInstRel(obj->name());
            Vell::Object::Destroy(obj);
        }
    }
    Class().freeBars.clear();
    if (Class().barAsset.IsSet()) {
        ResManager::Unload(kFloatingBarAsset);
        Class().barAsset = {};
    }
}

// ---- ground shadow ----------------------------------------------------------

void RoleController::AddShadowModel() {
    if (role == nullptr || role->RoleData == nullptr || role->RoleData->ShadowSize <= 0) return;
    if (ShadowModel.IsAlive()) return;
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    const float scaleX = static_cast<float>(role->RoleData->ShadowSize) / 100.0f;
    const auto place = [self, scaleX] {
        if (!self.IsAlive() || !Class().shadowAsset.IsAlive() || self->ShadowModel.IsAlive()) return;
        self->ShadowModel = Vell::GameObject::Instantiate(Class().shadowAsset);
        const Vell::Ref<Vell::Transform> holder = self->transform()->parent();
        self->ShadowModel->transform()->SetParent(holder.IsAlive() ? holder : self->transform(), false);
        self->ShadowModel->transform()->localPosition(Vell::Vector3::zero());
        Vell::Ref<Battle::ShadowModel> shadow = self->ShadowModel->GetComponent<Battle::ShadowModel>();
        if (!shadow.IsSet()) shadow = self->ShadowModel->AddComponent<Battle::ShadowModel>();
        shadow->controller = self.get();
        shadow->scaleX = scaleX;
        self->ShadowModel->SetActive(false);
        if (self->currDetailState == RoleDetailState::IdleNormal) self->showShadowModel();
    };
    if (Class().shadowAsset.IsAlive()) {
        place();
        return;
    }
    ResManager::LoadAssetAsync<Vell::GameObject>(kShadowAsset, [place](Vell::Ref<Vell::GameObject> asset) {
        if (asset.IsAlive()) Class().shadowAsset = asset;
        place();
    });
}

void RoleController::showShadowModel() {
    if (ShadowModel.IsAlive() && hideShadowTime <= 0.0f) ShadowModel->SetActive(true);
}

void RoleController::ClearShadowParts() {
    if (ShadowModel.IsAlive()) Vell::Object::Destroy(ShadowModel);
    ShadowModel = {};
}

}  // namespace App::Runtime::Battle
