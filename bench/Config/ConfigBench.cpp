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
#include "App/Config/Gen/Skips.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/RowSkip.h"
#include "App/Config/Tables.h"
#include "Vell/Async/Parallel.h"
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
// registry installed. The tables are read on `width` threads (0: the
// default), so the time is real time.
void LoadContainer(benchmark::State& state, std::size_t width, const cfg::SharedBytes& bytes) {
    using Oru::App::Config::ConfigManager;
    if (!bytes) return state.SkipWithError("no compiled design data at " ORU_BENCH_DESIGN_DATA);
    Vell::SetParallelWidth(width);
    // The pool's threads start on first use, which is no part of a load.
    Vell::ParallelFor(Vell::ParallelWidth(), [](std::size_t) {});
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
    state.counters["width"] = static_cast<double>(Vell::ParallelWidth());
    Vell::Engine::ResetForTest();
    Vell::SetParallelWidth(0);
}

void BM_LoadContainer(benchmark::State& state) {
    LoadContainer(state, 0, Container());
}
BENCHMARK(BM_LoadContainer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadContainerOnOneThread(benchmark::State& state) {
    LoadContainer(state, 1, Container());
}
BENCHMARK(BM_LoadContainerOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own design data, far smaller, where the fixed costs of 191
// tables weigh more.
void BM_LoadShippedContainerOnOneThread(benchmark::State& state) {
    LoadContainer(state, 1, Shipped());
}
BENCHMARK(BM_LoadShippedContainerOnOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

// Every row of every table walked without building it, after the split: what
// a load that only checks each block's structure would take at least.
void BM_WalkContainerRows(benchmark::State& state) {
    const cfg::SharedBytes& bytes = Container();
    struct Walk {
        std::string_view block;
        void (*skip)(cfg::RowSkip&);
    };
    std::vector<Walk> walks;
    for (const cfg::TableInfo& t : cfg::Tables::Infos())
        for (const auto& [record, skip] : cfg::skip::kRecords)
            if (std::string_view(record) == t.record) walks.push_back({t.blockName, skip});
    for (auto _ : state) {
        const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
        for (const Walk& w : walks) {
            const cfg::Block& block = blocks.at(w.block);
            const std::uint8_t* at = bytes->data() + block.offset;
            cfg::RowSkip s(at, at + block.length);
            for (std::int32_t n = s.IntValue(); n > 0; --n) w.skip(s);
            benchmark::DoNotOptimize(s.Where());
        }
    }
    state.counters["tables_walked"] = static_cast<double>(walks.size());
}
BENCHMARK(BM_WalkContainerRows)->Unit(benchmark::kMillisecond);

// The skill table's rows walked as above: arg 0, 4,000 rows as the container
// above makes them; arg 1, one of those rows 4,000 times, so that every
// length, flag, count and kind repeats and the processor guesses each branch
// of the walk right. The gap between the two is what the rows' unpredictable
// shapes cost any reader that must find where each row ends.
void BM_WalkSkillRows(benchmark::State& state) {
    constexpr int kRows = 4000;
    constexpr std::string_view kRecord = "Combat.FFSkillCfg";
    ConfigTest::RowMaker maker(42);
    cfg::Bytes block;
    if (state.range(0) == 0) {
        block = maker.Table(std::string(kRecord), kRows);
    } else {
        const cfg::Bytes one = maker.Table(std::string(kRecord), 1);
        cfg::BlockWriter w;
        w.WriteSize(kRows);
        const cfg::Bytes row(one.begin() + 1, one.end());  // after the one-byte count
        for (int i = 0; i < kRows; ++i) w.WriteRaw(row);
        block = w.Take();
    }
    void (*skip)(cfg::RowSkip&) = nullptr;
    for (const auto& [record, walk] : cfg::skip::kRecords)
        if (std::string_view(record) == kRecord) skip = walk;
    if (skip == nullptr) return state.SkipWithError("no walker for the skill rows");
    for (auto _ : state) {
        cfg::RowSkip s(block.data(), block.data() + block.size());
        for (std::int32_t n = s.IntValue(); n > 0; --n) skip(s);
        benchmark::DoNotOptimize(s.Where());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
    state.counters["block_MB"] = static_cast<double>(block.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WalkSkillRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
    for (auto _ : state) benchmark::DoNotOptimize(groups.GetByHeroId(hero).size());
}
BENCHMARK(BM_SkillGroupsOfHero);

}  // namespace

BENCHMARK_MAIN();
