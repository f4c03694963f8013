#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Vell/Core/BlockPool.h"

namespace Vell {
namespace {

TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsSizeOnItsThread) {
    BlockPool::Trim();
    void* a = BlockPool::Allocate(40);
    void* big = BlockPool::Allocate(100);
    BlockPool::Free(a, 40);
    EXPECT_EQ(BlockPool::CachedBlocks(), 1u);
    EXPECT_EQ(BlockPool::CachedBytes(), 48u);
    // Another size class does not take it; a request rounding to the same class does.
    void* other = BlockPool::Allocate(100 - 16);
    EXPECT_NE(other, a);
    void* again = BlockPool::Allocate(33);
    EXPECT_EQ(again, a);
    EXPECT_EQ(BlockPool::CachedBlocks(), 0u);
    BlockPool::Free(again, 33);
    BlockPool::Free(other, 84);
    BlockPool::Free(big, 100);

    // Beyond the small sizes, blocks go straight back to the heap.
    const std::size_t kept = BlockPool::CachedBlocks();
    BlockPool::Free(BlockPool::Allocate(64 * 1024), 64 * 1024);
    EXPECT_EQ(BlockPool::CachedBlocks(), kept);
    BlockPool::Trim();
    EXPECT_EQ(BlockPool::CachedBlocks(), 0u);
    EXPECT_EQ(BlockPool::CachedBytes(), 0u);
}

TEST(BlockPoolTest, ABlockFreedOnAnotherThreadJoinsThatThreadsCache) {
    BlockPool::Trim();
    void* block = BlockPool::Allocate(200);
    std::size_t keptThere = 0;
    std::thread([&] {
        BlockPool::Free(block, 200);
        keptThere = BlockPool::CachedBlocks();
        // The thread's end hands it back to the heap (the sanitizers see a leak otherwise).
    }).join();
    EXPECT_EQ(keptThere, 1u);
    EXPECT_EQ(BlockPool::CachedBlocks(), 0u);
}

TEST(BlockPoolTest, TheAllocatorServesSharedObjectsAndContainers) {
    BlockPool::Trim();
    {
        auto shared = std::allocate_shared<std::string>(PoolAllocator<std::string>{}, 40, 'x');
        std::vector<int, PoolAllocator<int>> list(10, 7);
        EXPECT_EQ(*shared, std::string(40, 'x'));
        EXPECT_EQ(list[9], 7);
    }
    EXPECT_EQ(BlockPool::CachedBlocks(), 2u);
    BlockPool::Trim();
}

}  // namespace
}  // namespace Vell
