#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace cfg {

class ArenaSource;

// Monotonic storage for a table's rows and everything they point to. A load
// takes a few large blocks instead of one allocation per string, list and
// row; nothing placed here is destroyed one by one, so only values that own
// nothing (views, numbers, pointers) go in.
class Arena {
public:
    explicit Arena(std::size_t firstBlock = 4096) : next_(firstBlock < 256 ? 256 : firstBlock) {}
    // An arena filled on one thread while others fill theirs: it takes small
    // pieces of the source's blocks and owns none, so no thread is left with
    // a mostly empty block of its own.
    explicit Arena(ArenaSource& source) : source_(&source) {}
    ~Arena() { Release(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    Arena(Arena&& other) noexcept { *this = std::move(other); }
    Arena& operator=(Arena&& other) noexcept {
        if (this != &other) {
            Release();
            head_ = std::exchange(other.head_, nullptr);
            cur_ = std::exchange(other.cur_, nullptr);
            end_ = std::exchange(other.end_, nullptr);
            next_ = other.next_;
            reserved_ = std::exchange(other.reserved_, 0);
            source_ = std::exchange(other.source_, nullptr);
            prefault_ = other.prefault_;
        }
        return *this;
    }

    // Inline even in a row reader's long body: most calls take a few
    // instructions.
    [[gnu::always_inline]] void* Allocate(std::size_t size, std::size_t align) {
        std::uintptr_t at =
            (reinterpret_cast<std::uintptr_t>(cur_) + (align - 1)) & ~(std::uintptr_t{align} - 1);
        const auto end = reinterpret_cast<std::uintptr_t>(end_);
        // Aligning can move past the end of a block that was cut to fit one
        // request: then end - at would wrap.
        if (cur_ == nullptr || at > end || size > end - at) [[unlikely]]
            return AllocateSlow(size, align);
        cur_ = reinterpret_cast<char*>(at + size);
        return reinterpret_cast<void*>(at);
    }

    template <class T, class... Args>
    T* New(Args&&... args) {
        return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }
    // Room for n values, not constructed.
    template <class T>
    [[gnu::always_inline]] T* Raw(std::size_t n) {
        if (n == 0) return nullptr;
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(Allocate(n * sizeof(T), alignof(T)));
    }
    // A copy of n bytes.
    const char* Copy(const char* data, std::size_t n) {
        char* p = Raw<char>(n);
        if (n) __builtin_memcpy(p, data, n);
        return p;
    }

    // Bytes taken from the heap so far (none when drawing on a source).
    std::size_t Reserved() const { return reserved_; }

private:
    friend class ArenaSource;
    struct Block {
        Block* next;
        std::size_t size;
    };
    void* AllocateSlow(std::size_t size, std::size_t align);
    void Release() noexcept;

    Block* head_ = nullptr;
    char* cur_ = nullptr;
    char* end_ = nullptr;
    std::size_t next_ = 4096;
    std::size_t reserved_ = 0;
    ArenaSource* source_ = nullptr;
    // A source maps a block's pages after it lets go of its lock.
    bool prefault_ = true;
    void* lastBlock_ = nullptr;
};

}  // namespace cfg
