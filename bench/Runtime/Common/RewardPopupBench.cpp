/*
 * Measures a full open and close of the reward popup with 30 items, and the heap allocations it
 * takes. Setup resets the engine, loads an item table and installs three prefabs, read from JSON,
 * in a fake asset provider. Reward builds the parameter that all openings share. Each pass steps
 * the engine until the open task is done, shows one frame, closes the view and steps once more, so
 * the close has a frame to run in before the next opening.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Config/TableLoaders.h"

#ifndef ORU_ASSETS_DIR
// Used when the build does not define the directory. This path is relative, so the program must
// then be started from the folder that holds assets.
#define ORU_ASSETS_DIR "assets"
#endif

namespace {

using App::Runtime::Common::CommonGainRewardParam;
using App::Runtime::Common::CommonGainRewardView;
using Oru::Core::UI::UIManager;

// Shared by the table and the reward, so each rewarded id from 1000 to 1029 has its row.
constexpr int kItems = 30;

void Setup() {
    Vell::Engine::ResetForTest();
    // Keeps log output to stderr out of the measured time.
    Vell::Log::SetEchoToStderr(false);
    Vell::Screen::SetSize(1080, 2160);
    std::vector<cfg::Items::ItemCfg> items(kItems);
    for (int i = 0; i < kItems; ++i) {
        items[static_cast<std::size_t>(i)].ID = 1000 + i;
        // Items 0, 7, 14, 21 and 28 get type 6. Reward gives the same five a nonzero itemsid, so
        // the two conditions must change together.
        items[static_cast<std::size_t>(i)].Type = i % 7 == 0 ? 6 : 99;
        items[static_cast<std::size_t>(i)].Quality = static_cast<cfg::TypeQuality>(1 + i % 5);
    }
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(items)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
    std::vector<Vell::FakeAssetProvider::Item> assets;
    for (const char* name : {"UIMask", "UIToast", "CommonGainRewardView"}) {
        Vell::FakeAssetProvider::Item item;
        item.key = name;
        // A missing or broken file makes the JSON parser throw here, before anything is timed.
        item.object = Vell::PrefabLoader::Load(
            nlohmann::json::parse(std::ifstream(std::string(ORU_ASSETS_DIR) + "/ui/" + name + ".json")),
            name);
        item.kind = "prefab";
        assets.push_back(item);
    }
    Vell::FakeAssetProvider::Install(std::move(assets));
}

std::shared_ptr<CommonGainRewardParam> Reward() {
    auto reward = std::make_shared<::Server::CommonReward>();
    for (int i = 0; i < kItems; ++i) {
        ::App::ItemInfoData* item = reward->add_items();
        item->set_id(1000 + i);
        // The amounts run from 1 to 29001, so the cells show numbers of different lengths.
        item->set_num(1 + i * 1000);
        item->set_itemsid(i % 7 == 0 ? 50000 + i : 0);
    }
    auto p = std::make_shared<CommonGainRewardParam>();
    p->Reward = std::move(reward);
    return p;
}

// The bag's reward popup over 30 items, from the open call to its close.
void OpenCloseRewardPopup30(benchmark::State& state) {
    Setup();
    const auto param = Reward();
    // No opening runs before this reading, so what only the first one allocates is spread over the
    // 100 passes.
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        // Opening is asynchronous: the call returns a task, and the frames stepped below carry it
        // to its end.
        auto task = UIManager::Instance()->OpenView(typeid(CommonGainRewardView), param);
        while (!task.IsCompleted()) Vell::Engine::Step(1.0f / 60.0f);
        auto view = task.Result();
        if (!view) state.SkipWithError("the popup did not open");
        Vell::Engine::Step(1.0f / 60.0f);  // one frame shown: the grid fills its cells
        view->Close(true);
        Vell::Engine::Step(1.0f / 60.0f);
    }
    state.counters["allocs_per_open_close"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    Vell::Engine::ResetForTest();
}
// The fixed count gives each run the same share of first-opening cost, so the averages can be
// compared.
BENCHMARK(OpenCloseRewardPopup30)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
