/*
 * Hands out reusable ObjectAgent holders for one resource and builds new ones when none is free.
 * Spawn returns an agent even before its asset has loaded: the first waiting agent starts the
 * load, later ones queue behind it, and OnTemplateAnswered serves them together. Unspawn parks an
 * agent in available, while allObject lists parked and used agents alike. DestroyAgent marks an
 * agent retired and passes it to BattleObjectPoolManager, so a handle still held elsewhere stays
 * readable and reports itself gone.
 */
#include "App/Runtime/Battle/View/Pool.h"

#include <cctype>
#include <exception>

#include "App/Runtime/Battle/Logic/Utils/DelayInvoker.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle::Hepler {

using Oru::Core::Manager::ResManager;

ResourceName SplitResourceName(const std::string& resource) {
    ResourceName r;
    const std::size_t slash = resource.rfind('/');
    // A bare name keeps every character: cutting its first one off made "boom"
    // and "zoom" share the pool "oom".
    if (slash == std::string::npos) {
        r.name = resource;
        return r;
    }
    // The path keeps its trailing slash, so path plus name gives the input again: "ui/fx/boom"
    // splits into index 5, path "ui/fx/" and name "boom".
    r.index = static_cast<int>(slash);
    r.path = resource.substr(0, slash + 1);
    r.name = resource.substr(slash + 1);
    return r;
}

std::string PoolName(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values other than EOF, hence the detour through
    // unsigned char for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

ResourceName EffectResource(const std::string& effectName) {
    // The prefix test is case-sensitive and comes before any split, so "fx_a/b" becomes the name
    // "fx_a/b" under "Effect/".
    if (effectName.rfind("fx_", 0) == 0) return {"Effect/", effectName, 0};
    return SplitResourceName(effectName);
}

std::string PoolAddress(const ResourceName& resource) {
    // Only the name is lowered: path "Effect/" with name "FX_Boom" gives "Effect/fx_boom".
    return resource.path + PoolName(resource.name);
}

// ---- ObjectAgent ----------------------------------------------------------

bool ObjectAgent::Exists() const {
    const Vell::Ref<Vell::GameObject> go = gameObject();
    // DestroyAgent sets retired before it destroys anything, so the agent counts as gone from that
    // moment on.
    return !retired && IsAlive() && go.IsAlive();
}

void ObjectAgent::SetOnLoadAction(LoadAction onload) {
    // After the load the action runs at once, with an empty object if the load failed. Before it,
    // the action is stored and replaces an earlier one.
    if (IsLoaded) {
        if (onload) onload(GameObject);
        return;
    }
    onLoadAction_ = std::move(onload);
}

void ObjectAgent::SetOnLoadAction(std::function<void(Battle::ObjectAgent&)> action) {
    if (!action) return;
    SetOnLoadAction(LoadAction([this, action = std::move(action)](const Vell::Ref<Vell::GameObject>& go) {
        // This form stays silent on a failed load; the other overload also reports failure, by
        // passing an empty object.
        if (go.IsAlive()) action(*this);
    }));
}

void ObjectAgent::LoadGameObject(Hepler::Pool* pool, const Vell::Ref<Vell::GameObject>& prefabObj) {
    Pool = pool;
    if (prefabObj.IsAlive()) {
        // With a live prefab the instance is made and the callback has run before this call
        // returns.
        OnPrefabLoaded(prefabObj);
        IsLoaded = true;
        return;
    }
    const std::string address = pool->ResFullName();
    Vell::Ref<ObjectAgent> self = SelfAs<ObjectAgent>();
    // Held weakly, so that a running load does not keep a dropped pool alive.
    const std::weak_ptr<Hepler::Pool> weakPool = pool->weak_from_this();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        address, [self, weakPool, address](Vell::Ref<Vell::GameObject> asset) {
            if (!asset.IsAlive()) {
                Vell::Log::Warning("++++ no object " + address + " found.");
                ResManager::Unload(address);
            }
            const std::shared_ptr<Hepler::Pool> pool = weakPool.lock();
            if (!pool) return;
            // The answer serves the pool even when its starter was returned and
            // trimmed meanwhile: the agents waiting behind it start no load of their own.
            const bool starterHere = self.IsAlive() && self->Pool == pool.get() && !self->retired;
            pool->OnTemplateAnswered(starterHere ? self.get() : nullptr, asset);
        });
}

