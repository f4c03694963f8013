/*
 * Gives roles, missiles, placed effects and artifacts their scene objects, using agents taken from
 * the battle object pool. Effects and artifacts pass through TakeEffect, which resolves the name
 * and checks the agent, and PlaceEffect, which positions and activates it; roles are taken from
 * the unit path instead. Role and effect view components are attached in a load action, which may
 * run after the element has changed or died, so those callbacks check the element's state before
 * they bind it. Unspawn hands an agent back to the pool.
 */
#include "App/Runtime/Battle/View/CreateManager.h"

#include <algorithm>
#include <map>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleArtifact.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/SpriteRenderer.h"

namespace App::Runtime::Battle {

// Without `recusive` the object alone changes layer; with it the whole subtree is walked, inactive
// children included.
void CreateManager::SetObjectLayer(const Vell::Ref<Vell::GameObject>& obj, int layer, bool recusive) {
    if (!obj.IsAlive()) return;
    obj->layer(layer);
    if (!recusive) return;
    const Vell::Ref<Vell::Transform> t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) SetObjectLayer(t->GetChild(i)->gameObject(), layer, true);
}

// Splits whatever strResource already holds, so that member has to be set first. TakeEffect does
// not go through here: it resolves the name with EffectResource.
void CreateManager::PathSeperator() {
    const Hepler::ResourceName r = Hepler::SplitResourceName(strResource);
    strPath = r.path;
    strName = r.name;
    iCount = r.index;
}

Hepler::ObjectAgent* CreateManager::TakeEffect(const std::string& name) {
    if (name.empty()) return nullptr;
    // These members describe the last non-empty name asked for, even when the take below fails;
    // the take itself uses the local `r`.
    strResource = name;
    const Hepler::ResourceName r = Hepler::EffectResource(name);
    strPath = r.path;
    strName = r.name;
    iCount = r.index;
    Hepler::ObjectAgent* agent = Hepler::BattleObjectPoolManager::Take(r.path, r.name, false);
    if (agent == nullptr) {
        Vell::Log::Error("No ObjectAgent found by Path: " + r.path + ", Name: " + r.name);
        return nullptr;
    }
    // A non-null agent is not enough, as its resource may still be missing; callers therefore get
    // either null or an agent that exists.
    if (!agent->Exists()) {
        Vell::Log::Warning("CreateEffect error, resource not found: " + name);
        return nullptr;
    }
    return agent;
}

namespace {

// Placed and turned as an effect is: a direction shorter than 0.001 keeps the rotation.
void PlaceEffect(Hepler::ObjectAgent& agent, Vell::Vector3 pos, Vell::Vector3 dir) {
    const Vell::Ref<Vell::Transform> t = agent.transform();
    t->position(pos);
    // A near-zero vector has no direction to look along. CreateArtiObj relies on this by passing
    // zero to leave the holder's rotation alone.
    if (dir.magnitude() >= 0.001f) t->rotation(Vell::Quaternion::LookRotation(dir));
    // Activation follows the placing, so a pooled holder does not come on at the place of its last
    // use.
    if (!agent.gameObject()->activeSelf()) agent.gameObject()->SetActive(true);
}

}  // namespace

Hepler::ObjectAgent* CreateManager::CreateRole(const std::string& resource, float, Role* role) {
    if (resource.empty()) return nullptr;
    if (role == nullptr) {
        Vell::Log::Error("Role is Null");
        return nullptr;
    }
    // Unlike effects, which pass false, a role passes its IsGamePlayer flag on to the pool.
    Hepler::ObjectAgent* agent = Hepler::BattleObjectPoolManager::Take(strUnitPath, resource, role->IsGamePlayer);
    if (agent == nullptr) {
        Vell::Log::Error(std::string("Role Agent is NULL by Units//") + resource);
        return nullptr;
    }
    if (!agent->Exists()) {
        Vell::Log::Error("CreateRole failed: no " + resource + " found");
        return nullptr;
    }
    agent->gameObject()->layer(RoleController::NormalLayer);
    return agent;
}

