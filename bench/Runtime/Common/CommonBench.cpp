/*
 * Times an item push that reaches the hero red dots, a frame of red-dot writes, and two helpers
 * that turn numbers into text. The first two work on shared instances (item manager, game
 * architecture, red-dot tree), so each resets the engine before and after. In between they build
 * their state, run the work four times to warm up, and read the allocation counter on both sides
 * of the timed loop. The text benchmarks need no setup and only add up string lengths so that the
 * results are used.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/TableLoaders.h"

namespace {

using App::Runtime::GameArchitecture;
using App::Runtime::Common::HeroDotState;
using App::Runtime::Common::ItemManager;
using App::Runtime::Common::RedDotSystem;
using App::Runtime::Common::StaticHelper;

// Every table empty but the ones given; the one-row tables at their defaults.
std::shared_ptr<cfg::Tables> TablesOf(std::map<std::string, cfg::Bytes> blocks) {
    auto tables = std::make_shared<cfg::Tables>();
    // The map is taken by value, so its blocks can be moved into the loader without another copy.
    tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
    return tables;
}

// Answers hero queries with states that stay the same for the whole run, so between two pushes
// only the bag changes. Hero i owns the three costs at 3i to 3i + 2 of one flat array, which makes
// 90 costs for 30 heroes.
class Heroes final : public App::Runtime::Common::IHeroQueries {
public:
    explicit Heroes(int count) {
        costs.resize(static_cast<std::size_t>(count) * 3);
        for (std::size_t i = 0; i < costs.size(); ++i) {
            // The ids wrap after 50 and stay within 1000 to 1049, the ids of the benchmark's
            // items. Hero 16 holds entries 48, 49 and 50, so it needs items 1048, 1049 and 1000.
            costs[i].Id = 1000 + static_cast<int>(i % 50);
            costs[i].Num = 10;
        }
        for (int h = 0; h < count; ++h) ids.push_back(2000 + h);
    }
    std::size_t HeroCount() const override { return ids.size(); }
    // The index is not checked, so callers must keep it below HeroCount().
    HeroDotState Hero(std::size_t i) const override {
        HeroDotState s;
        s.id = ids[i];
        s.Level = 5;
        s.MaxLevel = 100;
        s.UnLock = true;
        // The state only points into costs and copies nothing. It stays valid while this object
        // lives and costs is not resized, which is why the array gets its full size in the
        // constructor.
        s.UpNextLevelExpend = std::span<const cfg::item::Simple>(&costs[i * 3], 3);
        // The star cost is the first of the same three entries, so one item counts towards both
        // the level and the star dot.
        s.UpStarConsume = &costs[i * 3];
        return s;
    }
    std::vector<cfg::item::Simple> costs;
    std::vector<std::int32_t> ids;
};

// One UpdateItemData of 50 records, 20 of them flagged with a value listener,
// then the item-change handler recomputing 30 heroes' level and star dots.
void ItemUpdateWithHeroDots(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    std::vector<cfg::Items::ItemCfg> items(50);
    for (int i = 0; i < 50; ++i) {
        items[i].ID = 1000 + i;
        // Items 0 to 19 carry the flags Flag0 to Flag19 that the listeners below register for. The
        // other 30 have an empty flag and no listener here.
        items[i].Flag = i < 20 ? "Flag" + std::to_string(i) : "";
    }
    Oru::App::Config::ConfigManager::SetTables(TablesOf({{"items_item", cfg::WriteTable(items)}}));
    auto bag = ItemManager::Instance();
    // An empty list is applied first, so the item counts of the run come from the pushes below.
    bag->OnItemInfoDataList(::Server::GetItemInfoDataListResponse());
    bag->Init = true;
    // The listeners hold this local by reference, so no push may reach them after the function has
    // returned.
    int heard = 0;
    for (int i = 0; i < 20; ++i)
        bag->RegisterOnValueChanged("Flag" + std::to_string(i), [&heard](std::int64_t) { ++heard; });
    GameArchitecture& game = GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    // The heroes are registered before the first push, so the warm-up already does the full dot
    // work for all 30.
    game.RegisterUtility<App::Runtime::Common::IHeroQueries>(std::make_shared<Heroes>(30));
    Vell::Ref<Oru::RedDot::Runtime::RedDotMananger> tree = Oru::RedDot::Runtime::RedDotMananger::Instance();

    ::Server::UpdateItemData pushes[2];
    // The two pushes carry 5 and 50, on either side of the hero cost of 10. Taking them in turn
    // gives each item a number that differs from the one pushed before, so no push just repeats
    // the last.
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 50; ++i) {
            auto* r = pushes[v].add_items();
            r->set_id(1000 + i);
            r->set_num(v == 0 ? 5 : 50);
        }
    int turn = 0;
    // turn is 4 after the warm-up, so the timed loop goes on with push 0 and the alternation is
    // not broken.
    for (int i = 0; i < 4; ++i) bag->OnUpdateItemData(pushes[turn++ % 2]);  // warm

    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) bag->OnUpdateItemData(pushes[turn++ % 2]);
    // Divides the growth of the counter by the pushes timed. The warm-up pushes lie before the
    // first reading and do not count.
    state.counters["allocs_per_push"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(heard);
    Vell::Engine::ResetForTest();
}
BENCHMARK(ItemUpdateWithHeroDots);

// The game's dot paths (the fixed ones and the composed hero and seven-day
// leaves, about 80), 100 leaf writes and the frame's re-sum.
void RedDotPathsWritesThenFrame(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    Vell::Ref<Oru::RedDot::Runtime::RedDotMananger> tree = Oru::RedDot::Runtime::RedDotMananger::Instance();
    const std::vector<std::string> leaves = {RedDotSystem::Card(),
                                             RedDotSystem::ChouKa(),
                                             RedDotSystem::XingShang(),
                                             RedDotSystem::SevenDayLogin(),
                                             RedDotSystem::GrowthSilverCard(),
                                             RedDotSystem::GrowthGoldCard(),
                                             RedDotSystem::PushGift(),
                                             RedDotSystem::Privilege(),
                                             RedDotSystem::WingEnhane(),
                                             RedDotSystem::WingSpirit(),
                                             RedDotSystem::DailyTask(),
                                             RedDotSystem::MainLineTask(),
                                             RedDotSystem::ActivityVitalityAM(),
                                             RedDotSystem::ActivityVitalityPM(),
                                             RedDotSystem::ActivityCuriosa(),
                                             RedDotSystem::RechargeDay(),
                                             RedDotSystem::AccruedRecharge(),
                                             RedDotSystem::WishWatchADSingleDraw(),
                                             RedDotSystem::WishStickDoubleDraw(),
                                             RedDotSystem::Artifact(),
                                             RedDotSystem::EquipResonance(),
                                             RedDotSystem::Skin(),
                                             RedDotSystem::Weapon(),
                                             RedDotSystem::ArtifactDungeonTokenReward(),
                                             RedDotSystem::VeinGift(),
                                             RedDotSystem::Pet(),
                                             RedDotSystem::Energy(),
                                             RedDotSystem::LavaSecretReward(),
                                             RedDotSystem::SignLuckyActivityTask(),
                                             RedDotSystem::SignLuckyAccruedRechargeTask(),
                                             RedDotSystem::SignLuckyCostStickTask(),
                                             RedDotSystem::SignLuckyWelfare(),
                                             RedDotSystem::ArenaDayReward(),
                                             RedDotSystem::ArenaWeekReward(),
                                             RedDotSystem::ArenaChallengeTokenReward(),
                                             RedDotSystem::ArtifactDungeon(),
                                             RedDotSystem::GodWarDungeonQuickChanllenge(),
                                             RedDotSystem::PubicRegion(),
                                             RedDotSystem::ArenaTokenReward(),
                                             RedDotSystem::VeinGrowthFundReward(),
                                             RedDotSystem::LavaSecretGrowthFundReward(),
                                             RedDotSystem::GodWarDungeonGrowthFundReward(),
                                             RedDotSystem::EquipWeapion(),
                                             RedDotSystem::EquipHat(),
                                             RedDotSystem::EquipClothes(),
                                             RedDotSystem::EquipShoes(),
                                             RedDotSystem::EquipRing(),
                                             RedDotSystem::EquipSash()};
    // The 48 fixed paths are joined by 20 hero paths (10 heroes, level and star) and 14 seven-day
    // paths (7 days, task and welfare), 82 in all.
    std::vector<std::string> paths = leaves;
    // These texts are composed once, ahead of the loop, so building them is no part of the
    // measured frame.
    for (int h = 0; h < 10; ++h) {
        paths.push_back(RedDotSystem::HeroLevelUp(2000 + h));
        paths.push_back(RedDotSystem::HeroStarUp(2000 + h));
    }
    for (int d = 1; d <= 7; ++d) {
        paths.push_back(RedDotSystem::SevenDayCelebrationDayTaskReward(d));
        paths.push_back(RedDotSystem::SevenDayCelebrationDayWelfareReward(d));
    }
    // The three listeners sit on the root, hero and dungeon nodes and not on the written leaves,
    // so they hear of the sums. They hold this local by reference and must not be called after the
    // function ends.
    int heard = 0;
    for (const std::string& p : {RedDotSystem::root(), RedDotSystem::Hero(), RedDotSystem::Dungeon()})
        tree->AddListener(p, [&heard](int) { ++heard; });
    int turn = 0;
    // 100 writes over 82 paths wrap round, so paths 0 to 17 are written twice in a frame. Writes 0
    // and 82 have the same parity, so the second one repeats the first one's value.
    const auto frame = [&] {
        for (int i = 0; i < 100; ++i)
            RedDotSystem::SentRedDot(paths[static_cast<std::size_t>(i) % paths.size()],
                                     ((i + turn) & 1) != 0);
        // Moving turn on flips the parity, so each path gets the opposite state in the next frame
        // and the re-sum has real changes to work on.
        ++turn;
        Vell::Engine::Step(1.0f / 60.0f);
    };
    // These four frames see each path both on and off before counting starts.
    for (int i = 0; i < 4; ++i) frame();
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["paths"] = static_cast<double>(paths.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(heard);
    Vell::Engine::ResetForTest();
}
BENCHMARK(RedDotPathsWritesThenFrame);

// One iteration formats all six values, so the reported time is for six calls. The larger ones do
// not fit in 32 bits, hence the 64-bit array.
void LongFormatCells(benchmark::State& state) {
    const std::int64_t values[] = {9999, 12345, 19950, 123456789, 1000000000001LL, 20000000000000000LL};
    std::size_t chars = 0;
    for (auto _ : state)
        for (const std::int64_t v : values) chars += StaticHelper::LongFormat(v).size();
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(LongFormatCells);

// Chapters 1, 8, 15 and so on up to 120 make 18 conversions per iteration, with one, two and three
// digits among them.
void NumberToChineseChapters(benchmark::State& state) {
    std::size_t chars = 0;
    for (auto _ : state)
        for (int chapter = 1; chapter <= 120; chapter += 7)
            chars += StaticHelper::NumberToChinese(chapter).size();
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(NumberToChineseChapters);

}  // namespace

BENCHMARK_MAIN();
