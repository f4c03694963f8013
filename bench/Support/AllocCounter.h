#pragma once
#include <cstddef>

namespace Vell::Bench {

// Heap allocations made by this process so far (every operator new counts).
// Link bench_alloc_counter to get the counting operator new.
std::size_t AllocationCount();

// Bytes held through operator new now, and the most held since the last
// ResetPeakBytes (the allocator's usable sizes).
std::size_t LiveBytes();
std::size_t PeakBytes();
void ResetPeakBytes();

}  // namespace Vell::Bench
