/*
 * Checks the text form of a reward list, "id,count" pieces joined by '|', in both directions, and
 * the comparison of two lists. List and Read translate between plain pairs and RewardsInfo
 * messages, so the cases stay readable. Each test walks its own table of cases and shares no state
 * with the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Oru/App/Extensions/RewardsInfoExtension.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::App::Extensions::RewardsInfoExtension;
using Entries = std::vector<std::pair<std::int32_t, std::int64_t>>;

std::vector<::Oru::RewardsInfo> List(const Entries& entries) {
    std::vector<::Oru::RewardsInfo> list;
    for (const auto& [id, count] : entries) {
        ::Oru::RewardsInfo r;
        r.set_itemid(id);
        r.set_itemcount(count);
        list.push_back(r);
    }
    return list;
}

// Keeps the order of the list, so comparing the result with the expected entries checks their
// order too.
Entries Read(const std::vector<::Oru::RewardsInfo>& list) {
    Entries out;
    for (const auto& r : list) out.emplace_back(r.itemid(), r.itemcount());
    return out;
}

TEST(RewardString, ListsBecomeTextAndBack) {
    // This is 2147483655, past the signed 32-bit maximum, so a count cut to 32 bits in either
    // direction would fail the case.
    const std::int64_t big = (std::int64_t{1} << 31) + 7;
    const struct {
        Entries entries;
        std::string text;
    } cases[] = {
        {{{1001, 5}, {2002, 100}}, "1001,5|2002,100"},
        {{{100001, big}}, "100001," + std::to_string(big)},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RewardsInfoExtension::ConvertToRewardsString(List(c.entries)), c.text);
        const auto field = List(c.entries);
        google::protobuf::RepeatedPtrField<::Oru::RewardsInfo> repeated(field.begin(), field.end());
        EXPECT_EQ(RewardsInfoExtension::ConvertToRewardsString(&repeated), c.text);
        // Empty text reads back as no list and not as an empty one, so this case has no round
        // trip.
        if (c.entries.empty()) continue;
        const auto back = RewardsInfoExtension::ConvertToRewardsList(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(Read(*back), c.entries) << c.text;
    }
    EXPECT_EQ(RewardsInfoExtension::ConvertToRewardsString(nullptr), "");
}

TEST(RewardString, MalformedPiecesAreSkippedOrReadAsZero) {
    const struct {
        std::optional<std::string> text;
        std::optional<Entries> entries;
    } cases[] = {
        {"1001,5||2002", Entries{{1001, 5}}},
        {"x,5", Entries{{0, 5}}},
        {"7,99999999999999999999", Entries{{7, 0}}},  // past 64 bits
        {"3000000000,1", Entries{{0, 1}}},            // past the 32-bit id
        {"1,2,3| |4", Entries{{1, 2}}},
        {"|", Entries{}},
        {"  ", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto list = RewardsInfoExtension::ConvertToRewardsList(c.text);
        // Presence is compared before content: "|" gives a list without entries, while blank or
        // absent text gives no list. In "1,2,3| |4" the third number is ignored and the last two
        // pieces are dropped, which leaves 1 with count 2.
        ASSERT_EQ(list.has_value(), c.entries.has_value()) << c.text.value_or("null");
        if (list) {
            EXPECT_EQ(Read(*list), *c.entries) << *c.text;
        }
    }
}

TEST(RewardString, IsEqualIgnoresOrderButNotCounts) {
    const struct {
        Entries a, b;
        bool equal;
    } cases[] = {
        {{{2, 1}, {1, 1}}, {{1, 1}, {2, 1}}, true},
        {{{1, 1}}, {{1, 2}}, false},
        {{{1, 1}}, {{1, 1}, {2, 1}}, false},
        {{{1, 1}, {1, 2}}, {{1, 1}, {1, 2}}, true},
        {{{1, 2}, {1, 1}}, {{1, 1}, {1, 2}}, false},  // a stable sort keeps equal ids in their order
        {{}, {}, true},
    };
    for (const auto& c : cases) {
        const auto a = List(c.a), b = List(c.b);
        EXPECT_EQ(RewardsInfoExtension::IsEqual(&a, &b), c.equal);
    }
    const auto one = List({{1, 1}});
    EXPECT_FALSE(RewardsInfoExtension::IsEqual(&one, nullptr));
    // Two nulls are not equal, although two empty lists are.
    EXPECT_FALSE(RewardsInfoExtension::IsEqual(nullptr, nullptr));
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