void ObjectAgent::OnPrefabLoaded(const Vell::Ref<Vell::GameObject>& prefabObj) {
    // An exception from the instantiation or from the callback ends in a callback with an empty
    // object, so a callback that threw is called a second time.
    try {
        if (!prefabObj.IsAlive()) {
            if (onLoadAction_) onLoadAction_(Vell::Ref<Vell::GameObject>{});
            return;
        }
        GameObject = Vell::GameObject::Instantiate(prefabObj);
        if (GameObject.IsAlive()) {
            // The instance hangs below the holder with no offset or turn of its own, so moving the
            // agent moves what is shown.
            if (Exists()) GameObject->transform()->SetParent(transform(), false);
            GameObject->transform()->localPosition(Vell::Vector3::zero());
            GameObject->transform()->localRotation(Vell::Quaternion::identity());
            ResRecorder::RecordInstNew(GameObject->name());
        }
        BusyFrame = 0;
        if (onLoadAction_) onLoadAction_(GameObject);
    } catch (const std::exception& e) {
        Vell::Log::Error(std::string("Exception in OnPrefabLoaded: ") + e.what());
        if (onLoadAction_) onLoadAction_(Vell::Ref<Vell::GameObject>{});
    }
}

void ObjectAgent::SetPosition(Vell::Vector3 worldPos) {
    if (Exists()) transform()->position(worldPos);
}

void ObjectAgent::SetLocalScale(Vell::Vector3 scale) {
    if (Exists()) transform()->localScale(scale);
}

IEffectController* ObjectAgent::GetEffectController(bool add) {
    // Null as long as there is no instance, even with add set.
    if (!GameObject.IsAlive()) return nullptr;
    Vell::Ref<EffectController> view = GameObject->GetComponent<EffectController>();
    if (!view.IsSet() && add) view = GameObject->AddComponent<EffectController>();
    return view.get();
}

void ObjectAgent::SetAnimatorSpeed(float speed) {
    if (!GameObject.IsAlive()) return;
    for (const Vell::Ref<Vell::Animator>& a : GameObject->GetComponentsInChildren<Vell::Animator>(true))
        a->speed = speed;
}

// ---- Pool -----------------------------------------------------------------

Pool::Pool(Vell::Ref<Vell::Transform> pTrans, std::string path, std::string name)
    : resPath(std::move(path)), ResName(std::move(name)), parentTrans(std::move(pTrans)) {}

void Pool::StartPreload(const Vell::Ref<Vell::GameObject>& parentObj,
                        std::function<void(const std::string&)> done) {
    // Preloading only stores the prefab; making an instance ahead of time is left to PreSpawn.
    if (parentObj.IsAlive()) parentTrans = parentObj->transform();
    const std::string address = ResFullName();
    std::weak_ptr<Pool> weak = weak_from_this();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        address, [weak, address, done](Vell::Ref<Vell::GameObject> asset) {
            const std::shared_ptr<Pool> self = weak.lock();
            if (!asset.IsAlive()) {
                Vell::Log::Warning("no object " + address + " found.");
            } else if (self) {
                self->PrefabObj = asset;
            }
            // Called on failure too, and when the pool has gone meanwhile, so a caller counting
            // finished preloads is not left waiting.
            if (done) done(address);
        });
}

void Pool::OnTemplateAnswered(ObjectAgent* starter, const Vell::Ref<Vell::GameObject>& asset) {
    // A failed answer leaves no live prefab, and the waiting list is emptied below, so the next
    // Spawn starts a new load.
    PrefabObj = asset;
    if (asset.IsAlive() && starter != nullptr) {
        starter->OnPrefabLoaded(asset);
        starter->IsLoaded = true;
    }
    std::vector<Vell::Ref<ObjectAgent>> waiting;
    // Load callbacks may call Spawn, which can append to pendingOAList; the loop therefore walks a
    // list of its own.
    waiting.swap(pendingOAList);
    for (std::size_t i = waiting.size(); i-- > 0;) {
        ObjectAgent* a = waiting[i].get();
        // Spawn queues the starter as well, and it is dealt with outside this loop; without the
        // skip it would get a second instance.
        if (a == starter) continue;
        if (!waiting[i].IsAlive()) continue;
        a->OnPrefabLoaded(asset);
        a->IsLoaded = true;
        // An agent that can never show anything is not kept: handed out again
        // it would swallow its callback and refuse its own return.
        if (!asset.IsAlive()) DestroyAgent(waiting[i]);
    }
    if (!asset.IsAlive() && starter != nullptr) {
        starter->IsLoaded = true;
        starter->OnPrefabLoaded(asset);
        for (const Vell::Ref<ObjectAgent>& a : allObject) {
            if (a.get() == starter) {
                // The copy outlives the entry that DestroyAgent erases from allObject. That erase
                // invalidates the loop's iterators, so the break must follow.
                const Vell::Ref<ObjectAgent> keep = a;
                DestroyAgent(keep);
                break;
            }
        }
    }
}

