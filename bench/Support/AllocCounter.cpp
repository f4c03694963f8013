/*
 * Replaces the global new and delete operators so that a benchmark can read how often the program
 * allocates and how many bytes it holds. Each form of new ends in Count and Held, each form of
 * delete in Release. Direct malloc calls are not seen.
 */
#include "bench/Support/AllocCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
thread_local std::size_t t_allocations = 0;

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
}

// Adds the block's usable size, which can exceed the size requested. Release subtracts the same
// measure, so the live total balances.
void Held(void* p) {
    const std::size_t n = malloc_usable_size(p);
    const std::size_t live = g_live.fetch_add(n, std::memory_order_relaxed) + n;
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one: with live 100, a peak of 80 is replaced but one of 120 is kept.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void Release(void* p) {
    // The size must be read before the block is freed.
    if (p != nullptr) g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

namespace Vell::Bench {
std::size_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
std::size_t ThreadAllocationCount() {
    return t_allocations;
}
std::size_t LiveBytes() {
    return g_live.load(std::memory_order_relaxed);
}
std::size_t PeakBytes() {
    return g_peak.load(std::memory_order_relaxed);
}
void ResetPeakBytes() {
    // Restarts from the bytes now live, not from zero.
    g_peak.store(g_live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
}  // namespace Vell::Bench

void* operator new(std::size_t size) {
    Count();
    // Zero bytes become one, since malloc(0) may return null, which would look like a failure.
    if (void* p = std::malloc(size ? size : 1)) {
        Held(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void* operator new(std::size_t size, std::align_val_t align) {
    Count();
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, size ? size : 1)) {
        Held(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