// Takes the agent at once and leaves the view to the load action. The model name is captured by
// value, so the callback can compare what was asked for with what the role wants by then.
void CreateManager::CreateRoleController(Role* role) {
    if (role == nullptr) return;
    const std::string model = role->GetLastModelName();
    Hepler::ObjectAgent* agent = CreateRole(model, 1.0f, role);
    if (agent == nullptr) return;
    agent->SetOnLoadAction(
        Hepler::ObjectAgent::LoadAction([agent, role, model](const Vell::Ref<Vell::GameObject>& go) {
            if (!go.IsAlive()) {
                Vell::Log::Error("Load Game Object Failed: " + model);
                return;
            }
            // The role changed its model (or went back to its pool) meanwhile.
            if (role->GetLastModelName() != model || !role->StillAlive()) {
                // If a role asked for model A and names B by now, the late load of A ends here:
                // its agent goes back and SetController is not reached.
                Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
                return;
            }
            Vell::Ref<RoleController> view = go->GetComponent<RoleController>();
            if (view.IsSet()) {
                // A model used before brings its RoleController along with the state of its last
                // role, which must be cleared before the new role is set.
                view->ResetInitState();
            } else {
                view = go->AddComponent<RoleController>();
            }
            go->SetActive(true);
            view->SetRole(role);
            // Role and view refer to each other before Init runs, so Init starts with the link
            // complete in both directions.
            role->SetController(view.get());
            view->enabled(true);
            view->Init();
            view->SetDirection(role->FaceDirection());
            view->SetViewLayer(0);
            view->SetObjectAgent(agent);
            // The parts attached below keep their own layers.
            SetObjectLayer(go, RoleController::NormalLayer, true);
            view->BindParts();
        }));
    agent->gameObject()->layer(RoleController::NormalLayer);
}

Hepler::ObjectAgent* CreateManager::CreateEffect(const std::string& resource, Vell::Vector3 pos,
                                                 Vell::Vector3 dir) {
    Hepler::ObjectAgent* agent = TakeEffect(resource);
    if (agent == nullptr) return nullptr;
    PlaceEffect(*agent, pos, dir);
    return agent;
}

Battle::ObjectAgent* CreateManager::CreateEffect(const std::string& name, Vell::Vector3 pos,
                                                 Vell::Vector3 dir, Vell::Vector3 scale) {
    Hepler::ObjectAgent* agent = CreateEffect(name, pos, dir);
    // Overrides the size the pooled holder had; a failed take is passed on as null.
    if (agent != nullptr) agent->transform()->localScale(scale);
    return agent;
}

// Returns the placed agent immediately, while its EffectController is attached or reused when the
// object loads. The caller holds the agent, so the callback does not give it back if the missile
// has died.
Battle::ObjectAgent* CreateManager::CreateEffectController(const std::string& effectRes,
                                                           const Vell::TSVector& pos,
                                                           const Vell::TSVector& direction, float scale,
                                                           Element* effect, bool changePos) {
    Hepler::ObjectAgent* agent = TakeEffect(effectRes);
    if (agent == nullptr) return nullptr;
    PlaceEffect(*agent, BattleMapManager::LogicToWorldPos(pos), BattleMapManager::LogicToWorldDir(direction));
    // Null when `effect` is null or is no Missile. The view is then still reset, scaled and given
    // its agent, but gets no missile.
    auto* missile = dynamic_cast<Missile*>(effect);
    agent->SetOnLoadAction(Hepler::ObjectAgent::LoadAction(
        [agent, missile, changePos, scale](const Vell::Ref<Vell::GameObject>& go) {
            if (!go.IsAlive()) return;
            Vell::Ref<EffectController> view = go->GetComponent<EffectController>();
            if (!view.IsSet()) view = go->AddComponent<EffectController>();
            // Reset has to come before the assignments below, so that nothing of the last use
            // survives and nothing set here is wiped.
            view->Reset();
            view->isChangePos = changePos;
            // A missile pooled again before its view loaded has another view by now.
            if (missile != nullptr && missile->StillAlive()) {
                missile->SetController(view.get());
                view->SetEffect(missile);
            }
            view->SetObjectAgent(agent);
            // Written on each load, so a reused object does not keep the scale of its previous
            // effect.
            go->transform()->localScale({scale, scale, scale});
        }));
    return agent;
}

