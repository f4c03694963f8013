// Builds a growth card's track as the screen and the red dots do: 100 rows of the card listed in reverse
// chapter order, a record with every other position claimed, the highest passed chapter half way. Reports
// the heap allocations per build once warm, into a track the caller keeps and into a new one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Commerce/GrowthCardModel.h"
#include "App/Runtime/Commerce/GrowthCardSystem.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/TableLoaders.h"

namespace {

using namespace App::Runtime::Commerce;

constexpr std::int32_t kCard = 3001;
constexpr std::int32_t kRows = 100;

// Puts the highest passed chapter at 50 and the current one at 51, so the rows for chapters 1 to
// 50 count as passed and those for 51 to 100 do not.
class HalfWay final : public App::Runtime::Common::IChapterQueries {
public:
    std::int32_t PassHighestChapter() const override { return kRows / 2; }
    std::int32_t PassingChapter() const override { return kRows / 2 + 1; }
};

class BenchArchitecture : public Oru::Core::Architecture::Architecture<BenchArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<GrowthCardModel>());
        RegisterSystem(std::make_shared<GrowthCardSystem>());
        // Registered under the interface type, since that is the type a lookup for chapter
        // progress names.
        RegisterUtility<App::Runtime::Common::IChapterQueries>(std::make_shared<HalfWay>());
    }
};

void LoadTables() {
    std::vector<cfg::GrowthCardCfg> cards(1);
    cards[0].Id = kCard;
    cards[0].PackageId = "mall.growth.silver";
    std::vector<cfg::GrowthRewardCfg> rows(kRows);
    for (std::int32_t i = 0; i < kRows; ++i) {
        auto& r = rows[static_cast<std::size_t>(i)];
        r.Id = i + 1;
        r.CardId = kCard;
        // Row Id 1 gets chapter 100 and row Id 100 gets chapter 1, so the table's order cannot
        // pass for chapter order.
        r.PassChapter = kRows - i;
        r.FreeReward.Id = 1;
        r.FreeReward.Num = 100;
        std::vector<cfg::item::Simple> paid(2);
        paid[0].Id = 2;
        paid[0].Num = 10;
        paid[1].Id = 102;
        paid[1].Num = 1;
        r.PaidReward = std::move(paid);
    }
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{cfg::GrowthCard::kBlockName, cfg::WriteTable(cards)},
                                       {cfg::GrowthReward::kBlockName, cfg::WriteTable(rows)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

// The order matters: the engine is reset first, the tables are in place before the architecture is
// built, and the card reply comes last because it needs the registered system. The benchmarks use
// the returned raw pointer only until their closing ResetForTest.
GrowthCardSystem* Setup() {
    Vell::Engine::ResetForTest();
    LoadTables();
    BenchArchitecture::Interface();
    BenchArchitecture::MakeSureArchitecture();
    auto& arch = BenchArchitecture::Interface();
    ::Server::GrowthCardDataResponse list;
    auto* card = list.add_growthcardinfodatalist();
    card->set_growthcardid(kCard);
    card->set_isunlock(true);
    card->set_isbuy(true);
    // k runs 0, 2, 4 up to 98, which makes 50 status entries. The free reward is claimed in all of
    // them, the paid one only where k divides by 4, so entry 2 is half claimed and entry 4 fully.
    for (std::int32_t k = 0; k < kRows; k += 2) {
        auto* s = card->add_growthrewardliststatus();
        s->set_rewardid(k);
        s->set_freerewardstatus(true);
        s->set_paidrewardstatus(k % 4 == 0);
    }
    auto* system = arch.GetSystem<GrowthCardSystem>();
    // The reply goes in through the handler, so the system fills its model itself. The message is
    // a local and is gone once Setup returns.
    system->OnGrowthCardDataResponse(&list);
    return system;
}

void GrowthTrackIntoKeptTrack(benchmark::State& state) {
    GrowthCardSystem* system = Setup();
    GrowthTrack track;
    // Ten builds into the same track let its storage grow to full size before counting starts, so
    // the figure shows what a repeated build still allocates.
    for (int i = 0; i < 10; ++i) system->GetGrowthItemDataByGrowthID(kCard, track);
    const std::size_t allocs = Vell::Bench::AllocationCount();
    std::int64_t built = 0;
    for (auto _ : state) {
        system->GetGrowthItemDataByGrowthID(kCard, track);
        // Keeps the compiler from dropping a build whose result is otherwise unused.
        benchmark::DoNotOptimize(track.CanClaim);
        ++built;
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(Vell::Bench::AllocationCount() - allocs) / static_cast<double>(built);
    Vell::Engine::ResetForTest();
}

// Each pass creates and destroys its own track, so the storage a kept track would reuse is paid
// for again. No builds run before the count, so anything only the first one allocates is spread
// over all the passes.
void GrowthTrackNew(benchmark::State& state) {
    GrowthCardSystem* system = Setup();
    const std::size_t allocs = Vell::Bench::AllocationCount();
    std::int64_t built = 0;
    for (auto _ : state) {
        const GrowthTrack track = system->GetGrowthItemDataByGrowthID(kCard);
        benchmark::DoNotOptimize(track.ScrollPosition);
        ++built;
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(Vell::Bench::AllocationCount() - allocs) / static_cast<double>(built);
    Vell::Engine::ResetForTest();
}

}  // namespace

BENCHMARK(GrowthTrackIntoKeptTrack);
BENCHMARK(GrowthTrackNew);
BENCHMARK_MAIN();
