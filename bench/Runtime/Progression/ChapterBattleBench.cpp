// A chapter battle of 5 minutes of battle time (8824 ticks) on the chapter
// mode's own clock over the shipped design data: a hero that survives but
// kills slowly, so the field stays at the enemy cap. Reports the time and the
// heap allocations per tick after a 10 s warm-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Progression/ChapterBattleFlow.h"
#include "App/Runtime/Progression/ChapterMonsterGrowup.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "bench/Support/AllocCounter.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace {

using namespace App::Runtime;

// At 0.034 s a tick, 8824 ticks are about 300 s and 294 warm-up ticks about 10 s. The total is
// compared with the battle's own frame count, so ticks already run in the warm-up are part of it.
constexpr int kTicks = 8824;
constexpr int kWarmTicks = 294;

// The benchmark argument is the enemy cap handed to the chapter flow. Everything except the tick
// loop runs with the timer paused.
void ChapterBattle5Minutes(benchmark::State& state) {
    const int cap = static_cast<int>(state.range(0));
    Vell::Log::SetEchoToStderr(false);
    auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    if (!tables) {
        state.SkipWithError("no design data");
        return;
    }
    double tickSeconds = 0, allocsPerTick = 0;
    int alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
        root->AddComponent<Battle::BattleInstance>();
        // A plain pointer into the driver component, which owns the logic. It must not be used
        // once the root object is destroyed.
        Battle::Logic* logic = root->AddComponent<Battle::FFBattleDriver>()->Logic.get();
        Battle::BattleRoleData hero;
        hero.heroTid = 1001;
        hero.heroLevel = 1;
        // The HP still fits a signed 32-bit integer, whose maximum is 2147483647.
        hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 2'000'000'000},
                                    {cfg::Role::AttrType::Attack, 1}};
        logic->SetHeroList({hero}, {});
        const Progression::CommonChapterCfg chapter(1);
        Progression::CommonMonsterGrowupCfg growupCfg(*tables->FFMonsterGrowup());
        Progression::ChapterMonsterGrowup growth;
        growth.Init(chapter.GetChapterId(), growupCfg);
        Progression::ChapterBattleFlow flow;
        flow.BeginFlow(*tables, chapter, *logic, growth, cap);
        // Both callbacks hold references to locals of this iteration, so the battle has to be
        // cleaned up before the loop body ends.
        logic->SetLuaBattleUpdateFunc([&](Battle::FP dt) { flow.OnBattleUpdate(dt); });
        logic->SetCheckFFBattleResultFunction([&](int) { flow.Check(); });
        Battle::BattleManager::StartLocalBattle(*logic, 1);
        logic->StartNormalBattle();
        if (Battle::Role* p = logic->MainGamePlayer()) {
            p->IsPlayerControlled = false;
            p->AutoAttack = true;
        }
        Vell::Time::fixedDeltaTime = 0.034f;
        for (int i = 0; i < kWarmTicks; ++i) Vell::Engine::Step(0.034f);
        state.ResumeTiming();
        const std::size_t allocs = Vell::Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        // Taken after the warm-up, so the averages divide by the ticks really measured and not by
        // kTicks.
        const int from = logic->LogicFrameCount;
        while (logic->LogicFrameCount < kTicks) Vell::Engine::Step(0.034f);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int ticks = logic->LogicFrameCount - from;
        // Assigned, not summed: with more than one iteration the counters would show the last
        // battle only.
        tickSeconds = seconds / ticks;
        allocsPerTick = static_cast<double>(Vell::Bench::AllocationCount() - allocs) / ticks;
        // Read before the clean-up, while the field still stands as the battle left it.
        alive = logic->AliveCount[cfg::SideType::Enemy];
        state.PauseTiming();
        logic->OnBattleCleanUp();
        Vell::Object::Destroy(root);
        Vell::Engine::Step(0.034f);
        Vell::Engine::ResetForTest();
        state.ResumeTiming();
    }
    // Seconds to microseconds: 0.00025 s a tick is reported as 250.
    state.counters["us_per_tick"] = tickSeconds * 1e6;
    state.counters["allocs_per_tick"] = allocsPerTick;
    state.counters["enemies_at_end"] = alive;
}

}  // namespace

// One iteration is a whole battle, so a single run is made for each cap, 30 and 60.
BENCHMARK(ChapterBattle5Minutes)->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
