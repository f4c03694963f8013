/*
 * Checks the helpers that address UTF-8 strings by UTF-16 code unit, and the conversions between
 * the two encodings. Offsets and lengths passed in or returned count units, except for the byte
 * offsets of Utf16Index and ByteOffset. A character outside the BMP counts as two, so an index may
 * fall inside it.
 */
#include "Vell/Core/Text/Utf16.h"

#include <gtest/gtest.h>

#include "Vell/Core/Exception.h"

namespace Vell::Text {
namespace {

struct CodeUnitCase {
    const char* name;
    std::string text;
    int length;
    std::string needle;
    int index;
    int cutStart, cutLength;
    std::string cut;
};

// "😀" is U+1F600, two code units; a cut through it gives U+FFFD for the half.
const CodeUnitCase kCases[] = {
    {"ascii", "hello world", 11, "world", 6, 1, 3, "ell"},
    {"cjk", "你好，世界", 5, "世界", 3, 1, 2, "好，"},
    {"outside bmp", "a😀b😀c", 7, "c", 6, 3, 2, "b\xEF\xBF\xBD"},
    {"cut into pair start", "😀x", 3, "x", 2, 1, 2, "\xEF\xBF\xBDx"},
    {"whole pair", "中😀", 3, "😀", 1, 1, 2, "😀"},
    {"empty", "", 0, "", 0, 0, 0, ""},
};

TEST(Utf16, CodeUnitHelpersCountIndexAndCut) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16Length(c.text), c.length);
        EXPECT_EQ(IndexOf(c.text, c.needle), c.index);
        EXPECT_EQ(Substring(c.text, c.cutStart, c.cutLength), c.cut);
        EXPECT_EQ(ToUtf8(ToUtf16(c.text)), c.text);
    }
}

TEST(Utf16, CharAtAndSearchFromIndexUseCodeUnits) {
    EXPECT_EQ(CharAt("a😀b", 1), u'\xD83D');
    EXPECT_EQ(CharAt("a😀b", 2), u'\xDE00');
    EXPECT_EQ(CharAt("a😀b", 3), u'b');
    EXPECT_EQ(IndexOf("ab中ab", "ab", 1), 3);
    // An empty needle is found where the search starts, even at the very end.
    EXPECT_EQ(IndexOf("ab", "", 2), 2);
    EXPECT_EQ(IndexOf("ab", "x"), -1);
    EXPECT_EQ(LastIndexOf("ab中ab", "ab"), 3);
    EXPECT_EQ(Substring("中文😀", 2), "😀");
    // Ten bytes are 3 + 3 + 4, which is 1 + 1 + 2 units.
    EXPECT_EQ(Utf16Index("中文😀!", 10), 4);
    EXPECT_EQ(ByteOffset("中😀x", 3), 7u);
    EXPECT_EQ(ByteOffset("😀x", 1), 4u);  // inside the pair: past it
}

// A start equal to the length is allowed for an empty cut, but CharAt needs a unit there: "a😀" has
// length 3, so index 3 is already outside.
TEST(Utf16, RangesOutsideTheTextThrow) {
    EXPECT_THROW(Substring("abc", 2, 2), ArgumentOutOfRangeError);
    EXPECT_THROW(Substring("abc", -1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(Substring("abc", 4), ArgumentOutOfRangeError);
    EXPECT_THROW(CharAt("a😀", 3), ArgumentOutOfRangeError);
    EXPECT_THROW(IndexOf("abc", "a", 4), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(Substring("abc", 3, 0));
}

// Each bad byte gives its own U+FFFD; a broken sequence is not folded into one. So three bytes
// that encode a lone surrogate become three replacements.
TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    // A truncated three-byte sequence, an overlong slash and a lone surrogate.
    EXPECT_EQ(ToUtf16("a\xE4\xB8"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string(u"x") + u'\xDC00' + u"y"), "x\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace Vell::Text
