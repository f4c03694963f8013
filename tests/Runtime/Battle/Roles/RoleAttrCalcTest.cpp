/*
 * Checks the attribute arithmetic first on a bare attribute store and then on a role built from
 * attribute pairs. The first fixture feeds small tables of key and bonus key to the calculation
 * steps, whose results depend on the order of records and steps. The second creates roles and
 * follows their HP through clamping, a changed maximum and a missing store. Rates count in
 * ten-thousandths, and fractions are cut off toward zero.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttrCalc.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using cfg::Role::AttrType;

class RoleAttrCalcTest : public Vell::Test::EngineTest {
protected:
    // The rows lie in one array, as a table's do.
    RoleAttrCalc::Records Table(std::initializer_list<std::pair<AttrType, AttrType>> keys) {
        // The result points into rows, so it is good only until the next call, which clears and
        // refills the array.
        rows.clear();
        for (const auto& [key, bitKey] : keys) {
            auto& r = rows.emplace_back();
            r.Key = key;
            r.BitKey = bitKey;
        }
        return {rows.data(), rows.size()};
    }
    std::vector<cfg::Role::AttrCfg> rows;
    AttributeDataRoleBase attrs;
};

TEST_F(RoleAttrCalcTest, PercentThenFinalEnhancementsTruncateTowardZero) {
    attrs.SetValue(AttrType::Attack, 1000);
    attrs.SetValue(AttrType::AttackP, 2500);
    attrs.SetValue(AttrType::FinalAttkEnhance, 1000);
    attrs.SetValue(AttrType::HP, 999);
    attrs.SetValue(AttrType::HPP, -1);
    const RoleAttrCalc::Records table = Table({{AttrType::Attack, AttrType::AttackP},
                                               {AttrType::HP, AttrType::HPP},
                                               {AttrType::CritRate, AttrType::NU}});
    RoleAttrCalc::ApplyPercentBonuses(attrs, table);
    // 1000 x 2500 / 10000 = 250 is added to the 1000.
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 1250);
    // The exact product is -0.0999. Rounding down would take off 1 and give 998, so this case
    // tells the two ways of rounding apart.
    EXPECT_EQ(attrs.GetValue(AttrType::HP), 999);  // 999 x -1 / 10000 adds 0
    RoleAttrCalc::ApplyFinalEnhancements(attrs);
    // The final step builds on the result of the first: 1250 x 1000 / 10000 = 125. Taken from the
    // original 1000 it would have given 1350.
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 1375);
}

TEST_F(RoleAttrCalcTest, PercentRecordsSeeEarlierResults) {
    attrs.SetValue(AttrType::Attack, 1000);
    attrs.SetValue(AttrType::AttackP, 1000);
    // The second record's BitKey is the first record's Key.
    const RoleAttrCalc::Records table =
        Table({{AttrType::AttackP, AttrType::AttackP}, {AttrType::Attack, AttrType::AttackP}});
    RoleAttrCalc::ApplyPercentBonuses(attrs, table);
    // The record raises its own rate: 1000 x 1000 / 10000 = 100 on top of 1000.
    EXPECT_EQ(attrs.GetValue(AttrType::AttackP), 1100);
    // This record already sees the raised rate: 1000 x 1100 / 10000 = 110. With the old rate of
    // 1000 it would be 1100, so the order of the records matters.
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 1110);
}

TEST_F(RoleAttrCalcTest, ExtraPairsSumAndPassiveSumsBelowOneAreIgnored) {
    HeroAttr extra;
    extra.roleAttrs = {{AttrType::HP, 500}, {AttrType::HP, 800}, {AttrType::Attack, 7}};
    attrs.SetValue(AttrType::Dodge, 9);
    RoleAttrCalc::ApplyExtraAttr(attrs, extra);
    EXPECT_EQ(attrs.HP(), 1300);
    // The 9 set before the call is gone: old values are dropped before the pairs are added up.
    EXPECT_EQ(attrs.GetValue(AttrType::Dodge), 0);

    const RoleAttrCalc::Records table = Table({{AttrType::Attack, AttrType::NU}, {AttrType::Dodge, AttrType::NU}});
    RoleAttrCalc::ApplyPassiveContributions(attrs, table,
                                            [](AttrType t) { return t == AttrType::Attack ? -50 : 3; });
    // The sum of -50 is ignored instead of being taken off, so the 7 from the extra pair stays.
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 7);
    EXPECT_EQ(attrs.GetValue(AttrType::Dodge), 3);
}

// The HP rules on the role itself.
class RoleHPTest : public Test::RoleBehaviourTest {
protected:
    Role* MakeWith(std::vector<HeroAttrData> pairs) {
        HeroAttr attr;
        attr.roleAttrs = std::move(pairs);
        BattleRoleData info;
        info.heroTid = 1001;
        Role* r = Role::Create(&logic, info, cfg::SideType::Friend, {}, attr);
        // Only roles that were really created are listed. A failed creation comes back as null for
        // the test to assert on.
        if (r != nullptr) made.push_back(r);
        return r;
    }
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        // This id must be the same as the heroTid that MakeWith asks for.
        Hero(1001);
        Tables();
    }
    void SetMax(Role* r, std::int64_t max) {
        // The maximum is held twice, in the store's HP entry and in the role's MaxHP, so both are
        // set to keep them in step.
        r->Attributes->HP(max);
        r->MaxHP = max;
    }
};

TEST_F(RoleHPTest, RestoringHpAfterTheMaximumChanged) {
    struct Case {
        std::int64_t hp, oldMax, newMax, hpAfter;
    };
    // A higher maximum adds its gain to the HP: 900 + 200 = 1100, where keeping the percentage
    // would give 1080. A lower one only caps, so 1100 drops to 1000 while 800 stays. Zero HP stays
    // zero even when the maximum grows.
    const std::vector<Case> cases = {
        {900, 1000, 1200, 1100}, {1000, 1000, 1200, 1200}, {1100, 1200, 1000, 1000},
        {800, 1200, 1000, 800},  {700, 1000, 1000, 700},   {0, 1000, 1200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " " + std::to_string(c.newMax));
        Role* r = MakeWith({{AttrType::HP, c.oldMax}});
        ASSERT_NE(r, nullptr);
        r->SetHP(c.hp);
        // Saving has to come before the maximum changes and restoring after it, since the result
        // depends on both the old and the new value.
        r->SaveHPPercent();
        SetMax(r, c.newMax);
        r->RestoreHPPercent();
        EXPECT_EQ(r->HP, c.hpAfter);
    }
}

TEST_F(RoleHPTest, HpClampsKeepsTheLossAndWithoutAStoreIsZero) {
    Role* r = MakeWith({{AttrType::HP, 1000}});
    ASSERT_NE(r, nullptr);
    struct Case {
        std::int64_t set, hp, lost;
    };
    // The loss is measured from the clamped HP: -5 becomes 0 and loses the full 1000, and 5000
    // becomes 1000 and loses nothing.
    for (const Case c : {Case{-5, 0, 1000}, Case{5000, 1000, 0}, Case{400, 400, 600}}) {
        r->SetHP(c.set);
        EXPECT_EQ(r->HP, c.hp) << c.set;
        EXPECT_EQ(r->Attributes->LostHP, c.lost) << c.set;
    }
    r->SetMP(50);
    EXPECT_EQ(r->MP, 0);  // a store keeps no MP
    // MP counts as full although it is zero.
    EXPECT_TRUE(r->IsMPFull());

    AttributeDataRoleBase* store = r->Attributes;
    // Without a store HP can only be set to zero, while MP is now kept, up to 1000.
    r->Attributes = nullptr;
    r->SetHP(400);
    EXPECT_EQ(r->HP, 0);
    r->SetMP(5000);
    EXPECT_EQ(r->MP, 1000);
    // Written directly, past SetHP, so that the zero below must come from InitStartHPMP.
    r->HP = 5;
    r->InitStartHPMP();
    EXPECT_EQ(r->HP, 0);
    EXPECT_EQ(r->MP, 0);
    // The store is put back so that the fixture tears down the role with the store it was created
    // with.
    r->Attributes = store;
}

TEST_F(RoleHPTest, TheStartHpIsTheLastHpPairAndTheMaximumTheirSum) {
    Role* r = MakeWith({{AttrType::HP, 500}, {AttrType::HP, 800}, {AttrType::Attack, 7}});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->MaxHP, 1300);
    // The last HP pair gives the start value, so this role begins below its maximum of 500 + 800 =
    // 1300.
    EXPECT_EQ(r->HP, 800);
    EXPECT_EQ(r->MP, 0);
    // Attributes without an HP pair still make a role, one with zero HP and a zero maximum.
    Role* none = MakeWith({{AttrType::Attack, 1}});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->MaxHP, 0);
    EXPECT_EQ(none->HP, 0);
}

}  // namespace
}  // namespace App::Runtime::Battle
