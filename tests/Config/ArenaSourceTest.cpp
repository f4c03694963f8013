#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "App/Config/ArenaSource.h"

namespace {

struct Taken {
    const unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

// Arenas filled at once on their own threads, drawing on one source: small
// requests from pieces, larger ones straight from the source, now and then
// one that takes a block of its own.
TEST(ArenaSource, ArenasFilledAtOnceNeverShareAByte) {
    constexpr int kThreads = 4;
    cfg::ArenaSource source(std::size_t{64} << 10);
    std::vector<cfg::Arena> arenas;
    for (int t = 0; t < kThreads; ++t) arenas.emplace_back(source);
    std::vector<std::vector<Taken>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 rng(static_cast<std::uint32_t>(t));
            for (int i = 0; i < 4000; ++i) {
                const std::size_t size = i % 997 == 0  ? 100000
                                         : i % 37 == 0 ? 300 + rng() % 4000
                                                       : 1 + rng() % 200;
                const std::size_t align = std::size_t{1} << (rng() % 5);
                auto* p =
                    static_cast<unsigned char*>(arenas[static_cast<std::size_t>(t)].Allocate(size, align));
                const auto mark = static_cast<unsigned char>(t * 60 + i % 60 + 1);
                std::memset(p, mark, size);
                taken[static_cast<std::size_t>(t)].push_back({p, size, mark});
                if (reinterpret_cast<std::uintptr_t>(p) % align != 0) ADD_FAILURE() << "misaligned";
            }
        });
    }
    for (std::thread& th : threads) th.join();

    std::vector<Taken> all;
    std::size_t asked = 0;
    for (const auto& list : taken) {
        all.insert(all.end(), list.begin(), list.end());
        for (const Taken& k : list) asked += k.size;
    }
    for (const Taken& k : all)
        ASSERT_TRUE(std::all_of(k.at, k.at + k.size, [&k](unsigned char c) { return c == k.mark; }));
    std::sort(all.begin(), all.end(), [](const Taken& a, const Taken& b) { return a.at < b.at; });
    for (std::size_t i = 1; i < all.size(); ++i) ASSERT_LE(all[i - 1].at + all[i - 1].size, all[i].at);
    EXPECT_GE(source.Reserved(), asked);
}

// One arena alone on a source grows its piece in place, and gives back what
// it did not use, so the next taker starts where it stopped.
TEST(ArenaSource, APieceGrowsInPlaceAndItsUnusedEndIsGivenBack) {
    cfg::ArenaSource source(std::size_t{64} << 10);
    cfg::Arena arena(source);
    auto* first = static_cast<char*>(arena.Allocate(8, 8));
    char* last = first;
    for (int i = 1; i < 2000; ++i) {
        auto* p = static_cast<char*>(arena.Allocate(8, 8));
        if (p != last + 8) break;
        last = p;
    }
    EXPECT_EQ(last, first + 8 * 1999);
    source.GiveBack(arena);
    cfg::Arena other(source);
    EXPECT_EQ(static_cast<char*>(other.Allocate(16, 16)), first + 8 * 2000);
}

// A request past the arena's step gets a block cut to its size, alignment
// and header; the next one, aligned further, must not land past that block.
// Under the sanitizers a write past it fails the test.
TEST(Arena, AnAlignedRequestAfterABlockCutToFitTakesANewBlock) {
    struct Sequence {
        const char* name;
        std::vector<std::pair<std::size_t, std::size_t>> requests;  // size, alignment
        bool onSource;
    };
    const std::vector<Sequence> sequences = {
        {"a Vitality block's 102 rows, one start time, then one reward", {{4080, 4}, {4, 4}, {32, 8}}, false},
        {"two copies, then a list, from the start-up registry's source",
         {{60000, 1}, {70001, 1}, {320, 8}},
         true},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        cfg::ArenaSource source(std::size_t{64} << 10);
        cfg::Arena arena(4096);
        std::vector<std::pair<unsigned char*, std::size_t>> taken;
        for (const auto& [size, align] : s.requests) {
            auto* p = static_cast<unsigned char*>(s.onSource ? source.Allocate(size, align)
                                                             : arena.Allocate(size, align));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % align, 0u);
            std::memset(p, 0xA5, size);
            taken.emplace_back(p, size);
        }
        std::sort(taken.begin(), taken.end());
        for (std::size_t i = 1; i < taken.size(); ++i)
            EXPECT_LE(taken[i - 1].first + taken[i - 1].second, taken[i].first);
    }
}

}  // namespace
