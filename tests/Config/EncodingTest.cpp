/*
 * Pins the byte forms that BlockWriter produces and TableBuffer reads back, for compact ints and
 * longs, fixed-width numbers, strings, texts and list counts. The value tests compare written
 * bytes with literal hex and then read that hex, so a mistake made alike in writer and reader
 * still shows. The failure tests feed damaged blocks and look at the exception and, in many cases,
 * at the position the reader is left in. Texts are read with and without an Arena, because that
 * decides whether a text points into the block or owns its bytes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "App/Config/Arena.h"
#include "App/Config/BlockWriter.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/TableBuffer.h"
#include "tests/Config/ConfigFixtures.h"

using ConfigTest::Hex;
using ConfigTest::ToHex;

namespace {

// The hex is the one form the writer must choose. It is compared as text with ToHex, so it has to
// be upper case with single spaces.
struct IntCase {
    std::int32_t value;
    const char* bytes;
};

// The leading one bits of the first byte tell the length, and its other bits are the top of a
// big-endian value. 300 is 0x12C, so it becomes 0x80 | 0x01 and then 0x2C. Pairs such as 127 and
// 128 or 16383 and 16384 stand on both sides of a step in length. From 2^28 up, and for negative
// values, the form is F0 and four full bytes.
const IntCase kIntCases[] = {
    {0, "00"},
    {127, "7F"},
    {128, "80 80"},
    {300, "81 2C"},
    {16383, "BF FF"},
    {16384, "C0 40 00"},
    {100000, "C1 86 A0"},
    {2097152, "E0 20 00 00"},
    {10000580, "E0 98 98 C4"},
    {268435456, "F0 10 00 00 00"},
    {2147483647, "F0 7F FF FF FF"},
    {-1, "F0 FF FF FF FF"},
    {-10000, "F0 FF FF D8 F0"},
    {std::numeric_limits<std::int32_t>::min(), "F0 80 00 00 00"},
};

TEST(Encoding, CompactIntWorkedExamplesBothWays) {
    for (const auto& c : kIntCases) {
        cfg::BlockWriter w;
        w.WriteInt(c.value);
        EXPECT_EQ(ToHex(w.Data()), c.bytes) << c.value;
        cfg::TableBuffer b(Hex(c.bytes));
        EXPECT_EQ(b.ReadInt(), c.value) << c.bytes;
        // The value alone would not show a reader that steps over too few or too many bytes, which
        // would shift whatever field comes next.
        EXPECT_EQ(b.Remaining(), 0) << c.bytes;
    }
}

struct LongCase {
    std::int64_t value;
    const char* bytes;
};

// Below 2^28 a long looks like an int. F0 to F7 then hold three high bits ahead of four bytes:
// 2^32 is F1 and four zeros, while 2^35 no longer fits and moves on to F8 with five bytes. FE has
// seven bytes behind it and FF eight, so -1 takes nine bytes here and five as an int.
const LongCase kLongCases[] = {
    {300, "81 2C"},
    {268435455, "EF FF FF FF"},
    {268435456, "F0 10 00 00 00"},
    {4294967296, "F1 00 00 00 00"},
    {34359738368, "F8 08 00 00 00 00"},
    {1099511627776, "F9 00 00 00 00 00"},
    {281474976710656, "FD 00 00 00 00 00 00"},
    {72057594037927935, "FE FF FF FF FF FF FF FF"},
    {72057594037927936, "FF 01 00 00 00 00 00 00 00"},
    {-1, "FF FF FF FF FF FF FF FF FF"},
    {9223372036854775807, "FF 7F FF FF FF FF FF FF FF"},
};

TEST(Encoding, CompactLongWorkedExamplesBothWays) {
    for (const auto& c : kLongCases) {
        cfg::BlockWriter w;
        w.WriteLong(c.value);
        EXPECT_EQ(ToHex(w.Data()), c.bytes) << c.value;
        cfg::TableBuffer b(Hex(c.bytes));
        EXPECT_EQ(b.ReadLong(), c.value) << c.bytes;
        EXPECT_EQ(b.Remaining(), 0) << c.bytes;
        // Far from the block's end the tail is read in one load.
        cfg::TableBuffer followed(Hex(std::string(c.bytes) + " A5 A5 A5 A5 A5 A5 A5 A5 A5"));
        EXPECT_EQ(followed.ReadLong(), c.value) << c.bytes;
        // The nine A5 bytes must stay unread: a wide load may touch them, but neither the value
        // nor the position may take them in.
        EXPECT_EQ(followed.Remaining(), 9) << c.bytes;
    }
}

TEST(Encoding, ReaderAcceptsLongerFormsAndIntAndLongDifferOnTheFiveByteRow) {
    struct Case {
        const char* bytes;
        std::int32_t asInt;
        std::int64_t asLong;
    };
    // C0 01 2C is 300 in three bytes where the writer uses two. In the last row the same bytes are
    // -1 as an int but 4294967295 as a long, so a field must be read with the width it was written
    // with.
    const Case cases[] = {
        {"C0 01 2C", 300, 300},
        {"F5 00 00 00 01", 1, 5ll * 4294967296ll + 1},  // the int ignores the low nibble
        {"F0 FF FF FF FF", -1, 4294967295ll},
    };
    for (const auto& c : cases) {
        cfg::TableBuffer i(Hex(c.bytes));
        EXPECT_EQ(i.ReadInt(), c.asInt) << c.bytes;
        cfg::TableBuffer l(Hex(c.bytes));
        EXPECT_EQ(l.ReadLong(), c.asLong) << c.bytes;
    }
}

TEST(Encoding, FixedWidthValues) {
    cfg::BlockWriter w;
    w.WriteFloat(1.0f);
    w.WriteFloat(0.5f);
    w.WriteDouble(1.5);
    w.WriteBool(true);
    w.WriteString("");
    w.WriteString("abc");
    // Floats and doubles are little-endian, unlike the compact ints: 1.0f is 0x3F800000 and comes
    // out as 00 00 80 3F. The empty string is nothing but its length byte 00.
    EXPECT_EQ(ToHex(w.Data()), "00 00 80 3F 00 00 00 3F 00 00 00 00 00 00 F8 3F 01 00 03 61 62 63");
    cfg::TableBuffer b(w.Take());
    EXPECT_EQ(b.ReadFloat(), 1.0f);
    EXPECT_EQ(b.ReadFloat(), 0.5f);
    EXPECT_EQ(b.ReadDouble(), 1.5);
    EXPECT_TRUE(b.ReadBool());
    EXPECT_EQ(b.ReadString(), "");
    EXPECT_EQ(b.ReadString(), "abc");
    cfg::TableBuffer anyNonZero(Hex("7F"));
    EXPECT_TRUE(anyNonZero.ReadBool());
}

TEST(Encoding, ShortReadsFailWithoutMovingThePosition) {
    struct Case {
        const char* bytes;
        int kind;  // 0 int, 1 long, 2 float, 3 double, 4 vector3, 5 string
    };
    // C0 announces three bytes and gets two; FF announces nine and gets eight. The Vector3 row
    // holds two whole floats, so position 0 afterwards shows that a partly available vector is not
    // consumed in part.
    const Case cases[] = {
        {"C0 00", 0},
        {"", 0},
        {"F0 FF FF FF", 0},
        {"FF 00 00 00 00 00 00 00", 1},
        {"00 00 80", 2},
        {"01 00 00 00 00 00 00", 3},
        {"00 00 80 3F 00 00 80 3F", 4},
    };
    for (const auto& c : cases) {
        cfg::TableBuffer b(Hex(c.bytes));
        auto read = [&] {
            switch (c.kind) {
                case 0:
                    b.ReadInt();
                    break;
                case 1:
                    b.ReadLong();
                    break;
                case 2:
                    b.ReadFloat();
                    break;
                case 3:
                    b.ReadDouble();
                    break;
                case 4:
                    b.ReadVector3();
                    break;
                default:
                    b.ReadString();
                    break;
            }
        };
        EXPECT_THROW(read(), cfg::TableFormatError) << c.bytes;
        EXPECT_EQ(b.Position(), 0) << c.bytes;
    }
}

TEST(Encoding, StringLengths) {
    // n < 1 is the empty string and consumes only the length.
    cfg::TableBuffer negative(Hex("F0 FF FF FF FF 41"));
    EXPECT_EQ(negative.ReadString(), "");
    EXPECT_EQ(negative.Position(), 5);
    // A length near INT32_MAX must not wrap the bounds check.
    // A length past the block's end fails with the length read.
    cfg::TableBuffer huge(Hex("F0 7F FF FF FF 41 42"));
    EXPECT_THROW(huge.ReadString(), cfg::TableFormatError);
    // Unlike a short int, a short string leaves the position behind its length, because the five
    // length bytes were complete and already consumed when the check failed.
    EXPECT_EQ(huge.Position(), 5);
    cfg::TableBuffer past(Hex("05 61 62"));
    EXPECT_THROW(past.ReadString(), cfg::TableFormatError);
    EXPECT_EQ(past.Position(), 1);
    cfg::Arena arena;
    // ReadText needs the same check when it has an arena, since a text that views the block would
    // otherwise reach past its end.
    cfg::TableBuffer viewed(Hex("05 61 62"));
    viewed.SetArena(&arena);
    EXPECT_THROW(viewed.ReadText(), cfg::TableFormatError);
    EXPECT_EQ(viewed.Position(), 1);
}

TEST(Encoding, IllFormedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The leading length counts the raw bytes, not the result: 03 61 FF 62 takes three bytes and
    // gives five, as EF BF BD stands in for FF. ED A0 80 gives one replacement per byte, while E4
    // B8 gives a single one, because those two bytes are a valid beginning of a longer sequence.
    const Case cases[] = {
        {"03 E4 B8 8D", "\xE4\xB8\x8D"},
        {"03 61 FF 62",
         "a\xEF\xBF\xBD"
         "b"},
        {"02 C0 AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"03 ED A0 80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"02 E4 B8", "\xEF\xBF\xBD"},                             // a cut sequence is one replacement
        {"03 E4 B8 41",
         "\xEF\xBF\xBD"
         "A"},  // and reading goes on after it
    };
    for (const auto& c : cases) {
        cfg::TableBuffer b(Hex(c.bytes));
        EXPECT_EQ(b.ReadString(), c.text) << c.bytes;
    }
}

TEST(Encoding, TextsViewTheBlockWithAnArenaAndAreCopiedWithout) {
    const cfg::Bytes bytes = Hex("02 68 69 03 61 FF 62 03 E4 B8 8D");
    cfg::Arena arena;
    cfg::TableBuffer viewed(bytes);
    viewed.SetArena(&arena);
    const cfg::Text plain = viewed.ReadText();
    const cfg::Text repaired = viewed.ReadText();
    const cfg::Text wide = viewed.ReadText();
    // Offsets are measured from a text of the same buffer, so they hold wherever that buffer keeps
    // its bytes. The length bytes sit at 0, 3 and 7, which puts the third text at 8.
    const char* block = plain.data() - 1;  // behind the length byte
    EXPECT_EQ(plain, "hi");
    EXPECT_EQ(wide.data(), block + 8) << "well-formed UTF-8 is not copied";
    EXPECT_EQ(repaired,
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_GT(arena.Reserved(), 0u) << "a repaired text lives in the arena";

    cfg::Text owned;
    {
        // This buffer has no arena and is destroyed before the text is compared, so the text must
        // have its own copy.
        cfg::TableBuffer alone(bytes);
        owned = alone.ReadText();
    }
    EXPECT_EQ(owned, "hi");
}

// A text keeps its length in front of its bytes, in every length form; the
// five-byte forms a block may hold are copied, since 0xFF leads a text's own bytes.
TEST(Encoding, TextLengthsReadBackInEveryForm) {
    // The sizes touch the edges between one, two and three length bytes, and 2097152 (2^21) is the
    // first that needs four.
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128},
                                std::size_t{16383}, std::size_t{16384}, std::size_t{2097152}}) {
        std::string s(n, 'x');
        // A different last letter exposes a view that starts a byte off, which a run of equal
        // letters could hide.
        if (n) s.back() = 'z';
        cfg::Arena arena;
        const cfg::Text owned(s);
        const cfg::Text copied = cfg::CopyText(arena, s);
        cfg::BlockWriter w;
        w.WriteString(s);
        cfg::TableBuffer b(w.Take());
        b.SetArena(&arena);
        const cfg::Text viewed = b.ReadText();
        for (const cfg::Text* t : {&owned, &copied, &viewed}) EXPECT_EQ(t->view(), s) << n;
        EXPECT_EQ(b.Remaining(), 0) << n;
    }
    // Both prefixes mean length 2, because an int read ignores the low nibble of the first byte,
    // even when it is FF.
    for (const char* longForm : {"F0 00 00 00 02 68 69", "FF 00 00 00 02 68 69"}) {
        const cfg::Bytes bytes = Hex(longForm);
        cfg::Arena arena;
        cfg::TableBuffer b(bytes);
        b.SetArena(&arena);
        cfg::Text t = b.ReadText();
        EXPECT_EQ(t, "hi") << longForm;
        // The copy is taken before t lets go of its text and must stay readable after that.
        const cfg::Text copy = t;
        t = cfg::Text();  // a viewed 0xFF length would be freed here
        EXPECT_EQ(copy, "hi") << longForm;
    }
}

TEST(Encoding, CountsAreClampedToTheBytesLeftAndNegativeCountsFail) {
    cfg::TableBuffer big(Hex("F0 7F FF FF FF 01 02"));
    // The claimed 2147483647 is cut down to the two bytes left.
    EXPECT_EQ(big.ReadCount(), 2);
    // Elements of at least four bytes: nine bytes hold two of them, and a
    // count of more fails before any is read.
    cfg::TableBuffer fits(Hex("02 01 02 03 04 05 06 07 08 09"));
    EXPECT_EQ(fits.ReadCount(4), 2);
    // Three elements of four bytes need twelve and only nine follow. The largest int checks that
    // the size comparison does not overflow. The position must be back before the count in both
    // cases.
    for (const char* count : {"03", "F0 7F FF FF FF"}) {
        cfg::TableBuffer wide(Hex(std::string(count) + " 01 02 03 04 05 06 07 08 09"));
        EXPECT_THROW(wide.ReadCount(4), cfg::TableFormatError) << count;
        EXPECT_EQ(wide.Position(), 0) << count;
    }
    // With nothing behind the count the result is 0 and no exception, although five elements are
    // claimed.
    cfg::TableBuffer empty(Hex("05"));
    EXPECT_EQ(empty.ReadCount(4), 0);
    cfg::TableBuffer negative(Hex("F0 FF FF FF FF 01"));
    EXPECT_THROW(negative.ReadCount(), cfg::TableFormatError);
    EXPECT_EQ(negative.Position(), 0);
}

TEST(Encoding, AListThatClaimsMoreRecordsThanItsBytesHoldFailsItsRow) {
    // GM row 7, "k", 1, then a list of three-byte items at the row's end.
    for (const bool inArena : {true, false}) {
        // An item is an id, an amount and a list, so at least three bytes. The last list claims
        // two items with five bytes left, one short of the six they need, and must fail with an
        // arena as well as without.
        for (const auto& [list, reads] :
             {std::pair{"01 05 01 00", true}, {"02 05 01 00", false}, {"02 05 01 00 06 01", false}}) {
            cfg::TableBuffer b(Hex(std::string("07 01 6B 01 ") + list));
            cfg::Arena arena;
            // Declared after the buffer and the arena, so the scope ends before either of them is
            // destroyed.
            const cfg::ArenaScope scope(b, inArena ? &arena : nullptr);
            if (reads) {
                const cfg::GMCfg row(b);
                EXPECT_EQ(row.Param1.size(), 1u);
            } else {
                EXPECT_THROW(cfg::GMCfg{b}, cfg::TableFormatError) << list;
            }
        }
    }
}

TEST(Encoding, BlockNameLengthIsBase128) {
    struct Case {
        std::uint32_t value;
        const char* bytes;
    };
    // The low seven bits come first, and a set high bit means more follow: 200 is 0x48 with the
    // high bit, C8, and then 01. The compact int differs, as 16384 is 80 80 01 here but C0 40 00
    // there.
    const Case cases[] = {{0, "00"}, {127, "7F"}, {200, "C8 01"}, {16384, "80 80 01"}};
    for (const auto& c : cases) {
        cfg::Bytes out;
        cfg::WriteBase128(out, c.value);
        EXPECT_EQ(ToHex(out), c.bytes);
    }
}

}  // namespace
