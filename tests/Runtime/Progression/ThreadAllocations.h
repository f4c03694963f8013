#pragma once
#include <cstddef>

namespace App::Runtime::Progression::Test {

// Counts the heap allocations the thread that called Start makes until Stop;
// other threads (the play server's, curl's) are not counted.
class ThreadAllocations {
public:
    static void Start();
    static void Stop();
    // Allocations counted since the last Start.
    static std::size_t Count();
};

}  // namespace App::Runtime::Progression::Test
