/*
 * Checks the conversion of text to typed values through the TryConvert overloads. Tables pair each
 * text with the expected result and the value left in the target, since a failed conversion has a
 * defined effect on it too. A missing text is passed as nullopt and is a case of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Oru/Core/Utils/StringConvert/StringConverter.h"
#include "Oru/Core/Utils/StringConvert/StringConverterExtension.h"
#include "Vell/Math/Rect.h"

namespace {

using namespace Oru::Utils::StringConvert;

TEST(StringConverter, RectangleTexts) {
    struct Case {
        InputText text;
        bool ok;
        Vell::Rect rect;
    };
    // Extra parts are ignored, so "1,2,3,4,5" gives the first four numbers, while too few, empty
    // or non-numeric parts fail. Spaces after commas, signs and exponents are accepted.
    const Case cases[] = {
        {"10,20,300,40", true, {10, 20, 300, 40}},
        {"10, 20, 300, 40", true, {10, 20, 300, 40}},
        {"1,2,3,4,5", true, {1, 2, 3, 4}},
        {"-1.5,2e1,0,0", true, {-1.5f, 20, 0, 0}},
        {"1,2,3", false, {}},
        {"1,x,3,4", false, {}},
        {"1,,3,4", false, {}},
        {"", false, {}},
        {std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        // Filled with nines so that a failure must be seen to reset the rectangle to zeros, even
        // for "1,x,3,4", whose first part is a valid number.
        Vell::Rect r(9, 9, 9, 9);
        EXPECT_EQ(StringConverterExtension::TryConvert(c.text, r), c.ok) << c.text.value_or("<null>");
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
    }
}

TEST(StringConverter, BooleanTexts) {
    struct Case {
        InputText text;
        bool ok;
        bool value;
    };
    // Letter case and outer spaces do not matter, but only the two words count: "1" and "yes" are
    // refused.
    const Case cases[] = {{"TRUE", true, true}, {"  false ", true, false}, {"True", true, true},
                          {"1", false, false},  {"yes", false, false},     {std::nullopt, false, false}};
    for (const Case& c : cases) {
        // Starts as true, so a refused text must actively set it to false.
        bool b = true;
        EXPECT_EQ(StringConverterExtension::TryConvert(c.text, b), c.ok) << c.text.value_or("<null>");
        EXPECT_EQ(b, c.value) << c.text.value_or("<null>");
    }
}

TEST(StringConverter, TextsPassThroughAndOtherTypesHaveNoConverter) {
    std::optional<std::string> out = "old";
    EXPECT_TRUE(StringConverterExtension::TryConvert(InputText(" a,b "), out));
    EXPECT_EQ(out, " a,b ");
    // For an optional string a missing text is a valid value: the call succeeds and clears the
    // target.
    EXPECT_TRUE(StringConverterExtension::TryConvert(std::nullopt, out));
    EXPECT_EQ(out, std::nullopt);

    EXPECT_EQ(StringConverter<>::Get<int>(), nullptr);
    // With no converter for int the target keeps its 5, unlike the failures above, which reset it.
    int untouched = 5;
    EXPECT_FALSE(StringConverterExtension::TryConvert(InputText("7"), untouched));
    EXPECT_EQ(untouched, 5);
    EXPECT_EQ(StringConverter<>::Get<bool>()->ConvertToString(true), "True");
}

}  // namespace
