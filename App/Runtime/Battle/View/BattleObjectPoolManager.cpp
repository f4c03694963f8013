#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"

#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

using Hepler::Pool;
using Agent = Hepler::ObjectAgent;

namespace {

struct State {
    BattleObjectPoolManager::PoolMap hero, stage;
    Vell::Ref<Vell::Transform> root;
    Vell::Ref<BattleObjectPoolManager> instance;
    std::vector<Vell::Ref<Agent>> retired;
};

State& S() {
    static State* s = [] {
        auto* st = new State();
        Vell::Engine::AddResetHook([st] { *st = State{}; });
        return st;
    }();
    return *s;
}

}  // namespace

BattleObjectPoolManager::PoolMap& BattleObjectPoolManager::heroResPool() {
    return S().hero;
}
BattleObjectPoolManager::PoolMap& BattleObjectPoolManager::stageObjPool() {
    return S().stage;
}
Vell::Ref<Vell::Transform>& BattleObjectPoolManager::rootTrans() {
    return S().root;
}

void BattleObjectPoolManager::Retire(const Vell::Ref<Agent>& agent) {
    if (agent.IsSet()) S().retired.push_back(agent);
}

void BattleObjectPoolManager::Init() {
    if (S().instance.IsAlive()) return;
    Vell::Ref<Vell::GameObject> host = Vell::GameObject::Create("BattleObjectPoolManager");
    S().instance = host->AddComponent<BattleObjectPoolManager>();
    S().root = host->transform();
    Vell::Object::DontDestroyOnLoad(host);
}

Pool* BattleObjectPoolManager::FindPool(const std::string& lowerName) {
    if (auto it = S().hero.find(lowerName); it != S().hero.end()) return it->second.get();
    if (auto it = S().stage.find(lowerName); it != S().stage.end()) return it->second.get();
    return nullptr;
}

Agent* BattleObjectPoolManager::Take(const std::string& path, const std::string& name, bool preferHeroPool) {
    if (name.empty()) return nullptr;
    const std::string lower = Hepler::PoolName(name);
    Pool* pool = FindPool(lower);
    if (pool == nullptr) {
        auto created = std::make_shared<Pool>(S().root, path, lower);
        pool = created.get();
        (preferHeroPool ? S().hero : S().stage)[lower] = std::move(created);
    }
    return pool->Spawn();
}

void BattleObjectPoolManager::Unspawn(Battle::ObjectAgent* handle, std::function<void()> postProcess) {
    auto* agent = dynamic_cast<Agent*>(handle);
    if (agent == nullptr || !agent->Exists()) {
        Vell::Log::Error("Trying to Unspawn null ObjectAgent");
        return;
    }
    if (Pool* pool = FindPool(agent->objLowerName)) {
        pool->Unspawn(agent, std::move(postProcess));
        return;
    }
    if (!agent->GameObject.IsAlive()) {
        Vell::Log::Error("Unspawn agent without its object: " + agent->objLowerName);
    } else {
        ResRecorder::RecordInstRel(agent->GameObject->name());
        Vell::Object::Destroy(agent->GameObject);
        agent->GameObject = {};
    }
    Vell::Object::Destroy(agent->gameObject());
}

void BattleObjectPoolManager::Unspawn(const Vell::Ref<Vell::GameObject>& obj,
                                      std::function<void()> postProcess) {
    if (!obj.IsAlive()) {
        Vell::Log::Info("Unspawn null gameobject");
        return;
    }
    Vell::Log::Error("Please use Unspawn(ObjectAgent ...) Interface As Possible as you can");
    std::string key = Hepler::PoolName(obj->name());
    if (const std::size_t p = key.find('('); p != std::string::npos && p > 0) key = key.substr(0, p);
    if (Pool* pool = FindPool(key)) {
        pool->Unspawn(obj, std::move(postProcess));
        return;
    }
    Vell::Log::Error("Object Not Found Pool To Unspawn: " + key);
    Vell::Object::Destroy(obj);
}

void BattleObjectPoolManager::ResizeAvailable() {
    for (auto& [name, pool] : S().hero) pool->ResizeAvailable();
    for (auto& [name, pool] : S().stage) pool->ResizeAvailable();
}

void BattleObjectPoolManager::RecycleAvailable(const std::string& resname) {
    if (auto it = S().hero.find(resname); it != S().hero.end()) it->second->ResizeAvailable();
    if (auto it = S().stage.find(resname); it != S().stage.end()) it->second->RecycleAvailable();
}

bool BattleObjectPoolManager::RecyclePool(const std::string& resname) {
    for (PoolMap* map : {&S().hero, &S().stage}) {
        auto it = map->find(resname);
        if (it == map->end()) continue;
        it->second->ResizeAvailable();
        if (it->second->GetTotalCount() > 0) return false;
        it->second->CleanAll();
        map->erase(it);
        return true;
    }
    return true;
}

void BattleObjectPoolManager::ClearBattleResources() {
    for (PoolMap* map : {&S().hero, &S().stage}) {
        for (auto& [name, pool] : *map) pool->UnspawnAll();
        map->clear();
    }
    S().retired.clear();
}

void BattleObjectPoolManager::RemarkHeroRes() {
    for (auto& [name, pool] : S().hero) ++pool->lastAccess;
    for (auto& [name, pool] : S().stage) ++pool->lastAccess;
}

void BattleObjectPoolManager::ClearOldHeroResources() {
    const auto clearOld = [](PoolMap& map) {
        std::vector<std::string> old;
        for (auto& [name, pool] : map)
            if (pool->lastAccess >= 6) old.push_back(name);
        for (const std::string& name : old) {
            map[name]->CleanAll();
            map.erase(name);
        }
    };
    if (S().hero.size() > 5) clearOld(S().hero);
    if (!S().stage.empty()) clearOld(S().stage);
}

void BattleObjectPoolManager::PreInitPools() {
    for (PoolMap* map : {&S().hero, &S().stage})
        for (auto& [name, pool] : *map)
            if (!pool->PreSpawned()) pool->PreSpawn();
}

void BattleObjectPoolManager::UnspawnAllHeroes() {
    for (auto& [name, pool] : S().hero) pool->ReturnAll();
}

std::string BattleObjectPoolManager::GetPoolInfo() {
    const auto join = [](const PoolMap& map) {
        std::string out;
        for (const auto& [name, pool] : map) {
            if (!out.empty()) out += ",";
            out += pool->GetPoolInfo();
        }
        return out;
    };
    return "heroResPool: " + join(S().hero) + "\nstageObjPool: " + join(S().stage);
}

}  // namespace App::Runtime::Battle
