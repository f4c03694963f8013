/*
 * Checks the attribute store by itself: which accessors share an entry, what clearing, copying and
 * recycling do to the keys and the extra fields, and how a pooled clone is made and returned. Role
 * stores and the plain base differ here, as a cleared role store keeps its keys with zero values
 * while a recycled base store loses them.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using cfg::Role::AttrType;

class RoleAttrTest : public Vell::Test::EngineTest {};

TEST_F(RoleAttrTest, NamedAccessorsShareTheirEntriesAndUnkeptValuesReadZero) {
    AttributeDataRoleBase a;
    // PAtt, Att and MAtt all work on the Attack entry, so one write shows up through each of them.
    a.PAtt(120);
    EXPECT_EQ(a.Att(), 120);
    EXPECT_EQ(a.MAtt(), 120);
    EXPECT_EQ(a.GetValue(AttrType::Attack), 120);
    a.SetValue(AttrType::AttkSpeed, 300);
    a.WalkSpeed(45);
    a.HP(900);
    EXPECT_EQ(a.AttackSpeed(), 300);
    EXPECT_EQ(a[AttrType::MoveSpeed], 45);
    EXPECT_EQ(a[AttrType::HP], 900);
    EXPECT_EQ(a.MP(), 0);
    EXPECT_EQ(a.HealEff(), 0);
    EXPECT_EQ(a.GetValue(AttrType::Dodge), 0);
}

TEST_F(RoleAttrTest, RoleClearZeroesButKeepsKindsWhileCopyReplacesThem) {
    AttributeDataRoleBase a;
    a.SetValue(AttrType::CritRate, 5);
    a.SetValue(static_cast<AttrType>(900), 7);  // an id beyond the known kinds
    a.ServerMaxHP = 10;
    a.LostHP = 3;
    a.ManaCostReduction = 4;
    EXPECT_EQ(a.GetValue(static_cast<AttrType>(900)), 7);

    AttributeDataRoleBase b;
    b.SetValue(AttrType::HP, 99);
    // The source comes first and the target second. The target's own HP entry is removed, not
    // merged, and ManaCostReduction is not carried over: the source has 4, the target stays at 0.
    AttributeDataRoleBase::CopyData(a, b);
    EXPECT_EQ(b.GetValue(AttrType::HP), 0);
    EXPECT_FALSE(b.attrs.Contains(AttrType::HP));
    EXPECT_EQ(b.GetValue(AttrType::CritRate), 5);
    EXPECT_EQ(b.GetValue(static_cast<AttrType>(900)), 7);
    EXPECT_EQ(b.ServerMaxHP, 10);
    EXPECT_EQ(b.LostHP, 3);
    EXPECT_EQ(b.ManaCostReduction, 0);

    a.Clear();
    // Both kinds set above keep their keys, the one beyond the known kinds included, and only
    // their values go back to zero.
    EXPECT_EQ(a.attrs.Count(), 2);
    EXPECT_TRUE(a.attrs.Contains(AttrType::CritRate));
    EXPECT_EQ(a.GetValue(AttrType::CritRate), 0);
    EXPECT_EQ(a.GetValue(static_cast<AttrType>(900)), 0);
    EXPECT_EQ(a.ServerMaxHP, 0);

    AttributeDataBase plain;
    plain.SetValue(AttrType::CritRate, 1);
    plain.SetInfo("casterAddAttrs7");
    EXPECT_EQ(plain.GetDebugInfo(), "Attribute: casterAddAttrs7");
    plain.Recycle();
    EXPECT_EQ(plain.attrs.Count(), 0);
    EXPECT_EQ(plain.GetDebugInfo(), "Attribute: ");
}

TEST_F(RoleAttrTest, CloneIsAPooledCopy) {
    ClassObjectPoolMgr pools;
    AttributeDataRoleBase a;
    a.SetValue(AttrType::Heal, 8);
    // The clone comes from pools, so it goes back through RecycleToPool, which reports true for
    // it. The original is an ordinary local and must not be handed over.
    AttributeDataRoleBase* c = a.Clone(pools);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetValue(AttrType::Heal), 8);
    EXPECT_TRUE(RecycleToPool(c));
}

}  // namespace
}  // namespace App::Runtime::Battle
