// The screens a player opens most, each opened and closed over a logged-in,
// grown player (the screen tour's) on the local play server: warm (opened
// before, as on every later visit) and cold (its prefab and every asset it
// read evicted first, so they come from disk again). Reports the time and the
// heap allocations per open and close.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/DirectoryAssetProvider.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "bench/Support/GameSession.h"
#include "tools/screentour/EquipForgViewParams.h"
#include "tools/screentour/EquipTipViewParams.h"
#include "tools/screentour/PlayerFixture.h"

#ifndef ORU_ASSETS_DIR
#define ORU_ASSETS_DIR "assets"
#endif
#ifndef SCREENTOUR_FIXTURE
#define SCREENTOUR_FIXTURE "tools/screentour/player.json"
#endif

namespace {

using Oru::Core::Manager::ResManager;
using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewParam;
using Oru::Core::UI::UIViewRegistry;
using Oru::Core::UI::ViewPtr;

constexpr float kFrame = 1.0f / 60.0f;
// Ten seconds of frames after the login: the models have their data by then.
constexpr int kWarmFrames = 600;
constexpr int kRewardItems = 30;

// The reward popup as a big claim shows it: the first items of the design data.
std::shared_ptr<UIViewParam> Reward30() {
    auto reward = std::make_shared<::Server::CommonReward>();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto& rows = t->Item()->DataList();
    for (int i = 0; i < kRewardItems && i < static_cast<int>(rows.size()); ++i) {
        ::App::ItemInfoData* item = reward->add_items();
        item->set_id(rows[static_cast<std::size_t>(i)]->ID);
        item->set_num(1 + i * 1000);
    }
    auto p = std::make_shared<App::Runtime::Common::CommonGainRewardParam>();
    p->Reward = std::move(reward);
    return p;
}

std::shared_ptr<UIViewParam> WingEnhance() {
    auto p = std::make_shared<App::Runtime::Growth::WingMainViewParam>();
    p->WingViewType = App::Runtime::Growth::WingViewType::WingEnhance;
    return p;
}

std::shared_ptr<UIViewParam> Defaults(const std::string& name) {
    const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(name);
    return entry && entry->makeParam ? entry->makeParam() : nullptr;
}

struct Screen {
    const char* name;
    std::function<std::shared_ptr<UIViewParam>()> param;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"HeroMainView", [] { return Defaults("HeroMainView"); }},
        {"EquipView", [] { return Defaults("EquipView"); }},
        {"EquipItemTipView", [] { return ScreenTour::EquipTipParamFor("EquipItemTipView"); }},
        {"EquipForgView", [] { return ScreenTour::EquipForgParamFor("EquipForgView"); }},
        {"PetView", [] { return Defaults("PetView"); }},
        {"WingMainView", WingEnhance},
        {"ArtifactView", [] { return Defaults("ArtifactView"); }},
        {"CheatsView", [] { return Defaults("CheatsView"); }},
        {"VeinView", [] { return Defaults("VeinView"); }},
        {"TaskView", [] { return Defaults("TaskView"); }},
        {"CommonGainRewardView", Reward30},
    };
    return screens;
}

// One session for every benchmark: logging in dominates a process's start.
struct Session {
    ScreenTour::PlayerFixture fixture = ScreenTour::PlayerFixture::Load(SCREENTOUR_FIXTURE);
    Vell::Bench::GameSession game;
    std::string error;

    Session() {
        game.onNewPlayer = [this](PlayServer::PlayerStore& store, std::int64_t userId) {
            fixture.ApplyTo(store, userId, static_cast<std::int64_t>(std::time(nullptr)));
        };
        error = game.Start("screens", ORU_ASSETS_DIR);
        if (error.empty())
            for (int i = 0; i < kWarmFrames; ++i) Vell::Engine::Step(kFrame);
    }
    static Session& Get() {
        static Session session;
        return session;
    }
};

bool OpenOfType(const UIViewRegistry::Entry& entry) {
    const auto* list = UIManager::_openedViewsByType().Find(entry.type);
    return list && !list->empty();
}

// Opens the screen, shows it one frame, closes it as its close button does and
// steps until it is gone; empty text, else what went wrong.
std::string OpenShowClose(const UIViewRegistry::Entry& entry, const std::shared_ptr<UIViewParam>& param) {
    auto task = UIManager::Instance()->OpenView(entry.type, param);
    if (!Vell::Bench::StepUntil([&] {
            if (task.IsCompleted()) return true;
            Vell::Engine::Step(kFrame);
            return false;
        }))
        return "did not open within 20 s";
    const ViewPtr view = task.IsSucceeded() ? task.Result() : nullptr;
    if (!view || !view->IsInitialized || !view->ViewObject.IsAlive()) return "did not open";
    Vell::Engine::Step(kFrame);
    view->Close(false);
    if (!Vell::Bench::StepUntil([&] {
            if (!view->ViewObject.IsAlive() && !OpenOfType(entry)) return true;
            Vell::Engine::Step(kFrame);
            return false;
        }))
        return "did not close within 20 s";
    return {};
}

// Releases every loaded asset no live object was made from, and whatever the
// catalog kept of them, so the next load of each reads its file again.
void EvictAssets() {
    std::vector<ResManager::Key> keys;
    for (const auto& [key, handle] : ResManager::LoadedBook())
        if (ResManager::InstantiatedCount(key) == 0) keys.push_back(key);
    for (const auto& key : keys) ResManager::Unload(key);
    if (auto* files = dynamic_cast<Vell::DirectoryAssetProvider*>(Vell::Assets::Provider()))
        files->ForgetUnloaded();
}

void Run(benchmark::State& state, const Screen& screen, bool cold) {
    Session& session = Session::Get();
    if (!session.error.empty()) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(screen.name);
    if (!entry) {
        state.SkipWithError("no such screen");
        return;
    }
    const std::shared_ptr<UIViewParam> param = screen.param();
    // The first visit loads what every later one shares (fonts, design rows, models).
    if (const std::string error = OpenShowClose(*entry, param); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t allocs = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictAssets();
            if (ResManager::IsLoaded(entry->info.Path)) {
                state.SkipWithError("the prefab stayed loaded");
                break;
            }
            state.ResumeTiming();
        }
        const std::size_t before = Vell::Bench::AllocationCount();
        if (const std::string error = OpenShowClose(*entry, param); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        allocs += Vell::Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_open_close"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}

const bool registered = [] {
    for (const Screen& s : Screens()) {
        benchmark::RegisterBenchmark((std::string("OpenClose/") + s.name + "/warm").c_str(),
                                     [&s](benchmark::State& st) { Run(st, s, false); })
            ->Iterations(100)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("OpenClose/") + s.name + "/cold").c_str(),
                                     [&s](benchmark::State& st) { Run(st, s, true); })
            ->Iterations(10)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
