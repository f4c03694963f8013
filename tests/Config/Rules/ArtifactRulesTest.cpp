/*
 * Exercises the artifact rules: main and passive attribute values, the costs and caps of raising
 * levels and stars, and the order of the artifact screen. Config rows are built in code, and the
 * player's side comes in as an OwnedArtifact value or a callback. The upgrade test shares one
 * changeable bag between its checks, so their order matters there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "App/Config/Rules/ArtifactRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::TypeQuality;
using cfg::Role::AttrType;
using cfg::Rules::OwnedArtifact;
using RulesTest::TableOf;

cfg::ArtifactCfg Artifact(std::int32_t type) {
    cfg::ArtifactCfg a;
    a.ArtifactType = type;
    a.StartValue = 500;
    a.UpLevelAddValue = 20;
    return a;
}

TEST(ArtifactAttrs, MainValueAndPassiveSkill) {
    const auto a = Artifact(2);
    // An owned artifact at level 10 gives 500 + 10 x 20 = 700; one not owned shows the start value
    // whatever its level.
    EXPECT_EQ(cfg::Rules::ArtifactMainValue(a, {true, 10}), 700);
    EXPECT_EQ(cfg::Rules::ArtifactMainValue(a, {false, 10}), 500);

    std::vector<cfg::ArtifactCfg> rows;
    rows.push_back(Artifact(2));
    rows.push_back(Artifact(1));
    for (auto& r : rows) {
        // The distance from the first element gives ids 1 and 2, so id 1 is the type 2 artifact
        // and id 2 the type 1.
        r.Id = static_cast<std::int32_t>(&r - rows.data()) + 1;
        r.Skills.resize(2);
        r.Skills[0].Star = 1;
        r.Skills[1].Star = 2;
        r.Skills[1].Attrs.emplace_back(AttrType::Attack, 100);
    }
    const auto table = TableOf<cfg::Artifact>(rows);
    // Star 2 and skill level 3: the star 2 skill gives 100 x 3 = 300. The type 1 artifact gets
    // nothing from the same state.
    OwnedArtifact owned{true, 0, 2, 3};
    const auto passive = cfg::Rules::ArtifactPassiveAttrs(*table->GetOrDefault(1), owned);
    ASSERT_EQ(passive.size(), 1u);
    EXPECT_EQ(passive[0].second, 300);
    EXPECT_TRUE(cfg::Rules::ArtifactPassiveAttrs(*table->GetOrDefault(2), owned).empty());
    EXPECT_TRUE(cfg::Rules::ArtifactPassiveAttrs(*table->GetOrDefault(1), {}).empty());  // skill level 0

    // Huge values saturate, per attribute and in the sum of one type.
    cfg::ArtifactCfg big = Artifact(2);
    big.Skills.resize(1);
    big.Skills[0].Star = 1;
    big.Skills[0].Attrs.emplace_back(AttrType::Attack, INT64_MAX / 2);
    big.Skills[0].Attrs.emplace_back(AttrType::Attack, INT64_MAX / 2);
    big.Skills[0].Attrs.emplace_back(AttrType::HP, INT64_MIN / 2);
    std::vector<cfg::ArtifactCfg> bigRows;
    bigRows.push_back(std::move(big));
    const auto bigTable = TableOf<cfg::Artifact>(bigRows);
    // At skill level 3 each half-range value overflows when multiplied, and adding the two Attack
    // results would overflow again. The two merge into one entry, so two sums come back.
    const auto sums = cfg::Rules::ArtifactPassiveAttrs(*bigTable->DataList()[0], {true, 0, 1, 3});
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0].second, INT64_MAX);
    EXPECT_EQ(sums[1].second, INT64_MIN);
}

TEST(ArtifactUpgrades, QualityColumnsCapsAndTopStar) {
    std::vector<cfg::ArtifactUpLevelCfg> levels(21);
    for (int l = 0; l <= 20; ++l) {
        levels[static_cast<std::size_t>(l)].Level = l;
        levels[static_cast<std::size_t>(l)].URCost.push_back(RulesTest::Cost(50, 1));
    }
    std::vector<cfg::ArtifactUpStarCfg> stars(5);
    for (int s = 1; s <= 5; ++s) {
        auto& r = stars[static_cast<std::size_t>(s - 1)];
        r.Star = s;
        // The star sets the level cap: 20 at star 1, 40 at star 2, up to 100 at star 5.
        r.URCost.UnlockLevelLimit = 20 * s;
        r.URCost.OriginNum = 2;
        r.URCost.Cost = RulesTest::Cost(60, 1);
    }
    const auto levelTable = TableOf<cfg::ArtifactUpLevel>(levels);
    const auto starTable = TableOf<cfg::ArtifactUpStar>(stars);
    std::map<std::int32_t, std::int64_t> bag{{50, 1}, {60, 1}};
    // Captures the bag by reference, so later edits to it change the answers. An id the bag does
    // not list fails even for a count of 0.
    const cfg::Rules::Enough holding = [&](std::int32_t id, std::int64_t num) {
        const auto it = bag.find(id);
        return it != bag.end() && it->second >= num;
    };

    // UR5 still reads the UR level column, the only one filled here, but the star rules do not
    // extend to UR2.
    EXPECT_EQ(cfg::Rules::ArtifactLevelCost(levelTable->GetOrDefault(3), TypeQuality::UR5).size(), 1u);
    EXPECT_EQ(cfg::Rules::ArtifactStarRules(starTable->GetOrDefault(1), TypeQuality::N), nullptr);
    EXPECT_EQ(cfg::Rules::ArtifactStarRules(starTable->GetOrDefault(1), TypeQuality::UR2), nullptr);
    // Level 19 is below the star 1 cap of 20. At level 20 the cap blocks the upgrade, and star 2
    // lifts it to 40.
    EXPECT_TRUE(
        cfg::Rules::CanLevelArtifact(*levelTable, *starTable, TypeQuality::UR, {true, 19, 1}, holding));
    EXPECT_FALSE(
        cfg::Rules::CanLevelArtifact(*levelTable, *starTable, TypeQuality::UR, {true, 20, 1}, holding));
    EXPECT_TRUE(
        cfg::Rules::CanLevelArtifact(*levelTable, *starTable, TypeQuality::UR, {true, 20, 2}, holding));
    bag[50] = 0;
    EXPECT_FALSE(
        cfg::Rules::CanLevelArtifact(*levelTable, *starTable, TypeQuality::UR, {true, 19, 1}, holding));
    // The bag's own answer decides, so a cost of none of an item it lacks is not enough.
    stars[0].URCost.Cost = RulesTest::Cost(61, 0);
    const auto freeStars = TableOf<cfg::ArtifactUpStar>(stars);
    EXPECT_FALSE(cfg::Rules::CanStarArtifact(*freeStars, TypeQuality::UR, {true, 0, 1, 0, 2}, holding));
    // Adding an entry with count 0 is enough, as 0 >= 0 now holds.
    bag[61] = 0;
    EXPECT_TRUE(cfg::Rules::CanStarArtifact(*freeStars, TypeQuality::UR, {true, 0, 1, 0, 2}, holding));

    EXPECT_EQ(cfg::Rules::ArtifactMaxStar(*starTable), 5);
    // The last value is measured against OriginNum: 2 is enough and 1 is not. At star 5, the top
    // of the table, even 9 does not help.
    EXPECT_TRUE(cfg::Rules::CanStarArtifact(*starTable, TypeQuality::UR, {true, 0, 4, 0, 2}, holding));
    EXPECT_FALSE(cfg::Rules::CanStarArtifact(*starTable, TypeQuality::UR, {true, 0, 4, 0, 1}, holding));
    EXPECT_FALSE(cfg::Rules::CanStarArtifact(*starTable, TypeQuality::UR, {true, 0, 5, 0, 9}, holding));
}

TEST(ArtifactScreen, SortsACopyOwnedFirstThenByQuality) {
    std::vector<cfg::ArtifactCfg> rows(3);
    for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(i)].Id = i + 1;
    const auto table = TableOf<cfg::Artifact>(rows);
    // Only id 3 is owned, so it moves to the front; the qualities are equal, and id 1 stays ahead
    // of id 2.
    const auto order = cfg::Rules::ArtifactScreenOrder(*table, [](std::int32_t id) { return id == 3; });
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->Id, 3);
    EXPECT_EQ(order[1]->Id, 1);
    EXPECT_EQ(table->DataList()[0]->Id, 1);  // the shared list keeps file order
}

}  // namespace
