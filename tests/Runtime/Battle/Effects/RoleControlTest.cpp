/*
 * Checks how the control effects of buffs are counted on a role and what they do to its state,
 * side, movement, camera and flight. Buffs usually arrive through AddBuff and leave through
 * RemoveBuff, taking their effects with them. Where immunity would refuse a buff or strip another,
 * the test builds one with Buff::Create, calls ApplyControlEffect and RemoveControlEffect itself
 * and recycles it. Effects are held as counts of layers, so several tests look at the moment when
 * one layer goes and another remains.
 */
#include "App/Config/Gen/Records.h"
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

class RoleControlTest : public EffectsFixture {};

TEST_F(RoleControlTest, AnEffectStaysUntilItsLastLayerLeaves) {
    AddBuffRow(1).ControlEffects = {CE::Root};
    AddBuffRow(2).ControlEffects = {CE::Root};
    AddBuffRow(3).ControlEffects = {CE::RunWild};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Buff* a = r->AddBuff(1);
    // The two Root layers come from different buffs, so the count belongs to the effect and not to
    // the buff id.
    r->AddBuff(2);
    EXPECT_FALSE(r->CanMove());
    r->RemoveBuff(a, true, true);
    EXPECT_FALSE(r->CanMove());
    r->RemoveBuff(2, true);
    EXPECT_TRUE(r->CanMove());

    Buff* w1 = r->AddBuff(3);
    // Here both layers share one id. Removing w1 by pointer takes just that layer, and the role
    // leaves Tour for Idle only when the removal by id takes the last one.
    r->AddBuff(3);
    EXPECT_EQ(r->CurrState, RoleState::Tour);
    r->RemoveBuff(w1, true, true);
    EXPECT_EQ(r->CurrState, RoleState::Tour);
    r->RemoveBuff(3, true);
    EXPECT_EQ(r->CurrState, RoleState::Idle);
}

TEST_F(RoleControlTest, ImmunityBlocksOnlyItsOwnKinds) {
    AddBuffRow(1).ControlEffects = {CE::AllImmune};
    auto& mixed = AddBuffRow(2);
    // Charm is a kind that AllImmune blocks and Blind is not. One blocked kind is enough for
    // AddBuff to refuse the whole buff.
    mixed.ControlEffects = {CE::Charm, CE::Blind};
    mixed.FriendCanHit = true;
    auto& blocked = AddBuffRow(3);
    blocked.ControlEffects = {CE::Root};
    blocked.FriendCanHit = true;
    blocked.ShakeCamera = 30;
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->IsGamePlayer = true;
    r->AddBuff(1);
    // The immune state refuses immune-kind buffs outright ...
    EXPECT_EQ(r->AddBuff(2), nullptr);
    // ... and one that slips through counts only what is not blocked.
    Buff* b = Buff::Create(Buff::Record(&logic, 2), r, nullptr, nullptr);
    r->ApplyControlEffect(b);
    EXPECT_FALSE(r->IsCharmed());
    EXPECT_TRUE(r->IsBlinded());
    // The friend-hit count rises because Blind was counted, and it must be given back when the
    // buff's effects are removed.
    EXPECT_EQ(r->FriendCanHit, 1);
    r->RemoveControlEffect(b);
    EXPECT_FALSE(r->IsBlinded());
    EXPECT_EQ(r->FriendCanHit, 0);
    RecycleToPool(b);
    // Blocked entirely: nothing counted, no friend hits, but the camera shake stays.
    Buff* c = Buff::Create(Buff::Record(&logic, 3), r, nullptr, nullptr);
    r->ApplyControlEffect(c);
    // AppliedEffects lists what was really counted for this buff. Being empty, it leaves nothing
    // to take back, so removal must not push any count below zero.
    EXPECT_TRUE(c->AppliedEffects.empty());
    EXPECT_EQ(r->FriendCanHit, 0);
    EXPECT_EQ(r->CameraFollowOffset, 30);
    r->RemoveControlEffect(c);
    // Removing the effects does not undo the shake; the offset has to be lowered separately.
    EXPECT_EQ(r->CameraFollowOffset, 30);
    RecycleToPool(c);
}

