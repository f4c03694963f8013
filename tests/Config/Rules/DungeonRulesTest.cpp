/*
 * Covers the dungeon modes: monster scaling for artifact, tower and lava fights, cleared floors
 * and enhancements in the god war tower, level lists and drops in the artifact dungeon, and
 * passes, buffs and floors for arena and lava. Most tests fill small tables and ask a rule about
 * one player value. Several rules go by a row's position or floor and not by its ID, so the rows
 * are numbered to keep these apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/DungeonRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Role::AttrType;
using RulesTest::TableOf;

// Attack comes first and HP second, which the tests rely on when they index results. CritRate is
// there to show that scaling leaves other attributes alone.
std::vector<cfg::Role::AddAttr> Base(std::int64_t attack, std::int64_t hp) {
    std::vector<cfg::Role::AddAttr> v;
    v.emplace_back(AttrType::Attack, attack);
    v.emplace_back(AttrType::HP, hp);
    v.emplace_back(AttrType::CritRate, 7);
    return v;
}

TEST(DungeonScaling, IntegerForTheArtifactBossFloatForTowerAndLava) {
    cfg::ArtifactDungeonLevelCfg level;
    // Ratios count in ten-thousandths, so 333 x 15000 / 10000 = 499.5 is cut to 499 in integers.
    // The boss's extra attributes follow the scaled ones, which puts Dodge at index 3.
    level.MonsterAttkStrengthRatio = 15000;
    level.MonsterHPStrengthRatio = 10000;
    level.BossExtraAttrs.emplace_back(AttrType::Dodge, 3);
    cfg::Combat::FFMonsterLootCfg loot;
    loot.BaseAttrs = Base(333, 1000);
    const auto boss = cfg::Rules::ArtifactBossAttrs(level, loot);
    ASSERT_EQ(boss.size(), 4u);
    EXPECT_EQ(boss[0].Value, 499);
    EXPECT_EQ(boss[1].Value, 1000);
    EXPECT_EQ(boss[2].Value, 7);
    EXPECT_EQ(boss[3].Type, AttrType::Dodge);

    const auto tower = cfg::Rules::FloatScaledAttrs(Base(1000, 1000), 10000, 12500);
    EXPECT_EQ(tower[0].Value, 1000);
    EXPECT_EQ(tower[1].Value, 1250);
    EXPECT_EQ(tower[2].Value, 7);
    // Where integers would keep 16777217, the single-precision path gives 16777218.
    EXPECT_EQ(cfg::Rules::FloatScaledAttrs(Base(16777217, 1), 10000, 10000)[0].Value, 16777218);
    // A row whose product passes the 64-bit range wraps (here to the smallest value) instead of being
    // undefined.
    EXPECT_EQ(cfg::Rules::FloatScaledAttrs(Base(INT64_C(1) << 62, 1), 2, 1)[0].Value,
              static_cast<std::int64_t>(static_cast<float>(INT64_MIN) / 10000.0f));
    // A factor of 0 keeps the full 5 seconds, where a plain product would leave no time between
    // waves; 0.5 halves it.
    EXPECT_EQ(cfg::Rules::WaveIntervalMs(0.0f, 5), 5000);
    EXPECT_EQ(cfg::Rules::WaveIntervalMs(0.5f, 5), 2500);
}

TEST(GodWarTower, ClearedFloorsFastChallengeSlotsAndEnhancements) {
    // Four floors of five levels each, with IDs 101 to 105 up to 401 to 405.
    std::vector<cfg::GodWarDungeonCfg> rows;
    for (int floor = 1; floor <= 4; ++floor)
        for (int sub = 1; sub <= 5; ++sub) {
            cfg::GodWarDungeonCfg r;
            r.ID = floor * 100 + sub;
            r.DungeonID = floor;
            r.Level = sub;
            rows.push_back(std::move(r));
        }
    const auto table = TableOf<cfg::GodWarDungeon>(rows);
    // A floor counts once its last level is passed. 304 is the fourth level of floor 3 and leaves
    // two floors cleared, 305 makes it three.
    EXPECT_EQ(cfg::Rules::ClearedFloors(*table, 304), 2);
    EXPECT_EQ(cfg::Rules::ClearedFloors(*table, 305), 3);
    EXPECT_EQ(cfg::Rules::ClearedFloors(*table, 0), 0);
    // 305 ends a floor and brings no offer, while 401, one level into the next floor, does.
    EXPECT_FALSE(cfg::Rules::FastChallengeOffered(*table, 305));
    EXPECT_TRUE(cfg::Rules::FastChallengeOffered(*table, 401));
    EXPECT_EQ(cfg::Rules::GodWarTopLevel(*table), 405);
    cfg::GodWarFastBattleRewardCfg fast;
    fast.Section = 3;
    // The section is reached when the cleared floors equal it.
    EXPECT_TRUE(cfg::Rules::FastRewardReached(fast, 3));
    EXPECT_FALSE(cfg::Rules::FastRewardReached(fast, 2));

    std::vector<cfg::GodWarEnhanceSlotCfg> slots(3);
    const int unlock[] = {1, 3, 6};
    for (int i = 0; i < 3; ++i)
        slots[static_cast<std::size_t>(i)].Slot = i + 1,
        slots[static_cast<std::size_t>(i)].UnlockDungeonLevel = unlock[i];
    const auto slotTable = TableOf<cfg::GodWarEnhanceSlot>(slots);
    // Level 4 meets the unlock levels 1 and 3 but not 6.
    EXPECT_EQ(cfg::Rules::OpenEnhanceSlots(*slotTable, 4), 2);
    EXPECT_EQ(cfg::Rules::OpenEnhanceSlots(*slotTable, 0), 0);

    std::vector<cfg::GodWarEnhanceCfg> enh(1);
    enh[0].Id = 1;
    enh[0].Type = AttrType::CritRate;
    enh[0].Value = 150;
    const auto enhTable = TableOf<cfg::GodWarEnhance>(enh);
    // Each pair is an enhancement id and its level. Id 1 at level 3 gives 3 x 150 = 450, and id 99
    // has no row and is left out of the sums.
    const std::pair<std::int32_t, std::int32_t> owned[] = {{1, 3}, {99, 1}};
    const auto sums = cfg::Rules::GodWarEnhanceSums(*enhTable, owned);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].second, 450);
    // The server's level cannot carry the product past 64 bits.
    const std::pair<std::int32_t, std::int32_t> huge[] = {{1, INT32_MAX}};
    enh[0].Value = INT64_MAX / 1000;
    const auto big = cfg::Rules::GodWarEnhanceSums(*TableOf<cfg::GodWarEnhance>(enh), huge);
    ASSERT_EQ(big.size(), 1u);
    // The product is far above the 64-bit range and stops at its maximum instead of overflowing,
    // which would be undefined for signed integers.
    EXPECT_EQ(big[0].second, INT64_MAX);
}

TEST(ArtifactDungeon, LevelListFirstPassBitsDropsAndBossKit) {
    std::vector<cfg::ArtifactDungeonLevelCfg> rows(4);
    // Level 11 belongs to dungeon 2, so dungeon 1 holds 10, 12 and 13. The next level therefore
    // has to come from the filtered list and not from ID + 1.
    const int dungeon[] = {1, 2, 1, 1};
    for (int i = 0; i < 4; ++i)
        rows[static_cast<std::size_t>(i)].ID = 10 + i,
        rows[static_cast<std::size_t>(i)].DungeonID = dungeon[i];
    rows[0].DropRangeItem.resize(2);
    rows[0].DropRangeItem[0].ItemID = 5;
    rows[0].DropRangeItem[1].ItemID = 6;
    rows[0].DropRandomItem.resize(2);
    rows[0].DropRandomItem[0].Item = RulesTest::Cost(6, 1);
    rows[0].DropRandomItem[1].Item = RulesTest::Cost(8, 1);
    rows[0].BossArtifact = 1;
    const auto table = TableOf<cfg::ArtifactDungeonLevel>(rows);
    const auto levels = cfg::Rules::DungeonLevels(*table, 1);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(cfg::Rules::LevelAfterPass(levels, 10)->ID, 12);
    EXPECT_EQ(cfg::Rules::LevelAfterPass(levels, 13)->ID, 13);  // the last stays current
    // An ID that is not in the list, as for a player who has passed none of it, gives the first
    // level.
    EXPECT_EQ(cfg::Rules::LevelAfterPass(levels, 77)->ID, 10);
    // The bit is the level's position in the dungeon's own list: 12 is at position 1 and 13 at
    // position 2.
    EXPECT_TRUE(cfg::Rules::FirstPassReceived(levels, 12, 0b10));  // position 1
    EXPECT_FALSE(cfg::Rules::FirstPassReceived(levels, 13, 0b10));
    // Range drops come first, then random ones, and item 6, which is in both, appears once.
    EXPECT_EQ(cfg::Rules::PossibleDrops(*table->GetOrDefault(10)), (std::vector<std::int32_t>{5, 6, 8}));

    std::vector<cfg::BossArtifactTreasureCfg> kits(1);
    kits[0].Id = 1;
    kits[0].ArtifactId = 0;
    kits[0].TreasureId = 44;
    const auto kitTable = TableOf<cfg::BossArtifactTreasure>(kits);
    // BossArtifact is the Id of the kit row, not an artifact. That row's ArtifactId may be 0 while
    // its treasure still counts.
    const auto kit = cfg::Rules::ArtifactBossKit(*table->GetOrDefault(10), *kitTable);
    EXPECT_EQ(kit.ArtifactId, 0);
    EXPECT_EQ(kit.TreasureId, 44);
    // Level 11 names no kit, so the result is an empty one and not a failed lookup.
    EXPECT_EQ(cfg::Rules::ArtifactBossKit(*table->GetOrDefault(11), *kitTable).TreasureId, 0);

    std::vector<cfg::ArtifactDungeonTokenRewardCfg> pass(2);
    pass[0].ID = 1, pass[0].Vitality = 10;
    pass[1].ID = 2, pass[1].Vitality = 30;
    const auto passTable = TableOf<cfg::ArtifactDungeonTokenReward>(pass);
    // The next row is the first that asks for more than the player has: 10 already meets row 1,
    // and 30 meets the last, which leaves null.
    EXPECT_EQ(cfg::Rules::NextDungeonTokenRow(*passTable, 10)->ID, 2);
    EXPECT_EQ(cfg::Rules::NextDungeonTokenRow(*passTable, 30), nullptr);
    cfg::ArtifactDungeonShopExchangeItem goods;
    goods.ExchangeCount = 3;
    // Five exchanges against a limit of three give 0, not -2.
    EXPECT_EQ(cfg::Rules::ExchangesLeft(goods, 5), 0);
}

TEST(ArenaAndLava, RangesPassLevelsBuffsAndFloors) {
    cfg::RangeValue open;
    open.Min = 51;
    // Max is not set here, which leaves the range without an upper end. The lower bound itself
    // belongs to the range, so 51 is the first value covered.
    EXPECT_TRUE(cfg::Rules::RangeCovers(open, 9999));
    EXPECT_FALSE(cfg::Rules::RangeCovers(open, 50));
    cfg::RangeValue one;
    one.Min = 4;
    one.Max = 4;
    // Both ends are inclusive, so equal bounds cover exactly one value.
    EXPECT_TRUE(cfg::Rules::RangeCovers(one, 4));
    EXPECT_FALSE(cfg::Rules::RangeCovers(one, 5));

    std::vector<cfg::ArenaTokenRewardCfg> tokens(2);
    tokens[0].ID = 1, tokens[0].BattleCount = 5;
    tokens[1].ID = 2, tokens[1].BattleCount = 10;
    const auto tokenTable = TableOf<cfg::ArenaTokenReward>(tokens);
    EXPECT_EQ(cfg::Rules::NextArenaTokenRow(*tokenTable, 5)->ID, 2);
    EXPECT_EQ(cfg::Rules::NextArenaTokenRow(*tokenTable, 10), nullptr);

    std::vector<cfg::ArenaWeeklyBuffCfg> buffs(1);
    buffs[0].Id = 3;
    buffs[0].TreasureId = {7, 7};
    const auto buffTable = TableOf<cfg::ArenaWeeklyBuff>(buffs);
    // The list keeps its repeated treasure, so 7 counts twice. Buff 0 and an id without a row both
    // give an empty list.
    EXPECT_EQ(cfg::Rules::WeeklyBuffTreasures(*buffTable, 3).size(), 2u);
    EXPECT_TRUE(cfg::Rules::WeeklyBuffTreasures(*buffTable, 0).empty());
    EXPECT_TRUE(cfg::Rules::WeeklyBuffTreasures(*buffTable, 4).empty());

    std::vector<cfg::LavaSecretDungeonCfg> floors(3);
    for (int i = 0; i < 3; ++i)
        floors[static_cast<std::size_t>(i)].ID = 500 + i,
        floors[static_cast<std::size_t>(i)].DungeonID = i + 1;
    const auto lava = TableOf<cfg::LavaSecretDungeon>(floors);
    // With 502 as the second argument, the last row's ID, the third must reach it as well; 501
    // leaves the dungeon unfinished.
    EXPECT_TRUE(cfg::Rules::LavaFullyCleared(*lava, 502, 502));
    EXPECT_FALSE(cfg::Rules::LavaFullyCleared(*lava, 502, 501));
    // IDs are turned into floors through the table, and one without a row reads as floor 0.
    EXPECT_EQ(cfg::Rules::LavaFloorOf(*lava, 501), 2);
    EXPECT_EQ(cfg::Rules::LavaFloorOf(*lava, 42), 0);
    cfg::LavaSecretLevelRewardCfg reward;
    reward.Level = 2;
    // The reward's Level is a floor, compared after that lookup: 501 is floor 2 and reaches it,
    // 500 is floor 1 and does not.
    EXPECT_TRUE(cfg::Rules::LavaRewardReached(reward, *lava, 501));
    EXPECT_FALSE(cfg::Rules::LavaRewardReached(reward, *lava, 500));
}

}  // namespace
