/*
 * Checks that a used role returns to its starting values without giving up the memory of its
 * lists. The first test covers ResetKeepingRoom on a small struct, and the next dirties a real
 * role, recycles it and compares it with a newly constructed one. The last test covers the two
 * calls at a battle's end, Cleanup and OnBattleEnd, on a role that is not recycled in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Role/RolePartReset.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// The defaults of 7 and -1 are deliberately not zero, so a reset that merely cleared the memory
// would fail the test.
struct Part {
    int count = 7;
    FP time = -FP::One;
    std::vector<int> kept;
    std::string name;
    std::vector<int> dropped;
};

TEST(RolePartResetTest, ListedMembersComeBackEmptyWithTheirRoomAndTheRestTakeTheirDefaults) {
    Part p;
    p.count = 3;
    p.time = FP(5);
    p.kept.assign(40, 1);
    // 100 characters exceed the inline buffer common to std::string implementations, so the
    // capacity compared below is that of a real allocation.
    p.name.assign(100, 'x');
    p.dropped.assign(3, 2);
    const int* room = p.kept.data();
    const std::size_t capacity = p.kept.capacity();
    const std::size_t nameRoom = p.name.capacity();

    ResetKeepingRoom(p, &Part::kept, &Part::name);

    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.time, -FP::One);
    EXPECT_TRUE(p.kept.empty());
    // An unchanged address along with the capacity shows that the storage itself was kept, not
    // freed and reserved again.
    EXPECT_EQ(p.kept.data(), room);
    EXPECT_EQ(p.kept.capacity(), capacity);
    EXPECT_TRUE(p.name.empty());
    EXPECT_EQ(p.name.capacity(), nameRoom);
    // This member was not listed in the call, so only its emptiness is promised, not its capacity.
    EXPECT_TRUE(p.dropped.empty());
}

class RoleRecycleTest : public Test::RoleBehaviourTest {
protected:
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        Hero(1001);
        Tables();
    }
};

// Every part of a used role goes back to a new role's values, whatever it was
// left at, and the role's lists keep their room for the next fight.
TEST_F(RoleRecycleTest, EveryPartOfAUsedRoleGoesBackToANewRolesValuesAndKeepsItsListsRoom) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    // The role is recycled by hand below, so it first leaves the fixture's list of made roles.
    made.clear();
    r->CameraFollowOffset = 4;
    r->RepelTime = FP(3);
    r->hasBaseCollideRadius = true;
    r->savedHP = 90;
    r->ExtraAttr.roleAttrs.resize(20);
    r->JumpState = JumpState::InAir;
    r->remain = FP(2);
    r->EnableSkillUpdate = false;
    r->IsTransform = true;
    r->backSklTimer = FP(1);
    r->isShowFloatingBar = false;
    r->ModelScale = 2.0f;
    r->CloneFillColor = Vell::Color{0, 0, 0, 1};
    r->ComboNum = 3;
    r->RangeRadius = 400;
    r->CurrControlState = ControlState::CS_HOLDING;
    r->hitRoleList.assign(50, r);
    r->TeamIdx = 2;
    r->heroLevel = 9;
    r->deathDrop = false;
    r->HalfGravity = FP::One;
    r->LiftTime = 1.0;
    // Both capacities are read after the lists are filled and before recycling, since they are
    // what must survive it.
    const std::size_t hitRoom = r->hitRoleList.capacity();
    const std::size_t attrRoom = r->ExtraAttr.roleAttrs.capacity();

    r->Logic = nullptr;
    RecycleToPool(r);

    // Comparing with a default role keeps this list valid when a default changes; r is still
    // readable because the pool keeps the object.
    const Role fresh;
    EXPECT_EQ(r->CameraFollowOffset, fresh.CameraFollowOffset);
    EXPECT_EQ(r->RepelTime, fresh.RepelTime);
    EXPECT_EQ(r->SpeedZ, fresh.SpeedZ);
    EXPECT_EQ(r->hasBaseCollideRadius, fresh.hasBaseCollideRadius);
    EXPECT_EQ(r->savedHP, fresh.savedHP);
    EXPECT_EQ(r->JumpState, fresh.JumpState);
    EXPECT_EQ(r->remain, fresh.remain);
    EXPECT_EQ(r->EnableSkillUpdate, fresh.EnableSkillUpdate);
    EXPECT_EQ(r->IsTransform, fresh.IsTransform);
    EXPECT_EQ(r->backSklTimer, fresh.backSklTimer);
    EXPECT_EQ(r->isShowFloatingBar, fresh.isShowFloatingBar);
    EXPECT_EQ(r->ModelScale, fresh.ModelScale);
    EXPECT_EQ(r->CloneFillColor.r, fresh.CloneFillColor.r);
    EXPECT_EQ(r->ComboNum, fresh.ComboNum);
    EXPECT_EQ(r->RangeRadius, fresh.RangeRadius);
    EXPECT_EQ(r->CurrControlState, fresh.CurrControlState);
    EXPECT_EQ(r->TeamIdx, fresh.TeamIdx);
    // Literal values pin the defaults themselves, which a comparison with another fresh role could
    // not do.
    EXPECT_EQ(r->heroLevel, 1);
    EXPECT_TRUE(r->deathDrop);
    EXPECT_EQ(r->HalfGravity, FP(3));
    // NaN compares unequal even to itself, so EXPECT_EQ against the fresh role would fail here.
    EXPECT_TRUE(std::isnan(r->LiftTime));
    EXPECT_EQ(r->ElemType, cfg::ElementType::Role);
    EXPECT_TRUE(r->hitRoleList.empty());
    EXPECT_EQ(r->hitRoleList.capacity(), hitRoom);
    EXPECT_TRUE(r->ExtraAttr.roleAttrs.empty());
    EXPECT_EQ(r->ExtraAttr.roleAttrs.capacity(), attrRoom);
    EXPECT_EQ(r->Attributes, nullptr);
    EXPECT_EQ(r->BasicAttributes, nullptr);
}

// Stands in for a view that is not a role's and counts how often it is told to stop.
struct StopCount : NullElementController {
    void Stop() override { ++stops; }
    int stops = 0;
};

// The battle's release: the view stops only when it is a role's view, and the
// in-battle progress starts over.
TEST_F(RoleRecycleTest, CleanupStopsOnlyARoleViewAndTheBattleEndResetsProgress) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    StopCount other;
    r->SetController(&other);
    r->Cleanup();
    EXPECT_TRUE(r->IsDead());
    EXPECT_EQ(other.stops, 0);
    // The controller is a local of this test, so the role lets go of it before it goes out of
    // scope.
    r->SetController(nullptr);

    r->heroLevel = 4;
    r->heroExp = r->oldNextLevelExp = r->nextLevelExp = 30;
    r->AutoAttack = true;
    r->OnBattleEnd();
    EXPECT_EQ(r->heroLevel, 1);
    EXPECT_EQ(r->heroExp + r->oldNextLevelExp + r->nextLevelExp, 0);
    EXPECT_FALSE(r->AutoAttack);
}

}  // namespace
}  // namespace App::Runtime::Battle