TEST_F(RoleControlTest, NestedEffectsCountButOnlyNamedOnesAct) {
    AddBuffRow(1).ControlEffects = {CE::Solidify};
    auto& sleep = AddBuffRow(2);
    sleep.ControlEffects = {CE::Sleep};
    sleep.Time = 1000;
    AddBuffRow(3).ControlEffects = {CE::Stone};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Buff* solid = r->AddBuff(1);
    // Solidify also counts as Sleep in the wide query, but the strict one answers only for an
    // effect the buff names. The state change follows the named effect too, so the role stays
    // Idle.
    EXPECT_TRUE(r->HasControlEffect(CE::Sleep));
    EXPECT_FALSE(r->HasStrictControlEffect(CE::Sleep));
    EXPECT_EQ(r->CurrState, RoleState::Idle);
    EXPECT_TRUE(r->IsStatic);
    r->AddBuff(3);
    // Solidify leaving clears the static state though a stone layer remains.
    r->RemoveBuff(solid, true, true);
    EXPECT_FALSE(r->IsStatic);
    EXPECT_TRUE(r->IsStoned());
    r->AddBuff(2);
    // This buff names Sleep itself, so now the role is stunned, for the buff's own 1000 ms, which
    // is 1 s.
    EXPECT_EQ(r->CurrState, RoleState::Dizz);
    EXPECT_EQ(r->ActionTotalTime, FP::One);
}

TEST_F(RoleControlTest, ACharmedRoleFightsItsOwnSideUntilTheLastCharmLeaves) {
    AddBuffRow(1).ControlEffects = {CE::Charm};
    Install();
    Role* r = MakeRole(cfg::SideType::Enemy, 1000);
    EXPECT_EQ(r->AntiSide(), cfg::SideType::Friend);
    // A cooldown is left running so that the charm can be seen to clear it: a freshly charmed role
    // can act at once.
    r->CommonCooldown = FP(3);
    Buff* a = r->AddBuff(1);
    r->AddBuff(1);
    // AntiSide names the side the role attacks. An Enemy normally attacks Friend; charmed, it
    // attacks Enemy, and the second layer must keep that up after the first has gone.
    EXPECT_EQ(r->AntiSide(), cfg::SideType::Enemy);
    EXPECT_EQ(r->CommonCooldown, FP::Zero);
    r->RemoveBuff(a, true, true);
    EXPECT_EQ(r->AntiSide(), cfg::SideType::Enemy);
    r->RemoveBuff(1, true);
    EXPECT_EQ(r->AntiSide(), cfg::SideType::Friend);
}

TEST_F(RoleControlTest, ACharmAnImmunityZeroedHoldsTheSideUntilItsBuffLeaves) {
    AddBuffRow(1).ControlEffects = {CE::Charm};
    AddBuffRow(2).ControlEffects = {CE::Unaffected};
    AddBuffRow(3).ControlEffects = {CE::AllImmune};
    Install();
    // The numbers are buff ids: 2 carries Unaffected and 3 carries AllImmune, and both must behave
    // alike.
    for (int immunity : {2, 3}) {
        SCOPED_TRACE(immunity);
        Role* r = MakeRole(cfg::SideType::Enemy, 1000);
        Buff* charm = r->AddBuff(1);
        // Counted straight in, so the charm buff itself stays on the role.
        Buff* shield = Buff::Create(Buff::Record(&logic, immunity), r, nullptr, nullptr);
        r->ApplyControlEffect(shield);
        // The immunity wipes the charm count, yet the switched side stays. The two are held apart,
        // so AntiSide cannot be worked out from IsCharmed, and only the charm buff's own removal
        // turns the side back.
        EXPECT_FALSE(r->IsCharmed());
        EXPECT_EQ(r->AntiSide(), cfg::SideType::Enemy);
        r->RemoveControlEffect(shield);
        RecycleToPool(shield);
        EXPECT_EQ(r->AntiSide(), cfg::SideType::Enemy);
        r->RemoveBuff(charm, true, true);
        EXPECT_EQ(r->AntiSide(), cfg::SideType::Friend);
    }
}

