#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/Runtime/Tutorial/GuideTempFixture.h"

namespace App::Runtime::Tutorial::Test {
namespace {

using Ids = std::vector<std::int32_t>;

class GuideTempModelTest : public GuideTempFixture {};

std::string Many(int n) {
    std::string text = "[";
    for (int i = 1; i <= n; ++i) text += (i > 1 ? "," : "") + std::to_string(i);
    return text + "]";
}

// The fetched list is outside input: a reply that is no list leaves the model
// as it was and counts as a failed fetch; otherwise the list replaces the
// model's as it stands (the next update writes it back whole), less ids no
// 32-bit group id can be.
TEST_F(GuideTempModelTest, TheFetchedListReplacesTheModelsAsItStandsAndWhatIsNoListIsRefused) {
    Tables({{1, "a"}, {2, "b"}, {3, "c"}});
    struct Case {
        const char* what;
        std::shared_ptr<::Server::ServerMessage> reply;
        std::optional<Ids> kept;  // none: refused
    };
    auto without = std::make_shared<::Server::ServerMessage>();
    const std::vector<Case> cases = {
        {"a list", GuideServer::Reply("[3,1]"), Ids{3, 1}},
        {"empty", GuideServer::Reply(""), Ids{}},
        {"white space", GuideServer::Reply(" \t"), Ids{}},
        {"null", GuideServer::Reply("null"), Ids{}},
        {"an empty list", GuideServer::Reply("[]"), Ids{}},
        {"groups this table lacks", GuideServer::Reply("[3,99,1]"), Ids{3, 99, 1}},
        {"negative and zero ids", GuideServer::Reply("[-3,1,0,2]"), Ids{-3, 1, 0, 2}},
        {"repeats", GuideServer::Reply("[2,2,1,2]"), Ids{2, 2, 1, 2}},
        {"beyond 32 bits", GuideServer::Reply("[4294967297,18446744073709551615,1]"), Ids{1}},
        {"an object", GuideServer::Reply("{\"1\":1}"), std::nullopt},
        {"a number", GuideServer::Reply("1"), std::nullopt},
        {"text ids", GuideServer::Reply("[\"1\"]"), std::nullopt},
        {"fractions", GuideServer::Reply("[1.5]"), std::nullopt},
        {"cut short", GuideServer::Reply("[1,2"), std::nullopt},
        {"an error code", GuideServer::Reply("[1]", 3), std::nullopt},
        {"no reply message", without, std::nullopt},
        {"no reply", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuideTempModel model;
        model.completedGroupIds = {9};
        EXPECT_EQ(model.Init(c.reply.get()), c.kept.has_value());
        EXPECT_EQ(model.completedGroupIds, c.kept.value_or(Ids{9}));
    }
    GuideTempModel many;
    ASSERT_TRUE(many.Init(GuideServer::Reply(Many(100000).c_str()).get()));
    EXPECT_EQ(many.completedGroupIds.size(), 100000u);
}

TEST_F(GuideTempModelTest, TheListTravelsAsAJsonArrayWithoutSpaces) {
    EXPECT_EQ(GuideTempModel::Write({1, 2, 5}), "[1,2,5]");
    EXPECT_EQ(GuideTempModel::Write({}), "[]");
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
