#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttrCalc.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using cfg::Role::AttrType;

class RoleAttrCalcTest : public Vell::Test::EngineTest {
protected:
    // The rows lie in one array, as a table's do.
    RoleAttrCalc::Records Table(std::initializer_list<std::pair<AttrType, AttrType>> keys) {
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
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 1250);
    EXPECT_EQ(attrs.GetValue(AttrType::HP), 999);  // 999 x -1 / 10000 adds 0
    RoleAttrCalc::ApplyFinalEnhancements(attrs);
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 1375);
}

TEST_F(RoleAttrCalcTest, PercentRecordsSeeEarlierResults) {
    attrs.SetValue(AttrType::Attack, 1000);
    attrs.SetValue(AttrType::AttackP, 1000);
    // The second record's BitKey is the first record's Key.
    const RoleAttrCalc::Records table =
        Table({{AttrType::AttackP, AttrType::AttackP}, {AttrType::Attack, AttrType::AttackP}});
    RoleAttrCalc::ApplyPercentBonuses(attrs, table);
    EXPECT_EQ(attrs.GetValue(AttrType::AttackP), 1100);
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 1110);
}

TEST_F(RoleAttrCalcTest, ExtraPairsSumAndPassiveSumsBelowOneAreIgnored) {
    HeroAttr extra;
    extra.roleAttrs = {{AttrType::HP, 500}, {AttrType::HP, 800}, {AttrType::Attack, 7}};
    attrs.SetValue(AttrType::Dodge, 9);
    RoleAttrCalc::ApplyExtraAttr(attrs, extra);
    EXPECT_EQ(attrs.HP(), 1300);
    EXPECT_EQ(attrs.GetValue(AttrType::Dodge), 0);

    const RoleAttrCalc::Records table = Table({{AttrType::Attack, AttrType::NU}, {AttrType::Dodge, AttrType::NU}});
    RoleAttrCalc::ApplyPassiveContributions(attrs, table,
                                            [](AttrType t) { return t == AttrType::Attack ? -50 : 3; });
    EXPECT_EQ(attrs.GetValue(AttrType::Attack), 7);
    EXPECT_EQ(attrs.GetValue(AttrType::Dodge), 3);

    // The last HP pair is the starting HP; the pairs' sum is the maximum.
    RoleHP hp;
    hp.InitStartHPMP(&attrs, &extra);
    EXPECT_EQ(hp.HP, 800);
    EXPECT_EQ(hp.MP, 0);
    HeroAttr noHp;
    noHp.roleAttrs = {{AttrType::Attack, 1}};
    AttributeDataRoleBase other;
    RoleAttrCalc::ApplyExtraAttr(other, noHp);
    RoleHP zero;
    zero.InitStartHPMP(&other, &noHp);
    EXPECT_EQ(RoleHP::MaxHP(&other), 0);
    EXPECT_EQ(zero.HP, 0);
    RoleHP none;
    none.HP = 5;
    none.InitStartHPMP(nullptr, nullptr);
    EXPECT_EQ(none.HP, 0);
}

TEST_F(RoleAttrCalcTest, RestoringHpAfterTheMaximumChanged) {
    struct Case {
        std::int64_t hp, oldMax, newMax, heal, hpAfter;
    };
    const std::vector<Case> cases = {
        {900, 1000, 1200, 200, 900}, {1000, 1000, 1200, 200, 1000}, {1100, 1200, 1000, 0, 1000},
        {800, 1200, 1000, 0, 800},   {700, 1000, 1000, 0, 700},     {0, 1000, 1200, 0, 0},
    };
    for (const Case& c : cases) {
        AttributeDataRoleBase a;
        a.HP(c.oldMax);
        RoleHP hp;
        hp.HP = c.hp;
        hp.SaveHPPercent(&a);
        a.HP(c.newMax);
        EXPECT_EQ(hp.RestoreHPPercent(&a), c.heal) << c.hp << " " << c.newMax;
        EXPECT_EQ(hp.HP, c.hpAfter) << c.hp << " " << c.newMax;
    }
}

TEST_F(RoleAttrCalcTest, HpAndMpClampAndReportChanges) {
    attrs.HP(1000);
    RoleHP hp;
    EXPECT_TRUE(hp.SetHP(1000, &attrs));
    EXPECT_FALSE(hp.SetHP(1000, &attrs));
    EXPECT_TRUE(hp.SetHP(-5, &attrs));
    EXPECT_EQ(hp.HP, 0);
    EXPECT_EQ(attrs.LostHP, 1000);
    hp.SetHP(5000, &attrs);
    EXPECT_EQ(hp.HP, 1000);
    EXPECT_EQ(attrs.LostHP, 0);

    hp.SetMP(50, &attrs);
    EXPECT_EQ(hp.MP, 0);  // a store keeps no MP
    EXPECT_TRUE(hp.IsMPFull(&attrs));
    hp.SetMP(5000, nullptr);
    EXPECT_EQ(hp.MP, 1000);
}

}  // namespace
}  // namespace App::Runtime::Battle
