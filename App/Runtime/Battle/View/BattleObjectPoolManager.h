#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Battle/View/Pool.h"
#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"

namespace App::Runtime::Battle::Hepler {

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

    // Preloads: templates of a coming battle loaded ahead of their first take,
    // at most BUNDLE_LOAD_LIMIT at once; the stage's waits for the heroes'.
    static void PreloadStageResource(const std::vector<std::string>& reslist);
    static void AddStageResName(const std::string& name);
    static void AddHeroResName(const std::string& prefix, const std::string& resName);
    // Run on the host, over several frames; the stage's waits for the heroes'.
    Vell::Routine PreloadHeroResRoutine();
    Vell::Routine PreloadStageResRoutine();
    // Takes a load slot for `fullName`, waiting frame by frame while all are
    // held and none has been held for 3 seconds.
    static Vell::Task<void> WaitForPreload(std::string fullName);
    static bool PreloadHeroResDone();
    static bool PreloadDone();

    // While the routine of that kind runs.
    bool heroResIsLoading = false, stageResIsLoading = false;

    static PoolMap& heroResPool();
    static PoolMap& stageObjPool();
    static Vell::Ref<Vell::Transform>& rootTrans();
    // The host: none until Init.
    static Vell::Ref<BattleObjectPoolManager>& instance();
    static Hepler::Pool* FindPool(const std::string& lowerName);

    // A destroyed agent the simulation may still hold: kept readable until
    // the battle's resources are cleared.
    static void Retire(const Vell::Ref<Hepler::ObjectAgent>& agent);
};

}  // namespace App::Runtime::Battle::Hepler
