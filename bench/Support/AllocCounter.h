#pragma once
#include <cstddef>

namespace Vell::Bench {

// Heap allocations made by this process so far (every operator new counts).
// Link bench_alloc_counter to get the counting operator new.
std::size_t AllocationCount();

}  // namespace Vell::Bench
