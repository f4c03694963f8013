/*
 * Checks that identifiers survive the trip between bytes and their five text layouts, that
 * malformed text is refused, and how new ones are made. The text tests share one fixed identifier
 * and a table of its layouts. Generation draws its bytes from a replaceable source, which
 * Engine::ResetForTest restores.
 */
#include "Vell/Lang/Guid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unordered_set>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "tests/Support/EngineTest.h"

namespace Vell::Lang {
namespace {

// Sixteen different bytes, 0 to 15, make any swapped or misplaced byte visible in the text.
Guid Sequential() {
    Guid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return Guid(bytes);
}

struct LayoutCase {
    const char* format;
    const char* text;
};
// The first three fields are little-endian in the byte order.
const LayoutCase kLayouts[] = {
    {"D", "03020100-0504-0706-0809-0a0b0c0d0e0f"},
    {"N", "030201000504070608090a0b0c0d0e0f"},
    {"B", "{03020100-0504-0706-0809-0a0b0c0d0e0f}"},
    {"P", "(03020100-0504-0706-0809-0a0b0c0d0e0f)"},
    {"X", "{0x03020100,0x0504,0x0706,{0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f}}"},
};

TEST(Guid, WritesAndReadsEveryLayout) {
    const Guid g = Sequential();
    // Without a format the D layout is used, so that row must stay first in the table.
    EXPECT_EQ(g.ToString(), kLayouts[0].text);
    for (const auto& c : kLayouts) {
        EXPECT_EQ(g.ToString(c.format), c.text);
        EXPECT_EQ(Guid::Parse(c.text), g) << c.text;
        EXPECT_EQ(Guid::ParseExact(c.text, c.format), g) << c.text;
        // Exact parsing must refuse a valid identifier in another layout: N text is tried as D,
        // and the rest as N.
        Guid other;
        EXPECT_FALSE(Guid::TryParseExact(c.text, std::strcmp(c.format, "N") == 0 ? "D" : "N", other))
            << c.text;
        EXPECT_EQ(other, Guid::Empty());
    }
    EXPECT_EQ(Guid::Parse("  03020100-0504-0706-0809-0A0B0C0D0E0F "), g);
    // The X layout also reads numbers without leading zeros and with spaces after the commas.
    EXPECT_EQ(Guid::Parse("{0x3020100, 0x504,0x706, {0x8,0x9,0xa,0xb,0xc,0xd,0xe,0xf}}"), g);
    EXPECT_EQ(g.ToByteArray(), Guid(g.ToByteArray()).ToByteArray());
    EXPECT_THROW(g.ToString("Q"), FormatError);
}

TEST(Guid, RejectsMalformedText) {
    // In order: empty, a digit short, a misplaced hyphen, a letter that is not hexadecimal,
    // unmatched brackets, two digits too many, missing bytes, and nine digits in the first field.
    for (const char* bad : {"", "03020100-0504-0706-0809-0a0b0c0d0e0", "03020100-05040-706-0809-0a0b0c0d0e0f",
                            "03020100-0504-0706-0809-0a0b0c0d0e0g", "{03020100-0504-0706-0809-0a0b0c0d0e0f)",
                            "030201000504070608090a0b0c0d0e0f00", "{0x03020100,0x0504,0x0706,{0x08}}",
                            "{0x030201000,0x0504,0x0706,{0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f}}"}) {
        // Starts non-empty to prove that a failed parse clears the output.
        Guid value = Sequential();
        EXPECT_FALSE(Guid::TryParse(bad, value)) << bad;
        EXPECT_EQ(value, Guid::Empty()) << bad;
    }
    try {
        Guid::Parse("not a guid");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Unrecognized Guid format.");
    }
}

class GuidSourceTest : public Test::EngineTest {};

TEST_F(GuidSourceTest, NewGuidIsVersionFourFromTheRandomSource) {
    Guid::SetRandomSource([](std::uint8_t* out, std::size_t n) { std::memset(out, 0xFF, n); });
    // Only the version digit and the top two bits of the fourth group are forced: all ones give
    // 4fff and bfff, all zeros 4000 and 8000.
    EXPECT_EQ(Guid::NewGuid().ToString(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    Guid::SetRandomSource([](std::uint8_t* out, std::size_t n) { std::memset(out, 0x00, n); });
    EXPECT_EQ(Guid::NewGuid().ToString(), "00000000-0000-4000-8000-000000000000");

    Engine::ResetForTest();
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 64; ++i) {
        const Guid g = Guid::NewGuid();
        // Index 14 opens the third group, after 8 + 1 + 4 + 1 characters.
        EXPECT_EQ(g.ToString()[14], '4');
        seen.insert(g);
    }
    // A constant source left in place would produce a single value here.
    EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
}  // namespace Vell::Lang
