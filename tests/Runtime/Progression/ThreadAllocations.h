#pragma once
#include <cstddef>

#include "Vell/Core/Engine.h"

namespace App::Runtime::Progression::Test {

// Counts the heap allocations the thread that called Start makes until Stop;
// other threads (the play server's, curl's) are not counted.
class ThreadAllocations {
public:
    static void Start();
    static void Stop();
    // Allocations counted since the last Start.
    static std::size_t Count();

    // How many of the next `steps` engine steps of `dt` allocated on this thread.
    static int AllocatingSteps(int steps, float dt = 1.0f / 60.0f) {
        int allocating = 0;
        for (int i = 0; i < steps; ++i) {
            Start();
            Vell::Engine::Step(dt);
            Stop();
            if (Count() != 0) ++allocating;
        }
        return allocating;
    }
};

}  // namespace App::Runtime::Progression::Test
