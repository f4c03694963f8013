/*
 * Hands out battle objects from named pools, held in a hero map and a stage map, and fills those
 * pools ahead of time. Names queue up in two lists, and one routine per list turns them into
 * pools, taking a slot in a shared list of running loads that the pool's answer frees again. Take
 * and Unspawn find a pool by its normalised name, looking among the heroes first. The static
 * functions and the routines share one State, and Init has to make the host object before a
 * preload routine can start.
 */
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"

#include <algorithm>

#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle::Hepler {

using Agent = ObjectAgent;

namespace {

// Everything the static functions share sits in this one struct, so a reset is a single
// assignment.
struct State {
    BattleObjectPoolManager::PoolMap hero, stage;
    Vell::Ref<Vell::Transform> root;
    Vell::Ref<BattleObjectPoolManager> instance;
    std::vector<Vell::Ref<Agent>> retired;
    // Used as stacks: the routines take names from the back, so the last one added loads first.
    std::vector<std::string> heroResNameList, stageResNameList;
    // Loads admitted and not answered yet, with the real time of admission, in
    // the order they were admitted.
    std::vector<std::pair<std::string, double>> preloadPoolNameDict;
    // True from the start, so with nothing to preload the done queries do not hold anyone up.
    bool heroResLoadDone = true, stageResLoadDone = true;
};

// The object is made on first use and never freed. The reset hook replaces its contents and not
// the object, so a State reference kept across a reset still refers to the live one.
State& S() {
    static State* s = [] {
        auto* st = new State();
        Vell::Engine::AddResetHook([st] { *st = State{}; });
        return st;
    }();
    return *s;
}

// A key that is not listed is simply ignored, so an answer arriving after its slot was dropped
// changes nothing.
void ReleaseKey(const std::string& key) {
    std::erase_if(S().preloadPoolNameDict, [&key](const auto& e) { return e.first == key; });
}

void LogStillPending() {
    const auto& pending = S().preloadPoolNameDict;
    Vell::Log::Error("Some Resource Load take too long time, Count: " + std::to_string(pending.size()));
    for (const auto& [key, since] : pending) Vell::Log::Error("ResName: " + key);
}

}  // namespace

// Returns once the caller holds a slot, with at most BUNDLE_LOAD_LIMIT entries listed at a time.
// The name is taken by value so that it lives in the coroutine's own frame across the waits.
Vell::Task<void> BattleObjectPoolManager::WaitForPreload(std::string fullName) {
    auto& pending = S().preloadPoolNameDict;
    for (;;) {
        const double now = Vell::Time::realtimeSinceStartup;
        if (pending.size() < static_cast<std::size_t>(BUNDLE_LOAD_LIMIT)) {
            const auto it = std::find_if(pending.begin(), pending.end(),
                                         [&fullName](const auto& e) { return e.first == fullName; });
            if (it != pending.end()) {
                // A key already listed has its time renewed and does not take a second slot.
                it->second = now;
            } else {
                pending.emplace_back(fullName, now);
            }
            co_return;
        }
        // With the list full, an entry three seconds old or more gives up its slot: admitted at
        // 10.0, it can be dropped from 13.0 on. This frees the slot; it does not stop the load.
        const auto stale = std::find_if(pending.begin(), pending.end(),
                                        [now](const auto& e) { return now - e.second >= 3.0; });
        if (stale != pending.end()) {
            Vell::Log::Error("Wait Too Long Time, Ignore Asset: " + stale->first);
            pending.erase(stale);
            // Tries again at once, since a slot has just come free.
            continue;
        }
        co_await Vell::EndOfFrame();
    }
}

