/*
 * Runs the damage rules as plain calculations, with no battle or role behind them. An HP change
 * gives the popup and flash to show, a role state tells whether the hit reaction may play, and a
 * hit's distance and time give the push or pull on the target. The inputs are simple structs, so a
 * case is a base record with a few fields changed. Within the two repel tests the same record is
 * altered step by step, and the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Role/RoleDamage.h"

namespace App::Runtime::Battle {
namespace {

using cfg::PopupType;
using Vell::FP;

// The common case the table starts from: a skill hit by an enemy, with popups on. A negative delta
// is damage and a positive one is healing.
HPChangeInput Hit(std::int64_t delta) {
    HPChangeInput in;
    in.delta = delta;
    in.showPopup = true;
    in.hasSkill = true;
    in.hasCaster = true;
    in.casterOnOtherSide = true;
    return in;
}

TEST(RoleDamageTest, FeedbackOfAnHpChange) {
    struct Case {
        std::string name;
        HPChangeInput in;
        bool popup;
        PopupType type;
        // The size of the change without its sign: a delta of -30 shows 30.
        std::int64_t number;
        bool flash, flashCrit;
    };
    // Takes the record by value and returns the changed copy, so a case can be written inline in
    // the table.
    auto with = [](HPChangeInput in, auto change) {
        change(in);
        return in;
    };
    // For a zero change notPopupTextByZero picks the outcome: 0 shows nothing, 1 shows hurt and 2
    // shows immune. On a real hit, -1 hides the number and leaves the flash.
    const std::vector<Case> cases = {
        {"plain hit", Hit(-30), true, PopupType::Hurt, 30, true, false},
        {"crit hit flashes without a number", with(Hit(-30), [](auto& i) { i.isCrit = true; }), false,
         PopupType::None, 0, true, true},
        {"no number for -1 but a flash", with(Hit(-30), [](auto& i) { i.notPopupTextByZero = -1; }), false,
         PopupType::None, 0, true, false},
        {"element hit shows no number", with(Hit(-30), [](auto& i) { i.isElement = true; }), false,
         PopupType::None, 0, true, false},
        {"heal", Hit(25), true, PopupType::Heal, 25, false, false},
        {"heal without popup", with(Hit(25), [](auto& i) { i.showPopup = false; }), false, PopupType::None, 0,
         false, false},
        {"zero hit without the zero flag", Hit(0), false, PopupType::None, 0, false, false},
        {"zero hit shown as hurt", with(Hit(0), [](auto& i) { i.notPopupTextByZero = 1; }), true,
         PopupType::Hurt, 0, true, false},
        {"zero hit shown as immune", with(Hit(0), [](auto& i) { i.notPopupTextByZero = 2; }), true,
         PopupType::Immune, 0, true, false},
        {"zero element hit shown as immune",
         with(Hit(0),
              [](auto& i) {
                  i.notPopupTextByZero = 1;
                  i.isElement = true;
              }),
         true, PopupType::Immune, 0, true, false},
        {"zero from a friend is a heal even without popups",
         with(Hit(0),
              [](auto& i) {
                  i.notPopupTextByZero = 1;
                  i.casterOnOtherSide = false;
                  i.showPopup = false;
              }),
         true, PopupType::Heal, 0, false, false},
        {"zero crit from an enemy flashes",
         with(Hit(0),
              [](auto& i) {
                  i.notPopupTextByZero = 1;
                  i.isCrit = true;
              }),
         false, PopupType::None, 0, true, true},
    };
    for (const Case& c : cases) {
        const HPChangeFeedback f = RoleDamage::Feedback(c.in);
        EXPECT_EQ(f.popup, c.popup) << c.name;
        EXPECT_EQ(f.popupType, c.type) << c.name;
        EXPECT_EQ(f.number, c.number) << c.name;
        EXPECT_EQ(f.flash, c.flash) << c.name;
        EXPECT_EQ(f.flashCrit, c.flashCrit) << c.name;
    }
}

TEST(RoleDamageTest, StatesThatAllowTheHitReaction) {
    // These states refuse the reaction even with false as the second argument, the value that lets
    // Idle react.
    for (RoleState s : {RoleState::None, RoleState::Birth, RoleState::Attack, RoleState::Charge,
                        RoleState::Tour, RoleState::Weak, RoleState::ReadyIdle}) {
        EXPECT_FALSE(RoleDamage::CanDamageState(s, false)) << static_cast<int>(s);
    }
    // These accept it even with true, the value that stops Idle and Move.
    for (RoleState s : {RoleState::Damaged, RoleState::Dizz, RoleState::Dead, RoleState::Fly,
                        RoleState::Default, static_cast<RoleState>(21)}) {
        EXPECT_TRUE(RoleDamage::CanDamageState(s, true)) << static_cast<int>(s);
    }
    EXPECT_TRUE(RoleDamage::CanDamageState(RoleState::Idle, false));
    EXPECT_FALSE(RoleDamage::CanDamageState(RoleState::Idle, true));
    EXPECT_FALSE(RoleDamage::CanDamageState(RoleState::Move, true));
}

TEST(RoleDamageTest, KnockBackAwayFromTheSourceOnTheGround) {
    HitRepelInput in;
    in.targetPos = {100, 0, 50};
    in.targetFace = {-1, 0, 0};
    in.hasSource = true;
    in.sourcePos = {0, 0, 0};
    in.backDist = 300;
    // Milliseconds going in, seconds coming out: 500 becomes one half.
    in.backTimeMs = 500;
    HitRepel out;
    ASSERT_TRUE(RoleDamage::ComputeHitRepel(in, out));
    EXPECT_EQ(out.back, FP(1) / FP(2));
    EXPECT_EQ(out.up, FP::Zero);
    // The height of the direction is dropped before it is normalised, so the
    // whole distance goes along the ground.
    EXPECT_EQ(out.move.z, FP::Zero);
    // The target is 100 along the ground and 50 up. With the height left in, the direction would
    // have length 111.8 and x would get about 268 of the 300. The tolerance allows for fixed-point
    // rounding.
    EXPECT_NEAR(out.move.x.AsDouble(), 300.0, 0.01);

    // Without a source the target is pushed against its facing.
    in.hasSource = false;
    ASSERT_TRUE(RoleDamage::ComputeHitRepel(in, out));
    // The target faces -x, so against its facing means +300 on x.
    EXPECT_EQ(out.move.x, FP(300));

    // A push that takes no time is no push: the function returns false, and the caller has no
    // result to apply.
    in.backTimeMs = 0;
    EXPECT_FALSE(RoleDamage::ComputeHitRepel(in, out));
}

TEST(RoleDamageTest, PullStopsWhereTheBodiesTouch) {
    HitRepelInput in;
    in.targetPos = {500, 0, 0};
    in.hasSource = true;
    // A negative distance pulls the target towards the source, which stands at its default
    // position, the origin.
    in.backDist = -1000;
    in.backTimeMs = 1000;
    in.targetCollideRadius = 50;
    in.sourceCollideRadius = 50;
    HitRepel out;
    ASSERT_TRUE(RoleDamage::ComputeHitRepel(in, out));
    // Pulled 400 of the 500 units in 400 / 1000 of the time.
    EXPECT_EQ(out.move.x, FP(-400));
    EXPECT_EQ(out.back, FP(2) / FP(5));

    in.targetPos = {80, 0, 0};  // closer than the two radii
    // 80 minus the radii of 100 leaves nothing to pull, so there is no movement at all, not a push
    // outwards.
    EXPECT_FALSE(RoleDamage::ComputeHitRepel(in, out));

    in.crossCenter = true;  // a crossing pull keeps its full signed distance
    ASSERT_TRUE(RoleDamage::ComputeHitRepel(in, out));
    // From 80 the full distance carries the target through the source to -920; neither the radii
    // nor the gap shorten it.
    EXPECT_EQ(out.move.x, FP(-1000));
}

}  // namespace
}  // namespace App::Runtime::Battle
