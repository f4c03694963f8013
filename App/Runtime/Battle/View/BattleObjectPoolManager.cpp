#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"

#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Battle {

using Hepler::Pool;
using Agent = Hepler::ObjectAgent;

namespace {

struct State {
    BattleObjectPoolManager::PoolMap hero, stage;
    Vell::Ref<Vell::Transform> root;
    Vell::Ref<BattleObjectPoolManager> instance;
    std::vector<Vell::Ref<Agent>> retired;
    std::vector<std::string> heroResNameList, stageResNameList;
    // Loads in flight, in the order their slots were taken.
    Vell::Lang::OrderedMap<std::string, double> preloadPoolNameDict;
    bool heroResLoadDone = true;
    bool stageResLoadDone = true;
};

constexpr double kSlotGiveUpSeconds = 3.0;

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

void BattleObjectPoolManager::AddStageResName(const std::string& name) {
    if (!name.empty()) S().stageResNameList.push_back(name);
}

void BattleObjectPoolManager::AddHeroResName(const std::string& prefix, const std::string& resName) {
    if (!resName.empty()) S().heroResNameList.push_back(prefix + resName);
}

void BattleObjectPoolManager::PreloadStageResource(const std::vector<std::string>& names) {
    for (const std::string& n : names) AddStageResName(n);
    if (S().instance.IsAlive() && !S().instance->stageResIsLoading)
        S().instance->PreloadStageResRoutine().Forget();
}

bool BattleObjectPoolManager::PreloadHeroResDone() {
    return S().heroResLoadDone;
}

bool BattleObjectPoolManager::PreloadDone() {
    return S().stageResLoadDone && S().heroResLoadDone;
}

std::size_t BattleObjectPoolManager::LoadsInFlight() {
    return S().preloadPoolNameDict.Count();
}

Vell::Task<void> BattleObjectPoolManager::WaitForPreload(std::string fullName) {
    for (;;) {
        auto& inFlight = S().preloadPoolNameDict;
        if (inFlight.Count() < static_cast<std::size_t>(BUNDLE_LOAD_LIMIT)) {
            inFlight.Set(fullName, Vell::Time::realtimeSinceStartup);
            co_return;
        }
        const double now = Vell::Time::realtimeSinceStartup;
        const std::string* stale = nullptr;
        for (const auto& [name, since] : inFlight)
            if (now - since >= kSlotGiveUpSeconds) {
                stale = &name;
                break;
            }
        if (stale != nullptr) {
            const std::string name = *stale;
            Vell::Log::Warning("Wait Too Long Time, Ignore Asset: " + name);
            inFlight.Remove(name);
            continue;
        }
        co_await Vell::EndOfFrame();
    }
}

namespace {

// One queued name taken up by a preload routine: the pool it would make, or
// none when a pool of that name exists already.
struct Queued {
    Hepler::ResourceName name;
    std::string pool;
    std::string full;
};

Queued TakeLast(std::vector<std::string>& list) {
    Queued q;
    q.name = Hepler::SplitResourceName(list.back());
    list.pop_back();
    q.pool = Hepler::PoolName(q.name.name);
    q.full = q.name.path + q.pool;
    return q;
}

void Loaded(const std::string& fullName) {
    S().preloadPoolNameDict.Remove(fullName);
}

// After the queue: loads still in flight get 3 s (summed frame time) before they are reported.
Vell::Task<void> AwaitInFlight(Vell::Ref<BattleObjectPoolManager> host, bool endOfFrame) {
    float elapsed = 0.0f;
    while (S().preloadPoolNameDict.Count() > 0) {
        elapsed += Vell::Time::deltaTime;
        if (elapsed >= kSlotGiveUpSeconds) {
            Vell::Log::Error("Some Resource Load take too long time, Count: " +
                             std::to_string(S().preloadPoolNameDict.Count()));
            for (const auto& [name, since] : S().preloadPoolNameDict) Vell::Log::Error("ResName: " + name);
            break;
        }
        if (endOfFrame)
            co_await Vell::EndOfFrame();
        else
            co_await Vell::NextFrame();
        if (!host.IsAlive()) co_return;
    }
}

}  // namespace

Vell::Task<void> BattleObjectPoolManager::PreloadStageResRoutine() {
    const Vell::Ref<BattleObjectPoolManager> host = SelfAs<BattleObjectPoolManager>();
    S().stageResLoadDone = false;
    while (host.IsAlive() && host->heroResIsLoading) co_await Vell::NextFrame();
    if (!host.IsAlive()) co_return;
    host->stageResIsLoading = true;
    while (!S().stageResNameList.empty()) {
        const Queued q = TakeLast(S().stageResNameList);
        if (Pool* known = FindPool(q.pool)) {
            known->lastAccess = 0;
            S().preloadPoolNameDict.Remove(q.full);
            continue;
        }
        co_await WaitForPreload(q.full);
        if (!host.IsAlive()) co_return;
        if (S().stage.find(q.pool) != S().stage.end()) continue;
        auto pool = std::make_shared<Pool>(S().root, q.name.path, q.pool);
        S().stage[q.pool] = pool;
        pool->StartPreload(host->gameObject(), &Loaded);
    }
    co_await AwaitInFlight(host, false);
    if (!host.IsAlive()) co_return;
    S().preloadPoolNameDict.Clear();
    host->stageResIsLoading = false;
    S().stageResLoadDone = true;
}

Vell::Task<void> BattleObjectPoolManager::PreloadHeroResRoutine() {
    const Vell::Ref<BattleObjectPoolManager> host = SelfAs<BattleObjectPoolManager>();
    S().heroResLoadDone = false;
    heroResIsLoading = true;
    while (!S().heroResNameList.empty()) {
        const Queued q = TakeLast(S().heroResNameList);
        if (Pool* known = FindPool(q.pool)) {
            known->lastAccess = 0;
            S().preloadPoolNameDict.Remove(q.full);
            continue;
        }
        co_await WaitForPreload(q.full);
        if (!host.IsAlive()) co_return;
        if (S().hero.find(q.pool) != S().hero.end()) continue;
        auto pool = std::make_shared<Pool>(S().root, q.name.path, q.pool);
        S().hero[q.pool] = pool;
        pool->StartPreload(host->gameObject(), &Loaded);
        co_await Vell::NextFrame();
        if (!host.IsAlive()) co_return;
    }
    co_await AwaitInFlight(host, true);
    if (!host.IsAlive()) co_return;
    S().preloadPoolNameDict.Clear();
    host->heroResIsLoading = false;
    S().heroResLoadDone = true;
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
