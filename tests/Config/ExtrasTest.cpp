/*
 * Exercises hand-written additions to the record classes: building a Simple or an AddAttr without
 * a buffer, and server times in milliseconds. Where a Simple is read from bytes, it serves as the
 * contrast to one made by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/TableWriter.h"
#include "tests/Config/ConfigFixtures.h"

namespace {

TEST(Extras, HandMadeSimpleHasNoListAndKeepsTheGivenItem) {
    cfg::item::Simple empty;
    EXPECT_EQ(empty.GetId(), 0);
    EXPECT_EQ(empty.GetNum(), 0);
    EXPECT_EQ(empty.Id_Ref, nullptr);
    EXPECT_TRUE(empty.SpecialFuncIdsIsNull());

    cfg::Items::ItemCfg gold;
    gold.ID = 98;
    cfg::item::Simple fromItem(&gold);
    EXPECT_EQ(fromItem.Id_Ref, &gold);
    // Giving an item sets only the reference; the id stays 0 and is not taken from gold.ID.
    EXPECT_EQ(fromItem.GetId(), 0);
    EXPECT_TRUE(fromItem.SpecialFuncIdsIsNull());

    fromItem.SpecialFuncIds.push_back(7);  // a list given: no longer null
    EXPECT_FALSE(fromItem.SpecialFuncIdsIsNull());
    EXPECT_EQ(fromItem.SpecialFuncIds, (std::vector<int>{7}));

    cfg::TableBuffer b(ConfigTest::Hex("62 05 00"));
    cfg::item::Simple read(b);
    const cfg::item::IAddItemInfo& info = read;
    EXPECT_EQ(info.GetId(), 98);
    EXPECT_EQ(info.GetNum(), 5);
    // The bytes are id 98, amount 5 and a list of length 0. A list that was read counts as present
    // even when empty, unlike the one of a hand-made Simple.
    EXPECT_FALSE(read.SpecialFuncIdsIsNull());
    const cfg::TableRecord& record = read;
    EXPECT_EQ(record.GetTypeId(), -1846526707);
    EXPECT_EQ(record.ToString(), "{ Id:98,Num:5,SpecialFuncIds:[],}");
}

TEST(Extras, AddAttrFromKindAndValue) {
    const cfg::Role::AddAttr a(cfg::Role::AttrType::HP, 1ll << 40);
    EXPECT_EQ(a.Type, cfg::Role::AttrType::HP);
    EXPECT_EQ(a.Value, 1ll << 40);
}

TEST(Extras, ServerTimesInMillisecondsWidenBeforeMultiplying) {
    cfg::LogicServerCfg s;
    s.StarTime = INT_MAX;
    s.EndTime = -1;
    // INT_MAX * 1000 does not fit an int, so the factor has to be applied in 64 bits.
    EXPECT_EQ(s.StarTime_Millis(), 2147483647000ll);
    EXPECT_EQ(s.EndTime_Millis(), -1000);
    EXPECT_EQ(s.ToString(), "{ ID:0,Name:,StarTime:2147483647,EndTime:-1,}");
}

}  // namespace
