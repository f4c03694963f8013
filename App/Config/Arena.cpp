#include "App/Config/Arena.h"

#include <algorithm>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "App/Config/ArenaSource.h"

namespace cfg {

namespace {
// The steps stop small, at 64 KB: the last block is mostly empty (at 256 KB
// that was 5% of a large registry), and large arrays take blocks of their own.
constexpr std::size_t kLargestStep = std::size_t{1} << 16;
constexpr std::size_t kHeader =
    (sizeof(void*) * 2 + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
constexpr std::size_t kPrefaultFrom = std::size_t{64} << 10;
// An arena drawing on a source takes pieces of this size, so the one left
// partly used at the end of a load is small; requests above kDirect go to
// the source whole and leave the current piece for the small ones.
constexpr std::size_t kPiece = std::size_t{4} << 10;
constexpr std::size_t kDirect = 256;
constexpr std::size_t kPieceAlign = 16;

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
    if (source_ != nullptr) {
        if (size + align > kDirect) return source_->Allocate(size, align);
        std::size_t got = 0;
        char* piece = source_->Piece(size + align, kPiece, end_, got);
        // Right after this arena's piece: it grows, and nothing is left behind.
        if (piece != end_ || cur_ == nullptr) cur_ = piece;
        end_ = piece + got;
        return Allocate(size, align);
    }
    const std::size_t need = size + align + kHeader;
    const std::size_t left = cur_ ? static_cast<std::size_t>(end_ - cur_) : 0;
    // A large request gets a block of its own, so the rest of the current
    // block still serves the small ones after it.
    const bool own = need > next_ / 4 && left > next_ / 8;
    const std::size_t blockSize = own ? need : std::max(need, next_);
    auto* block = static_cast<Block*>(::operator new(blockSize));
    reserved_ += blockSize;
    lastBlock_ = block;
    if (prefault_) Prefault(block, blockSize);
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

ArenaSource::ArenaSource(std::size_t firstBlock) : arena_(firstBlock) {
    arena_.prefault_ = false;
}

void* ArenaSource::Allocate(std::size_t size, std::size_t align) {
    void* fresh = nullptr;
    std::size_t freshSize = 0;
    void* p;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::size_t before = arena_.reserved_;
        p = arena_.Allocate(size, align);
        if (arena_.reserved_ != before) {
            fresh = arena_.lastBlock_;
            freshSize = arena_.reserved_ - before;
        }
    }
    if (fresh != nullptr) Prefault(fresh, freshSize);
    return p;
}

char* ArenaSource::Piece(std::size_t least, std::size_t most, const char* after, std::size_t& got) {
    void* fresh = nullptr;
    std::size_t freshSize = 0;
    char* p;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        Arena& a = arena_;
        const auto at =
            a.cur_ != nullptr && a.cur_ == after
                ? reinterpret_cast<std::uintptr_t>(after)
                : (reinterpret_cast<std::uintptr_t>(a.cur_) + (kPieceAlign - 1)) & ~(kPieceAlign - 1);
        const auto end = reinterpret_cast<std::uintptr_t>(a.end_);
        const std::size_t left = a.cur_ != nullptr && end > at ? end - at : 0;
        if (left >= least) {
            got = std::min(left, most);
            p = reinterpret_cast<char*>(at);
            a.cur_ = p + got;
        } else {
            // Less than one small request is left behind.
            const std::size_t before = a.reserved_;
            got = std::max(least, most);
            p = static_cast<char*>(a.AllocateSlow(got, kPieceAlign));
            if (a.reserved_ != before) {
                fresh = a.lastBlock_;
                freshSize = a.reserved_ - before;
            }
        }
    }
    if (fresh != nullptr) Prefault(fresh, freshSize);
    return p;
}

void ArenaSource::GiveBack(Arena& taker) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (taker.end_ != nullptr && arena_.cur_ == taker.end_) {
        arena_.cur_ = taker.cur_;
        taker.end_ = taker.cur_;
    }
}

std::size_t ArenaSource::Reserved() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return arena_.reserved_;
}

}  // namespace cfg
