// One battle tick of a crowded scene, and the logic pools under load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"

namespace {

using namespace App::Runtime::Battle;

// The two ids are the ones CrowdedTick asks for: 1001 for the hero and 2001 for the monsters.
std::unique_ptr<cfg::Combat::FFHero> Heroes() {
    std::vector<cfg::Combat::FFHeroCfg> rows(2);
    rows[0].ID = 1001;
    rows[1].ID = 2001;
    // The monsters stand 10 apart along the line, so with a radius of 30 each overlaps several
    // neighbours and the crowd is really packed.
    for (auto& r : rows) r.CollideRadius = 30;
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<cfg::Combat::FFHero>(b);
}

// Row 1 is the weaving shot and row 2 the arc with gravity; the MissileId values set in
// CrowdedTick must match these ids.
std::unique_ptr<cfg::Combat::FFMissile> Missiles() {
    std::vector<cfg::Combat::FFMissileCfg> rows(2);
    rows[0].Id = 1;
    rows[0].FlyMode = std::make_unique<cfg::FlyMode0>();
    rows[0].FlySpeed = 300;
    rows[0].FlyWeek = 200;
    rows[0].FlyOffSet = 30;
    rows[1].Id = 2;
    rows[1].FlyMode = std::make_unique<cfg::FlyMode2>();
    rows[1].FlySpeed = 500;
    rows[1].FlyGravity = 1000;
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<cfg::Combat::FFMissile>(b);
}

// Call it straight after the timed loop, with a reading taken straight before it, since any other
// allocation in between would be spread over the ticks.
void Report(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// 100 monsters, 300 missiles in flight (ten replaced per tick through the
// pools), 20 traps.
void CrowdedTick(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    // The logic is given raw pointers to both tables. Declaring them ahead of it means they are
    // destroyed after it.
    auto heroes = Heroes();
    auto missiles = Missiles();
    Logic logic;
    logic.heroTable = heroes.get();
    logic.missileTable = missiles.get();
    BattleRoleData hero;
    hero.heroTid = 1001;
    logic.SetHeroList({hero}, {});
    logic.ResetBattleState();
    // A fixed seed, so that each run starts from the same random sequence.
    logic.SetRandomSeed(1);
    logic.InitHeroList(false, true);
    logic.StartFFBattle();
    logic.StartNormalBattle();
    for (int i = 0; i < 100; ++i) {
        RoleConfig cfg;
        cfg.IsMonster = true;
        logic.AddRole(logic.CreateCombatMonster(2001, cfg, {400 + i * 10, i % 7, 0}, {}, false, -1, nullptr));
    }
    // A weaving shot and a ballistic arc, alternately.
    cfg::Combat::FFSkillCfg weaveCfg, arcCfg;
    // The missiles are created from pointers to these stack skills and their rows, so all four
    // have to stay in scope until the battle is cleaned up.
    weaveCfg.MissileId = 1;
    arcCfg.MissileId = 2;
    Skill weave, arc;
    weave.Cfg = &weaveCfg;
    arc.Cfg = &arcCfg;
    weave.Caster = arc.Caster = logic.MainGamePlayer();
    weave.AntiSide = arc.AntiSide = -1;
    arc.TargetPos = {2000, 0, 0};
    // Even numbers weave and odd ones arc. The number also sets the start point: i = 25 is an arc
    // from (25, 3, 100).
    const auto launch = [&](int i) {
        Skill* s = i % 2 == 0 ? &weave : &arc;
        logic.AddMissile(
            Missile::CreateMissile(s, cfg::MissileType::Missile, {i, i % 11, 100}, {1, 0, 0}, &logic));
    };
    for (int i = 0; i < 300; ++i) launch(i);
    for (int i = 0; i < 20; ++i) {
        Pitfall* p = SpawnFromPool<Pitfall>(logic.Pools());
        p->CasterRole = logic.MainGamePlayer();
        logic.AddTrap(p);
    }
    int n = 0;
    const auto tick = [&] {
        // Walks through the list ten at a time: n = 0 stops 0 to 9, n = 28 stops 280 to 289, and n
        // = 29 begins again at 0. The list must hold at least 290 missiles whenever this runs.
        for (int k = 0; k < 10; ++k)
            logic.CastEffects[static_cast<std::size_t>((n * 10 + k) % 290)]->Stop(true);
        logic.OnLogicUpdate(Const::FixedDeltaTime);
        // Launched after the update, so the stopped missiles have been through a tick before their
        // replacements join. Ten in a row keep the mix at five of each kind.
        for (int k = 0; k < 10; ++k) launch(k);
        ++n;
    };
    // At ten launches a tick this makes 2000 replacements, almost seven rounds of the 290 slots.
    for (int i = 0; i < 200; ++i) tick();  // warm the pools and records
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) tick();
    Report(state, before);
    state.SetItemsProcessed(state.iterations());
    // Done while the skills, tables and engine state that the battle uses are still there; the
    // engine reset comes last.
    logic.OnBattleCleanUp();
    Vell::Engine::ResetForTest();
}
BENCHMARK(CrowdedTick);

struct PooledBuff : IRecycle {
    int layers = 0;
    // Clears the count on return, so the next taker does not see the previous user's layers.
    void Recycle() override { layers = 0; }
};

// Returns and takes with 1000 objects outstanding: constant time.
void PoolWithThousandOutstanding(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    ClassObjectPoolMgr pools;
    std::vector<PooledBuff*> out;
    for (int i = 0; i < 1000; ++i) out.push_back(SpawnFromPool<PooledBuff>(pools));
    std::size_t i = 0;
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        // 7919 shares no factor with 1000, so every 1000 iterations visit each slot once, in
        // scattered order: 0, 919, 838, 757 and so on.
        const std::size_t k = (i++ * 7919) % out.size();
        // Returned before the next one is taken, so the number outstanding goes from 1000 to 999
        // and back and the pool has an object to hand out. The old pointer is overwritten at once
        // and not used again.
        RecycleToPool(out[k]);
        out[k] = SpawnFromPool<PooledBuff>(pools);
        benchmark::DoNotOptimize(out[k]);
    }
    Report(state, before);
    // Hands everything back while the local pool manager is still alive.
    for (PooledBuff* b : out) RecycleToPool(b);
    Vell::Engine::ResetForTest();
}
BENCHMARK(PoolWithThousandOutstanding);

}  // namespace

BENCHMARK_MAIN();
