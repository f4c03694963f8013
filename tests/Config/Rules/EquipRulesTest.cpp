/*
 * Pins the arithmetic and edge cases of the equipment rules: values and costs by quality,
 * strengthening, stars, secondary lines, suits, resonance and tips. Each test fills plain row
 * structs, turns them into a table with TableOf where the rule needs one, and compares results
 * with worked numbers. Row order matters in several of these rules, so the order in which the
 * vectors are filled is part of the test. Extreme inputs such as INT32_MAX check that results stop
 * at a bound instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "App/Config/Rules/EquipRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::TypeQuality;
using cfg::Role::AttrType;
using RulesTest::TableOf;

TEST(EquipColumns, QualityToColourColumn) {
    // Each colour column gets a different number, so reading the wrong column for a quality shows
    // up as a wrong value.
    cfg::Equip::EquipBaseValueCfg base;
    base.GreenBaseAttackValue = 1;
    base.BlueBaseAttackValue = 2;
    base.PurpleBaseAttackValue = 3;
    base.OrangeBaseAttackValue = 4;
    base.RedBaseAttackValue = 5;
    base.RedBaseHPValue = 50;
    cfg::Equip::EquipEnhanceCostCfg cost;
    cost.RedEnhanceCost.Num = 9;
    // Qualities N to UR map to the five columns in order. UR2 and UR9 have no column and must give
    // 0 and a null cost, not the red column's.
    const struct {
        TypeQuality q;
        std::int64_t attack;
        bool hasCost;
    } cases[] = {{TypeQuality::N, 1, true},   {TypeQuality::R, 2, true},  {TypeQuality::SR, 3, true},
                 {TypeQuality::SSR, 4, true}, {TypeQuality::UR, 5, true}, {TypeQuality::UR2, 0, false},
                 {TypeQuality::UR9, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(cfg::Rules::EquipBaseValueOf(&base, AttrType::Attack, c.q), c.attack)
            << static_cast<int>(c.q);
        EXPECT_EQ(cfg::Rules::EnhanceCostOf(&cost, c.q) != nullptr, c.hasCost);
    }
    EXPECT_EQ(cfg::Rules::EquipBaseValueOf(&base, AttrType::HP, TypeQuality::UR), 50);
    EXPECT_EQ(cfg::Rules::EnhanceCostOf(&cost, TypeQuality::UR)->Num, 9);
    // A missing row counts as a base value of 0, so callers may pass a failed lookup straight in.
    EXPECT_EQ(cfg::Rules::EquipBaseValueOf(nullptr, AttrType::Attack, TypeQuality::N), 0);
    // The quality ladder ends at UR: the result is empty there and for UR3 above it.
    EXPECT_EQ(cfg::Rules::NextEquipQuality(TypeQuality::SSR), TypeQuality::UR);
    EXPECT_FALSE(cfg::Rules::NextEquipQuality(TypeQuality::UR));
    EXPECT_FALSE(cfg::Rules::NextEquipQuality(TypeQuality::UR3));
}

// Keeps the rows in the order of the given levels, so a caller decides which level comes last. An
// empty list gives an empty table.
std::unique_ptr<cfg::Equip::EquipStrengthCost> StrengthCosts(std::vector<std::int32_t> levels) {
    std::vector<cfg::Equip::EquipStrengthCostCfg> rows(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) rows[i].Level = levels[i];
    return TableOf<cfg::Equip::EquipStrengthCost>(rows);
}

TEST(EquipStrength, CapIsTheLastRowAndTheCostStopsThere) {
    std::vector<std::int32_t> up, down;
    // The falling table holds the same levels backwards. Its cap is 1, which shows that the last
    // row decides and not the highest level.
    for (int l = 1; l <= 100; ++l) up.push_back(l), down.push_back(101 - l);
    const auto rising = StrengthCosts(up);
    const auto falling = StrengthCosts(down);
    EXPECT_EQ(cfg::Rules::StrengthCap(*rising), 100);
    EXPECT_EQ(cfg::Rules::StrengthCap(*falling), 1);
    // The cost for the next level sits in that level's own row: from 41 the row of 42 is read. At
    // the cap the last row is returned again, not null.
    EXPECT_EQ(cfg::Rules::NextStrengthCost(*rising, 41)->Level, 42);
    EXPECT_EQ(cfg::Rules::NextStrengthCost(*rising, 100)->Level, 100);
    EXPECT_EQ(cfg::Rules::NextStrengthCost(*rising, INT32_MAX)->Level, 100);  // no wrap past the top
    EXPECT_EQ(cfg::Rules::StrengthCap(*StrengthCosts({})), 0);

    cfg::Equip::EquipWashCostCfg wash;
    wash.CostItem.push_back(RulesTest::Cost(5, 10));
    wash.CostItem.push_back(RulesTest::Cost(6, 1));
    // An argument of 2 charges three times the base price of each item: 10 becomes 30 and 1
    // becomes 3.
    const auto two = cfg::Rules::WashCost(&wash, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Num, 30);
    EXPECT_EQ(two[1].Num, 3);
}

TEST(EquipStars, ReachableLevelAndBonus) {
    std::vector<cfg::Equip::EquipLevelStarCfg> rows(10);
    for (int i = 0; i < 10; ++i) rows[static_cast<std::size_t>(i)].AwakeLevel = i + 1;
    // Only level 3 carries a bonus, 15 percent, so 1000 gives 1000 x 15 / 100 = 150.
    rows[2].BaseValueEnhance = 15;
    const auto ten = TableOf<cfg::Equip::EquipLevelStar>(rows);
    rows.resize(3);
    const auto three = TableOf<cfg::Equip::EquipLevelStar>(rows);
    // Six pieces at 3 reach level 4 when the table has that row. With the table cut to three rows
    // the same pieces stop at 3.
    const std::vector<std::int32_t> parts{3, 3, 3, 3, 3, 3};
    EXPECT_EQ(cfg::Rules::ReachableStarLevel(*ten, parts), 4);
    EXPECT_EQ(cfg::Rules::ReachableStarLevel(*three, parts), 3);
    // Six times INT32_MAX does not fit in 32 bits; the result must still end at the last row, 10.
    const std::vector<std::int32_t> damaged(6, INT32_MAX);
    EXPECT_EQ(cfg::Rules::ReachableStarLevel(*ten, damaged), 10);
    EXPECT_EQ(cfg::Rules::StarBonus(1000, ten->GetOrDefault(3)), 150);
    EXPECT_EQ(cfg::Rules::StarBonus(1000, ten->GetOrDefault(0)), 0);  // level 0 has no row: no stars
    // The product is divided in single precision: 16777299 reads as 16777300.
    rows[0].BaseValueEnhance = 1;
    // Exact integer division would give 167772, since 16777299 / 100 is 167772.99. The rounded
    // product gives 167773, so changing the arithmetic to integers or double precision would
    // change this result.
    EXPECT_EQ(cfg::Rules::StarBonus(16777299, &rows[0]), 167773);
    rows[0].BaseValueEnhance = 100;
    EXPECT_GT(cfg::Rules::StarBonus(INT64_MAX, &rows[0]), INT64_MAX / 200);  // saturated, not wrapped
}

TEST(EquipSecondary, LineWorthAndOpenings) {
    // 40 percent of 150 is 60. A rate attribute such as CritRate is divided by another 100, which
    // gives 0.6.
    EXPECT_FLOAT_EQ(cfg::Rules::SecondaryLineWorth(150.0f, 40, AttrType::Attack), 60.0f);
    EXPECT_FLOAT_EQ(cfg::Rules::SecondaryLineWorth(150.0f, 40, AttrType::CritRate), 0.6f);
    // The longer overload applies the same extra division for CritRate: 3.4 becomes 0.034.
    EXPECT_FLOAT_EQ(cfg::Rules::SecondaryLineWorth(1.5f, 2.0f, 0.4f, 200, AttrType::Attack), 3.4f);
    EXPECT_FLOAT_EQ(cfg::Rules::SecondaryLineWorth(1.5f, 2.0f, 0.4f, 200, AttrType::CritRate), 0.034f);
    cfg::Equip::EquipSecondaryRatioCfg ratio;
    ratio.RedSecondaryRatio = 1.5f;
    EXPECT_FLOAT_EQ(cfg::Rules::SecondaryRatioOf(&ratio, TypeQuality::UR), 1.5f);
    EXPECT_FLOAT_EQ(cfg::Rules::SecondaryRatioOf(&ratio, TypeQuality::UR2), 0.0f);

    // Builds a condition table from quality and count pairs and returns the qualities at which
    // lines open, in the order the rule lists them.
    const auto openings = [](std::vector<std::pair<TypeQuality, int>> rows) {
        std::vector<cfg::Equip::EquipSecondAttrConditionCfg> r(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            r[i].Quality = rows[i].first, r[i].UnlockCount = rows[i].second;
        const auto t = TableOf<cfg::Equip::EquipSecondAttrCondition>(r);
        std::vector<int> qualities;
        for (const auto* o : cfg::Rules::SecondaryLineOpenings(*t))
            qualities.push_back(static_cast<int>(o->Quality));
        return qualities;
    };
    // A row opens a line only when its count rises above the one before. UR repeats the 4 of SSR,
    // so it is not listed.
    EXPECT_EQ(openings({{TypeQuality::N, 1},
                        {TypeQuality::R, 2},
                        {TypeQuality::SR, 3},
                        {TypeQuality::SSR, 4},
                        {TypeQuality::UR, 4}}),
              (std::vector<int>{0, 1, 2, 3}));
    // A count of 0 opens nothing, so the list starts at R.
    EXPECT_EQ(openings({{TypeQuality::N, 0}, {TypeQuality::R, 1}, {TypeQuality::SR, 2}}),
              (std::vector<int>{1, 2}));
    // A huge count in the data must not make a list of that length; kOpeningLimit bounds it.
    EXPECT_EQ(openings({{TypeQuality::N, 1}, {TypeQuality::R, 1'000'000'000}}).size(),
              std::size_t{cfg::Rules::kOpeningLimit});

    // The rows pair steps 1, 3, 5 with slot counts 1, 2, 3. The label of slot 2 is therefore step
    // 3, and slot 4, which no row opens, has no label.
    std::vector<cfg::Equip::EquipJewelWearConditionCfg> slots(3);
    for (int i = 0; i < 3; ++i)
        slots[static_cast<std::size_t>(i)].Step = 1 + 2 * i,
        slots[static_cast<std::size_t>(i)].WearCount = i + 1;
    const auto jewels = TableOf<cfg::Equip::EquipJewelWearCondition>(slots);
    EXPECT_EQ(cfg::Rules::JewelSlotOpenings(*jewels).size(), 3u);
    EXPECT_EQ(cfg::Rules::JewelSlotLabelStep(*jewels, 2), 3);
    EXPECT_EQ(cfg::Rules::JewelSlotLabelStep(*jewels, 4), std::nullopt);
}

TEST(EquipSuits, ThresholdsScalingAndResonance) {
    // The rows ask for 2, 4 and 6 pieces and grant 15, 30 and 45 attack.
    std::vector<cfg::Equip::EquipSuitEnhanceAttrCfg> counts(3);
    for (int i = 0; i < 3; ++i) {
        counts[static_cast<std::size_t>(i)].SuitCount = 2 * (i + 1);
        counts[static_cast<std::size_t>(i)].AttackSuit.Type = AttrType::Attack;
        counts[static_cast<std::size_t>(i)].AttackSuit.Value = 15 * (i + 1);
    }
    std::vector<cfg::Equip::EquipSuitEnhanceStepAttrCfg> steps(1);
    // Step 4 alone has a ratio, so pieces of step 9 find no scaling row.
    steps[0].Step = 4;
    steps[0].EnhanceRatio = 1.5f;
    const auto countTable = TableOf<cfg::Equip::EquipSuitEnhanceAttr>(counts);
    const auto stepTable = TableOf<cfg::Equip::EquipSuitEnhanceStepAttr>(steps);
    std::vector<cfg::Rules::WornPiece> worn(5, {4, TypeQuality::SSR, cfg::EquipSuitType::AttackSuit});
    worn.push_back(
        {9, TypeQuality::UR, cfg::EquipSuitType::AttackSuit});  // a lone piece of a step without ratio
    const auto sums = cfg::Rules::SuitBonuses(worn, *countTable, *stepTable);
    // Both thresholds add to the same attribute, so they merge into one entry.
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].second, 22 + 45);  // rows 2 and 4, not 6: 15 x 1.5 and 30 x 1.5
    EXPECT_EQ(cfg::Rules::SuitTipTotal(*countTable), 6);
    // 15 x 1.5 is 22.5 and the fraction is dropped. Each threshold is truncated by itself before
    // the sum: 22 + 45 = 67.
    EXPECT_EQ(cfg::Rules::SuitAmount(1.5f, 15), 22);

    // A suit type the rows have no bean for earns nothing, not another type's bonus.
    counts[0].RichSuit.Type = AttrType::HP;
    // RichSuit holds 100 here, so falling back to it for the unknown type would make the result
    // non-empty.
    counts[0].RichSuit.Value = 100;
    const auto richTable = TableOf<cfg::Equip::EquipSuitEnhanceAttr>(counts);
    const std::vector<cfg::Rules::WornPiece> unknown(
        2, {4, TypeQuality::SSR, static_cast<cfg::EquipSuitType>(4)});
    EXPECT_TRUE(cfg::Rules::SuitBonuses(unknown, *richTable, *stepTable).empty());

    cfg::Equip::EquipResonanceCfg level;
    level.QualityCondition.Step = 4;
    level.QualityCondition.Quality = TypeQuality::SSR;
    level.QualityCondition.Count = 6;
    level.NeedEquipStrengthCount = 60;
    // Step and quality are minimums: the five SSR pieces of step 4 and the UR piece of step 9
    // together make the six required. Strength 60 meets the need exactly, and 59 fails.
    EXPECT_TRUE(cfg::Rules::ResonanceReached(level, worn, 60));
    EXPECT_FALSE(cfg::Rules::ResonanceReached(level, worn, 59));
    // The higher step does not make up for the lower quality: with SR the last piece stops
    // counting and only five remain.
    worn.back().Quality = TypeQuality::SR;
    EXPECT_FALSE(cfg::Rules::ResonanceReached(level, worn, 60));

    cfg::Equip::EquipJewelCfg jewel;
    // Level 10 is the end of combining; level 9 can still go one further.
    jewel.Level = 10;
    EXPECT_FALSE(cfg::Rules::JewelCombinable(jewel));
    jewel.Level = 9;
    EXPECT_TRUE(cfg::Rules::JewelCombinable(jewel));
}

}  // namespace

namespace {

TEST(EquipTips, PoolItemsShowTheFirstMatchingPieceAndStarChances) {
    std::vector<cfg::Equip::EquipItemCfg> equips(3);
    for (int i = 0; i < 3; ++i) equips[static_cast<std::size_t>(i)].ID = i + 1;
    // Pieces 2 and 3 both match the pool's quality and part, so table order decides and piece 2 is
    // shown. Piece 1 keeps its default values.
    equips[1].Quality = cfg::TypeQuality::SR, equips[1].PartType = cfg::item::EquipPartType::PartThree;
    equips[2].Quality = cfg::TypeQuality::SR, equips[2].PartType = cfg::item::EquipPartType::PartThree;
    std::vector<cfg::EquipQualityPartPoolCfg> pools(1);
    pools[0].Id = 900, pools[0].RandomItemQuality = cfg::TypeQuality::SR;
    pools[0].PartType = cfg::item::EquipPartType::PartThree;
    const auto equipTable = RulesTest::TableOf<cfg::Equip::Equips>(equips);
    const auto poolTable = RulesTest::TableOf<cfg::EquipQualityPartPool>(pools);
    EXPECT_EQ(cfg::Rules::PoolTipPiece(*equipTable, *poolTable, 900)->ID, 2);
    EXPECT_EQ(cfg::Rules::PoolTipPiece(*equipTable, *poolTable, 901), nullptr);

    cfg::Equip::EquipLevelStarCfg next;
    next.LevelStarRatio = 40;
    // The extra chance is added to the row's own: 40 + 15 = 55. Without a next row the result is
    // 0, and the extra 15 is not shown alone.
    EXPECT_EQ(cfg::Rules::StarChancePercent(&next, 15), 55);
    EXPECT_EQ(cfg::Rules::StarChancePercent(nullptr, 15), 0);
    EXPECT_FLOAT_EQ(cfg::Rules::StarChanceBar(100), 965.0f);
    // Divided before it is scaled: 3 x 965 / 100 would give 28.9500008.
    EXPECT_EQ(cfg::Rules::StarChanceBar(3), 28.949999f);

    std::vector<cfg::Equip::EquipResonanceCfg> levels(2);
    levels[0].Level = 1, levels[1].Level = 2;
    const auto resonance = RulesTest::TableOf<cfg::Equip::EquipResonance>(levels);
    EXPECT_EQ(cfg::Rules::NextResonance(*resonance, 1)->Level, 2);
    EXPECT_EQ(cfg::Rules::NextResonance(*resonance, 2), nullptr);
    // Looking for the level after INT32_MAX must end in null, not in an overflowing addition.
    EXPECT_EQ(cfg::Rules::NextResonance(*resonance, INT32_MAX), nullptr);
}

}  // namespace