// Waits for the hero routine, then makes a pool for each queued stage name that has none.
Vell::Routine BattleObjectPoolManager::PreloadStageResRoutine() {
    State& st = S();
    // Cleared before the wait for the heroes, so PreloadDone stays false during that wait as well.
    st.stageResLoadDone = false;
    while (heroResIsLoading) co_await Vell::NextFrame();
    stageResIsLoading = true;
    // The list is tested again after each name, so names added during a load are taken up by the
    // same run.
    while (!st.stageResNameList.empty()) {
        const std::string full = std::move(st.stageResNameList.back());
        st.stageResNameList.pop_back();
        const Hepler::ResourceName res = Hepler::SplitResourceName(full);
        const std::string name = Hepler::PoolName(res.name);
        const std::string key = res.path + name;
        if (Pool* found = FindPool(name)) {
            // A name asked for again counts as fresh, which puts off its removal by
            // ClearOldHeroResources.
            found->lastAccess = 0;
            ReleaseKey(key);
            continue;
        }
        co_await WaitForPreload(key);
        // Made meanwhile by a take; the slot stays taken until it is given up or the routine ends.
        if (st.stage.count(name) != 0) continue;
        auto pool = std::make_shared<Pool>(st.root, res.path, name);
        // Entered in the map before its load starts, so a Take during the load finds this pool and
        // does not make another.
        st.stage[name] = pool;
        // The callback holds its own copy of the key, because it may run after this pass of the
        // loop has ended.
        pool->StartPreload(gameObject(), [key](const std::string&) { ReleaseKey(key); });
    }
    float elapsed = 0.0f;
    // Gives the remaining loads up to three seconds of summed deltaTime, unlike the slots, whose
    // age is measured in real time.
    while (!st.preloadPoolNameDict.empty()) {
        elapsed += Vell::Time::deltaTime;
        if (elapsed >= 3.0f) {
            LogStillPending();
            break;
        }
        co_await Vell::NextFrame();
    }
    // Leftover entries are dropped so they hold no slots in a later preload. The done flag is then
    // set even after a timeout, so done does not prove that every load has answered.
    st.preloadPoolNameDict.clear();
    stageResIsLoading = false;
    st.stageResLoadDone = true;
}

// Works like the stage routine but does not wait for the other one, and it lets a frame pass after
// each new pool, spreading the work out.
Vell::Routine BattleObjectPoolManager::PreloadHeroResRoutine() {
    State& st = S();
    st.heroResLoadDone = false;
    // Holds the stage routine at its opening wait until the heroes are through.
    heroResIsLoading = true;
    while (!st.heroResNameList.empty()) {
        const std::string full = std::move(st.heroResNameList.back());
        st.heroResNameList.pop_back();
        const Hepler::ResourceName res = Hepler::SplitResourceName(full);
        const std::string name = Hepler::PoolName(res.name);
        const std::string key = res.path + name;
        if (Pool* found = FindPool(name)) {
            found->lastAccess = 0;
            ReleaseKey(key);
            continue;
        }
        co_await WaitForPreload(key);
        if (st.hero.count(name) != 0) continue;
        auto pool = std::make_shared<Pool>(st.root, res.path, name);
        st.hero[name] = pool;
        pool->StartPreload(gameObject(), [key](const std::string&) { ReleaseKey(key); });
        co_await Vell::NextFrame();
    }
    float elapsed = 0.0f;
    while (!st.preloadPoolNameDict.empty()) {
        elapsed += Vell::Time::deltaTime;
        if (elapsed >= 3.0f) {
            LogStillPending();
            break;
        }
        co_await Vell::EndOfFrame();
    }
    st.preloadPoolNameDict.clear();
    heroResIsLoading = false;
    st.heroResLoadDone = true;
}

// Names are queued even when there is no host yet; they then wait for a later call that finds one.
void BattleObjectPoolManager::PreloadStageResource(const std::vector<std::string>& reslist) {
    for (const std::string& name : reslist)
        if (!name.empty()) AddStageResName(name);
    const Vell::Ref<BattleObjectPoolManager>& host = S().instance;
    // A routine still loading takes the new names up.
    if (!host.IsAlive() || host->stageResIsLoading) return;
    host->StartRoutine(host->PreloadStageResRoutine());
}

void BattleObjectPoolManager::AddStageResName(const std::string& name) {
    S().stageResNameList.push_back(name);
}

// Queues the name without starting a routine. An empty resName is skipped whatever the prefix.
void BattleObjectPoolManager::AddHeroResName(const std::string& prefix, const std::string& resName) {
    if (!resName.empty()) S().heroResNameList.push_back(prefix + resName);
}

