// Whole battle ticks of fighting roles: simulated ticks per second and heap
// allocations per tick once the pools are warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Runtime/Battle/Determinism/Scenario/ScenarioRows.h"

namespace {

using namespace App::Runtime::Battle;
using Scenario::Attrs;

constexpr int kHero = 1001;
constexpr int kPet = 3001;
constexpr int kMelee = 2001;
constexpr int kBuffs = 5;

// A melee hero, its pet and melee monsters, all too tough to fall, so the
// fight goes on for as long as the benchmark runs; two missiles (straight and
// arcing), a trap that strikes every 0.2 s, and five lasting buffs.
std::shared_ptr<cfg::Tables> Tables() {
    Scenario::DesignData data;
    std::vector<cfg::Combat::FFHeroCfg> heroes;
    heroes.push_back(Scenario::HeroRow(kHero, {11}));
    heroes.push_back(Scenario::HeroRow(kPet, {31}));
    heroes.push_back(Scenario::HeroRow(kMelee, {21}));
    data.Add("combat_ffhero", heroes);
    std::vector<cfg::Combat::FFSkillCfg> skills;
    for (int id : {11, 21, 31}) {
        skills.push_back(Scenario::SkillRow(id, 500, 80));
        skills.back().NormalAttack = true;
    }
    skills.push_back(Scenario::SkillRow(12, 1000, 800));
    skills.back().MissileId = 1;
    skills.push_back(Scenario::SkillRow(13, 1000, 800));
    skills.back().MissileId = 2;
    data.Add("combat_ffskill", skills);
    std::vector<cfg::Combat::FFSkillGroupCfg> groups;
    groups.push_back(Scenario::GroupRow(1, kHero, 11, 1));
    groups.push_back(Scenario::GroupRow(2, kPet, 31, 1));
    groups.push_back(Scenario::GroupRow(3, kMelee, 21, 1));
    data.Add("combat_ffskillgroup", groups);
    std::vector<cfg::Combat::FFMissileCfg> missiles(2);
    missiles[0].Id = 1;
    missiles[0].FlyMode = std::make_unique<cfg::FlyMode0>();
    missiles[0].FlySpeed = 300;
    missiles[0].FlyRange = 3000;
    missiles[0].LeftAttackCount = 1000;
    missiles[1].Id = 2;
    missiles[1].FlyMode = std::make_unique<cfg::FlyMode2>();
    missiles[1].FlySpeed = 500;
    missiles[1].FlyGravity = 1000;
    missiles[1].LeftAttackCount = 1000;
    data.Add("combat_ffmissile", missiles);
    std::vector<cfg::Combat::FFPitfallCfg> traps(1);
    traps[0].ID = 1;
    traps[0].ShapeType = cfg::EShape::Circle;
    traps[0].WithinAreaParam = {200, 0, 0};
    traps[0].FollowType = std::make_unique<cfg::followType0>();
    traps[0].TriggerAction = 11;
    traps[0].TriggerInterval = 200;
    data.Add("combat_ffpitfall", traps);
    std::vector<cfg::Combat::FFBuffCfg> buffs(kBuffs);
    for (int i = 0; i < kBuffs; ++i) {
        buffs[i].ID = 7001 + i;
        buffs[i].MaxOverlayLayer = 1;
        buffs[i].BaseAttrs.emplace_back(cfg::Role::AttrType::Attack, 1);
    }
    data.Add("combat_ffbuff", buffs);
    return data.Build();
}

struct Bench {
    std::shared_ptr<cfg::Tables> tables = Tables();
    Logic logic;
    std::vector<Buff*> buffs;
    bool petStandIn = false;

