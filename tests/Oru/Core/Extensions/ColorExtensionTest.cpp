/*
 * Checks the conversions between colours, packed numbers, hex texts and rich text tags. Two kinds
 * of rounding are in play: the packed form cuts fractions off, while the hex texts round to the
 * nearest byte. The two text inputs also differ in strictness, since the tag helper throws on a
 * bad notation and the design data parser falls back to a default colour. Expected colours are
 * often built with the packed number conversion, so an error there would show in several tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Extensions/RichTextExtension.h"

namespace {

using namespace Oru::Core::Extensions;
using Vell::Color;

// Compares channel by channel with a tolerance of a few float steps, as byte / 255 is seldom
// exact. The label names the failing row, because all rows of a table share one source line.
void ExpectColor(Color actual, Color expected, const std::string& label) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << label;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << label;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << label;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << label;
}

TEST(RichTextExtension, HexMarkupAddsTheHashAndRefusesOtherLengths) {
    EXPECT_EQ(RichTextExtension::Color("12", "FF3838"), "<color=#FF3838>12</color>");
    EXPECT_EQ(RichTextExtension::Color("12", "#fff"), "<color=#fff>12</color>");
    // Three ways to fail: eight digits, digits that are not hex, and four digits. The message
    // repeats the text as it was passed, so the first one appears without an added hash.
    for (const char* bad : {"FF0000FF", "#GGGGGG", "#ffff"}) {
        try {
            RichTextExtension::Color("x", bad);
            ADD_FAILURE() << bad;
        } catch (const Vell::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Passed hex color string isn't a valid notation. Passed value: ") + bad +
                          " (Parameter 'hexColor')");
        }
    }
    // Empty text is reported with a different exception type than a malformed one.
    EXPECT_THROW(RichTextExtension::Color("x", ""), Vell::ArgumentOutOfRangeError);
}

TEST(RichTextExtension, TagsAndNamedColours) {
    EXPECT_EQ(RichTextExtension::Bold("a"), "<b>a</b>");
    EXPECT_EQ(RichTextExtension::Italics(std::nullopt), "<i></i>");
    EXPECT_EQ(RichTextExtension::Size("a", 32), "<size=32>a</size>");
    // A missing text counts as empty, for the tag before as well as for the content.
    EXPECT_EQ(RichTextExtension::WrapAround(std::nullopt, "a", "]"), "a]");
    EXPECT_EQ(RichTextExtension::Color("a", RichTextColor::DarkBlue), "<color=DarkBlue>a</color>");
    // A value without a named colour is written as its number.
    EXPECT_EQ(RichTextExtension::Color("a", static_cast<RichTextColor>(5u)), "<color=5>a</color>");
    // Rounded to the nearest: 0.5 * 255 = 127.5 gives 80.
    EXPECT_EQ(RichTextExtension::Color("a", Color(1.0f, 0.5f, 0.0f, 1.0f)), "<color=#FF8000>a</color>");
}

TEST(ColorExtension, PackedFormTruncatesAndSpillsUpward) {
    EXPECT_EQ(ColorExtension::ToHex(Color(1, 1, 1, 1)), 0xFFFFFFFFu);
    // 0.5 * 255 = 127.5 is cut to 127 = 7F, whereas the HTML text further down rounds the same
    // channel to 80.
    EXPECT_EQ(ColorExtension::ToHex(Color(0.5f, 0, 0, 1)), 0x7F0000FFu);
    // 1.5 * 255 = 382 = 0x17E: its top bit lands in the red byte.
    EXPECT_EQ(ColorExtension::ToHex(Color(0, 1.5f, 0, 1)), 0x017E00FFu);
    // 2 * 255 = 510 = 0x1FE; shifted into the red byte, the leading 1 falls off the 32 bits and FE
    // remains.
    EXPECT_EQ(ColorExtension::ToHex(Color(2, 0, 0, 0)), 0xFE000000u);  // the top byte wraps
    // The negative blue channel ends up as 0 and does not disturb its neighbours.
    EXPECT_EQ(ColorExtension::ToHex(Color(0, 0, -0.2f, 1)), 0x000000FFu);
    ExpectColor(UIntExtension::ToColor(0xFF0000FFu), Color(1, 0, 0, 1), "red");
    EXPECT_EQ(ColorExtension::ToHtmlStringRGB(Color(1, 0.5f, 0, 0.2f)), "FF8000");
    // Alpha 0.2 * 255 = 51 = 33 in hex; the RGB form above leaves it out.
    EXPECT_EQ(ColorExtension::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.2f)), "FF800033");
}

TEST(ColorExtension, DesignDataColourTexts) {
    struct Case {
        MaybeText text;
        Color expected;
    };
    // The fallback for text that can't be read. A missing hash is refused here, although the tag
    // helper adds one.
    const Color magenta(1, 0, 1, 1);
    // Short notations double each digit, so #f008 means FF000088. Without alpha digits the colour
    // is opaque.
    const Case cases[] = {
        {"#FF3838", UIntExtension::ToColor(0xFF3838FFu)},
        {"#f00", Color(1, 0, 0, 1)},
        {"#f008", UIntExtension::ToColor(0xFF000088u)},
        {"#11223344", UIntExtension::ToColor(0x11223344u)},
        {"lightblue", UIntExtension::ToColor(0xADD8E6FFu)},
        {"Orange", UIntExtension::ToColor(0xFFA500FFu)},
        {"", magenta},
        {std::nullopt, magenta},
        {"FF3838", magenta},
        {"#12345", magenta},
        {"#GG0000", magenta},
        {"rojo", magenta},
    };
    for (const Case& c : cases)
        ExpectColor(ColorExtension::ToColor(c.text), c.expected, std::string(c.text.value_or("<null>")));
    // The caller's own default replaces magenta.
    ExpectColor(ColorExtension::HtmlStringToColor("bad", Color(0, 0, 0, 0)), Color(0, 0, 0, 0), "default");
}

TEST(ColorExtension, ChannelSetters) {
    // Setters return a changed copy; the other three channels must come through untouched.
    ExpectColor(ColorExtension::SetAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 1), Color(0.1f, 0.2f, 0.3f, 1),
                "alpha");
    ExpectColor(ColorExtension::SetGreen(Color(0.1f, 0.2f, 0.3f, 0.4f), 1), Color(0.1f, 1, 0.3f, 0.4f),
                "green");
    EXPECT_EQ(Color32Extension::SetRed(Vell::Color32(1, 2, 3, 4), 9), Vell::Color32(9, 2, 3, 4));
    EXPECT_EQ(Color32Extension::SetBlue(Vell::Color32(1, 2, 3, 4), 9), Vell::Color32(1, 2, 9, 4));
}

}  // namespace
