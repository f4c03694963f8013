// The per-tick stage rules of a 10-minute elite chapter battle (about 17,650
// ticks): the growth-window stepper and the timed elites in turn, with the
// attribute scaling of each spawn; allocations counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "App/Config/Rules/ChapterRules.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Config/Rules/WaveRules.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Progression/ChapterMonsterGrowup.h"
#include "Vell/Math/FixedPoint.h"
#include "bench/Support/AllocCounter.h"

namespace {

// Integer division drops a last tick that would not be complete, so the loop stays inside the
// 600,000 ms.
constexpr std::int64_t kTicks = 600000 / cfg::Rules::kBattleTickMs;

// 30-second windows with 5-second gaps over the 10 minutes.
std::unique_ptr<cfg::EliteMonsterGrowup> Windows() {
    // Row i covers seconds 35 * i to 35 * i + 30: row 0 is 0 to 30, row 1 is 35 to 65. Row 17
    // starts at 595, so the battle ends five seconds into it.
    std::vector<cfg::EliteMonsterGrowupCfg> rows(18);
    for (int i = 0; i < 18; ++i) {
        auto& r = rows[static_cast<std::size_t>(i)];
        r.Id = i + 1;
        r.TimeRage = {35 * i, 35 * i + 30};
        r.AttkBaseGrowup = 100;
        r.AttkCahpterGrowup = 10;
        r.HpBaseGrowup = 200;
    }
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<cfg::EliteMonsterGrowup>(b);
}

std::vector<cfg::MonsterTimePair> Elites() {
    std::vector<cfg::MonsterTimePair> v(40);
    // Spawn times run from 0 to 585 s, inside the 600 s loop. Ids start at 1000, so none equals
    // the 0 that the tick loop uses for "no spawn this tick".
    for (int i = 0; i < 40; ++i)
        v[static_cast<std::size_t>(i)].MonsterId = 1000 + i, v[static_cast<std::size_t>(i)].Time = 15 * i;
    return v;
}

void BM_EliteBattleTicks(benchmark::State& state) {
    const auto windows = Windows();
    const auto elites = Elites();
    std::vector<cfg::Role::AddAttr> base;
    base.emplace_back(cfg::Role::AttrType::Attack, 1000);
    base.emplace_back(cfg::Role::AttrType::HP, 50000);
    std::size_t tickAllocs = 0;
    std::int64_t spawned = 0;
    for (auto _ : state) {
        // A fresh stepper for each iteration, so that each battle begins at time zero. Building it
        // is timed, but its allocations are not counted: the count is read after Init.
        App::Runtime::Progression::EliteMonsterGrowupCfg rows(*windows);
        App::Runtime::Progression::ChapterMonsterGrowup growth;
        growth.Init(12, rows);
        const cfg::MonsterTimePair* next = cfg::Rules::FirstEliteFrom(elites, 0);
        const std::size_t start = Vell::Bench::AllocationCount();
        std::size_t spawnAllocs = 0;
        for (std::int64_t t = 0; t < kTicks; ++t) {
            // Computed from the tick index and not summed up, so fixed-point rounding does not
            // build up over the run.
            const Vell::FP now = Vell::FP(t * cfg::Rules::kBattleTickMs) / Vell::FP(1000);
            growth.UpdateCurr(now);
            std::int32_t monster = 0;
            // The comparison is strict: the elite with time 0 waits for tick 1, because now is 0
            // on tick 0. At most one elite is taken per tick.
            if (next != nullptr && now > Vell::FP(next->Time)) {
                monster = next->MonsterId;
                next = cfg::Rules::FollowingElite(elites, *next);
            }
            if (monster != 0) {
                // Spawn allocations are measured apart so that they can be taken out of the tick
                // figure.
                const std::size_t before = Vell::Bench::AllocationCount();
                auto attrs = cfg::Rules::ScaledMonsterAttrs(base, growth.GetTotalMonsterAttackGrowup(),
                                                        growth.GetTotalMonsterHpGrowup(), 15000, 12000);
                benchmark::DoNotOptimize(attrs.data());
                spawnAllocs += Vell::Bench::AllocationCount() - before;
                spawned += monster != 0;
            }
        }
        // Assigned, not added, so the counter shows the last battle, while spawned adds up over
        // the battles and is divided by their number.
        tickAllocs = Vell::Bench::AllocationCount() - start - spawnAllocs;
    }
    state.counters["ticks"] = static_cast<double>(kTicks);
    state.counters["allocs_outside_spawns"] = static_cast<double>(tickAllocs);
    state.counters["spawns"] = static_cast<double>(spawned) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EliteBattleTicks)->Unit(benchmark::kMicrosecond);

void BM_TowerMonsterScaling(benchmark::State& state) {
    std::vector<cfg::Role::AddAttr> base;
    // Types cycle through 1, 2, 3, so the eight entries repeat types: 1 and 2 occur three times, 3
    // twice.
    for (int i = 0; i < 8; ++i)
        base.emplace_back(static_cast<cfg::Role::AttrType>(1 + i % 3), 1000 * (i + 1));
    for (auto _ : state) {
        auto attrs = cfg::Rules::FloatScaledAttrs(base, 12500, 15000);
        benchmark::DoNotOptimize(attrs.data());
    }
}
BENCHMARK(BM_TowerMonsterScaling);

}  // namespace

BENCHMARK_MAIN();
