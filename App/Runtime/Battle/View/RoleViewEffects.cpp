// The effects a role view carries: scene effects on its bones, its own
// particle systems, and the bone lookup they share.
#include "App/Runtime/Battle/View/RoleViewEffects.h"

#include <algorithm>
#include <cmath>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleDetailState.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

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

Battle::ObjectAgent* RoleController::AddPlayEffect(const std::string& name, bool isfirst) {
    if (name.empty() || !IsBound()) return nullptr;
    Battle::ObjectAgent* handle = CreateManager::Instance().CreateEffect(
        name, BattleMapManager::LogicToWorldPos(role->CurrPosition),
        BattleMapManager::LogicToWorldDir(role->FaceDirection()), Vell::Vector3::one());
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(handle);
    if (agent == nullptr) return nullptr;
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    agent->SetOnLoadAction(
        Hepler::ObjectAgent::LoadAction([self, name, isfirst](const Vell::Ref<Vell::GameObject>& go) {
            if (!go.IsAlive() || !self.IsAlive()) return;
            // The instance rides on the model; its pooled holder stays where it was put.
            go->transform()->SetParent(self->transform(), false);
            go->transform()->localPosition(Vell::Vector3::zero());
            const Vell::Ref<Vell::ParticleSystem> ps = go->GetComponentInChildren<Vell::ParticleSystem>(true);
            self->particleSystemDict_[name] = ps;
            if (isfirst)
                self->playEffectNow(name);
            else
                self->playEffectNow2(ps);
        }));
    return agent;
}

namespace {

float RoleSpeed(const Role* role, bool bound) {
    return bound ? role->SpeedRatio.AsFloat() : 1.0f;
}

void TriggerPlay(const Vell::Ref<Vell::ParticleSystem>& ps, float speed) {
    Vell::Ref<Vell::Animator> animator = ps->gameObject()->GetComponentInChildren<Vell::Animator>(true);
    if (!animator.IsAlive()) return;
    animator->speed = speed;
    animator->SetTrigger("Play");
}

}  // namespace

bool RoleController::ParticleJustHide(const std::string& name) const {
    const auto it = particleHideTimeDict.find(name);
    return it != particleHideTimeDict.end() && Vell::Time::realtimeSinceStartup - it->second <= 0.25;
}

void RoleController::playEffectNow(const std::string& effectName) {
    const auto it = particleSystemDict_.find(effectName);
    if (it == particleSystemDict_.end()) {
        Vell::Log::Info("No Such ParticleSystem to play: " + effectName);
        return;
    }
    std::vector<Vell::Ref<Vell::ParticleSystem>>* playing =
        playingAnimName.empty() ? nullptr : &playingEffectDict[playingAnimName];
    const Vell::Ref<Vell::ParticleSystem> ps = it->second;
    if (!ps.IsAlive()) return;
    const float speed = RoleSpeed(role, IsBound());
    if (!ps->gameObject()->activeInHierarchy() && !ParticleJustHide(ps->name()))
        ps->gameObject()->SetActive(true);
    ps->main.simulationSpeed = speed;
    if (ps->isPlaying()) ps->Stop();
    ps->Play();
    TriggerPlay(ps, speed);
    // The next animation change stops and hides it.
    if (playing != nullptr) playing->push_back(ps);
}

void RoleController::playEffectNow2(const Vell::Ref<Vell::ParticleSystem>& ps) {
    if (!ps.IsAlive()) return;
    if (IsBound() && role->CurrDetailState == RoleDetailState::None) return;
    const float speed = RoleSpeed(role, IsBound());
    if (!ps->gameObject()->activeInHierarchy() && !ParticleJustHide(ps->name()))
        ps->gameObject()->SetActive(true);
    ps->main.simulationSpeed = speed;
    ps->main.startDelayMultiplier(1.0f / speed);
    if (ps->isPlaying()) ps->Stop();
    ps->Play();
    TriggerPlay(ps, speed);
    playingParticleSystem = ps;
}

void RoleController::StopAllEffects() {
    for (auto& [name, ps] : particleSystemDict_) {
        if (!ps.IsAlive()) continue;
        if (ps->isPlaying()) ps->Stop();
        if (ps->gameObject()->activeInHierarchy()) ps->gameObject()->SetActive(false);
    }
}

}  // namespace App::Runtime::Battle
