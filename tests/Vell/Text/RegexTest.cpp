/*
 * Checks regular expressions over UTF-8 text whose positions are reported in UTF-16 code units, so
 * wide text before a match shifts its index by units and not by bytes. The static calls take the
 * pattern with the input, while a constructed Regex is reused over several inputs. Both give
 * RegexMatch values, whose groups are read by number or by name. The later tests cover replacing,
 * splitting, empty matches and malformed patterns or input.
 */
#include "Vell/Core/Text/Regex.h"

#include <gtest/gtest.h>

#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

TEST(Regex, LookBehindAndLookAheadSelectTheAmount) {
    const RegexMatch m = Regex::Match("价格¥120元", R"((?<=¥)\d+(?=元))");
    ASSERT_TRUE(m.success);
    EXPECT_EQ(m.value, "120");
    // 价, 格 and ¥ are one unit each, so the digits start at 3, although they start at byte 8 of the
    // UTF-8 text.
    EXPECT_EQ(m.index, 3);
    EXPECT_EQ(m.length, 3);
    EXPECT_FALSE(Regex::IsMatch("价格$120元", R"((?<=¥)\d+)"));
}

TEST(Regex, PositionsAreCodeUnitsAfterWideText) {
    const Regex digits(R"(\d+)");
    // 中 and 文 are one code unit each, 😀 is two.
    const RegexMatch m = digits.Match("中文😀42x");
    EXPECT_EQ(m.index, 4);
    EXPECT_EQ(m.length, 2);
    // The three runs start at units 1, 3 and 7: 一 and 二 take one unit each, 😀 takes two.
    const auto all = digits.Matches("一1二22😀333");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].index, 3);
    EXPECT_EQ(all[2].index, 7);
    EXPECT_EQ(all[2].length, 3);
    // The search begins on 中 at unit 2, but the index still counts from the start of the whole
    // input.
    EXPECT_EQ(digits.Match("12中34", 2).index, 3);
}

// IgnoreCase pairs single characters, so ß does not equal the two letters SS, while Α and α do
// match.
TEST(Regex, ClassesAndCaseAreUnicodeAware) {
    struct Case {
        const char* pattern;
        const char* input;
        RegexOptions options;
        bool matches;
    };
    const Case cases[] = {
        {R"(^\w+$)", "勇者Ω", RegexOptions::None, true},
        {R"(^\d+$)", "１２３", RegexOptions::None, true},
        {R"(^\s$)", "\u3000", RegexOptions::None, true},
        {R"(\b勇者\b)", "a 勇者 b", RegexOptions::None, true},
        {R"(^straße$)", "STRASSE", RegexOptions::IgnoreCase, false},
        {R"(^ΑΒΓ$)", "αβγ", RegexOptions::IgnoreCase, true},
        {R"(^b$)", "a\nb", RegexOptions::Multiline, true},
        {R"(^b$)", "a\nb", RegexOptions::None, false},
        {R"(a.b)", "a\nb", RegexOptions::Singleline, true},
        {R"((?<=¥)\d+)", "¥42", RegexOptions::Compiled, true},
        {R"(^\w+$)", "勇者", RegexOptions::Compiled | RegexOptions::IgnoreCase, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.input);
        EXPECT_EQ(Regex::IsMatch(c.input, c.pattern, c.options), c.matches);
    }
}

TEST(Regex, GroupsByNumberAndName) {
    // Named and plain groups share one numbering from left to right: name is 1, the digits are 2,
    // the optional x is 3. Group 3 took no part and group 9 does not exist, and both report
    // success as false instead of throwing.
    const RegexMatch m = Regex::Match("hero: 勇者 lv12", R"((?<name>\p{L}+) lv(\d+)(x)?)");
    ASSERT_TRUE(m.success);
    EXPECT_EQ(m.Group("name").value, "勇者");
    EXPECT_EQ(m.Group("name").index, 6);
    EXPECT_EQ(m.Group(2).value, "12");
    EXPECT_FALSE(m.Group(3).success);
    EXPECT_FALSE(m.Group(9).success);
    EXPECT_FALSE(m.Group("missing").success);
}

// The match is "a=b" with " c" left after it. A reference to a group that does not exist stays as
// literal text, and $10 falls back to group 1 followed by a 0.
TEST(Regex, ReplaceSubstitutions) {
    struct Case {
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"$2-$1", "b-a c"},       {"${second}${first}", "ba c"},
        {"[$0]", "[a=b] c"},      {"[$&]", "[a=b] c"},
        {"$$1", "$1 c"},          {"$9", "$9 c"},
        {"${nope}", "${nope} c"}, {"$'|", " c| c"},
        {"$`|", "| c"},           {"$10", "a0 c"},
        {"x$", "x$ c"},
    };
    const Regex r(R"((?<first>\w)=(?<second>\w))");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replacement);
        EXPECT_EQ(r.Replace("a=b c", c.replacement), c.expected);
    }
    EXPECT_EQ(Regex::Replace("一1二2", R"(\d)", "<$0>"), "一<1>二<2>");
    EXPECT_EQ(r.Replace("a=b x=y", [](const RegexMatch& m) { return m.Group(2).value; }), "b y");
}

TEST(Regex, ExplicitCaptureKeepsOnlyNamedGroups) {
    const RegexMatch m = Regex::Match("ab", "(a)(?<b>b)", RegexOptions::ExplicitCapture);
    // The two entries are the whole match and b; the plain (a) only groups.
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.Group("b").value, "b");
}

// The empty matches fall at 0, 1 and 3. Unit 2 is skipped because it lies inside the pair of 😀.
TEST(Regex, EmptyMatchesAdvanceOneCharacter) {
    const auto all = Regex("x*").Matches("a😀");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].index, 1);
    EXPECT_EQ(all[2].index, 3);
    EXPECT_EQ(Regex::Replace("ab", "x*", "-"), "-a-b-");
}

// Adjacent separators leave an empty piece between them, and an input without a separator comes
// back whole.
TEST(Regex, SplitKeepsCapturedSeparators) {
    EXPECT_EQ(Regex::Split("a,b;;c", "[,;]"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Regex::Split("1+2-3", "([+-])"), (std::vector<std::string>{"1", "+", "2", "-", "3"}));
    EXPECT_EQ(Regex::Split("abc", ","), (std::vector<std::string>{"abc"}));
}

TEST(Regex, BadPatternIsAnArgumentError) {
    try {
        Regex r("(?<=a+)b(");
        FAIL() << "compiled";
    } catch (const ArgumentError& e) {
        // The message must quote the pattern, so that a failure can be traced to it.
        EXPECT_NE(std::string(e.what()).find("(?<=a+)b("), std::string::npos);
    }
    EXPECT_THROW(Regex("x").Match("abc", 4), ArgumentOutOfRangeError);
}

TEST(Regex, InvalidUtf8InputDoesNotFail) {
    // The literal is split because a hex escape takes every hex digit after it, and c and d would
    // join \xFF.
    EXPECT_TRUE(
        Regex::IsMatch("ab\xFF"
                       "cd",
                       "cd"));
    EXPECT_EQ(Regex::Match("\xFF"
                           "1",
                           R"(\d)")
                  .index,
              1);
}

}  // namespace
}  // namespace Vell
