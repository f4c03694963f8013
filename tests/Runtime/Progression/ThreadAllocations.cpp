/*
 * Counts heap allocations made by one chosen thread between Start and Stop. With the address
 * sanitizer the count comes from its malloc hook; otherwise from replacements of the global
 * operator new, which serve the whole program. Both routes end in Counted, which compares the
 * calling thread with the one Start stored.
 */
#include "tests/Runtime/Progression/ThreadAllocations.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace App::Runtime::Progression::Test {
namespace {

std::atomic<bool> g_on{false};
std::atomic<pthread_t> g_thread{};
std::atomic<std::size_t> g_count{0};

// Called for every allocation of every thread, from inside the allocator:
// nothing here may allocate.
void Counted() {
    // Relaxed order is enough for the counted thread, because it wrote the flag and the thread id
    // itself in Start.
    if (g_on.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), g_thread.load()))
        g_count.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator serves malloc and operator new alike and calls
// its hooks for both; replacing operator new would bypass its checks.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace App::Runtime::Progression::Test {
namespace {
void OnMalloc(const volatile void*, std::size_t) {
    Counted();
}
void OnFree(const volatile void*) {}
void InstallHooks() {
    // The static local makes the installation happen once per process, however often Start is
    // called.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
    (void)installed;
}
}  // namespace
}  // namespace App::Runtime::Progression::Test
#else
namespace App::Runtime::Progression::Test {
namespace {
// Nothing to install here: the operators below are in place from program start. Direct malloc
// calls are not counted in this build.
void InstallHooks() {}
}  // namespace
}  // namespace App::Runtime::Progression::Test

void* operator new(std::size_t size) {
    App::Runtime::Progression::Test::Counted();
    // malloc(0) may return null, which would be taken for a failure, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding to the single-object form counts an array allocation once.
    return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    App::Runtime::Progression::Test::Counted();
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
void operator delete(void* p) noexcept {
    // Memory from malloc and from aligned_alloc is both released with free, so every form of
    // delete can end here.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif

namespace App::Runtime::Progression::Test {

// Counting is switched on last, after the hooks, the thread and the zeroed count are set. A new
// Start discards the previous count.
void ThreadAllocations::Start() {
    InstallHooks();
    g_thread.store(pthread_self());
    g_count.store(0);
    g_on.store(true);
}

// Leaves the count untouched, so it can be read after stopping.
void ThreadAllocations::Stop() {
    g_on.store(false);
}

std::size_t ThreadAllocations::Count() {
    return g_count.load();
}

}  // namespace App::Runtime::Progression::Test
