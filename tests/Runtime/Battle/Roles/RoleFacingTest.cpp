/*
 * Tests a role's facing, its side helpers and its target filter on roles built as local variables,
 * with no tables or pool. The filter walks the logic's role list, so its result depends on that
 * list's order and on each role's side, state and effects.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

class RoleFacingTest : public Vell::Test::EngineTest {};

TEST_F(RoleFacingTest, FacingStaysOnTheGroundAndDefaultsBySide) {
    Role r;
    r.FaceDirection({1, 0, 0});
    r.SetFaceDirection({0, 0, 5}, false);
    // A purely vertical direction has nothing left once flattened, so the old facing stays.
    EXPECT_EQ(r.FaceDirection(), (TSVector{1, 0, 0}));
    r.SetFaceDirection({3, 4, 5}, true);
    // The height of 5 is dropped first; (3, 4) has length 5, which gives 0.6 and 0.8.
    EXPECT_NEAR(r.FaceDirection().x.AsDouble(), 0.6, 1e-6);
    EXPECT_NEAR(r.FaceDirection().y.AsDouble(), 0.8, 1e-6);
    EXPECT_EQ(r.FaceDirection().z, FP::Zero);
    EXPECT_TRUE(r.LerpFaceDir);
    // Any height at all is flattened away, however small.
    r.SetFaceDirection({FP(-1), FP::Zero, FP::FromRaw(1000)}, false);
    EXPECT_EQ(r.FaceDirection(), (TSVector{-1, 0, 0}));

    EXPECT_EQ(r.DefaultFaceDir(), (TSVector{0, 1, 0}));
    r.hasRoleConfig = true;
    r.RoleConfig.IsMonster = true;
    EXPECT_EQ(r.DefaultFaceDir(), (TSVector{0, -1, 0}));

    r.Side = cfg::SideType::Enemy;
    r.CurrPosition = {100, 250, 30};
    // Only y is replaced, by 400 or -400 depending on the side; x and the height stay.
    EXPECT_EQ(r.CalculateBehindPos(), (TSVector{100, 400, 30}));
    r.Side = cfg::SideType::Friend;
    EXPECT_EQ(r.CalculateBehindPos(), (TSVector{100, -400, 30}));
    EXPECT_EQ(Role::GetEnemySide(cfg::SideType::Friend), cfg::SideType::Enemy);
    EXPECT_EQ(Role::GetEnemySide(cfg::SideType::Both), cfg::SideType::Both);
}

TEST_F(RoleFacingTest, FilterRolesKeepsBattleOrderAndFriendlyHittableHiddenRoles) {
    Logic logic;
    Role self, a, b, hidden, dead, unborn, enemy;
    for (Role* r : {&self, &a, &b, &hidden, &dead, &unborn, &enemy}) {
        r->Logic = &logic;
        r->Side = cfg::SideType::Friend;
        r->CurrState = RoleState::Idle;
    }
    enemy.Side = cfg::SideType::Enemy;
    hidden.buffEffectData.Add(cfg::ControlEffect::Invisible, 1);
    dead.dead = true;
    unborn.CurrState = RoleState::None;
    // b stands before a on purpose: the result has to follow this list.
    logic.AllRoleList = {&b, &hidden, &enemy, &dead, &a, &unborn};

    std::vector<Element*>& list = self.FilterRoles(cfg::SideType::Friend);
    EXPECT_EQ(list, (std::vector<Element*>{&b, &a}));
    hidden.FriendCanHit = 1;
    EXPECT_EQ(self.FilterRoles(cfg::SideType::Friend), (std::vector<Element*>{&b, &hidden, &a}));
    // Friendly hits reach hidden roles of this role's own side only.
    enemy.buffEffectData.Add(cfg::ControlEffect::Invisible, 1);
    enemy.FriendCanHit = 1;
    EXPECT_TRUE(self.FilterRoles(cfg::SideType::Enemy).empty());
    // The roles were declared after logic and are destroyed before it, so the list must not still
    // point at them when logic goes.
    logic.AllRoleList.clear();
}

}  // namespace
}  // namespace App::Runtime::Battle
