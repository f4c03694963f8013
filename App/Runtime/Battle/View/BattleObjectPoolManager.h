#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Battle/View/Pool.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"

namespace App::Runtime::Battle {

// The process-wide pools of battle scene objects, keyed by lower-cased
// resource name: the player's models apart from everything else, so that
// they survive the stage's housekeeping.
class BattleObjectPoolManager : public Vell::Cloneable<BattleObjectPoolManager, Vell::Behaviour> {
public:
    using PoolMap = std::map<std::string, std::shared_ptr<Hepler::Pool>>;
    static constexpr int BUNDLE_LOAD_LIMIT = 8;

    static void Init();
    static Hepler::ObjectAgent* Take(const std::string& path, const std::string& name, bool preferHeroPool);
    static void Unspawn(Battle::ObjectAgent* agent, std::function<void()> postProcess);
    static void Unspawn(const Vell::Ref<Vell::GameObject>& obj, std::function<void()> postProcess);
    static void ResizeAvailable();
    static void RecycleAvailable(const std::string& resname);
    static bool RecyclePool(const std::string& resname);
    static void ClearBattleResources();
    static void ClearAllResources() { ClearBattleResources(); }
    static void RemarkHeroRes();
    static void ClearOldHeroResources();
    static void PreInitPools();
    static void UnspawnAllHeroes();
    static std::string GetPoolInfo();

    // Loads the queued assets ahead of their first use, at most
    // BUNDLE_LOAD_LIMIT at once; a stage preload waits for the hero preload.
    static void PreloadStageResource(const std::vector<std::string>& names);
    static void AddStageResName(const std::string& name);
    static void AddHeroResName(const std::string& prefix, const std::string& resName);
    static bool PreloadHeroResDone();
    static bool PreloadDone();
    // Takes one of the load slots for `fullName`, waiting for a free one; a
    // slot held 3 s or more is given up to the waiter.
    static Vell::Task<void> WaitForPreload(std::string fullName);
    // The loads in flight, by full name, with the real time their slot was taken.
    static std::size_t LoadsInFlight();
    Vell::Task<void> PreloadHeroResRoutine();
    Vell::Task<void> PreloadStageResRoutine();

    bool heroResIsLoading = false;
    bool stageResIsLoading = false;

    static PoolMap& heroResPool();
    static PoolMap& stageObjPool();
    static Vell::Ref<Vell::Transform>& rootTrans();
    static Hepler::Pool* FindPool(const std::string& lowerName);

    // A destroyed agent the simulation may still hold: kept readable until
    // the battle's resources are cleared.
    static void Retire(const Vell::Ref<Hepler::ObjectAgent>& agent);
};

}  // namespace App::Runtime::Battle
