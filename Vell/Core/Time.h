#pragma once
#include <cstdint>

namespace Vell {

// Frame time as the engine reports it. Deltas and scales are float, real time
// is double. Written only by the frame driver (Engine::Step).
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1;
    // True while the fixed steps of a frame run.
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace Vell
