// The effects a role view carries: scene effects on its bones, its own
// particle systems, and the bone lookup they share.
#include "App/Runtime/Battle/View/RoleViewEffects.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/View/BattleBackground.h"
#include "App/Runtime/Battle/Logic/Role/RoleDetailState.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

namespace {

// A pooled effect placed at the role and facing its way.
Hepler::ObjectAgent* EffectAtRole(const std::string& name, const Role& r) {
    // The logic position and direction are converted to world values first. The role is
    // dereferenced without a test, so callers check IsBound beforehand, and they must expect a
    // null result.
    return CreateManager::Instance()->CreateEffect(name, BattleMapManager::LogicToWorldPos(r.CurrPosition),
                                                   BattleMapManager::LogicToWorldDir(r.FaceDirection()));
}

}  // namespace

// ---- effects ----------------------------------------------------------------

Vell::Ref<Vell::Transform> RoleController::getBoneTrans(const std::string& name) const {
    // An entry whose transform has been destroyed counts as missing, so callers need only test the
    // result with IsAlive.
    auto it = boneTransDict.find(name);
    return it != boneTransDict.end() && it->second.IsAlive() ? it->second : Vell::Ref<Vell::Transform>{};
}

Vell::Ref<Vell::Transform> RoleController::GetWingPos() {
    // The cached transform is looked up again once it is dead, which covers a model whose bones
    // were replaced.
    if (!wingTrans.IsAlive()) wingTrans = getBoneTrans("wingpos");
    return wingTrans;
}

bool RoleController::FindBonesTrans(const std::string& name, Vell::Vector3& worldPos) {
    const Vell::Ref<Vell::Transform> bone = getBoneTrans(name);
    // On failure worldPos keeps the caller's value, so it may be read only after a true result.
    if (!bone.IsAlive()) return false;
    worldPos = bone->position();
    return true;
}

// Returns the pooled holder at once, while the effect object inside may still be loading. The
// callback finishes the work on arrival: it adds the controller if needed and enters it in
// effectCtrlList, from which RemoveEffect and RemoveAllSkillEffect work. An empty name, an unbound
// view or a failed creation gives null.
Battle::ObjectAgent* RoleController::AddEffect(const std::string& name, const std::string& skeletonName,
                                               Vell::Vector3, bool follow,
                                               std::function<void()> doneCallback) {
    if (name.empty() || !IsBound()) return nullptr;
    Hepler::ObjectAgent* agent = EffectAtRole(name, *role);
    if (agent == nullptr) return nullptr;
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    agent->SetOnLoadAction(Hepler::ObjectAgent::LoadAction(
        [self, agent, done = std::move(doneCallback)](const Vell::Ref<Vell::GameObject>& go) {
            if (!go.IsAlive()) return;
            // The role may have left while the effect was loading; with no view to carry it, the
            // holder goes back to its pool and doneCallback is not called.
            if (!self.IsAlive() || !self->IsBound()) {
                Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
                return;
            }
            Vell::Ref<EffectController> view = go->GetComponent<EffectController>();
            if (!view.IsSet()) view = go->AddComponent<EffectController>();
            view->Running = true;
            view->ShowHideLight(true);
            view->SetObjectAgent(agent);
            self->effectCtrlList.push_back(view.get());
            if (done) done();
        }));
    // The holder goes to its bone now: an effect that loads later must not
    // start where the role stood when its object arrived.
    const std::string bone = skeletonName.empty() ? "foot" : skeletonName;
    const Vell::Ref<Vell::Transform> holder = agent->transform();
    const Vell::Ref<Vell::Transform> boneT = getBoneTrans(bone);
    // "camera" is a reserved name that hangs the effect on the battle camera and ignores the
    // follow flag. Without a camera it is treated like an ordinary bone name.
    if (bone == "camera" && BattleCamera::Instance != nullptr) {
        holder->SetParent(BattleCamera::Instance->transform(), false);
        holder->localPosition(Vell::Vector3::zero());
        holder->localScale(Vell::Vector3::one());
    } else if (follow) {
        // A missing bone falls back to the role's own transform, so the effect still follows the
        // role.
        holder->SetParent(boneT.IsAlive() ? boneT : transform(), false);
        holder->localPosition(Vell::Vector3::zero());
        holder->localScale(Vell::Vector3::one());
    } else {
        const Vell::Vector3 model = transform()->position();
        const Vell::Vector3 d = boneT.IsAlive() ? boneT->position() - model : Vell::Vector3::zero();
        // Degrees to radians. The offset from role to bone is then turned about the vertical axis
        // by the role's yaw: at 90 degrees an offset of (1, 2, 0) becomes (0, 2, -1). Without the
        // bone the offset is zero and the effect stays at the role's position.
        const float a = transform()->eulerAngles().y * 0.0174532924f;
        holder->position(model + Vell::Vector3{d.x * std::cos(a) + d.z * std::sin(a), d.y,
                                               d.z * std::cos(a) - d.x * std::sin(a)});
    }
    // Clears the rotation relative to the parent in each of the three placements, so it must come
    // after the parent is set.
    holder->localRotation(Vell::Quaternion::identity());
    return agent;
}

