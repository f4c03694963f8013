#include <gtest/gtest.h>

#include <string>

#include "App/Config/Arena.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "tests/Config/ConfigFixtures.h"

// A row's reads keep the position to themselves and hand it back at the
// row's end: checked once for a run of fields far from the block's end, and
// each read alone near it.
namespace {

using ConfigTest::Hex;

// ID 300, "ab", a three-byte character, 5, true, [70000, 1], [].
// The reads start at bytes 0, 2, 5, 9, 10, 11 (elements 12, 15) and 16.
const char* kRow = "81 2C 02 61 62 03 E4 B8 8D 05 01 02 C1 11 70 01 00";
constexpr int kRowBytes = 17;

void ExpectTheRow(const cfg::Auto::GameRunStateDefine& r, const std::string& where) {
    EXPECT_EQ(r.ID, 300) << where;
    EXPECT_EQ(r.BindUIName, "ab") << where;
    EXPECT_EQ(r.TypeName, "\xE4\xB8\x8D") << where;
    EXPECT_EQ(r.Priority, 5) << where;
    EXPECT_TRUE(r.IsLoop) << where;
    EXPECT_EQ(r.ExpressionIDs, (std::vector<int>{70000, 1})) << where;
    EXPECT_TRUE(r.SecondExpressionIDs.empty()) << where;
}

TEST(RowReads, ARowReadsTheSameAtEveryDistanceFromTheBlocksEnd) {
    for (const bool inArena : {true, false}) {
        for (int after = 0; after <= 24; ++after) {
            std::string hex = kRow;
            for (int i = 0; i < after; ++i) hex += " A5";
            cfg::TableBuffer b(Hex(hex));
            cfg::Arena arena;
            const cfg::ArenaScope scope(b, inArena ? &arena : nullptr);
            const cfg::Auto::GameRunStateDefine row(b);
            const std::string where = std::to_string(after) + " bytes after" + (inArena ? "" : ", no arena");
            ExpectTheRow(row, where);
            EXPECT_EQ(b.Position(), kRowBytes) << where;
        }
    }
}

TEST(RowReads, ACutRowFailsAtTheReadItCut) {
    // By the bytes kept: where the failing read began, or past a text's
    // length when its bytes are cut. A list's count is clamped to the bytes
    // left, so a cut list fails at an element, or at the count after it
    // when none is left.
    const int failsAt[kRowBytes] = {0, 0, 2, 3, 3, 5, 6, 6, 6, 9, 10, 11, 12, 12, 12, 15, 16};
    const cfg::Bytes row = Hex(kRow);
    for (const bool inArena : {true, false}) {
        for (int kept = 0; kept < kRowBytes; ++kept) {
            cfg::TableBuffer b(cfg::Bytes(row.begin(), row.begin() + kept));
            cfg::Arena arena;
            const cfg::ArenaScope scope(b, inArena ? &arena : nullptr);
            EXPECT_THROW(cfg::Auto::GameRunStateDefine{b}, cfg::TableFormatError) << kept;
            EXPECT_EQ(b.Position(), failsAt[kept]) << kept << (inArena ? "" : ", no arena");
        }
    }
}

TEST(RowReads, EveryTableRoundTripsWithItsRowsAtEveryDistanceFromTheEnd) {
    // The last rows read near the end: each read there checks itself.
    ConfigTest::RowMaker maker(23);
    for (const auto& t : cfg::Tables::Infos()) {
        const cfg::Bytes block = maker.Table(t.record, std::string_view(t.shape) == "one" ? 1 : 2);
        for (int after = 1; after <= 12; ++after) {
            cfg::Bytes longer = block;
            longer.insert(longer.end(), static_cast<std::size_t>(after), 0xA5);
            cfg::TableBuffer b(longer);
            EXPECT_EQ(t.roundTrip(b), block) << t.registryName << ", " << after << " bytes after";
        }
    }
}

}  // namespace
