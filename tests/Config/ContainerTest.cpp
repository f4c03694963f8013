/*
 * Tests the container's byte layout from both ends, with containers from ContainerWriter and with
 * bytes written out by hand. A container is a four-byte count and a four-byte header word, both
 * low byte first, then for each block a name with a length prefix, a four-byte length and the
 * data. ParseContainer splits this into named blocks, whose buffers the tests read back to see
 * where each one starts and stops.
 */
#include <gtest/gtest.h>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"
#include "Vell/Core/Log.h"
#include "tests/Config/ConfigFixtures.h"

using ConfigTest::Hex;
using ConfigTest::Share;

namespace {

TEST(Container, SplitsBlocksAndIgnoresHeaderWord) {
    cfg::ContainerWriter c;
    c.Add("a", Hex("01 02 03"));
    // An empty block must still appear in the map, with size 0, rather than be dropped.
    c.Add("b", {});
    const cfg::Bytes bytes = c.Build(0x12345678);
    const cfg::BlockMap blocks = cfg::ParseContainer(Share(bytes));
    ASSERT_EQ(blocks.size(), 2u);
    cfg::TableBuffer a = blocks.at("a").Buffer();
    EXPECT_EQ(a.Size(), 3);
    EXPECT_EQ(a.ReadInt(), 1);
    EXPECT_EQ(blocks.at("b").Buffer().Size(), 0);
}

TEST(Container, LongNamesTakeATwoBytePrefix) {
    cfg::ContainerWriter c;
    const std::string name(200, 'n');
    c.Add(name, Hex("2A"));
    const cfg::Bytes bytes = c.Build();
    // The count and header word fill bytes 0 to 7. The length 200 is 1 * 128 + 72, sent seven bits
    // at a time from the low end: 72 with the continuation bit set is 0xC8, then 0x01.
    EXPECT_EQ(bytes[8], 0xC8);
    EXPECT_EQ(bytes[9], 0x01);
    EXPECT_EQ(cfg::ParseContainer(Share(bytes)).at(name).Buffer().ReadInt(), 42);
}

TEST(Container, ACountBelowOneMeansNoBlocks) {
    // The count is signed: four FF bytes read as -1, not as a huge number of blocks.
    for (const char* bytes : {"00 00 00 00 00 00 00 00", "FF FF FF FF 00 00 00 00"})
        EXPECT_TRUE(cfg::ParseContainer(Share(Hex(bytes))).empty()) << bytes;
}

TEST(Container, MalformedContainersFail) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    // A 32-bit length needs five bytes at most, so a sixth is an error, and FF FF FF FF 0F decodes
    // to -1. In the cut block case "a" claims four bytes where two remain, which only the last
    // block may do.
    const Case cases[] = {
        {"ends inside the count", "01 00"},
        {"ends inside the header word", "01 00 00 00 00"},
        {"ends inside the name", "01 00 00 00 00 00 00 00 05 61 62"},
        {"ends inside the length", "01 00 00 00 00 00 00 00 01 61 02 00"},
        {"name length of six bytes", "01 00 00 00 00 00 00 00 80 80 80 80 80 01"},
        {"negative name length", "01 00 00 00 00 00 00 00 FF FF FF FF 0F"},
        {"negative block length", "01 00 00 00 00 00 00 00 01 61 FF FF FF FF"},
        {"a cut block before another", "02 00 00 00 00 00 00 00 01 61 04 00 00 00 01 02"},
        {"repeated name", "02 00 00 00 00 00 00 00 01 61 00 00 00 00 01 61 00 00 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(cfg::ParseContainer(Share(Hex(c.bytes))), cfg::TableFormatError) << c.what;
}

TEST(Container, BytesAfterTheLastBlockAreNotRead) {
    struct Case {
        const char* what;
        const char* bytes;
        std::size_t blocks;
    };
    const Case cases[] = {
        {"a byte after the last block", "01 00 00 00 00 00 00 00 01 61 01 00 00 00 07 EE", 1},
        {"a block after a count below one", "FF FF FF FF 00 00 00 00 01 61 00 00 00 00", 0},
    };
    for (const auto& c : cases) {
        // Clears what earlier code logged, so the check at the end of the pass sees this parse
        // alone: the extra bytes must not even cause a warning.
        Vell::Log::ClearEntries();
        const cfg::BlockMap blocks = cfg::ParseContainer(Share(Hex(c.bytes)));
        ASSERT_EQ(blocks.size(), c.blocks) << c.what;
        if (c.blocks == 1) {
            cfg::TableBuffer a = blocks.at("a").Buffer();
            ASSERT_EQ(a.Size(), 1) << c.what;
            EXPECT_EQ(a.ReadInt(), 7) << c.what;
        }
        EXPECT_TRUE(Vell::Log::Entries().empty()) << c.what;
    }
}

// The last block, longer than what remains, keeps the bytes there are: the
// read that goes past them fails, not the container.
TEST(Container, ABlockRunningPastTheEndIsCutToWhatRemains) {
    const cfg::BlockMap blocks =
        cfg::ParseContainer(Share(Hex("01 00 00 00 00 00 00 00 01 61 04 00 00 00 01 02")));
    cfg::TableBuffer a = blocks.at("a").Buffer();
    ASSERT_EQ(a.Size(), 2);
    EXPECT_EQ(a.ReadInt(), 1);
    // Both remaining bytes are still readable; only the third read fails.
    EXPECT_EQ(a.ReadInt(), 2);
    EXPECT_THROW(a.ReadInt(), cfg::TableFormatError);
}

TEST(Container, ADamagedNameIsShownEscapedAndWhole) {
    // Name "a\0\xFFb" (4 bytes), twice.
    try {
        cfg::ParseContainer(
            Share(Hex("02 00 00 00 00 00 00 00 04 61 00 FF 62 00 00 00 00 04 61 00 FF 62 00 00 00 00")));
        FAIL() << "a repeated name was read";
    } catch (const cfg::TableFormatError& e) {
        // The zero byte must be escaped: a raw one would end the C string from what() right after
        // the "a".
        EXPECT_EQ(std::string(e.what()), "design data: duplicate block \"a\\x00\\xffb\"");
    }
}

TEST(Container, BlocksShareTheContainerBytes) {
    cfg::ContainerWriter c;
    c.Add("x", Hex("07"));
    auto bytes = Share(c.Build());
    const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
    // Pointer equality shows that nothing was copied, and that each block holds a share in the
    // container's buffer.
    EXPECT_EQ(blocks.at("x").owner.get(), bytes.get());
}

}  // namespace