void RoleController::RemoveEffect(IElementController* effectCtrl) {
    RemoveEffect(dynamic_cast<IEffectController*>(effectCtrl));
}

void RoleController::RemoveEffect(IEffectController* effectCtrl) {
    // The cast gives null for a null argument and for controllers of another kind, and both are
    // ignored.
    auto* view = dynamic_cast<EffectController*>(effectCtrl);
    if (view == nullptr) return;
    auto it = std::find(effectCtrlList.begin(), effectCtrlList.end(), view);
    // Taken off the list before stopping, so the list no longer names an effect that is shutting
    // down. A controller that is not listed is still stopped.
    if (it != effectCtrlList.end()) effectCtrlList.erase(it);
    view->Stop();
}

void RoleController::RemoveAllSkillEffect() {
    std::vector<EffectController*> all;
    // The list is emptied before the first Stop, so a Stop that leads back into RemoveEffect
    // cannot disturb the vector being walked.
    all.swap(effectCtrlList);
    for (EffectController* e : all)
        if (e != nullptr && e->IsAlive()) e->Stop();
}

void RoleController::StopAllEffects() {
    // Covers the view's particle systems, not the scene effects in effectCtrlList. Entries stay in
    // the dictionary, so an effect can be played again by name.
    for (auto& [name, ps] : particleSystemDict) {
        if (!ps.IsAlive()) continue;
        if (ps->isPlaying()) ps->Stop();
        if (ps->gameObject()->activeInHierarchy()) ps->gameObject()->SetActive(false);
    }
}

// ---- animation events -------------------------------------------------------

void RoleController::OnAnimationEvent(const Vell::SkeletonEvent& e) {
    // Dispatches on the event's name. Events with a duration read floatValue, the others read
    // stringValue, and the shake text carries three numbers that ShakeCamera parses itself.
    const std::string& n = e.name;
    const std::string& text = e.stringValue;
    if (n == "PlayEffect") {
        PlayEffect(text);
    } else if (n == "PlayEffect2") {
        PlayEffect2(text);
    } else if (n == "PlaySound") {
        PlaySound(text);
    } else if (n == "ShakeCamera") {
        if (!ShakeCamera(text)) Vell::Log::Error("ShakeCamera event: not \"time,rangeX,rangeY\": " + text);
    } else if (n == "PlayScreenEffect") {
        PlayScreenEffect(text);
    } else if (n == "BlackScreen") {
        BlackScreen(e.floatValue);
    } else if (n == "SayPopup") {
        SayPopup(text);
    } else if (n == "ShowGhost") {
        ShowGhost(e.floatValue);
    } else if (n == "Disappear") {
        Disappear(e.floatValue);
    } else if (n == "HideShadow") {
        // Without a time it is the event that does nothing.
        if (e.floatValue != 0.0f) HideShadow(e.floatValue);
    } else if (n == "HideBar") {
        HideBar(e.floatValue);
    } else if (n == "ChangeWeaponModel") {
        ChangeWeaponModel(text);
    } else if (n == "AnimatorPlay") {
        AnimatorPlay(text);
    }
    // Every other event ("AttackSpot", "CameraShake", "ShowShadow" and the like) is accepted and does nothing.
}

// True for friendly roles not controlled by the player while the battle runs in idle mode.
// PlayEffect and PlayEffect2 both ask it, so such roles show no effects from those events.
bool RoleController::IdleModeMutes() const {
    return role != nullptr && role->Logic != nullptr &&
           role->Logic->BattleRunMode == BattleRunMode::IdleMode && role->Side == cfg::SideType::Friend &&
           !role->IsGamePlayer;
}

void RoleController::PlayEffect(const std::string& effectName) {
    // The state test applies only when there is a role; a view without one still plays its
    // effects, under their plain names.
    if (PlayingDeadBreak || (role != nullptr && role->CurrDetailState == RoleDetailState::None) ||
        IdleModeMutes())
        return;
    const std::string skinned = effectName + (role != nullptr ? role->weapSkinSuffix : std::string());
    auto it = particleSystemDict.find(skinned);
    // The variant for the weapon skin wins if it is loaded and alive, otherwise the plain name is
    // used. With the suffix "_b", "slash" tries "slash_b" first and then "slash".
    playEffectNow(it != particleSystemDict.end() && it->second.IsAlive() ? skinned : effectName);
}

