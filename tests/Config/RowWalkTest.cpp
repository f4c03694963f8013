#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "App/Config/Gen/Skips.h"
#include "App/Config/RowShare.h"
#include "App/Config/RowSkip.h"
#include "App/Config/TableFormatError.h"
#include "App/Config/Tables.h"
#include "tests/Config/ConfigFixtures.h"

// A big table's rows are handed out in runs found by walking the block: a
// walk must end each row where its read ends, and a load that walks must
// end as the plain read does, tables or error.
namespace {

// Walks a block's count and rows; where the walk ended, from the start.
std::ptrdiff_t Walk(const cfg::Bytes& block, void (*skip)(cfg::RowSkip&)) {
    cfg::RowSkip s(block.data(), block.data() + block.size());
    for (std::int32_t n = s.IntValue(); n > 0; --n) skip(s);
    return s.Where() - block.data();
}

TEST(RowWalk, EveryRecordsWalkEndsWhereItsRowsEndAndNeverPastACut) {
    ConfigTest::RowMaker maker(3);
    for (const auto& [record, skip] : cfg::skip::kRecords) {
        const cfg::Bytes block = maker.Table(record, 12);
        EXPECT_EQ(Walk(block, skip), static_cast<std::ptrdiff_t>(block.size())) << record;
        // A cut block fails, or walks as far as a clamped count lets it;
        // under the sanitizers a read past the cut fails the test.
        const cfg::Bytes two = maker.Table(record, 2);
        for (std::size_t n = 0; n < two.size(); ++n) {
            const cfg::Bytes cut(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(n));
            try {
                EXPECT_LE(Walk(cut, skip), static_cast<std::ptrdiff_t>(n)) << record;
            } catch (const cfg::TableFormatError&) {
            }
        }
    }
}

// A text's walk ends past its bytes when they end at the block's end, and
// fails when they would end one byte past it, in either length form.
TEST(RowWalk, ATextEndingAtTheBlocksEndIsSkippedAndOneBytePastFails) {
    struct Case {
        cfg::Bytes bytes;
        std::ptrdiff_t end;  // -1: fails
    };
    const Case cases[] = {
        {{0}, 1},  {{3, 'a', 'b', 'c'}, 4},  {{3, 'a', 'b'}, -1},
        {{1}, -1}, {{0x80, 2, 'a', 'b'}, 4}, {{0x80, 2, 'a'}, -1},
    };
    for (const Case& c : cases) {
        cfg::RowSkip s(c.bytes.data(), c.bytes.data() + c.bytes.size());
        if (c.end < 0) {
            EXPECT_THROW(s.Text(), cfg::TableFormatError) << c.bytes.size();
        } else {
            s.Text();
            EXPECT_EQ(s.Where() - c.bytes.data(), c.end);
        }
    }
}

// The biggest table sound, damaged in a few bytes or cut short, among empty
// ones: one thread reads it in order, many walk it and read it in runs.
TEST(RowWalk, ABigTableWalkedAndReadInRunsLoadsAsOneThreadReadsIt) {
    std::mt19937 rng(23);
    int failed = 0, loaded = 0;
    for (int round = 0; round < 10; ++round) {
        ConfigTest::RowMaker maker(static_cast<std::uint32_t>(round));
        cfg::Bytes block = maker.Table("Combat.FFSkillCfg", 300);
        ASSERT_GE(block.size(), static_cast<std::size_t>(cfg::RowShare::kFromBytes));
        if (round % 3 == 1)
            for (int k = 0; k < 2; ++k) block[rng() % block.size()] = static_cast<std::uint8_t>(rng());
        if (round % 3 == 2) block.resize(block.size() - 1 - rng() % (block.size() / 2));
        cfg::ContainerWriter c = ConfigTest::MinimalContainer();
        c.Set("combat_ffskill", std::move(block));
        const cfg::BlockMap blocks = cfg::ParseContainer(ConfigTest::Share(c.Build()));
        const ConfigTest::LoadOutcome one = ConfigTest::LoadAtWidth(blocks, 1);
        failed += one.failed;
        loaded += !one.failed;
        EXPECT_EQ(ConfigTest::LoadAtWidth(blocks, 8).text, one.text) << "round " << round;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(loaded, 0);
}

}  // namespace
