#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "App/Config/Rules/NameRules.h"

namespace {

// The bound is `PlayerNameLength`, 14 on the client's screen text: seven
// ideographs or fourteen letters.
TEST(NameRules, CountedLengthTakesAnIdeographForTwoAndOtherCharactersByTheirBytes) {
    const struct {
        std::string name;
        std::int32_t counted;
    } cases[] = {
        {"七个汉字的名字", 14},
        {"abcdefghijklmn", 14},
        {"三个字abcdefgh", 14},
        {"\u4E00\u9FA5", 4},      // both ends of the range
        {"\u4DFF\u9FA6", 6},      // just outside it: three bytes each
        {"é", 2},                 // two bytes, not an ideograph
        {"\xF0\x9F\x98\x80", 4},  // outside the basic plane
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cfg::Rules::CountedNameLength(c.name), c.counted);
    }
}

}  // namespace
