#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle::Hepler {

class Pool;

// The handle component on a pooled holder object; the loaded instance is the
// holder's child. The simulation keeps it as its opaque `Battle::ObjectAgent`.
class ObjectAgent : public Vell::Cloneable<ObjectAgent, Vell::Behaviour>, public Battle::ObjectAgent {
public:
    using LoadAction = std::function<void(const Vell::Ref<Vell::GameObject>&)>;

    Hepler::Pool* Pool = nullptr;
    bool IsLoaded = false;
    int BusyFrame = 0;
    std::function<void()> PostProcess;
    bool unspawned = false;
    Vell::Ref<Vell::GameObject> GameObject;
    std::string objLowerName;

    // Runs `onload` with the instance at once when loaded, else keeps it
    // (replacing an earlier one) until the load answers.
    void SetOnLoadAction(LoadAction onload);
    void LoadGameObject(Hepler::Pool* pool, const Vell::Ref<Vell::GameObject>& prefabObj);
    void OnPrefabLoaded(const Vell::Ref<Vell::GameObject>& prefabObj);
    void OutPrefabLoaded(const Vell::Ref<Vell::GameObject>& pobj) {
        OnPrefabLoaded(pobj);
        IsLoaded = true;
    }
    // The holder's own object still exists.
    bool Exists() const;
    Vell::Ref<ObjectAgent> Self() const { return SelfAs<ObjectAgent>(); }
    // Destroyed by its pool: gone at once, though the engine frees the
    // object only at the end of the frame.
    bool retired = false;

    // The simulation's face.
    void SetOnLoadAction(std::function<void(Battle::ObjectAgent&)> action) override;
    void SetPosition(Vell::Vector3 worldPos) override;
    void SetLocalScale(Vell::Vector3 scale) override;
    IEffectController* GetEffectController(bool add) override;
    void SetAnimatorSpeed(float speed) override;

private:
    LoadAction onLoadAction_;
};

// The pool of one resource: its template, its idle and its live agents.
class Pool : public std::enable_shared_from_this<Pool> {
public:
    Pool(Vell::Ref<Vell::Transform> pTrans, std::string path, std::string name);

    int lastAccess = 0;
    std::string resPath;
    std::string ResName;
    std::string ResFullName() const { return resPath + ResName; }
    Vell::Ref<Vell::Transform> parentTrans;
    Vell::Ref<Vell::GameObject> PrefabObj;
    std::vector<Vell::Ref<ObjectAgent>> available;
    std::vector<Vell::Ref<ObjectAgent>> allObject;
    std::vector<Vell::Ref<ObjectAgent>> pendingOAList;

    void StartPreload(const Vell::Ref<Vell::GameObject>& parentObj,
                      std::function<void(const std::string&)> done);
    ObjectAgent* Spawn();
    void Unspawn(ObjectAgent* agent, std::function<void()> postProcess);
    void Unspawn(const Vell::Ref<Vell::GameObject>& obj, std::function<void()> postProcess);
    void ResizeAvailable();
    void RecycleAvailable();
    void ReturnAll();
    void UnspawnAll();
    void CleanAll();
    void PreSpawn();
    bool PreSpawned() const { return preSpawned; }
    int GetTotalCount() const { return static_cast<int>(allObject.size()); }
    std::string GetPoolInfo() const;

    // The shared load of the template answered for `starter` (the agent that
    // asked first; null once it is gone): serves every waiting agent.
    void OnTemplateAnswered(ObjectAgent* starter, const Vell::Ref<Vell::GameObject>& asset);

    bool preSpawned = false;

private:
    // `forget`: also out of `available` and `allObject` (a full unspawn clears them after).
    void DestroyAgent(const Vell::Ref<ObjectAgent>& agent, bool forget = true);
    void Forget(ObjectAgent* agent);
};

// How an address splits into pool path and name: after its last '/'; a name
// without one has an empty path.
struct ResourceName {
    std::string path;
    std::string name;
    int index = 0;
};
ResourceName SplitResourceName(const std::string& resource);

// The name a pool is keyed and loaded by: the resource name lower-cased. The
// catalog compares addresses exactly, so shipped content lists every pooled
// asset under its folder followed by this name.
std::string PoolName(std::string_view name);
// Where the battle looks an effect name up: "fx_" names in "Effect/", any
// other split after its last '/'.
ResourceName EffectResource(const std::string& effectName);
// The catalog address the pools load for a resource.
std::string PoolAddress(const ResourceName& resource);

}  // namespace App::Runtime::Battle::Hepler