TEST_F(RoleControlTest, AHiddenOrInvisibleRoleNamedFirstIsNeitherStunnedNorSeated) {
    struct Case {
        CE shroud, control;
        RoleState unshrouded;
    };
    const Case cases[] = {{CE::Hide, CE::Sleep, RoleState::Dizz},
                          {CE::Invisible, CE::Sleep, RoleState::Dizz},
                          {CE::Hide, CE::SitDown, RoleState::Sitting},
                          {CE::Invisible, CE::SitDown, RoleState::Sitting}};
    int id = 0;
    for (const Case& c : cases) {
        cfg::Combat::FFBuffCfg& both = AddBuffRow(++id);
        // The shroud stands first in the list, and the role is already hidden or invisible when
        // the control's turn comes.
        both.ControlEffects = {c.shroud, c.control};
        both.Time = 1000;
        // Ids 1 to 4 pair shroud and control, and 101 to 104 carry the control alone. The bare row
        // shows that the control does act without a shroud.
        cfg::Combat::FFBuffCfg& bare = AddBuffRow(id + 100);
        bare.ControlEffects = {c.control};
        bare.Time = 1000;
    }
    Install();
    // The counter starts again so that this loop meets the same ids, in the same order, as the one
    // that made the rows.
    id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shroud) * 100 + static_cast<int>(c.control));
        Role* r = MakeRole(cfg::SideType::Friend, 1000);
        r->AddBuff(++id);
        EXPECT_EQ(r->CurrState, RoleState::Idle);
        Role* plain = MakeRole(cfg::SideType::Friend, 1000);
        plain->AddBuff(id + 100);
        EXPECT_EQ(plain->CurrState, c.unshrouded);
    }
}

TEST_F(RoleControlTest, TauntNamesItsLivingCasterAndHideHidesTheRole) {
    AddBuffRow(1).ControlEffects = {CE::Taunt};
    AddBuffRow(2).ControlEffects = {CE::Hide};
    Install();
    Role* r = MakeRole(cfg::SideType::Enemy, 1000);
    Role* tank = MakeRole(cfg::SideType::Friend, 1000);
    EXPECT_EQ(r->TauntSource(), nullptr);
    r->AddBuff(1, tank, true, 0);
    EXPECT_EQ(r->TauntSource(), tank);
    // Only the flag is set, so the taunt buff stays on the role. TauntSource must look at the
    // caster at the time of asking.
    tank->dead = true;
    EXPECT_EQ(r->TauntSource(), nullptr);
    tank->dead = false;
    Buff* h = r->AddBuff(2);
    EXPECT_TRUE(r->IsHiden());
    r->RemoveBuff(h, true, true);
    EXPECT_FALSE(r->IsHiden());
}

TEST_F(RoleControlTest, CameraOffsetKeepsTheStrongestAndFallsTowardZero) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    struct Case {
        int start, lower, result;
    };
    // The sign of the second number does not matter, only its size: -30 lowered by 10 gives -20,
    // and 30 lowered by -50 stops at 0 instead of crossing to -20.
    for (const Case c : {Case{30, -50, 0}, Case{-30, 10, -20}, Case{30, 10, 20}, Case{0, 5, 0}}) {
        r->CameraFollowOffset = c.start;
        r->DecreaseCameraFollowOffset(c.lower);
        EXPECT_EQ(r->CameraFollowOffset, c.result) << c.start << " " << c.lower;
    }
    // Strength is compared without the sign, so 30 does not replace -40 but 50 does.
    r->CameraFollowOffset = -40;
    r->SetCameraFollowOffset(30);
    EXPECT_EQ(r->CameraFollowOffset, -40);
    r->SetCameraFollowOffset(50);
    EXPECT_EQ(r->CameraFollowOffset, 50);
}

TEST_F(RoleControlTest, AKnockUpFromAboveTheGroundEndsOnTheGround) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    const FP t = FP(1) / FP(2);
    r->RepelUp(t);
    EXPECT_EQ(r->RepelUpTotalTime, t);
    // The role is already in the air, so a second knock-up changes nothing, even with a longer
    // time.
    r->RepelUp(FP(2));
    EXPECT_EQ(r->RepelUpTotalTime, t);

    Role* high = MakeRole(cfg::SideType::Friend, 1000);
    high->SetHeight(FP(100), false);
    high->RepelUp(t);
    // Height after T: h + v T - g T^2 / 2 with v = g t / 2.
    const double g = 5000.0, h = 100.0, v = g * 0.5 / 2.0;
    const double total = high->RepelUpTotalTime.AsDouble();
    EXPECT_NEAR(h + v * total - g * total * total / 2.0, 0.0, 0.01);
    EXPECT_EQ(high->SpeedZ, FP::FromFloat(5000.0f) * t / FP(2));
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
