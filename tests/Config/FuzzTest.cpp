#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "App/Config/Tables.h"
#include "tests/Config/ConfigFixtures.h"

// Broken blocks of every table: a reader may only succeed or raise
// TableFormatError; under the sanitizers any overrun or wild allocation fails.
namespace {

void ExpectCleanFailureOrSuccess(const cfg::TableInfo& t, const cfg::Bytes& block) {
    cfg::TableBuffer b(block);
    try {
        t.probe(b);
    } catch (const cfg::TableFormatError&) {
    }
}

TEST(Fuzz, TruncatedBlocksOfEveryTable) {
    // A cut inside a list count may still read (counts clamp to the bytes
    // left); a cut anywhere else fails. Either way nothing is read past the end.
    ConfigTest::RowMaker maker(5);
    for (const auto& t : cfg::Tables::Infos()) {
        const cfg::Bytes block = maker.Table(t.record, std::string_view(t.shape) == "one" ? 1 : 2);
        for (std::size_t n = 0; n < block.size(); ++n)
            ExpectCleanFailureOrSuccess(
                t, cfg::Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n)));
        cfg::TableBuffer half(cfg::Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2)));
        if (std::string_view(t.shape) == "one") {
            EXPECT_THROW(t.probe(half), cfg::TableFormatError) << t.registryName;
        }
    }
}

TEST(Fuzz, RandomAndMutatedBlocksOfEveryTable) {
    std::mt19937 rng(99);
    ConfigTest::RowMaker maker(6);
    for (const auto& t : cfg::Tables::Infos()) {
        for (int round = 0; round < 12; ++round) {
            cfg::Bytes block(static_cast<std::size_t>(rng() % 96));
            for (auto& byte : block) byte = static_cast<std::uint8_t>(rng());
            if (!block.empty() && round % 2 == 0)
                block[0] = static_cast<std::uint8_t>(rng() % 4);  // small counts
            ExpectCleanFailureOrSuccess(t, block);
        }
        cfg::Bytes valid = maker.Table(t.record, 2);
        for (int round = 0; round < 12 && !valid.empty(); ++round) {
            cfg::Bytes mutated = valid;
            for (int k = 0; k < 3; ++k) mutated[rng() % mutated.size()] = static_cast<std::uint8_t>(rng());
            ExpectCleanFailureOrSuccess(t, mutated);
        }
        // Huge counts must not turn into huge reservations.
        for (const char* hex : {"F0 7F FF FF FF 00", "F0 7F FF FF FF F0 7F FF FF FF F0 7F FF FF FF"})
            ExpectCleanFailureOrSuccess(t, ConfigTest::Hex(hex));
    }
}

// Whole containers, some with a few damaged blocks early and late in load
// order: each loads, or fails with a format error, and loads alike again.
TEST(Fuzz, DamagedContainersLoadOrFailCleanlyAndAlikeEachTime) {
    std::mt19937 rng(17);
    const auto& infos = cfg::Tables::Infos();
    int failed = 0;
    for (int round = 0; round < 8; ++round) {
        ConfigTest::RowMaker maker(static_cast<std::uint32_t>(round));
        cfg::ContainerWriter c;
        for (const auto& t : infos) {
            cfg::Bytes block = maker.Table(t.record, std::string_view(t.shape) == "one" ? 1 : 6);
            if (round % 2 == 1 && !block.empty() && rng() % 40 == 0)
                for (int k = 0; k < 3; ++k) block[rng() % block.size()] = static_cast<std::uint8_t>(rng());
            c.Add(t.blockName, std::move(block));
        }
        const cfg::BlockMap blocks = cfg::ParseContainer(ConfigTest::Share(c.Build()));
        const ConfigTest::LoadOutcome one = ConfigTest::LoadBlocks(blocks);
        failed += one.failed;
        EXPECT_EQ(ConfigTest::LoadBlocks(blocks).text, one.text) << "round " << round;
    }
    EXPECT_GT(failed, 0);
}

}  // namespace
