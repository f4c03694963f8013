// One battle tick of a crowded scene, and the logic pools under load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace App::Runtime::Battle;

std::unique_ptr<cfg::Combat::FFHero> Heroes() {
    std::vector<cfg::Combat::FFHeroCfg> rows(2);
    rows[0].ID = 1001;
    rows[1].ID = 2001;
    for (auto& r : rows) r.CollideRadius = 30;
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<cfg::Combat::FFHero>(b);
}

void Report(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// 100 monsters, 300 missiles in flight (ten replaced per tick through the
// pools), 20 traps.
void CrowdedTick(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    auto heroes = Heroes();
    Logic logic;
    logic.heroTable = heroes.get();
    BattleRoleData hero;
    hero.heroTid = 1001;
    logic.SetHeroList({hero}, {});
    logic.ResetBattleState();
    logic.SetRandomSeed(1);
    logic.InitHeroList(false, true);
    logic.StartFFBattle();
    logic.StartNormalBattle();
    for (int i = 0; i < 100; ++i) {
        RoleConfig cfg;
        cfg.IsMonster = true;
        logic.AddRole(logic.CreateCombatMonster(2001, cfg, {400 + i * 10, i % 7, 0}, {}, false, -1, nullptr));
    }
    const auto launch = [&](int i) {
        Missile* m = SpawnFromPool<Missile>();
        m->CurrPosition = {i, 0, 100};
        m->MoveVelocity = {300, i % 11, 0};
        logic.AddMissile(m);
    };
    for (int i = 0; i < 300; ++i) launch(i);
    for (int i = 0; i < 20; ++i) {
        Pitfall* p = SpawnFromPool<Pitfall>();
        p->CasterRole = logic.MainGamePlayer();
        logic.AddTrap(p);
    }
    int n = 0;
    const auto tick = [&] {
        for (int k = 0; k < 10; ++k)
            logic.CastEffects[static_cast<std::size_t>((n * 10 + k) % 290)]->Stop(true);
        logic.OnLogicUpdate(Const::FixedDeltaTime);
        for (int k = 0; k < 10; ++k) launch(k);
        ++n;
    };
    for (int i = 0; i < 200; ++i) tick();  // warm the pools and records
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) tick();
    Report(state, before);
    state.SetItemsProcessed(state.iterations());
    logic.OnBattleCleanUp();
    Vell::Engine::ResetForTest();
}
BENCHMARK(CrowdedTick);

struct PooledBuff : IRecycle {
    int layers = 0;
    void Recycle() override { layers = 0; }
};

// Returns and takes with 1000 objects outstanding: constant time.
void PoolWithThousandOutstanding(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    std::vector<PooledBuff*> out;
    for (int i = 0; i < 1000; ++i) out.push_back(SpawnFromPool<PooledBuff>());
    std::size_t i = 0;
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        const std::size_t k = (i++ * 7919) % out.size();
        RecycleToPool(out[k]);
        out[k] = SpawnFromPool<PooledBuff>();
        benchmark::DoNotOptimize(out[k]);
    }
    Report(state, before);
    for (PooledBuff* b : out) RecycleToPool(b);
    Vell::Engine::ResetForTest();
}
BENCHMARK(PoolWithThousandOutstanding);

}  // namespace
