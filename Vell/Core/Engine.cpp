/*
 * Drives the frame loop: Run measures wall time and feeds it to Step, which advances the Time
 * values and runs the registered callbacks phase by phase. The callback lists, reset hooks and
 * flags live in one function-local static, so other statics can register during start-up whatever
 * order they are built in.
 */
#include "Vell/Core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Vell/Core/Time.h"

namespace Vell {
namespace {

struct PhaseCallback {
    int id;
    int order;
    Engine::Callback callback;
};

struct EngineState {
    std::vector<PhaseCallback> phases[static_cast<int>(FramePhase::Count)];
    std::vector<Engine::Callback> resetHooks;
    int nextId = 1;
    bool inFrame = false;
    bool quit = false;
    bool testing = false;
    FramePhase phase = FramePhase::FrameStart;
    // Scaled time not yet spent on fixed steps; the rest carries over to the next frame.
    double fixedAccumulator = 0.0;
};

EngineState& State() {
    static EngineState s;
    return s;
}

void RunPhase(FramePhase phase) {
    EngineState& s = State();
    s.phase = phase;
    auto& list = s.phases[static_cast<int>(phase)];
    // Index loop: a callback may register another one (it runs from the next frame).
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) list[i].callback();
}

}  // namespace

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1.0f;
    time = 0.0f;
    unscaledTime = 0.0f;
    fixedTime = 0.0f;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedTimeStep = false;
}

int Engine::AddPhaseCallback(FramePhase phase, int order, Callback callback) {
    EngineState& s = State();
    auto& list = s.phases[static_cast<int>(phase)];
    const int id = s.nextId++;
    // upper_bound places the entry after those of equal order, so ties keep registration order: a
    // new 5 added to 0, 5, 10 lands just before the 10.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const PhaseCallback& c) { return o < c.order; });
    list.insert(at, PhaseCallback{id, order, std::move(callback)});
    return id;
}

void Engine::RemovePhaseCallback(int id) {
    for (auto& list : State().phases)
        std::erase_if(list, [id](const PhaseCallback& c) { return c.id == id; });
}

void Engine::Step(float dt) {
    EngineState& s = State();
    if (dt < 0.0f) dt = 0.0f;
    s.inFrame = true;
    ++Time::frameCount;
    Time::realtimeSinceStartup += dt;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    // A stall is bounded: the scaled delta, and so the fixed steps it causes,
    // never exceed maximumDeltaTime.
    const float capped = std::min(dt, Time::maximumDeltaTime);
    // With the values Time::Reset sets, a stall of 1 s gives a scaled delta of about 0.333 and 16
    // fixed steps from an empty accumulator, while unscaledTime still advances by the full second.
    const float scaled = capped * Time::timeScale;

    // Runs before deltaTime and time are updated, so these callbacks still see the previous
    // frame's scaled values.
    RunPhase(FramePhase::FrameStart);

    s.fixedAccumulator += scaled;
    // A step of zero would never drain the accumulator and the loop would not end.
    if (Time::fixedDeltaTime > 0.0f) {
        while (s.fixedAccumulator >= Time::fixedDeltaTime) {
            s.fixedAccumulator -= Time::fixedDeltaTime;
            Time::inFixedTimeStep = true;
            Time::deltaTime = Time::fixedDeltaTime;
            Time::fixedTime += Time::fixedDeltaTime;
            RunPhase(FramePhase::FixedStep);
        }
    }
    Time::inFixedTimeStep = false;
    // Fixed steps left fixedDeltaTime here; the frame's own delta must be back before Update.
    Time::deltaTime = scaled;
    Time::time += scaled;

    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::AfterUpdate);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::EndOfFrame);
    RunPhase(FramePhase::Cleanup);
    s.phase = FramePhase::FrameStart;
    s.inFrame = false;
}

void Engine::Run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Quit is tested between frames, so a frame that requests it still finishes. The flag stays
    // set until ResetForTest; until then another Run returns at once.
    for (int frame = 0; !QuitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        if (Time::targetFrameRate > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
            // Counted from the start of the previous frame, so its work is part of the budget: at
            // 60 frames per second, 10 ms of work leaves about 6.7 ms of sleep.
            const auto next = last + std::chrono::duration_cast<Clock::duration>(budget);
            std::this_thread::sleep_until(next);
        }
        const auto now = Clock::now();
        Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

void Engine::RequestQuit() {
    State().quit = true;
}
bool Engine::QuitRequested() {
    return State().quit;
}
bool Engine::IsTesting() {
    return State().testing;
}
bool Engine::InFrame() {
    return State().inFrame;
}
FramePhase Engine::CurrentPhase() {
    return State().phase;
}

void Engine::AddResetHook(Callback hook) {
    State().resetHooks.push_back(std::move(hook));
}

void Engine::ResetForTest() {
    EngineState& s = State();
    // Set before the hooks run, so a static first made inside a hook already sees IsTesting as
    // true.
    s.testing = true;
    // By index: a hook may register another one while this runs.
    for (std::size_t i = s.resetHooks.size(); i-- > 0;) {
        // Copied because a hook that registers another may reallocate the vector while it is
        // running.
        Callback hook = s.resetHooks[i];
        hook();
    }
    s.quit = false;
    s.fixedAccumulator = 0.0;
    s.inFrame = false;
    Time::Reset();
}

}  // namespace Vell
