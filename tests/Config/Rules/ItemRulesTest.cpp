#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Rules/ItemRules.h"
#include "Vell/Core/Log.h"

namespace {

TEST(NameWidth, CjkCountsTwoEverythingElseItsBytes) {
    const struct {
        std::string name;
        std::int32_t width;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\x80", 2},               // U+4E00, the first counted
        {"\xE9\xBE\xA5", 2},               // U+9FA5, the last counted
        {"\xE9\xBE\xA6", 3},               // U+9FA6 is past the range
        {"a\xE4\xBD\xA0\xE5\xA5\xBD", 5},  // a + two characters
        {"\xC3\xA9", 2},                   // two-byte characters are not counted
        {"\xE4\xB8", 2},                   // a cut sequence counts its bytes
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::NameWidth(c.name), c.width) << c.name;
}

TEST(SpecialFuncs, PairsApplyInOrderAndAHalfPairIsSkipped) {
    using cfg::Rules::EquipShown;
    const struct {
        std::vector<std::int32_t> ids;
        EquipShown start;
        std::int32_t step;
        std::int32_t suit;
    } cases[] = {
        {{}, {2, 1}, 2, 1},
        {{1, 99}, {2, 0}, 2 + 5, 0},  // adds the current step, parameter ignored
        {{2, 7}, {0, 0}, 5, 7},       // suit set, a zero step takes the current one
        {{2, 7}, {3, 0}, 3, 7},
        {{3, 9, 1, 0}, {0, 0}, 9 + 5, 0},  // in list order
        {{8, 1, 3, 4}, {0, 0}, 4, 0},      // unknown codes skipped
        {{3, 9, 2}, {0, 0}, 9, 0},         // trailing code without parameter
    };
    for (const auto& c : cases) {
        const auto shown = cfg::Rules::ApplySpecialFuncs(c.ids, c.start, 5);
        EXPECT_EQ(shown.Step, c.step) << c.ids.size();
        EXPECT_EQ(shown.SuitType, c.suit) << c.ids.size();
    }
    Vell::Log::ClearEntries();
    cfg::Rules::ApplySpecialFuncs(std::vector<std::int32_t>{3}, {}, 0);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "odd list"));
}

}  // namespace
