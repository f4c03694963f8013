#include "Vell/Core/Text/TextCase.h"

#include <gtest/gtest.h>

namespace Vell::Text {
namespace {

TEST(TextCase, MapsOneCharacterAtATimeWithCultureRules) {
    struct Case {
        const char* culture;  // nullptr: invariant
        bool upper;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, true, "straße", "STRAßE"},
        {nullptr, true, "héros ω", "HÉROS Ω"},
        {nullptr, false, "ÀÉÎ ABC", "àéî abc"},
        {nullptr, true, "勇者abc", "勇者ABC"},
        {nullptr, true, "\U00010428", "\U00010400"},  // a letter outside the BMP
        {"tr-TR", true, "istanbul", "İSTANBUL"},
        {"tr-TR", false, "ISPARTA İ", "ısparta i"},
        {"az", true, "i", "İ"},
        {"en-US", true, "istanbul", "ISTANBUL"},
        {"zh-CN", false, "ABC中文", "abc中文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture ? c.culture : "invariant") + " " + c.input);
        // A null culture picks the invariant functions, so one table covers all four entry points.
        const std::string got = c.culture
                                    ? (c.upper ? ToUpper(c.input, c.culture) : ToLower(c.input, c.culture))
                                    : (c.upper ? ToUpperInvariant(c.input) : ToLowerInvariant(c.input));
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
}  // namespace Vell::Text
