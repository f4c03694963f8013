/*
 * Pins pet levelling: which colour column a quality reads, what a level gives and costs, whether a
 * pet may level up, and how wings raise a pet's value. Attributes and costs live in two separate
 * tables, and the last row of the attribute table sets the maximum for the combined checks. The
 * level check takes no gold amount; it is handed a function that answers whether a needed amount
 * is held. Talents and wing values are checked directly, without a table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "App/Config/Rules/PetRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::TypeQuality;
using cfg::Rules::PetLevelUpCheck;
using RulesTest::TableOf;

// The amount is captured by value, so the returned function stays valid after this call ends.
std::function<bool(std::int64_t)> Gold(std::int64_t held) {
    return [held](std::int64_t need) { return held >= need; };
}

TEST(PetColumns, QualityToColourColumn) {
    const struct {
        TypeQuality q;
        int column;  // -1: none
    } cases[] = {{TypeQuality::N, -1},  {TypeQuality::R, 0},  {TypeQuality::SR, 1},
                 {TypeQuality::SSR, 2}, {TypeQuality::UR, 3}, {TypeQuality::UR2, -1}};
    // N and UR2 have no column, and value_or turns that missing value into the -1 of the cases.
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::PetColumn(c.q).value_or(-1), c.column);
}

TEST(PetLevels, LastRowIsTheMaximumAndLookupsFallBack) {
    std::vector<cfg::Pets::PetLevelUpAttrCfg> attrs(3);
    attrs[0].PetLevel = 60;  // a larger key before the last row
    attrs[1].PetLevel = 3;
    attrs[1].BluePetAttack = 30;
    attrs[1].BluePetHP = 300;
    attrs[2].PetLevel = 50;
    const auto attrTable = TableOf<cfg::Pets::PetLevelUpAttr>(attrs);
    // The maximum comes from the position of the row, not from the largest key: 50 stands last and
    // wins over 60.
    EXPECT_EQ(cfg::Rules::PetMaxLevel(*attrTable), 50);
    const auto sr3 = cfg::Rules::PetLevelStats(*attrTable, 3, TypeQuality::SR);
    EXPECT_EQ(sr3.Attack, 30);
    EXPECT_EQ(sr3.Hp, 300);
    EXPECT_EQ(cfg::Rules::PetLevelStats(*attrTable, 60, TypeQuality::SR).Attack, 0);  // above the maximum
    EXPECT_EQ(cfg::Rules::PetLevelStats(*attrTable, 3, TypeQuality::N).Attack, 0);

    std::vector<cfg::Pets::PetLevelUpCostCfg> costs(2);
    costs[0].PetLevel = 3;
    costs[0].CostPetCount = 3;
    costs[0].CostBlueQualityGold = 100;
    costs[1].PetLevel = 50;
    const auto costTable = TableOf<cfg::Pets::PetLevelUpCost>(costs);
    // Level 4 has no cost row but lies below the last one, so it is unpayable; a gap in the data
    // must not become a free level. Level 51 lies past the last row and costs 0.
    EXPECT_EQ(cfg::Rules::PetLevelCost(*costTable, 4, TypeQuality::SR).Copies, cfg::Rules::kPetUnpayable);
    EXPECT_EQ(cfg::Rules::PetLevelCost(*costTable, 3, TypeQuality::N).Gold, cfg::Rules::kPetUnpayable);
    EXPECT_EQ(cfg::Rules::PetLevelCost(*costTable, 51, TypeQuality::SR).Copies, 0);
    // Bounded by the attribute table, as the pet and the level check read it.
    EXPECT_EQ(cfg::Rules::PetLevelCost(*attrTable, *costTable, 4, TypeQuality::SR).Gold,
              cfg::Rules::kPetUnpayable);
    EXPECT_EQ(cfg::Rules::PetLevelCost(*attrTable, *costTable, 60, TypeQuality::SR).Gold, 0);
    EXPECT_EQ(cfg::Rules::PetLevelCost(*attrTable, *costTable, 3, TypeQuality::SR).Gold, 100);
    // Row 3 asks for 3 copies and 100 gold, so 4 copies pass and 3 do not. At level 50 the maximum
    // is reported no matter how much is held.
    EXPECT_EQ(cfg::Rules::CanLevelPet(*attrTable, *costTable, 3, TypeQuality::SR, 4, Gold(100)),
              PetLevelUpCheck::Ok);
    EXPECT_EQ(cfg::Rules::CanLevelPet(*attrTable, *costTable, 3, TypeQuality::SR, 3, Gold(100)),
              PetLevelUpCheck::ShortOfResources);
    EXPECT_EQ(cfg::Rules::CanLevelPet(*attrTable, *costTable, 50, TypeQuality::SR, 99, Gold(999)),
              PetLevelUpCheck::AtMax);
    EXPECT_STREQ(cfg::Rules::PetLevelUpToast(PetLevelUpCheck::AtMax), "已满级！");
}

TEST(PetLevelUp, CopiesAreWideAndTheGoldIsWhatTheBagSaysIsEnough) {
    std::vector<cfg::Pets::PetLevelUpAttrCfg> attrs(3);
    for (int i = 0; i < 3; ++i) attrs[static_cast<std::size_t>(i)].PetLevel = i + 1;
    std::vector<cfg::Pets::PetLevelUpCostCfg> costs(2);
    costs[0].PetLevel = 1;
    costs[0].CostPetCount = 2;
    costs[0].CostGreenQualityGold = 10;
    costs[1].PetLevel = 2;
    costs[1].CostPetCount = -5;
    const auto attrTable = TableOf<cfg::Pets::PetLevelUpAttr>(attrs);
    const auto costTable = TableOf<cfg::Pets::PetLevelUpCost>(costs);
    // The copies column is 64 bits wide on purpose: 2^32 + 1 would shrink to 1 if cut to 32 bits,
    // and INT64_MIN would overflow if the pet's own copy were subtracted from it.
    const struct {
        std::int32_t level;
        std::int64_t copies;
        std::optional<std::int64_t> gold;  // none: the bag holds no gold item
        PetLevelUpCheck want;
    } cases[] = {
        {1, 3, 10, PetLevelUpCheck::Ok},
        {1, 2, 10, PetLevelUpCheck::ShortOfResources},  // the pet's own copy stays
        {1, 3, 9, PetLevelUpCheck::ShortOfResources},
        {1, (std::int64_t{1} << 32) + 1, 10, PetLevelUpCheck::Ok},  // not cut to 32 bits
        {1, INT64_MIN, 10, PetLevelUpCheck::ShortOfResources},
        // A cost row asking for fewer copies than none is judged by the server.
        {2, 1, 0, PetLevelUpCheck::Ok},
        {2, 1, std::nullopt, PetLevelUpCheck::ShortOfResources},
        {3, 99, 99, PetLevelUpCheck::AtMax},
    };
    for (const auto& c : cases) {
        // An empty optional refuses every need, even 0. That is why level 2, which costs no gold,
        // passes with 0 held but is short when there is no gold item.
        const auto enough = [&c](std::int64_t need) { return c.gold && *c.gold >= need; };
        EXPECT_EQ(cfg::Rules::CanLevelPet(*attrTable, *costTable, c.level, TypeQuality::R, c.copies, enough),
                  c.want)
            << c.level << " " << c.copies << " " << c.gold.value_or(-1);
    }
}

TEST(PetTalents, UnlockedByLevelInListOrder) {
    cfg::Pets::PetTalentCfg t;
    t.LockTalent.resize(3);
    const int levels[] = {1, 10, 20};
    for (int i = 0; i < 3; ++i) t.LockTalent[static_cast<std::size_t>(i)].UnLockLevel = levels[i];
    // Level 15 has reached the thresholds 1 and 10 but not 20.
    EXPECT_EQ(cfg::Rules::UnlockedPetTalents(t, 15).size(), 2u);
    EXPECT_EQ(cfg::Rules::UnlockedPetTalents(t, 0).size(), 0u);
}

TEST(WingPetBonus, SinglePrecisionWithTruncation) {
    // Both percentages apply in turn: 1000 * 1.10 = 1100, and half of that is 550. With 33 the
    // product is 36.3, then 18.15, which truncates to 18.
    EXPECT_EQ(cfg::Rules::WingBenchPetValue(1000, 10, 50), 550);
    EXPECT_EQ(cfg::Rules::WingBattlePetValue(1000, 10), 1100);
    EXPECT_EQ(cfg::Rules::WingBattlePetValue(33, 10), 36);  // 36.3 truncated
    EXPECT_EQ(cfg::Rules::WingBenchPetValue(33, 10, 50), 18);
}

}  // namespace
