/*
 * Checks the values with which plain battle records start and the number of ticks after which a
 * delayed hit or missile falls due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "App/Runtime/Battle/Logic/Role/RoleConfig.h"
#include "App/Runtime/Battle/Logic/Skill/SkillRecords.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

TEST(SharedRecordsTest, FreshRecordsStartFromTheirDocumentedValues) {
    SkillBuffBase base;
    EXPECT_EQ(base.KeepHp, -FP::One);
    base.KeepHp = FP(5);
    base.BannerAlertsTime = FP(2);
    base.ResetSkillBuffBase();
    // KeepHp rests at minus one, not zero, so a reset that merely zeroed the fields would fail
    // here.
    EXPECT_EQ(base.KeepHp, -FP::One);
    EXPECT_EQ(base.BannerAlertsTime, FP::Zero);

    const RoleConfig config;
    EXPECT_FLOAT_EQ(config.Scale, 1.0f);
    EXPECT_EQ(config.createPos, Vell::TSVector{});
    EXPECT_TRUE(config.skinSuffix.empty() && config.wingModleName.empty() && config.haloModleName.empty());
}

TEST(SharedRecordsTest, DelayedHitAndMissileCountTicks) {
    DelayHitData hit;
    hit.DelayTime = 50;
    EXPECT_FALSE(TickDelayHit(hit, Const::FixedDeltaTime));
    // A delay of 50 outlasts one fixed step but not two.
    EXPECT_TRUE(TickDelayHit(hit, Const::FixedDeltaTime));

    DelayMissileData now = DelayMissileData::Make(cfg::MissileType{}, {}, {1, 0, 0}, 0);
    EXPECT_EQ(now.castNum, 1);
    EXPECT_EQ(now.multiNum, 1);
    EXPECT_FALSE(now.haveDestPos);
    EXPECT_TRUE(now.Tick());
    DelayMissileData later = DelayMissileData::Make(cfg::MissileType{}, {}, {1, 0, 0}, 2);
    later.SetDestPos({3, 4, 0});
    EXPECT_TRUE(later.haveDestPos);
    // A delay of 2 gives two calls that return false and falls due on the third, just as a delay
    // of 0 falls due on the first.
    EXPECT_FALSE(later.Tick());
    EXPECT_FALSE(later.Tick());
    EXPECT_TRUE(later.Tick());
}

}  // namespace
}  // namespace App::Runtime::Battle