bool BattleObjectPoolManager::PreloadHeroResDone() {
    return S().heroResLoadDone;
}

bool BattleObjectPoolManager::PreloadDone() {
    return S().stageResLoadDone && S().heroResLoadDone;
}

BattleObjectPoolManager::PoolMap& BattleObjectPoolManager::heroResPool() {
    return S().hero;
}
BattleObjectPoolManager::PoolMap& BattleObjectPoolManager::stageObjPool() {
    return S().stage;
}
Vell::Ref<Vell::Transform>& BattleObjectPoolManager::rootTrans() {
    return S().root;
}
Vell::Ref<BattleObjectPoolManager>& BattleObjectPoolManager::instance() {
    return S().instance;
}

// Keeps a reference to the agent until ClearBattleResources or an engine reset empties the list.
void BattleObjectPoolManager::Retire(const Vell::Ref<Agent>& agent) {
    if (agent.IsSet()) S().retired.push_back(agent);
}

// Calling it again does nothing while the host lives.
void BattleObjectPoolManager::Init() {
    if (S().instance.IsAlive()) return;
    Vell::Ref<Vell::GameObject> host = Vell::GameObject::Create("BattleObjectPoolManager");
    S().instance = host->AddComponent<BattleObjectPoolManager>();
    S().root = host->transform();
    // The host's transform is the root given to the pools, so it has to outlast a scene change.
    Vell::Object::DontDestroyOnLoad(host);
}

// Expects a name already passed through PoolName. If both maps hold it, the hero pool is used.
Pool* BattleObjectPoolManager::FindPool(const std::string& lowerName) {
    if (auto it = S().hero.find(lowerName); it != S().hero.end()) return it->second.get();
    if (auto it = S().stage.find(lowerName); it != S().stage.end()) return it->second.get();
    return nullptr;
}

// preferHeroPool matters just when a new pool is needed; an existing one is used from whichever
// map holds it. An empty name gives null.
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
        // Recorded before the object is destroyed, while its name can still be read.
        ResRecorder::RecordInstRel(agent->GameObject->name());
        Vell::Object::Destroy(agent->GameObject);
        agent->GameObject = {};
    }
    // The agent sits on an object of its own, which goes too now that no pool will take it back.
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
    // Cuts a suffix in brackets: "fx_hit(clone)" becomes "fx_hit". A name that begins with the
    // bracket is kept whole, since cutting it would leave nothing to look up.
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

// True means the name has no pool left in the map that was searched, or never had one; false means
// objects remain after the trim and the pool stays.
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

// The pools give up their objects before the maps let go of them, and the retired agents are
// released last.
void BattleObjectPoolManager::ClearBattleResources() {
    for (PoolMap* map : {&S().hero, &S().stage}) {
        for (auto& [name, pool] : *map) pool->UnspawnAll();
        map->clear();
    }
    S().retired.clear();
}

// Ages every pool by one round; a preload request for its name sets the count back to 0.
void BattleObjectPoolManager::RemarkHeroRes() {
    for (auto& [name, pool] : S().hero) ++pool->lastAccess;
    for (auto& [name, pool] : S().stage) ++pool->lastAccess;
}

// Removes pools that have reached an age of 6. Hero pools are swept just when there are more than
// five: five pools aged 9 all stay, but with a sixth those at 6 or above go.
void BattleObjectPoolManager::ClearOldHeroResources() {
    const auto clearOld = [](PoolMap& map) {
        // Names are gathered first because erasing from the map inside the loop over it would
        // break the iteration.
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

// Pools already filled are passed over, so repeated calls do not fill them twice.
void BattleObjectPoolManager::PreInitPools() {
    for (PoolMap* map : {&S().hero, &S().stage})
        for (auto& [name, pool] : *map)
            if (!pool->PreSpawned()) pool->PreSpawn();
}

// The hero pools stay in their map and can be used again, unlike after ClearBattleResources.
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

}  // namespace App::Runtime::Battle::Hepler
