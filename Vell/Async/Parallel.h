#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Vell {

namespace Detail {

// The body is borrowed for the length of the call, so nothing is copied or
// allocated to hand it to the pool.
struct ParallelBody {
    void* object;
    void (*call)(void* object, std::size_t index);
};

void RunParallel(std::size_t count, ParallelBody body);

}  // namespace Detail

// Runs body(i) for every i in [0, count) over the calling thread and a fixed
// pool of helper threads started on first use, and returns when every call is
// done. If calls throw, every other index still runs and the exception of the
// lowest index is rethrown, so the error seen does not depend on timing.
// Indices are handed out in increasing order: put the biggest pieces first.
// No allocation per call once the pool runs. A call made from inside a body,
// or while another thread's call runs, runs every index inline on its caller.
template <class F>
void ParallelFor(std::size_t count, F&& body) {
    using Fn = std::remove_reference_t<F>;
    Detail::RunParallel(count, {const_cast<void*>(static_cast<const void*>(std::addressof(body))),
                                [](void* object, std::size_t index) { (*static_cast<Fn*>(object))(index); }});
}

// Threads that take part in a call, the caller included: the machine's cores
// up to eight unless set.
std::size_t ParallelWidth();
// 1 runs everything inline on the caller; 0 restores the default. Takes
// effect from the next call.
void SetParallelWidth(std::size_t threads);
// Ends the pool's helper threads once any call in progress is done; the next
// call starts them again. A process about to fork calls it: a child gets no
// copy of another thread, and none of what one held when the fork came.
void StopParallelHelpers();

}  // namespace Vell
