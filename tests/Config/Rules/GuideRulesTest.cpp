#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/GuideRules.h"

namespace {

using Ids = std::vector<std::int32_t>;

cfg::GuideGroup Group(std::int32_t id, Ids pre) {
    cfg::GuideGroup g;
    g.Id = id;
    g.Prebigstep = std::move(pre);
    return g;
}

TEST(GuideSaves, ChainedGroupsSaveTogether) {
    const auto a = Group(1, {-1});
    const auto b = Group(2, {1});
    const auto c = Group(3, {});
    const auto d = Group(4, {9});  // waits for a group not completed in this run

    cfg::Rules::GuideSaves run;
    EXPECT_EQ(run.Complete(a), Ids{});
    EXPECT_EQ(run.Complete(d), Ids{});
    EXPECT_EQ(run.Complete(b), (Ids{1, 4, 2}));
    EXPECT_TRUE(run.Pending().empty());
    EXPECT_EQ(run.Complete(c), (Ids{3}));

    // A new start forgets what the last run completed: B alone waits for A.
    cfg::Rules::GuideSaves restarted;
    EXPECT_EQ(restarted.Complete(b), Ids{});
    EXPECT_EQ(restarted.Pending(), (Ids{2}));
}

}  // namespace
