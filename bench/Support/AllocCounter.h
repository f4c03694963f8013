#pragma once
#include <cstddef>

namespace Vell::Bench {

// Heap allocations made by this process so far (every operator new counts).
// Link bench_alloc_counter to get the counting operator new.
std::size_t AllocationCount();
// Those made by the calling thread only: what one loop costs while other
// threads (a local server's) work beside it.
std::size_t ThreadAllocationCount();

// Bytes held through operator new now, and the most held since the last
// ResetPeakBytes (the allocator's usable sizes).
std::size_t LiveBytes();
std::size_t PeakBytes();
void ResetPeakBytes();

}  // namespace Vell::Bench