    explicit Bench(bool withPet) {
        ::Oru::App::Config::ConfigManager::SetTables(tables);
        BattleRoleData hero;
        hero.heroTid = kHero;
        if (withPet) hero.petId = kPet;
        hero.extraAttr = Attrs(1000000000, 1, 300);
        logic.SetHeroList({hero}, {});
        logic.ResetBattleState();
        logic.SetRandomSeed(1);
        logic.InitHeroList(false, true);
        logic.StartFFBattle();
        logic.StartNormalBattle();
        Role* p = logic.MainGamePlayer();
        p->IsPlayerControlled = false;
        p->AutoAttack = true;
        if (withPet) {
            bool hasPet = false;
            for (const Role* r : logic.AllRoleList) hasPet = hasPet || r->IsPet();
            // Until the hero brings its pet itself, a friendly fighter of the
            // pet's template stands beside it.
            if (!hasPet) Add(kPet, {-60, 30, 0}, 1);
            petStandIn = !hasPet;
        }
    }
    Role* Add(int tid, TSVector at, int side) {
        RoleConfig cfg;
        cfg.IsMonster = side < 0;
        Role* r = logic.CreateCombatMonster(tid, cfg, at, Attrs(1000000000, 1, 150), false, side, nullptr);
        logic.AddRole(r);
        r->IsPlayerControlled = false;
        r->AutoAttack = true;
        return r;
    }
    Skill* HeroSkill(int id) {
        const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(id, &logic);
        Skill* s = Skill::Create(nullptr, rec, logic.MainGamePlayer(), &logic);
        s->AntiSide = -1;
        return s;
    }
    // kBuffs lasting buffs on every role.
    void BuffEveryRole() {
        for (Role* r : logic.AllRoleList)
            for (int i = 0; i < kBuffs; ++i)
                if (Buff* b = Buff::Create(tables->FFBuff()->GetOrDefault(7001 + i), r, r, nullptr))
                    buffs.push_back(b);
    }
    void Tick() {
        logic.OnLogicUpdate(Const::FixedDeltaTime);
        for (Buff* b : buffs) b->OnLogicUpdate(Const::FixedDeltaTime);
    }
    ~Bench() {
        for (Buff* b : buffs) RecycleToPool(b);
        logic.OnBattleCleanUp();
    }
};

void Report(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());  // items: simulated ticks
}

// (a) A hero with its pet against 30 melee monsters.
void HeroAndPetAgainst30Melee(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    {
        Bench b(true);
        for (int i = 0; i < 30; ++i) b.Add(kMelee, {200 + (i % 10) * 40, (i / 10 - 1) * 60, 0}, -1);
        for (int i = 0; i < 300; ++i) b.Tick();  // warm the pools and records
        const std::size_t before = Vell::Bench::AllocationCount();
        for (auto _ : state) b.Tick();
        Report(state, before);
        state.counters["roles"] = static_cast<double>(b.logic.AllRoleList.size());
        state.counters["pet_stand_in"] = b.petStandIn ? 1 : 0;
    }
    Vell::Engine::ResetForTest();
}
BENCHMARK(HeroAndPetAgainst30Melee);

// A hero against 100 monsters, 300 missiles in flight (the stopped ones
// replaced after every tick), 20 traps and 5 buffs on every role. Larger
// crowds fill more rows of 20, with a band of 20 traps and the missiles'
// lanes spread over every 250 units of depth.
struct CrowdedBattle {
    Bench b{false};
    Skill* straight = nullptr;
    Skill* arc = nullptr;
    int launched = 0;
    std::size_t missiles = 300;
    int bands = 1;

    explicit CrowdedBattle(int monsters = 100, int missileCount = 300, int traps = 20)
        : missiles(static_cast<std::size_t>(missileCount)), bands(std::max(1, traps / 20)) {
        const int middleRow = (monsters - 1) / 20 / 2;
        for (int i = 0; i < monsters; ++i)
            b.Add(kMelee, {300 + (i % 20) * 30, (i / 20 - middleRow) * 50, 0}, -1);
        b.BuffEveryRole();
        straight = b.HeroSkill(12);
        arc = b.HeroSkill(13);
        arc->TargetPos = {2000, 0, 0};
        Role* hero = b.logic.MainGamePlayer();
        for (int i = 0; i < traps; ++i) {
            const TSVector at{200 + (i % 20) * 40, (i % 5 - 2) * 40 + (i / 20) * 250, 0};
            if (Pitfall* p = Pitfall::Create(&b.logic, 1, hero->BasicSkill, at, nullptr, hero))
                b.logic.AddTrap(p);
        }
        Refill();
    }
    void Refill() {
        while (b.logic.CastEffects.size() < missiles) {
            Skill* s = launched % 2 == 0 ? straight : arc;
            const TSVector at{launched % 50, launched % 11 + (launched / 2 % bands) * 250, 100};
            Missile* m = Missile::CreateMissile(s, cfg::MissileType::Missile, at, {1, 0, 0}, &b.logic);
            if (m == nullptr) break;
            b.logic.AddMissile(m);
            ++launched;
        }
    }
    void Step() {
        b.Tick();
        Refill();
    }
};

// Long enough for every pooled missile to have been used and hit once. Out
// of line, so that an instruction count can leave it out
// (`valgrind --tool=callgrind --toggle-collect='*RunCrowded*' --toggle-collect='*WarmCrowded*'`).
[[gnu::noinline]] void WarmCrowded(CrowdedBattle& c) {
    for (int i = 0; i < 1500; ++i) c.Step();
}

