// A god-war floor of 5 minutes of battle time (8824 ticks) through the tower's
// battle mode over the shipped design data: a due wave fills the field to the
// enemy cap with monsters the hero cannot kill, so every later wave check
// meets the cap. Reports the mean and the longest tick and the heap
// allocations per tick (with the HUD texts asked every frame) after a 10 s
// warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/TableLoaders.h"

namespace {

using namespace App::Runtime;
using cfg::Role::AttrType;

// Ticks are 0.034 s long: 8824 of them make 300.016 s, and the 294 warm-up ticks make 9.996 s.
// Both numbers must change if the step changes. The warm-up is part of the total, so 8530 ticks
// are measured.
constexpr int kTicks = 8824;
constexpr int kWarmTicks = 294;

class BenchArchitecture : public Oru::Core::Architecture::Architecture<BenchArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<BattleModes::DungeonBattlePrepareModel>());
        RegisterModel(std::make_shared<Dungeons::GodWarDungeonModel>());
        RegisterSystem(std::make_shared<Dungeons::GodWarDungeonBattleSystem>());
    }
};

// A hero that outlasts the floor and hardly hurts: the field stays full.
struct Growth final : BattleModes::DefaultBattleGrowth {
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override { return {1, 2'000'000'000}; }
    AttrMap<float> GetAllPetFinalAttr() const override { return {}; }
    AttrMap<std::int64_t> GetAllArtifactAttrTotalValue() const override { return {}; }
    AttrMap<double> GetAllVeinAttrValue() const override { return {}; }
    Decoration GetBattleRoleDecorationData() const override { return {}; }
    std::optional<Battle::ArtifactInfo> GetCurrBattleArtifact() const override { return std::nullopt; }
    int GetCurrBattleArtifactTreasureId() const override { return 0; }
    // The coroutine returns an empty list without waiting for anything, so it adds no delay of its
    // own to entering the battle.
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override {
        co_return std::vector<CheatsInfoData>{};
    }
};

// Builds tables whose god-war table has a single floor made for this run. The shipped data is
// loaded once to borrow a scene, a monster and the enemy cap, then a second time with that table
// replaced. Returns null when the shipped table has no rows.
std::shared_ptr<cfg::Tables> FloorAtTheCap() {
    const auto shipped = ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA, {});
    const auto& rows = shipped->GodWarDungeon()->DataList();
    if (rows.empty()) return nullptr;
    std::vector<cfg::GodWarDungeonCfg> floors(1);
    cfg::GodWarDungeonCfg& f = floors[0];
    f.ID = 1;
    f.DungeonID = 1;
    f.Level = 1;
    f.Scene = rows.front()->Scene;
    f.MonsterId = rows.front()->MonsterId;
    // The floor may last 400 s while the run stops at about 300, and the kill goal is out of
    // reach, so neither ends the battle early.
    f.PersistTime = 400;
    f.KillMonsterCount = 1'000'000;
    // A wave is as large as the enemy cap, so a single one fills the field.
    f.WaveMonsterNum = shipped->FFVertical()->ChapterMaxMonsterNum();
    f.WaveCooldown = 1;
    f.MonsterAttkStrengthRatio = 10000;
    f.MonsterHPStrengthRatio = 10000;
    // Attack 1 against 2,000,000,000 HP, the same two numbers the growth data returns for the
    // hero, keeps both sides alive to the end.
    f.BaseAttrs.emplace_back(AttrType::Attack, 1);
    f.BaseAttrs.emplace_back(AttrType::HP, 2'000'000'000);
    return ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA,
                                           {{cfg::GodWarDungeon::kBlockName, cfg::WriteTable(floors)}});
}

void GodWarFloorAtCap(benchmark::State& state) {
    Vell::Log::SetEchoToStderr(false);
    const auto tables = FloorAtTheCap();
    if (!tables) {
        state.SkipWithError("no design data");
        return;
    }
    double meanUs = 0, maxUs = 0, allocsPerTick = 0;
    int alive = 0;
    for (auto _ : state) {
        // Building the battle and warming it up stay outside the benchmark's own time.
        state.PauseTiming();
        Oru::App::Config::ConfigManager::SetTables(tables);
        BenchArchitecture::Interface();
        BenchArchitecture::MakeSureArchitecture();
        auto& arch = BenchArchitecture::Interface();
        // The growth data and the level must be in place before EnterBattle. Level 1 is the only
        // floor in the table.
        arch.RegisterUtility<BattleModes::IBattleGrowth>(std::make_shared<Growth>());
        arch.GetModel<Dungeons::GodWarDungeonModel>()->CurrLevel = 1;
        Dungeons::GodWarDungeonBattleSystem& mode = *arch.GetSystem<Dungeons::GodWarDungeonBattleSystem>();
        mode.Hooks = {};
        // Matches the step passed to the engine in each frame, so a frame brings about one tick's
        // worth of time.
        Vell::Time::fixedDeltaTime = 0.034f;
        mode.EnterBattle();
        Battle::Logic* logic = mode.GetLogic();
        if (logic == nullptr) {
            state.SkipWithError("the floor did not start");
            return;
        }
        // What a battle screen reads each frame: the texts only when their stamp moves.
        std::int64_t stamp = -1;
        auto frame = [&] {
            Vell::Engine::Step(0.034f);
            // The text is built only when the stamp differs from the last one seen, so frames
            // between two changes do not pay for it. The HP text and fill amount below are asked
            // for every frame.
            if (const std::int64_t s = mode.ProgressStamp(); s != stamp) {
                stamp = s;
                benchmark::DoNotOptimize(mode.ProcessTimeText());
            }
            benchmark::DoNotOptimize(mode.GetBossHpTxtContent());
            benchmark::DoNotOptimize(mode.GetBossHpFillAmount());
        };
        while (logic->LogicFrameCount < kWarmTicks) frame();
        state.ResumeTiming();
        const std::size_t allocs = Vell::Bench::AllocationCount();
        // The tick count is taken from the logic itself and not from the number of frames, so the
        // averages hold even if a frame runs no tick or more than one.
        const int from = logic->LogicFrameCount;
        double longest = 0;
        const auto start = std::chrono::steady_clock::now();
        while (logic->LogicFrameCount < kTicks) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            // Timed around the whole frame, HUD reads included, so this is the longest frame and
            // not a single logic tick.
            longest = std::max(longest,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int ticks = logic->LogicFrameCount - from;
        // 8530 ticks in 0.853 s would give 100 microseconds per tick.
        meanUs = seconds / ticks * 1e6;
        maxUs = longest * 1e6;
        allocsPerTick = static_cast<double>(Vell::Bench::AllocationCount() - allocs) / ticks;
        // Read before the battle is left, while the enemies are still on the field. It shows
        // whether the field stayed full.
        alive = mode.GetEnemyCount();
        state.PauseTiming();
        // The exit task is not awaited. The loop below steps the engine until the mode stops
        // running, for at most ten frames, so a slow exit cannot hang the benchmark.
        mode.ExitBattle(false).Forget();
        for (int i = 0; i < 10 && mode.IsRunning(); ++i) Vell::Engine::Step(0.034f);
        Vell::Engine::ResetForTest();
        // Pausing and resuming must pair up within a pass, so the timer is started again after the
        // teardown.
        state.ResumeTiming();
    }
    state.counters["us_per_tick"] = meanUs;
    state.counters["max_us_per_frame"] = maxUs;
    state.counters["allocs_per_tick"] = allocsPerTick;
    state.counters["enemies_at_end"] = alive;
}

}  // namespace

// One pass already holds thousands of ticks. The counters take the values of the last pass, so
// with one iteration they describe the whole run.
BENCHMARK(GodWarFloorAtCap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
