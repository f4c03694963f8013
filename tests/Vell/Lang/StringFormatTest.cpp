/*
 * Covers StringFormat::Format, which fills numbered items in a pattern with its arguments. An item
 * may carry a width and a format, and the format is read according to the type of the argument it
 * names. The tests go from plain items through braces and alignment to patterns that must raise
 * FormatError.
 */
#include "Vell/Lang/StringFormat.h"

#include <gtest/gtest.h>

#include "Vell/Core/Exception.h"

namespace Vell::Lang {
namespace {

TEST(StringFormat, FormatItemsUseEachArgumentsOwnFormat) {
    EXPECT_EQ(StringFormat::Format("{0:F0}%", 42.5), "43%");
    EXPECT_EQ(StringFormat::Format("{0:n1}{1}", 513.0 / 1024.0, "KB"), "0.5KB");
    EXPECT_EQ(StringFormat::Format("{0:0.0} ms ({1:0.} fps)", 16.66666f, 59.5f), "16.7 ms (60 fps)");
    EXPECT_EQ(StringFormat::Format("坚持时间:{0:d2}:{1:d2}", 65 / 60, 65 % 60), "坚持时间:01:05");
    EXPECT_EQ(StringFormat::Format("{0:D2}:{1:D2}:{2:D2}{3}", 1, 2, 3, std::string("后")), "01:02:03后");
    EXPECT_EQ(StringFormat::Format("#{0:X}", 0xFF0000FFu), "#FF0000FF");
    EXPECT_EQ(StringFormat::Format("{0}/{1} {0}", 3, std::int64_t{10}), "3/10 3");
    EXPECT_EQ(StringFormat::Format("{0} {1} {2}", 1.5f, true, 'x'), "1.5 True x");
    // Just the first colon separates the index from the format; the later ones belong to the date
    // pattern.
    EXPECT_EQ(StringFormat::Format("{0:yyyy-MM-dd HH:mm:ss}", DateTime(2024, 1, 2, 3, 4, 5)),
              "2024-01-02 03:04:05");
    EXPECT_EQ(StringFormat::Format("{0:mm\\:ss}", TimeSpan(0, 1, 5)), "01:05");
    // A signed byte of -1 stays one byte wide, hence "ff" and not eight digits.
    EXPECT_EQ(StringFormat::Format("{0:x2}{1:x2}", std::uint8_t{0xAB}, std::int8_t{-1}), "abff");
}

TEST(StringFormat, BracesAndAlignment) {
    // The outer doubled braces are literal text around the item {0}.
    EXPECT_EQ(StringFormat::Format("{{{0}}}", 5), "{5}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(StringFormat::Format("[{0,5}|{1,-4}]", 42, "ab"), "[   42|ab  ]");
    EXPECT_EQ(StringFormat::Format("[{0, 3 :0.0}]", 1.25), "[1.3]");
    // Width counts UTF-16 code units.
    EXPECT_EQ(StringFormat::Format("[{0,3}]", "万"), "[  万]");
    EXPECT_EQ(StringFormat::Format("no items"), "no items");
}

TEST(StringFormat, MalformedPatternsAreFormatErrors) {
    // One argument is supplied, so "{0" and "{0:F2" fail for the missing brace, not for their
    // index.
    for (const char* bad : {"{0", "}", "{a}", "{0,}", "{0:F2", "{-1}", "x { 0}"})
        EXPECT_THROW(StringFormat::Format(bad, 1), FormatError) << bad;
    try {
        StringFormat::Format("{0} {1}", 1);
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the "
                     "argument list.");
    }
}

}  // namespace
}  // namespace Vell::Lang