[[gnu::noinline]] void RunCrowded(benchmark::State& state, CrowdedBattle& c) {
    WarmCrowded(c);
    const int launchedBefore = c.launched;
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) c.Step();
    Report(state, before);
    state.counters["missiles_replaced_per_tick"] =
        static_cast<double>(c.launched - launchedBefore) / static_cast<double>(state.iterations());
    state.counters["roles"] = static_cast<double>(c.b.logic.AllRoleList.size());
    state.counters["missiles"] = static_cast<double>(c.b.logic.CastEffects.size());
    state.counters["traps"] = static_cast<double>(c.b.logic.CastTraps.size());
    state.counters["buffs"] = static_cast<double>(c.b.buffs.size());
}

// (b) The crowded battle.
void HeroAgainst100WithMissilesTrapsAndBuffs(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    {
        CrowdedBattle c;
        RunCrowded(state, c);
    }
    Vell::Engine::ResetForTest();
}
BENCHMARK(HeroAgainst100WithMissilesTrapsAndBuffs);
// The same ticks every run, for instruction counts under callgrind: a timed
// run's length follows the clock, and the ticks differ in cost.
BENCHMARK(HeroAgainst100WithMissilesTrapsAndBuffs)->Iterations(300);

// The crowded battle at its argument's number of roles (the hero among
// them), with three missiles in flight per role and a trap per five roles:
// the cost per tick should grow with the crowd, not with its square.
void CrowdedBattleOfRoles(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    {
        const auto roles = static_cast<int>(state.range(0));
        CrowdedBattle c(roles - 1, 3 * roles, roles / 5);
        RunCrowded(state, c);
    }
    Vell::Engine::ResetForTest();
}
BENCHMARK(CrowdedBattleOfRoles)->Arg(30)->Arg(100)->Arg(300);
// The same ticks every run, for instruction counts.
BENCHMARK(CrowdedBattleOfRoles)->Arg(100)->Arg(300)->Iterations(300);

// The growth of the cost per tick from 100 to 300 roles, as the two battles
// above give it, but with both battles alive and timed in turn, a block of
// ticks each, over the same stretch of their fights: this machine's speed
// moves by up to twice within minutes, and so falls on both alike. The first
// tick of each turn, which finds the caches full of the other battle, is
// left out of the time. An iteration is one turn of each.
void CrowdedGrowthFrom100To300(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kTicksPerTurn = 100;
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    {
        CrowdedBattle small(99, 300, 20), large(299, 900, 60);
        WarmCrowded(small);
        WarmCrowded(large);
        const auto turn = [](CrowdedBattle& c) {
            c.Step();
            const Clock::time_point start = Clock::now();
            for (int i = 1; i < kTicksPerTurn; ++i) c.Step();
            return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        };
        const std::size_t before = Vell::Bench::AllocationCount();
        double smallUs = 0, largeUs = 0;
        for (auto _ : state) {
            smallUs += turn(small);
            largeUs += turn(large);
        }
        const double ticks = static_cast<double>(state.iterations()) * (kTicksPerTurn - 1);
        // Before the counters: each new one takes the heap.
        const auto allocs = static_cast<double>(Vell::Bench::AllocationCount() - before);
        state.counters["allocs_per_tick"] = allocs / (2 * ticks);
        state.counters["us_per_tick_100"] = smallUs / ticks;
        state.counters["us_per_tick_300"] = largeUs / ticks;
        state.counters["growth"] = largeUs / smallUs;
    }
    Vell::Engine::ResetForTest();
}
BENCHMARK(CrowdedGrowthFrom100To300)->MinTime(2.0);

// (c) The peak heap of the crowded battle over 2,000 and over 20,000 ticks,
// from before the battle is made: a battle's memory is bounded by its live
// objects, not by its length.
void CrowdedBattlePeakMemory(benchmark::State& state) {
    Vell::Log::SetEchoToStderr(false);
    const auto peakOver = [](int ticks) {
        Vell::Engine::ResetForTest();
        const std::size_t before = Vell::Bench::LiveBytes();
        Vell::Bench::ResetPeakBytes();
        {
            CrowdedBattle c;
            for (int i = 0; i < ticks; ++i) c.Step();
        }
        Vell::Engine::ResetForTest();
        return static_cast<double>(Vell::Bench::PeakBytes() - before);
    };
    double shortPeak = 0, longPeak = 0;
    for (auto _ : state) {
        shortPeak = peakOver(2000);
        longPeak = peakOver(20000);
    }
    state.counters["peak_MB_2000_ticks"] = shortPeak / 1048576.0;
    state.counters["peak_MB_20000_ticks"] = longPeak / 1048576.0;
    state.counters["peak_ratio"] = longPeak / shortPeak;
}
BENCHMARK(CrowdedBattlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
