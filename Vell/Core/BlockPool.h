#pragma once
#include <cstddef>
#include <new>

namespace Vell {

// Small heap blocks kept per thread once freed, for the objects a screen's
// copy makes and its close frees by the thousand: a screen opened again takes
// the blocks its last close gave back instead of asking the heap for each.
// A block may be freed on any thread (it joins that thread's cache); each
// cache is bounded and goes back to the heap when its thread ends.
namespace BlockPool {
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;
// The blocks this thread keeps now, and their bytes (for tests and benchmarks).
std::size_t CachedBlocks();
std::size_t CachedBytes();
// Hands this thread's kept blocks back to the heap.
void Trim() noexcept;
}  // namespace BlockPool

// An allocator over BlockPool, for allocate_shared and containers.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        else
            return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(p, n * sizeof(T), std::align_val_t(alignof(T)));
        else
            BlockPool::Free(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Vell