ObjectAgent* Pool::Spawn() {
    lastAccess = 0;
    // Walks backwards so that an erase does not shift entries still to be visited.
    for (std::size_t i = available.size(); i-- > 0;) {
        if (!available[i].IsAlive() || !available[i]->Exists()) {
            Vell::Log::Error("Cleanup empty spawn obj from pool: " + ResName);
            available.erase(available.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // BusyFrame counts Spawn calls, not frames. An agent just returned has 1: the next Spawn to
    // reach it lowers that to 0, runs its post-process and looks further, and the one after that
    // may take it.
    for (std::size_t i = available.size(); i-- > 0;) {
        ObjectAgent* a = available[i].get();
        if (a->BusyFrame < 1) {
            const Vell::Ref<ObjectAgent> taken = available[i];
            available.erase(available.begin() + static_cast<std::ptrdiff_t>(i));
            taken->gameObject()->SetActive(true);
            if (taken->GameObject.IsAlive()) {
                taken->GameObject->SetActive(true);
                taken->unspawned = false;
            }
            return taken.get();
        }
        --a->BusyFrame;
        if (a->PostProcess) {
            // Taken out of the agent before the call, so it cannot run a second time.
            std::function<void()> post = std::move(a->PostProcess);
            a->PostProcess = nullptr;
            post();
        }
    }
    Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create(ResName);
    Vell::Ref<ObjectAgent> agent = holder->AddComponent<ObjectAgent>();
    agent->unspawned = false;
    agent->objLowerName = ResName;
    allObject.push_back(agent);
    if (PrefabObj.IsAlive()) {
        agent->LoadGameObject(this, PrefabObj);
    } else {
        // One load serves the whole queue: of three spawns before the answer, only the first
        // starts one. The agent is queued first, so an answer given during the call would still
        // find it.
        const bool first = pendingOAList.empty();
        pendingOAList.push_back(agent);
        if (first) agent->LoadGameObject(this, {});
    }
    return agent.get();
}

void Pool::Unspawn(ObjectAgent* agent, std::function<void()> postProcess) {
    if (agent == nullptr) return;
    // A second return would park the agent twice, and two later spawns could then share it.
    if (agent->unspawned) {
        Vell::Log::Error("Duplex Unspawn Detected: " +
                         (agent->Exists() ? agent->gameObject()->name() : ResName));
        return;
    }
    agent->PostProcess = std::move(postProcess);
    agent->BusyFrame = 1;
    agent->unspawned = true;
    available.push_back(agent->Self());
    // An agent whose objects are gone has been parked all the same; the cleanup pass at the start
    // of Spawn drops it.
    if (!agent->Exists()) {
        Vell::Log::Error("+++ GameObject of Agent is null: " + agent->objLowerName);
        return;
    }
    agent->transform()->SetParent(parentTrans.IsAlive() ? parentTrans : Vell::Ref<Vell::Transform>{}, false);
    agent->gameObject()->SetActive(false);
}

void Pool::Unspawn(const Vell::Ref<Vell::GameObject>& obj, std::function<void()> postProcess) {
    if (!obj.IsAlive()) return;
    // Takes the holder or the instance directly below it. An object deeper in the instance finds
    // no agent, and the call then does nothing.
    Vell::Ref<ObjectAgent> agent = obj->GetComponent<ObjectAgent>();
    if (!agent.IsSet()) {
        const Vell::Ref<Vell::Transform> parent = obj->transform()->parent();
        if (parent.IsAlive()) agent = parent->gameObject()->GetComponent<ObjectAgent>();
    }
    if (agent.IsSet()) Unspawn(agent.get(), std::move(postProcess));
}

void Pool::Forget(ObjectAgent* agent) {
    // pendingOAList is left alone; OnTemplateAnswered passes over entries there that are no longer
    // alive.
    for (std::size_t i = available.size(); i-- > 0;)
        if (available[i].get() == agent) available.erase(available.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t i = allObject.size(); i-- > 0;)
        if (allObject[i].get() == agent) allObject.erase(allObject.begin() + static_cast<std::ptrdiff_t>(i));
}

void Pool::DestroyAgent(const Vell::Ref<ObjectAgent>& agent, bool forget) {
    agent->retired = true;
    // A standard exception while destroying is only logged, so the agent is still retired and
    // taken off the lists.
    try {
        if (agent->GameObject.IsAlive()) {
            ResRecorder::RecordInstRel(agent->GameObject->name());
            Vell::Object::Destroy(agent->GameObject);
        }
        agent->GameObject = {};
        if (agent->IsAlive() && agent->gameObject().IsAlive()) Vell::Object::Destroy(agent->gameObject());
    } catch (const std::exception&) {
        Vell::Log::Error("Exception when Destroy GameObject: " + agent->objLowerName);
    }
    // The simulation may still hold the handle; it stays readable (and
    // reports itself gone) until the battle's resources are cleared.
    Hepler::BattleObjectPoolManager::Retire(agent);
    // UnspawnAll passes false because it clears both lists itself once its loop is done.
    if (forget) Forget(agent.get());
}

void Pool::ResizeAvailable() {
    const int a = static_cast<int>(available.size());
    if (a < 1) return;
    const int t = static_cast<int>(allObject.size());
    // Leaves half as many parked agents as are in use, rounded down. With 10 agents of which 6 are
    // parked, 4 are in use, so 6 - 4 / 2 = 4 go and 2 stay; with none in use, the parked ones all
    // go.
    const int r = a - (t - a) / 2;
    if (r < 1) return;
    std::vector<Vell::Ref<ObjectAgent>> picked;
    for (const Vell::Ref<ObjectAgent>& agent : available) {
        if (static_cast<int>(picked.size()) >= r) break;
        if (agent.IsAlive() && agent->unspawned) picked.push_back(agent);
    }
    // Picked first and destroyed afterwards, as DestroyAgent erases from the list the loop above
    // walks.
    for (const Vell::Ref<ObjectAgent>& agent : picked) DestroyAgent(agent);
}

void Pool::RecycleAvailable() {
    std::vector<Vell::Ref<ObjectAgent>> picked;
    // Agents in use and the loaded prefab are kept, unlike in UnspawnAll.
    for (const Vell::Ref<ObjectAgent>& agent : available)
        if (agent.IsAlive() && agent->unspawned) picked.push_back(agent);
    for (const Vell::Ref<ObjectAgent>& agent : picked) DestroyAgent(agent);
}

void Pool::ReturnAll() {
    const std::vector<Vell::Ref<ObjectAgent>> all = allObject;
    // Exists asks only for the holder, so agents still waiting for their asset are returned too.
    for (const Vell::Ref<ObjectAgent>& agent : all)
        if (agent.IsAlive() && !agent->unspawned && agent->Exists()) Unspawn(agent->gameObject(), nullptr);
}

void Pool::UnspawnAll() {
    const std::vector<Vell::Ref<ObjectAgent>> all = allObject;
    // Agents in use are destroyed as well, not just the parked ones.
    for (const Vell::Ref<ObjectAgent>& agent : all)
        if (agent.IsAlive()) DestroyAgent(agent, false);
    available.clear();
    allObject.clear();
    // Unloaded after the instances made from it are destroyed, and emptied so that a later Spawn
    // does not take it for loaded.
    if (PrefabObj.IsSet()) {
        ResManager::Unload(ResFullName());
        PrefabObj = {};
    }
}

void Pool::CleanAll() {
    UnspawnAll();
}

void Pool::PreSpawn() {
    if (!PrefabObj.IsAlive()) {
        Vell::Log::Info("Have No Loaded GameObject to PreSpawn!");
        return;
    }
    // Adds an agent only when nothing is parked, so repeated calls do not pile up spares.
    if (!available.empty()) return;
    Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create(ResName);
    if (parentTrans.IsAlive()) holder->transform()->SetParent(parentTrans, false);
    Vell::Ref<ObjectAgent> agent = holder->AddComponent<ObjectAgent>();
    agent->objLowerName = ResName;
    allObject.push_back(agent);
    // Must be set before LoadGameObject, which runs it during the call because the prefab is
    // alive; that is what parks the agent.
    agent->SetOnLoadAction([this, agent](const Vell::Ref<Vell::GameObject>& go) {
        if (go.IsAlive()) {
            available.push_back(agent);
        } else {
            Vell::Log::Error("Load Game Object Failed: " + ResName);
        }
    });
    agent->LoadGameObject(this, PrefabObj);
    // Active for one frame, so that the instance wakes and starts as a spawned one would.
    std::weak_ptr<Pool> weak = weak_from_this();
    DelayInvoker::NextFrameInvoke(
        [weak, holder] {
            // The holder is switched off even if the pool has gone by then; only the flag needs
            // the pool.
            if (holder.IsAlive()) holder->SetActive(false);
            if (const std::shared_ptr<Pool> self = weak.lock()) self->preSpawned = true;
        },
        1);
}

std::string Pool::GetPoolInfo() const {
    // Name, parked count and total, so "boom:2:5" means 2 of 5 agents are parked.
    return ResName + ":" + std::to_string(available.size()) + ":" + std::to_string(allObject.size());
}

}  // namespace App::Runtime::Battle::Hepler
