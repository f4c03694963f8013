// Per-frame cost of the battle's views: 500 missile views following their
// missiles, and 100 floating bars taking 30 HP changes a frame.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "bench/Support/AllocCounter.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"

namespace {

using namespace App::Runtime::Battle;

// Turns raw totals into per-frame figures. The caller reads the allocation counter after its
// setup, so only what the timed loop allocated is divided. With 3 iterations of 1000 frames, n is
// 3000.
void PerFrame(benchmark::State& state, std::size_t allocsBefore, std::int64_t frames) {
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Vell::Bench::AllocationCount() - allocsBefore) / n);
    // kIsRate divides n by the measured time and kInvert turns the result over, so the counter
    // holds seconds per frame. 3000 frames in 0.6 s give 0.0002, which the console prints as 200u.
    state.counters["us_per_frame"] = benchmark::Counter(
        n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}

// 500 bullets in flight, each drawn by its view every frame, for 1000 frames
// (a logic tick every other frame moves them all).
void MissileViews(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    // Views and missiles point at each other by address, so the deque gets its full size here and
    // is not resized afterwards.
    std::deque<Missile> missiles(500);
    std::vector<Vell::Ref<Vell::GameObject>> holders;
    for (std::size_t i = 0; i < missiles.size(); ++i) {
        Missile& m = missiles[i];
        m.ElemType = cfg::ElementType::Bullet;
        m.CurrPosition = {static_cast<int>(i), 0, 100};
        // The last and current positions start out equal, so a missile has no movement to show
        // before its first tick.
        m.LastPosition(m.CurrPosition);
        Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("holder");
        Vell::Ref<Vell::GameObject> fx = Vell::GameObject::Create("fx");
        fx->transform()->SetParent(holder->transform(), false);
        EffectController* view = fx->AddComponent<EffectController>().get();
        view->SetEffect(&m);
        m.SetController(view);
        holders.push_back(holder);
    }
    constexpr int kFrames = 1000;
    // One frame runs before the counter is read, which keeps first-frame work of the new views out
    // of the figure.
    Vell::Engine::Step(1.0f / 60.0f);
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            // Even frames carry the logic tick, so 1000 frames hold 500 ticks and move each
            // missile 5000 along x. The old position has to be saved before x changes, or the step
            // between the two would be lost.
            if (f % 2 == 0) {
                const float now = static_cast<float>(Vell::Time::realtimeSinceStartup);
                for (Missile& m : missiles) {
                    m.LastPosition(m.CurrPosition);
                    m.CurrPosition.x += 10;
                    m.FixedUpdateTime = now;
                }
            }
            Vell::Engine::Step(1.0f / 60.0f);
        }
    }
    PerFrame(state, before, kFrames);
    // IsRunning adds 1 for each view still at work, so 500 means none stopped during the run. The
    // lookup comes after PerFrame and does not count towards the allocations.
    int live = 0;
    for (const auto& h : holders)
        live += h->transform()->GetChild(0)->gameObject()->GetComponent<EffectController>()->IsRunning();
    state.counters["live_views"] = live;
}
BENCHMARK(MissileViews)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100 roles with their bars; 30 of them change HP each frame.
void FloatingBars(benchmark::State& state) {
    Vell::Engine::ResetForTest();
    App::Runtime::Battle::Test::InstallBattleArt();
    // The roles keep a pointer to this one local row, so it must outlive their use below.
    cfg::Combat::FFHeroCfg row;
    row.RoleHeight = 100;
    std::deque<Role> roles(100);
    for (Role& r : roles) {
        r.BaseData = &row;
        r.Side = cfg::SideType::Friend;  // friends show their HP as text too
        r.MaxHP = 100000000;
        r.HP = r.MaxHP;
        Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("holder");
        Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        RoleController* view = model->AddComponent<RoleController>().get();
        view->SetRole(&r);
        r.SetController(view);
        // Init comes last, once the view knows its role and the role knows its view.
        view->Init();
    }
    constexpr int kFrames = 100;
    std::size_t next = 0;
    std::int64_t hp = 100000000;
    Vell::Engine::Step(1.0f / 60.0f);
    const std::size_t before = Vell::Bench::AllocationCount();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (int k = 0; k < 30; ++k) {
                // next carries on across frames: frame 0 changes roles 0 to 29, and frame 3
                // changes 90 to 99 and then 0 to 19. Ten frames reach each role three times.
                Role& r = roles[next++ % roles.size()];
                // One falling value serves all the roles, so each change brings a new number. The
                // lowest it can reach is 4, from 1001, before it goes back to the maximum, so HP
                // never drops to zero.
                hp = hp > 1000 ? hp - 997 : 100000000;
                r.HP = hp;
                if (r.HPChangeTrigger) r.HPChangeTrigger(r.HP, r.MaxHP);
            }
            // The controllers are updated by hand, after the HP changes and before the engine's
            // own step.
            for (Role& r : roles) r.Controller()->OnFrameUpdate(1.0f / 60.0f);
            Vell::Engine::Step(1.0f / 60.0f);
        }
    }
    PerFrame(state, before, kFrames);
}
BENCHMARK(FloatingBars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
