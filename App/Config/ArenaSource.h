#pragma once
#include <cstddef>
#include <mutex>

#include "App/Config/Arena.h"

namespace cfg {

// The blocks of several arenas filled on different threads at once: large
// requests and small pieces are carved from one arena under a lock, and a
// fresh block's pages are mapped after the lock is let go, so the others do
// not wait for the page clearing.
class ArenaSource {
public:
    explicit ArenaSource(std::size_t firstBlock);
    ArenaSource(const ArenaSource&) = delete;
    ArenaSource& operator=(const ArenaSource&) = delete;

    void* Allocate(std::size_t size, std::size_t align);
    // The rest of the current block, at least `least` and at most `most`
    // bytes (a new block when fewer are left); `got` is its size. It starts
    // at `after` when nothing was taken since the piece that ends there, else
    // on 16 bytes.
    char* Piece(std::size_t least, std::size_t most, const char* after, std::size_t& got);
    // Takes back the unused end of the arena's piece if nothing was taken
    // after it.
    void GiveBack(Arena& taker);
    // Bytes taken from the heap so far.
    std::size_t Reserved() const;

private:
    mutable std::mutex lock_;
    Arena arena_;
};

}  // namespace cfg
