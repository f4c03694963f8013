#include <gtest/gtest.h>

#include <cmath>

#include "App/Runtime/Battle/Logic/Role/RoleMove.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

TEST(RoleMoveTest, KnockUpFromAboveGroundLandsOnTheGround) {
    const FP time = FP(1) / FP(2);
    EXPECT_EQ(RoleMove::KnockUpTotalTime(time, FP::Zero), time);
    EXPECT_EQ(RoleMove::KnockUpTotalTime(time, -FP(5)), time);
    const FP h(200);
    const FP total = RoleMove::KnockUpTotalTime(time, h);
    // 0.25 + sqrt(0.0625 + 0.08)
    EXPECT_NEAR(total.AsDouble(), 0.25 + std::sqrt(0.0625 + 0.08), 1e-4);
    const FP speed = RoleMove::RepelGravity() * time / FP(2);
    EXPECT_NEAR(RoleMove::KnockUpHeight(h, speed, total).AsDouble(), 0.0, 0.5);
    EXPECT_GT(RoleMove::KnockUpHeight(h, speed, total / FP(2)), h);
    EXPECT_EQ(RoleMove::KnockUpHeight(h, speed, total + FP(1)), FP::Zero);
}

TEST(RoleMoveTest, DashMovesOnlyThePartOfTheStepAfterItsDelay) {
    // A start delay of 0.05 s: 0.016 s are left after the first tick, so the
    // second tick moves for the remaining 0.018 s of its step, not 0.052 s.
    const FP step = FP(34) / FP(1000);
    const FP delayAfter = (FP(5) / FP(100) - step) - step;
    EXPECT_NEAR(RoleMove::DashMoveAfterDelay(step, delayAfter).AsDouble(), 0.018, 1e-6);
    EXPECT_EQ(RoleMove::DashMoveAfterDelay(step, -step), step);
    EXPECT_EQ(RoleMove::DashMoveAfterDelay(step, -FP(1)), step);
}

}  // namespace
}  // namespace App::Runtime::Battle