bool RoleController::ParticleJustHide(const std::string& name) const {
    auto it = particleHideTimeDict.find(name);
    // True for a quarter of a second after the recorded hide time: hidden at 10.0, a system still
    // counts as just hidden at 10.2 but not at 10.3. The play methods then leave its inactive
    // object inactive.
    return it != particleHideTimeDict.end() && Vell::Time::realtimeSinceStartup - it->second <= 0.25;
}

namespace {

// Speed, then "Play", for an animator on the system's object or below it.
void StartSystemAnimator(const Vell::Ref<Vell::ParticleSystem>& ps, float speed) {
    Vell::Ref<Vell::Animator> anim = ps->GetComponent<Vell::Animator>();
    if (!anim.IsSet()) anim = ps->GetComponentInChildren<Vell::Animator>(true);
    if (!anim.IsAlive()) return;
    // The speed is set before the trigger, so the animation starts at the same pace as the
    // particles.
    anim->speed = speed;
    anim->SetTrigger("Play");
}

}  // namespace

void RoleController::playEffectNow(const std::string& effectName) {
    auto it = particleSystemDict.find(effectName);
    if (it == particleSystemDict.end()) {
        Vell::Log::Error("No Such ParticleSystem to play: " + effectName);
        return;
    }
    // Systems started during a named animation are collected under that name; with no animation
    // playing there is no list to add to.
    std::vector<Vell::Ref<Vell::ParticleSystem>>* list =
        playingAnimName.empty() ? nullptr : &playingEffectDict[playingAnimName];
    const Vell::Ref<Vell::ParticleSystem> ps = it->second;
    if (!ps.IsAlive()) return;
    // Follows the role's speed ratio, so effects keep pace with a sped-up battle; an unbound view
    // plays at normal speed.
    const float speed = IsBound() ? role->SpeedRatio.AsFloat() : 1.0f;
    if (!ps->gameObject()->activeInHierarchy() && !ParticleJustHide(ps->name()))
        ps->gameObject()->SetActive(true);
    ps->main.simulationSpeed = speed;
    // Stopped first so that Play begins a new run even if the last one has not finished.
    if (ps->isPlaying()) ps->Stop();
    ps->Play();
    StartSystemAnimator(ps, speed);
    if (list != nullptr) list->push_back(ps);
}

void RoleController::PlayEffect2(const std::string& name) {
    // Unlike PlayEffect, this has no test of the role's detail state here; playEffectNow2 makes it
    // just before playing.
    if (PlayingDeadBreak || IdleModeMutes()) return;
    std::string s = name + (role != nullptr ? role->weapSkinSuffix : std::string());
    auto it = particleSystemDict.find(s);
    if (it == particleSystemDict.end() || !it->second.IsAlive()) {
        if (s != name) {
            // A missing skin variant is loaded on demand and played by the load callback, so this
            // call returns with nothing visible yet. Once stored in particleSystemDict, the next
            // call finds it and plays at once.
            AddPlayEffect(s, false);
            return;
        }
        s = name;
        it = particleSystemDict.find(s);
    }
    // An entry whose system is dead also comes this way; playEffectNow2 ignores it, so the error
    // is kept for names the dictionary does not hold.
    if (it != particleSystemDict.end()) {
        playEffectNow2(it->second);
    } else {
        Vell::Log::Error("PlayEffect2 No Such ParticleSystem to play: " + s);
    }
}

Battle::ObjectAgent* RoleController::AddPlayEffect(const std::string& name, bool isfirst) {
    if (name.empty() || !IsBound()) return nullptr;
    Hepler::ObjectAgent* agent = EffectAtRole(name, *role);
    if (agent == nullptr) return nullptr;
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    agent->SetOnLoadAction(
        Hepler::ObjectAgent::LoadAction([self, agent, name, isfirst](const Vell::Ref<Vell::GameObject>& go) {
            // A reference that is set but no longer alive means the object was destroyed after
            // loading, and its holder is returned to the pool. An empty reference, from a load
            // that gave nothing, just ends at the next test.
            if (go.IsSet() && !go.IsAlive()) {
                Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
                return;
            }
            if (!go.IsAlive() || !self.IsAlive()) return;
            go->transform()->SetParent(self->transform(), false);
            go->transform()->localPosition(Vell::Vector3::zero());
            const Vell::Ref<Vell::ParticleSystem> ps = go->GetComponent<Vell::ParticleSystem>();
            // Registered before playing, because playEffectNow finds the system by its name. If
            // the object has no particle system the entry is an empty reference, which the play
            // methods skip.
            self->particleSystemDict[name] = ps;
            // The flag picks the play method: playEffectNow enters the system in the current
            // animation's list, playEffectNow2 scales the start delay and remembers the system in
            // playingParticleSystem.
            if (isfirst) {
                self->playEffectNow(name);
            } else {
                self->playEffectNow2(ps);
            }
        }));
    return agent;
}

