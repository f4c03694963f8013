// A player's random draws: pinned for a fixed seed (the expected values are
// SHA-256 as any other implementation computes it, so they hold whatever
// standard library the server is built with), and the secret seed that every
// player is given, older stores included.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Draws.h"

namespace PlayServer::Test {
namespace {

using Services::Draws;

std::string CountingSeed() {
    std::string seed;
    for (int i = 0; i < 32; ++i) seed += static_cast<char>(i);
    return seed;
}

TEST(PlayServerDraws, AFixedSeedGivesPinnedDrawsAndMappings) {
    // The first six raw draws span two blocks.
    Draws raw(CountingSeed(), "equipment");
    const std::vector<std::uint64_t> expected{0x727e1f539ac81f0cull, 0x9c6b827ce5ff4845ull,
                                              0x79023082f52c2e6dull, 0x3d55e7ff2b996d3eull,
                                              0xe581432ca5f4fe1aull, 0xf5e10aadb88c6e90ull};
    for (const std::uint64_t e : expected) EXPECT_EQ(raw.Next(), e);
    EXPECT_EQ(raw.Taken(), 6u);
    // Going on from a count kept across a restart, mid-block.
    EXPECT_EQ(Draws(CountingSeed(), "equipment", 5).Next(), expected[5]);
    // Another stream of the same seed is another sequence.
    EXPECT_EQ(Draws(CountingSeed(), "veins").Next(), 0xaf61423de4214c05ull);

    Draws below(CountingSeed(), "equipment");
    for (const std::uint64_t e : {6u, 7u, 5u, 4u, 8u}) EXPECT_EQ(below.Below(10), e);
    // Past half the range, the draws under 2^64 mod n are thrown away: the
    // first draw is, the second is taken.
    Draws rejecting(CountingSeed(), "equipment");
    EXPECT_EQ(rejecting.Below((1ull << 63) + 1), 0x1c6b827ce5ff4844ull);
    EXPECT_EQ(rejecting.Taken(), 2u);
    EXPECT_EQ(rejecting.Below(0), 0u);

    Draws between(CountingSeed(), "equipment");
    for (const std::int64_t e : {-3, -3, 3, 2, 2}) EXPECT_EQ(between.Between(3, -3), e);
    Draws whole(CountingSeed(), "equipment");
    EXPECT_EQ(
        whole.Between(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
        -973306025525895412);

    Draws unit(CountingSeed(), "equipment");
    for (const double e : {0.4472369746315795, 0.6110154681136893, 0.47268965909204097})
        EXPECT_DOUBLE_EQ(unit.Unit(), e);
}

// A store written before seeds were kept: its players table has no seed.
class OlderStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("older-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "players.sqlite").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE players (userId INTEGER PRIMARY KEY AUTOINCREMENT, authSource "
                         "INTEGER NOT NULL, authId TEXT NOT NULL, accessToken TEXT NOT NULL DEFAULT '', "
                         "createAt INTEGER NOT NULL, UNIQUE(authSource, authId));"
                         "INSERT INTO players (authSource, authId, createAt) VALUES (0, 'old', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(OlderStore, ItsPlayerIsGivenASecretSeedOnceAndKeepsIt) {
    std::string first;
    {
        PlayerStore store(dir_);
        ASSERT_TRUE(store.FindById(1));
        store.Atomically([&] { first = store.Seed(1); });
        EXPECT_EQ(first.size(), kSeedBytes);
        EXPECT_EQ(store.Seed(1), first);
        // A new player has its own from the start.
        const Player fresh = store.Create(0, "new", 2);
        EXPECT_EQ(store.Seed(fresh.userId).size(), kSeedBytes);
        EXPECT_NE(store.Seed(fresh.userId), first);
        EXPECT_THROW(store.Seed(99), std::runtime_error);
    }
    PlayerStore reopened(dir_);
    EXPECT_EQ(reopened.Seed(1), first);
}

}  // namespace
}  // namespace PlayServer::Test
