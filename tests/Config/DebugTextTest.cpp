/*
 * Pins the exact debug text of generated records, character by character, including where commas
 * go and how unset, empty and unknown values look.
 */
#include <gtest/gtest.h>

#include "App/Config/DebugText.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/TableWriter.h"
#include "tests/Config/ConfigFixtures.h"

namespace {

TEST(DebugText, RecordsListFieldsInOrderWithTrailingCommas) {
    cfg::hide hide;
    hide.HideRemainTime = 5;
    EXPECT_EQ(hide.ToString(), "{ HideRemainTime:5,}");

    cfg::RangeValue range;
    range.Min = 1;
    // An unset optional keeps its name and comma and leaves the value blank.
    EXPECT_EQ(range.ToString(), "{ Min:1,Max:,}");
    range.Max = 7;
    EXPECT_EQ(range.ToString(), "{ Min:1,Max:7,}");

    EXPECT_EQ(cfg::clone().ToString(), "{ }");
}

TEST(DebugText, ListsMapsEnumsBoolsAndVectors) {
    cfg::item::Simple simple;
    simple.Id = 3;
    simple.Num = 4;
    // List elements have commas only between them, while record fields and map entries each end in
    // one.
    EXPECT_EQ(simple.ToString(), "{ Id:3,Num:4,SpecialFuncIds:[],}");
    simple.SpecialFuncIds = {1, 2};
    EXPECT_EQ(simple.ToString(), "{ Id:3,Num:4,SpecialFuncIds:[1,2],}");

    cfg::Items::ItemDropPoolCfg pool;
    pool.PoolID = 1;
    pool.PoolType = cfg::ItemType::Gold;
    EXPECT_EQ(pool.ToString(), "{ PoolID:1,PoolType:Gold,RankProbability:{},}");
    pool.RankProbability.Add(cfg::TypeQuality::SSR, 5);
    // A value with no enumerator is printed as its number instead of failing.
    pool.RankProbability.Add(static_cast<cfg::TypeQuality>(77), 6);
    EXPECT_EQ(pool.ToString(), "{ PoolID:1,PoolType:Gold,RankProbability:{SSR:5,77:6,},}");

    cfg::position pos;
    pos.SaveCurrPosition = true;
    EXPECT_EQ(pos.ToString(), "{ SaveCurrPosition:True,}");
    // Vector components are rounded to two decimals, so -0.126 becomes -0.13.
    EXPECT_EQ(cfg::DebugText::Of(cfg::Vector3{1, 2.5f, -0.126f}), "(1.00, 2.50, -0.13)");
}

}  // namespace
