#include "App/Config/Arena.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace cfg {

namespace {
// The steps stop small, at 64 KB: the last block is mostly empty (at 256 KB
// that was 5% of a large registry), and large arrays take blocks of their own.
constexpr std::size_t kLargestStep = std::size_t{1} << 16;
constexpr std::size_t kHeader =
    (sizeof(void*) * 2 + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
constexpr std::size_t kPrefaultFrom = std::size_t{64} << 10;

// A large block is fresh memory: one call maps all its pages instead of a
// fault on the first write to each.
void Prefault(void* block, std::size_t size) {
    if (size < kPrefaultFrom) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}
}  // namespace

void* Arena::AllocateSlow(std::size_t size, std::size_t align) {
    if (size > SIZE_MAX / 2) throw std::bad_alloc();
    const std::size_t need = size + align + kHeader;
    const std::size_t left = cur_ ? static_cast<std::size_t>(end_ - cur_) : 0;
    // A large request gets a block of its own, so the rest of the current
    // block still serves the small ones after it.
    const bool own = need > next_ / 4 && left > next_ / 8;
    const std::size_t blockSize = own ? need : std::max(need, next_);
    auto* block = static_cast<Block*>(::operator new(blockSize));
    reserved_ += blockSize;
    Prefault(block, blockSize);
    char* base = reinterpret_cast<char*>(block) + kHeader;
    char* end = reinterpret_cast<char*>(block) + blockSize;
    if (own) {
        // Behind the head: the current block stays current.
        if (head_) {
            block->next = head_->next;
            head_->next = block;
        } else {
            block->next = nullptr;
            head_ = block;
        }
    } else {
        block->next = head_;
        head_ = block;
        next_ = std::min(next_ * 2, std::max(next_, kLargestStep));
    }
    block->size = blockSize;
    auto at = (reinterpret_cast<std::uintptr_t>(base) + (align - 1)) & ~(std::uintptr_t{align} - 1);
    if (!own) {
        cur_ = reinterpret_cast<char*>(at + size);
        end_ = end;
    }
    return reinterpret_cast<void*>(at);
}

void Arena::Release() noexcept {
    for (Block* b = head_; b != nullptr;) {
        Block* next = b->next;
        ::operator delete(static_cast<void*>(b));
        b = next;
    }
    head_ = nullptr;
    cur_ = end_ = nullptr;
}

}  // namespace cfg
