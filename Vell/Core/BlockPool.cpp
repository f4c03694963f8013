#include "Vell/Core/BlockPool.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELL_POISON(p, n) ((void)(p), (void)(n))
#define VELL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Vell::BlockPool {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 128;  // blocks up to 2 KiB
constexpr std::size_t kMaxBytes = kGrain * kClasses;
// Enough for the largest screens' trees several times over; beyond it blocks go back to the heap.
constexpr std::size_t kCacheLimit = std::size_t{8} << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Sized where the compiler has it (GCC always; clang 14 only with
// -fsized-deallocation), so that the sanitizer checks the size given back.
void Release(void* block, std::size_t size) noexcept {
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, size);
#else
    (void)size;
    ::operator delete(block);
#endif
}

// Trivially destructible, so that it stays usable after the thread's exit
// hooks ran (static objects destroyed later still free their blocks).
struct Cache {
    FreeBlock* heads[kClasses];
    std::size_t blocks;
    std::size_t bytes;
    bool closed;
};
thread_local Cache t_cache;

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

void Drain(Cache& c) noexcept {
    for (std::size_t i = 0; i < kClasses; ++i) {
        FreeBlock* b = c.heads[i];
        while (b) {
            VELL_UNPOISON(b, (i + 1) * kGrain);
            FreeBlock* next = b->next;
            Release(b, (i + 1) * kGrain);
            b = next;
        }
        c.heads[i] = nullptr;
    }
    c.blocks = 0;
    c.bytes = 0;
}

// Gives the thread's blocks back when it ends, and sends later frees straight to the heap.
struct Closer {
    bool armed = false;
    ~Closer() {
        t_cache.closed = true;
        Drain(t_cache);
    }
};
thread_local Closer t_closer;

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kMaxBytes) return ::operator new(bytes);
    const std::size_t k = ClassOf(bytes);
    const std::size_t size = (k + 1) * kGrain;
    Cache& c = t_cache;
    if (FreeBlock* b = c.heads[k]) {
        VELL_UNPOISON(b, size);
        c.heads[k] = b->next;
        --c.blocks;
        c.bytes -= size;
        return b;
    }
    if (!c.closed) t_closer.armed = true;  // registers the thread's exit hook
    return ::operator new(size);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0 || bytes > kMaxBytes) {
        Release(block, bytes);
        return;
    }
    const std::size_t k = ClassOf(bytes);
    const std::size_t size = (k + 1) * kGrain;
    Cache& c = t_cache;
    if (c.closed || c.bytes + size > kCacheLimit) {
        Release(block, size);
        return;
    }
    t_closer.armed = true;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.heads[k];
    c.heads[k] = b;
    ++c.blocks;
    c.bytes += size;
    VELL_POISON(b, size);
}

std::size_t CachedBlocks() {
    return t_cache.blocks;
}
std::size_t CachedBytes() {
    return t_cache.bytes;
}
void Trim() noexcept {
    Drain(t_cache);
}

}  // namespace Vell::BlockPool
