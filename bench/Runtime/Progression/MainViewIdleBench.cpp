// One frame of the main screen with nothing happening, once warm: a logged-in
// player over the local play server, the game's systems running, the shipped
// main screen open. Reports the time and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"
#include "bench/Support/AllocCounter.h"
#include "bench/Support/GameSession.h"

#ifndef ORU_ASSETS_DIR
#define ORU_ASSETS_DIR "assets"
#endif

namespace {

using App::Runtime::Progression::MainView;
using Oru::Core::UI::UIManager;

constexpr float kFrame = 1.0f / 60.0f;
// Ten seconds of frames before the count starts: loads, first refreshes and
// the first energy sync are done by then.
constexpr int kWarmFrames = 600;

struct Session {
    Vell::Bench::GameSession game;
    std::shared_ptr<MainView> view;

    // Empty text when the main screen is up; else what went wrong.
    std::string Start() {
        if (std::string error = game.Start("mainview", ORU_ASSETS_DIR); !error.empty()) return error;
        MainView::InstallHooks();
        auto open = UIManager::Instance()->OpenView(typeid(MainView));
        if (!Vell::Bench::StepUntil([&] { return open.IsCompleted(); }) || !open.IsSucceeded())
            return "no main screen";
        view = std::dynamic_pointer_cast<MainView>(open.Result());
        for (int i = 0; i < kWarmFrames; ++i) Vell::Engine::Step(kFrame);
        return {};
    }
};

void MainViewIdleFrame(benchmark::State& state) {
    Session session;
    if (const std::string error = session.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) Vell::Engine::Step(kFrame);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(Vell::Bench::AllocationCount() - before) / (frames > 0 ? frames : 1);
}
BENCHMARK(MainViewIdleFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
