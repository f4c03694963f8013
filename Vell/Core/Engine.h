#pragma once
#include <cstdint>
#include <functional>

namespace Vell {

// The phases of one frame, in the order Engine::Step runs them.
enum class FramePhase : std::uint8_t {
    FrameStart,   // tasks waiting for the start of the next frame resume
    FixedStep,    // once per fixed step; Time::deltaTime equals fixedDeltaTime
    Update,       // components' Update
    AfterUpdate,  // NextFrame / Delay / WaitUntil resumptions, timers, tweens
    LateUpdate,   // components' LateUpdate
    EndOfFrame,   // tasks waiting for the end of the frame resume
    Cleanup,      // deferred destroys
    Count
};

class Engine {
public:
    using Callback = std::function<void()>;

    // Subsystems of the engine hook themselves into a phase once; lower order
    // runs first. Phase callbacks survive ResetForTest (their owners reset their
    // own state through a reset hook). Returns an id for RemovePhaseCallback.
    static int AddPhaseCallback(FramePhase phase, int order, Callback callback);
    static void RemovePhaseCallback(int id);

    // Runs one frame of dt unscaled seconds: fixed steps on scaled time, then
    // update, late update, end of frame and deferred destroys.
    static void Step(float dt);

    // Runs frames from the wall clock until Quit is requested or maxFrames ran
    // (0: no limit). Honours Time::targetFrameRate when it is positive.
    static void Run(int maxFrames = 0);
    static void RequestQuit();
    static bool QuitRequested();

    // Whether Step is running right now, and which phase.
    static bool InFrame();
    static FramePhase CurrentPhase();

    // Per-process statics (singletons, registries, fakes) register a hook that
    // returns them to their start; ResetForTest runs every hook (latest first)
    // and resets time.
    static void AddResetHook(Callback hook);
    static void ResetForTest();
    // Whether ResetForTest has run in this process: statics made lazily after it
    // start from their test state (fakes, in-memory stores, a temporary data folder).
    static bool IsTesting();
};

}  // namespace Vell