// The form for a missile in flight: resource, place and direction come from the missile itself,
// and no agent is returned.
void CreateManager::CreateEffectController(Missile* effect) {
    if (effect == nullptr) return;
    const std::string res = effect->FlyResource();
    Hepler::ObjectAgent* agent = TakeEffect(res);
    if (agent == nullptr) return;
    PlaceEffect(*agent, BattleMapManager::LogicToWorldPos(effect->CurrPosition),
                BattleMapManager::LogicToWorldDir(effect->FaceDirection()));
    agent->SetOnLoadAction(
        Hepler::ObjectAgent::LoadAction([agent, effect](const Vell::Ref<Vell::GameObject>& go) {
            if (!go.IsAlive()) return;
            if (!effect->StillAlive()) {
                // No caller received this agent, so the callback itself has to return it when the
                // missile is gone.
                Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
                return;
            }
            Vell::Ref<EffectController> view = go->GetComponent<EffectController>();
            if (!view.IsSet()) view = go->AddComponent<EffectController>();
            view->Reset();
            // A copy a trap moved off its holder flies centred again.
            go->transform()->localPosition(Vell::Vector3::zero());
            view->SetEffect(effect);
            effect->SetController(view.get());
            // Comes after SetEffect, so the view already has its missile when the direction is set
            // up.
            view->InitDirection();
            view->SetObjectAgent(agent);
        }));
}

void CreateManager::SetTransforms(const Vell::Ref<Vell::GameObject>& root,
                                  const std::vector<std::string>& list) {
    if (!root.IsAlive()) return;
    root->SetActive(true);
    if (list.empty()) return;
    std::map<std::string, std::string> swaps;
    // Reads the list in pairs: {"a", "b", "c"} yields a to b and drops the unpaired "c". A part
    // named twice keeps its last replacement.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) swaps[list[i]] = list[i + 1];
    // `true` takes in inactive parts, since a replacement may be hidden. The renderers are
    // gathered before any copy is made, so the copies are not visited themselves.
    for (const Vell::Ref<Vell::SpriteRenderer>& r :
         root->GetComponentsInChildren<Vell::SpriteRenderer>(true)) {
        const Vell::Ref<Vell::GameObject> obj = r->gameObject();
        const std::string name = obj->name();
        if (swaps.count(name) != 0 && obj->activeSelf()) obj->SetActive(false);
        // Part and replacement are matched independently by name. With the pair "a", "b", each
        // active node "a" is hidden and each node "b" gets a copy, even if no "a" exists.
        const bool replacement =
            std::any_of(swaps.begin(), swaps.end(), [&name](const auto& s) { return s.second == name; });
        if (!replacement) continue;
        const Vell::Ref<Vell::GameObject> copy = Vell::GameObject::Instantiate(obj);
        copy->SetActive(true);
        // The copy hangs under the replacement node it was cloned from, not under the hidden part.
        // Position and rotation are then zeroed to make it coincide with that node.
        copy->transform()->SetParent(obj->transform(), false);
        copy->transform()->localPosition(Vell::Vector3::zero());
        copy->transform()->localRotation(Vell::Quaternion::identity());
        // Takes the source's tint but forces alpha to 1, so a faded source still gives an opaque
        // copy.
        if (Vell::Ref<Vell::SpriteRenderer> sr = copy->GetComponent<Vell::SpriteRenderer>(); sr.IsSet())
            sr->color = Vell::Color{r->color.r, r->color.g, r->color.b, 1.0f};
        ResRecorder::RecordInstNew(copy->name());
    }
}

void CreateManager::Unspawn(Battle::ObjectAgent* agent) {
    Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
}

Battle::BattleArtifact* CreateManager::CreateArtiObj(const std::string& modelName) {
    // The text "nil" stands for no artifact, just as an empty name does.
    if (modelName.empty() || modelName == "nil") return nullptr;
    Hepler::ObjectAgent* agent = TakeEffect("artifact/" + modelName);
    if (agent == nullptr) return nullptr;
    PlaceEffect(*agent, Vell::Vector3::zero(), Vell::Vector3::zero());
    agent->gameObject()->name("artifact_" + modelName);
    // PlaceEffect set the world position; under a parent that differs from the local one, and the
    // local origin is what holds in the end.
    agent->transform()->localPosition(Vell::Vector3::zero());
    // A holder taken again keeps one component, bound afresh.
    Vell::Ref<Controllers::BattleArtifact> arti =
        agent->gameObject()->GetComponent<Controllers::BattleArtifact>();
    if (!arti.IsSet()) arti = agent->gameObject()->AddComponent<Controllers::BattleArtifact>();
    arti->ResetFor(modelName);
    return arti.get();
}

}  // namespace App::Runtime::Battle