void RoleController::playEffectNow2(const Vell::Ref<Vell::ParticleSystem>& ps) {
    if (!ps.IsAlive()) return;
    if (IsBound() && role->CurrDetailState == RoleDetailState::None) return;
    const float speed = IsBound() ? role->SpeedRatio.AsFloat() : 1.0f;
    if (!ps->gameObject()->activeInHierarchy() && !ParticleJustHide(ps->name()))
        ps->gameObject()->SetActive(true);
    ps->main.simulationSpeed = speed;
    // The start delay shrinks as the speed grows: speed 2 gives a multiplier of 0.5. A speed of
    // zero keeps 1 and so avoids a division by zero.
    ps->main.startDelayMultiplier(speed != 0.0f ? 1.0f / speed : 1.0f);
    if (ps->isPlaying()) ps->Stop();
    ps->Play();
    StartSystemAnimator(ps, speed);
    playingParticleSystem = ps;
}

void RoleController::PlayScreenEffect(const std::string& effectName) {
    // Through the battle's scene, so the effect gets its view and goes back to the pools when done.
    IBattleScene* scene = IsBound() && role->Logic != nullptr ? role->Logic->BattleInstance : nullptr;
    // The role's own battle comes first; the global instance serves a view that is unbound or
    // whose battle has no scene.
    if (scene == nullptr) scene = BattleInstance::Instance;
    if (scene == nullptr) return;
    const Vell::Vector3 at = transform()->position() + Vell::Vector3{0, 0, 1};
    // Kept so that UpdateSceneEffects can hold the effect at the same offset from the role as it
    // moves. A new screen effect replaces the reference to the previous one.
    screenEffectObj = scene->PlayEffect(effectName, at, BattleMapManager::LogicToWorldDir(faceDirection),
                                        Vell::Vector3::one());
}

namespace {

void ShowBackground(bool show) {
    // Without a driver, or with a background of another type, the request is dropped quietly.
    auto* bg = FFBattleDriver::Instance != nullptr
                   ? dynamic_cast<BattleBackground*>(FFBattleDriver::Instance->background)
                   : nullptr;
    if (bg == nullptr) return;
    if (show) {
        bg->ShowScene();
    } else {
        bg->HideScene();
    }
}

}  // namespace

void RoleController::BlackScreen(float time) {
    // A second call replaces the remaining time and does not add to it.
    blackScreenTime = time;
    ShowBackground(false);
}

void RoleController::CheckShowScene() {
    // Ends a running black screen early. Outside one it does nothing, so it does not touch a
    // background that was hidden for another reason.
    if (blackScreenTime <= 0.0f) return;
    blackScreenTime = 0.0f;
    ShowBackground(true);
}

void RoleController::UpdateSceneEffects(float dt) {
    if (screenEffectObj != nullptr) {
        auto* agent = dynamic_cast<Hepler::ObjectAgent*>(screenEffectObj);
        // Once the effect has gone back to the pool its holder may serve someone else, so the view
        // must let go and stop moving it.
        if (agent == nullptr || !agent->Exists() || agent->unspawned) {
            screenEffectObj = nullptr;
        } else {
            agent->transform()->position(transform()->position() + Vell::Vector3{0, 0, 1});
        }
    }
    if (blackScreenTime > 0.0f) {
        // Counts down with the frame time: after BlackScreen(0.5) and steps of 0.2, the third step
        // falls below zero and shows the background. Setting the time to zero makes that happen
        // once.
        blackScreenTime -= dt;
        if (blackScreenTime <= 0.0f) {
            blackScreenTime = 0.0f;
            ShowBackground(true);
        }
    }
}

bool RoleController::ShakeCamera(const std::string& ShakePararms) {
    // A missing camera counts as success, because the caller logs a false result as badly formed
    // text.
    if (BattleCamera::Instance == nullptr) return true;
    float v[3];
    if (!SkillHurt::ParseShake(ShakePararms, v)) return false;
    BattleCamera::Instance->ShakeCamera(v[0], v[1], v[2]);
    return true;
}

void RoleController::PlaySound(const std::string& name) {
    // Idle mode silences every role here, not just the friendly ones that IdleModeMutes picks out.
    if (role != nullptr && role->Logic != nullptr && role->Logic->BattleRunMode == BattleRunMode::IdleMode)
        return;
    // The sound is played by the battle's sound view, yet a live audioSource is still required for
    // the request to go through.
    if (!audioSource.IsAlive() || role == nullptr || role->Logic == nullptr) return;
    if (IBattleSound* sound = role->Logic->Views().sound) sound->PlayBattleSound(name);
}

void RoleController::StopSound() {
    if (audioSource.IsAlive()) audioSource->Stop();
}

}  // namespace App::Runtime::Battle
