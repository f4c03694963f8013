#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "App/Runtime/Battle/Logic/Role/RoleBuffWalk.h"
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
    EXPECT_TRUE(TickDelayHit(hit, Const::FixedDeltaTime));

    DelayMissileData now = DelayMissileData::Make(cfg::MissileType{}, {}, {1, 0, 0}, 0);
    EXPECT_EQ(now.castNum, 1);
    EXPECT_EQ(now.multiNum, 1);
    EXPECT_FALSE(now.haveDestPos);
    EXPECT_TRUE(now.Tick());
    DelayMissileData later = DelayMissileData::Make(cfg::MissileType{}, {}, {1, 0, 0}, 2);
    later.SetDestPos({3, 4, 0});
    EXPECT_TRUE(later.haveDestPos);
    EXPECT_FALSE(later.Tick());
    EXPECT_FALSE(later.Tick());
    EXPECT_TRUE(later.Tick());
}

struct FakeBuff {
    int id;
};

TEST(SharedRecordsTest, BuffWalkYieldsEachRemainingBuffOnceWhileTheListChanges) {
    FakeBuff a{1}, b{2}, c{3}, d{4};
    std::vector<FakeBuff*> list = {&a, &b, &c, &d};
    std::vector<const FakeBuff*> seen;
    std::vector<int> got;
    RoleBuffWalk<FakeBuff> walk(list, seen);
    while (FakeBuff* buff = walk.Next()) {
        got.push_back(buff->id);
        // The walked buff removes itself, and the first one also removes a later one.
        list.erase(std::find(list.begin(), list.end(), buff));
        if (buff == &a) list.erase(std::find(list.begin(), list.end(), &c));
    }
    EXPECT_EQ(got, (std::vector<int>{1, 2, 4}));

    // Buffs added during the walk are reached; nothing is yielded twice.
    list = {&a, &b};
    got.clear();
    RoleBuffWalk<FakeBuff> grow(list, seen);
    while (FakeBuff* buff = grow.Next()) {
        got.push_back(buff->id);
        if (buff == &a) list.push_back(&c);
    }
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));

    list.clear();
    RoleBuffWalk<FakeBuff> empty(list, seen);
    EXPECT_EQ(empty.Next(), nullptr);
    list = {&d};
    RoleBuffWalk<FakeBuff> one(list, seen);
    EXPECT_EQ(one.Next(), &d);
    EXPECT_EQ(one.Next(), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Battle
