// Loading a synthetic container of several MB and the game's own design data
// (each against a memcpy of the same bytes), and the lookups the battle makes
// per hit and per skill set-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"
#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/ConfigFixtures.h"

namespace {

// Big battle tables, a few rows everywhere else.
const cfg::SharedBytes& Container() {
    static const cfg::SharedBytes bytes = [] {
        ConfigTest::RowMaker maker(42);
        cfg::ContainerWriter c;
        for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
            const std::string_view name = t.blockName;
            int rows = 20;
            if (name == "combat_ffskill" || name == "combat_ffskillaction" || name == "items_item")
                rows = 4000;
            if (name == "combat_ffbuff" || name == "combat_ffskilleffect") rows = 3000;
            if (std::string_view(t.shape) == "one") rows = 1;
            c.Add(t.blockName, maker.Table(t.record, rows));
        }
        return ConfigTest::Share(c.Build());
    }();
    return bytes;
}

// The design data the game ships, compiled by the build; none when the build
// made none.
const cfg::SharedBytes& Shipped() {
    static const cfg::SharedBytes bytes = []() -> cfg::SharedBytes {
        std::ifstream in(ORU_BENCH_DESIGN_DATA, std::ios::binary);
        if (!in) return nullptr;
        return std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// A load as the game makes it: the container split, every table built, the
// registry installed.
void LoadContainer(benchmark::State& state, const cfg::SharedBytes& bytes) {
    using Oru::App::Config::ConfigManager;
    if (!bytes) return state.SkipWithError("no compiled design data at " ORU_BENCH_DESIGN_DATA);
    ConfigManager::SetAssetLoader([&bytes](const std::string&) { return bytes; });

    // The heap one load adds, measured with nothing installed before it.
    Vell::Engine::ResetForTest();
    ConfigManager::SetAssetLoader([&bytes](const std::string&) { return bytes; });
    const std::size_t liveBefore = Vell::Bench::LiveBytes();
    Vell::Bench::ResetPeakBytes();
    const std::size_t allocationsBefore = Vell::Bench::AllocationCount();
    ConfigManager::Init().Result();
    const std::size_t allocations = Vell::Bench::AllocationCount() - allocationsBefore;
    const std::size_t peak = Vell::Bench::PeakBytes() - liveBefore;
    const std::size_t kept = Vell::Bench::LiveBytes() - liveBefore;

    for (auto _ : state) {
        ConfigManager::Init().Result();
        // A second load of the same bytes keeps the installed registry and
        // builds nothing, and a swapped-out one is kept: each load starts
        // with none installed, the last one freed out of the timing.
        state.PauseTiming();
        Vell::Engine::ResetForTest();
        ConfigManager::SetAssetLoader([&bytes](const std::string&) { return bytes; });
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
    const double container = static_cast<double>(bytes->size());
    state.counters["container_MB"] = container / (1024.0 * 1024.0);
    state.counters["tables"] = static_cast<double>(cfg::Tables::Infos().size());
    state.counters["allocs_per_load"] = static_cast<double>(allocations);
    state.counters["peak_heap_x_container"] = static_cast<double>(peak) / container;
    state.counters["kept_heap_x_container"] = static_cast<double>(kept) / container;
    Vell::Engine::ResetForTest();
}

void BM_LoadContainer(benchmark::State& state) {
    LoadContainer(state, Container());
}
BENCHMARK(BM_LoadContainer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own design data, far smaller, where the fixed costs of 191
// tables weigh more.
void BM_LoadShippedContainer(benchmark::State& state) {
    LoadContainer(state, Shipped());
}
BENCHMARK(BM_LoadShippedContainer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same build with no swap: each registry freed in the loop.
void BM_BuildAndFreeTables(benchmark::State& state) {
    const cfg::SharedBytes& bytes = Container();
    for (auto _ : state) {
        const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
        auto tables = std::make_unique<cfg::Tables>();
        tables->Load([&](const std::string& name) { return blocks.at(name).Buffer(); });
        benchmark::DoNotOptimize(tables.get());
    }
}
BENCHMARK(BM_BuildAndFreeTables)->Unit(benchmark::kMillisecond)->UseRealTime();

void Memcpy(benchmark::State& state, const cfg::SharedBytes& bytes) {
    if (!bytes) return state.SkipWithError("no compiled design data at " ORU_BENCH_DESIGN_DATA);
    cfg::Bytes copy(bytes->size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes->data(), bytes->size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
}

void BM_MemcpyContainer(benchmark::State& state) {
    Memcpy(state, Container());
}
BENCHMARK(BM_MemcpyContainer)->Unit(benchmark::kMillisecond);

void BM_MemcpyShippedContainer(benchmark::State& state) {
    Memcpy(state, Shipped());
}
BENCHMARK(BM_MemcpyShippedContainer)->Unit(benchmark::kMicrosecond);

const cfg::Tables& Loaded() {
    static const auto tables = [] {
        static const cfg::BlockMap blocks = cfg::ParseContainer(Container());
        auto t = std::make_unique<cfg::Tables>();
        t->Load([&](const std::string& name) { return blocks.at(name).Buffer(); });
        return t;
    }();
    return *tables;
}

void BM_GetOrDefaultInt(benchmark::State& state) {
    const auto& buffs = *Loaded().FFBuff();
    std::vector<int> keys;
    for (const auto* r : buffs.DataList()) keys.push_back(r->ID);
    keys.push_back(-5);  // a miss
    std::size_t i = 0;
    const std::size_t start = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffs.GetOrDefault(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
    state.counters["allocs"] = static_cast<double>(Vell::Bench::AllocationCount() - start);
}
BENCHMARK(BM_GetOrDefaultInt);

void BM_GetOrDefaultString(benchmark::State& state) {
    const auto& mall = *Loaded().MallItem();
    std::vector<std::string> keys;
    for (const auto* r : mall.DataList()) keys.push_back(r->PackageId);
    keys.emplace_back("no.such.package");
    std::size_t i = 0;
    const std::size_t start = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(mall.GetOrDefault(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
    state.counters["allocs"] = static_cast<double>(Vell::Bench::AllocationCount() - start);
}
BENCHMARK(BM_GetOrDefaultString);

// An action name with its suffix, composed in a fixed buffer as a skill
// set-up does, then the two-key lookup by view.
void BM_SkillActionByHeroAndName(benchmark::State& state) {
    const auto& actions = *Loaded().FFSkillAction();
    const auto* row = actions.DataList()[actions.DataList().size() / 2];
    const std::string base = row->ActionName;
    char name[128];
    const std::size_t start = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        const std::size_t n = std::min(base.size(), sizeof name);
        std::memcpy(name, base.data(), n);
        benchmark::DoNotOptimize(actions.Get(row->HeroId, std::string_view(name, n)));
    }
    state.counters["allocs"] = static_cast<double>(Vell::Bench::AllocationCount() - start);
}
BENCHMARK(BM_SkillActionByHeroAndName);

void BM_SkillGroupsOfHero(benchmark::State& state) {
    const auto& groups = *Loaded().FFSkillGroup();
    const int hero = groups.DataList().empty() ? 0 : groups.DataList()[0]->HeroId;
    for (auto _ : state) {
        std::size_t kit = 0;
        for (const auto* g : groups.DataList()) kit += g->HeroId == hero ? 1 : 0;
        benchmark::DoNotOptimize(kit);
    }
}
BENCHMARK(BM_SkillGroupsOfHero);

}  // namespace

BENCHMARK_MAIN();
