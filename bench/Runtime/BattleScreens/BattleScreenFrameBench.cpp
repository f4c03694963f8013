// One frame of a running chapter battle with its battle screen open, once
// warm: a logged-in player over the local play server, chapter 1 challenged
// and entered as the main screen does, a hero that survives but kills
// slowly (no level-up picks pause the battle, the field stays full). Each
// frame runs one battle tick. Reports the time and the heap allocations per
// frame made by the game's own thread (the local play server's thread is
// not the frame's), with the battle screen open and, for comparison, without it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/BattleScreens.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Http/Http.h"
#include "bench/Support/AllocCounter.h"
#include "bench/Support/GameSession.h"

#ifndef ORU_ASSETS_DIR
#define ORU_ASSETS_DIR "assets"
#endif

namespace {

using namespace App::Runtime;
using Oru::Core::UI::UIManager;

constexpr float kTick = 0.034f;
// Battle seconds before the count starts: the start banner has played, the
// second wave's monster (preloaded 5 s ahead of its minute) has come and the
// first wave's has been released, so every monster of the counted frames has
// been met. The minute sync has gone out at one minute and its reply has been
// taken in; the count ends before the next one, so it measures the frames
// between two syncs.
constexpr float kWarmBattleSeconds = 67.0f;
// Ends before the elite comes at 90 s.
constexpr int kFrames = 640;

struct Session {
    Vell::Bench::GameSession game;
    int frames = 0;

    // Empty text when the battle runs; else what went wrong.
    std::string Start(bool withScreen) {
        game.ownClock = true;
        if (std::string error = game.Start("battlescreen", ORU_ASSETS_DIR); !error.empty()) return error;
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        auto& h = BattleModes::Hooks();
        h.makeLevelUpPanel = [] { return std::make_unique<BattleScreens::BattleLevelUpPanelCtrl>(); };
        h.makeHurtStatistics = [] { return std::make_unique<BattleScreens::HurtStatisticsCtrl>(); };
        h.makeDropRewardCtrl = [] { return std::make_unique<Battle::Controllers::BattleDropRewardCtrl>(); };
        h.battleHero = [] {
            Battle::BattleRoleData hero;
            hero.heroTid = 1001;
            hero.heroLevel = 1;
            hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 2'000'000'000},
                                        {cfg::Role::AttrType::Attack, 1}};
            return hero;
        };
        BattleScreens::InstallBattleScreens();
        if (!withScreen) h.openBattleView = {};
        Progression::MainView::InstallHooks();
        auto* combat = GameArchitecture::Interface().GetSystem<Progression::CombatPrepareSystem>();
        std::int32_t admitted = 0;
        combat->ChapterChallenge(1, [&admitted](std::int32_t id) { admitted = id; });
        if (!Vell::Bench::StepUntil([&] { return admitted == 1; })) return "chapter 1 was not admitted";
        auto* mode = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
        mode->EnterBattle(1, false).Forget();
        if (!Vell::Bench::StepUntil([&] { return mode->IsBattle(); })) return "the battle did not start";
        if (withScreen && !Vell::Bench::StepUntil([] {
                const auto v = UIManager::Instance()->GetSingletonView<BattleScreens::BattleView>();
                return v && v->IsInitialized;
            }))
            return "no battle screen";
        Vell::Time::fixedDeltaTime = kTick;
        while (static_cast<float>(mode->GetLogic()->LogicFrameCount) * kTick < kWarmBattleSeconds) {
            if (!mode->IsBattle()) return "the battle ended while warming";
            Frame();
        }
        // The warm frames take far less wall time than the local server's reply
        // to the minute sync: wait for it without running the battle on, or it
        // lands in whichever counted frame the server's thread happens to reach.
        if (!Vell::Bench::StepUntil([] {
                return Oru::App::ApiManager::Instance().QueueCount() == 0 &&
                       Vell::Http::Client().PendingCount() == 0;
            }))
            return "the minute sync got no reply";
        return {};
    }
    void Frame() {
        Vell::Engine::Step(kTick);
        // The server sees battle time pass at no more than twice its clock.
        game.now = Vell::Bench::GameSession::kStart + static_cast<std::int64_t>(++frames * kTick / 2) + 1;
    }
};

void BattleScreenFrame(benchmark::State& state) {
    const bool withScreen = state.range(0) != 0;
    Session session;
    if (const std::string error = session.Start(withScreen); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* mode = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
    const int fromTick = mode->GetLogic()->LogicFrameCount;
    const std::size_t before = Vell::Bench::ThreadAllocationCount();
    for (auto _ : state) session.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(Vell::Bench::ThreadAllocationCount() - before) / (frames > 0 ? frames : 1);
    state.counters["ticks_per_frame"] =
        static_cast<double>(mode->GetLogic()->LogicFrameCount - fromTick) / (frames > 0 ? frames : 1);
    state.counters["enemies"] = mode->GetLogic()->AliveCount[cfg::SideType::Enemy];
}
BENCHMARK(BattleScreenFrame)
    ->ArgName("screen")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
