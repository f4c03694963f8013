/*
 * Checks what a role or pet receives when it is made and what it gives back: its first state, its
 * level values, its pooled attribute stores, whether it stays after death, and the states its view
 * hears about while it moves on to casting. Battle mode and fight type are set on the logic before
 * Make or Pet, because creation reads them. Make and Pet remember what they hand out so that
 * teardown can deal with it. A test that returns an object itself therefore has to take it off
 * that list first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/Runtime/Battle/Logic/Role/PetRole.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// Writes down the detail states the role hands to its view.
struct StateView : NullElementController, IRoleView {
    std::vector<RoleDetailState> told;
    // The other overrides do nothing, so told is the one thing a cast can change in this view.
    float FloatingBarHideTime() const override { return 0.0f; }
    void DoHurtShake(Role*) override {}
    void Unspawn() override {}
    void HideFloatingBar() override {}
    void OnStateChange(RoleDetailState s) override { told.push_back(s); }
};

class RoleCreationTest : public Test::RoleBehaviourTest {
protected:
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        Hero(1001);
        SkillRow(38).ActionName = "Attack";
        SkillRow(39);  // no action: instant
        // This row gives skill 38 its length: it matches on hero 1001 and the action name and
        // lasts 500, so the skill is not instant.
        actionRows.emplace_back();
        actionRows.back().HeroId = 1001;
        actionRows.back().ActionName = "Attack";
        actionRows.back().ActionDuration.TotalTime = 500;
        Tables();
    }
    void TearDown() override {
        for (RolePet* p : pets) {
            // A pet is detached from the logic before it goes back to the pool, in the same order
            // as the tests that return one by hand.
            p->Logic = nullptr;
            RolePet::ReturnToPool(p);
        }
        // The view is a member of this fixture, so the roles let go of it before the base teardown
        // handles them.
        for (Role* r : made) r->ResetController();
        RoleBehaviourTest::TearDown();
    }
    RolePet* Pet(const RoleConfig& config) {
        BattleRoleData info;
        info.heroTid = 1001;
        RolePet* p =
            RolePet::Create(&logic, info, cfg::SideType::Friend, config, nullptr, HeroAttr{}, "", "", "");
        // A failed creation gives null, which is kept out of the list so that teardown can use the
        // entries without a check.
        if (p != nullptr) pets.push_back(p);
        return p;
    }
    // Counts the attribute stores taken from the pool and not yet returned. Tests compare it with
    // a count taken at their start, as the pool may already have some out.
    int Outstanding() { return logic.Pools().TestPool<AttributeDataBase>()->GetNoRecycleCount(); }

    std::vector<RolePet*> pets;
    StateView view;
};

TEST_F(RoleCreationTest, InStageModeANewFighterWalksToTheBattlesFrontPosition) {
    logic.FrontRolePos = {400, 60, 0};
    logic.BattleMode = BattleMode::Stage;
    Role* staged = Make(1001);
    ASSERT_NE(staged, nullptr);
    EXPECT_EQ(staged->CurrState, RoleState::Move);
    EXPECT_EQ(staged->StateParam, 1);
    EXPECT_EQ(staged->moveDestPos, logic.FrontRolePos);

    logic.BattleMode = BattleMode::FFBattle;
    Role* plain = Make(1001);
    EXPECT_EQ(plain->CurrState, RoleState::None);
    // FrontRolePos is still set from above, so the zero destination shows that the mode decides,
    // not the position.
    EXPECT_EQ(plain->moveDestPos, TSVector{});
}

TEST_F(RoleCreationTest, ZeroLevelStarAndRankReadAsOneOnlyInTheModesThatFixThem) {
    const struct {
        BattleMode mode;
        FFFightType fight;
        int want;
    } cases[] = {
        {BattleMode::MMBattle, FFFightType::Normal, 1},
        {BattleMode::FFBattle, FFFightType::UnlimitedClearance, 1},
        {BattleMode::FFBattle, FFFightType::Normal, 0},
        {BattleMode::Arena, FFFightType::UnlimitedClearance, 0},
    };
    for (const auto& c : cases) {
        // Both values are needed to decide: unlimited clearance turns 0 into 1 in FFBattle, but in
        // Arena the same fight type leaves 0.
        logic.BattleMode = c.mode;
        logic.ffFightType = c.fight;
        Role* r = Make(1001);
        ASSERT_NE(r, nullptr);
        // The role keeps the record as fixed: its pet and summons read the rank.
        EXPECT_EQ(r->HeroInfo.heroLevel, c.want) << static_cast<int>(c.mode);
        EXPECT_EQ(r->HeroInfo.heroStar, c.want) << static_cast<int>(c.mode);
        EXPECT_EQ(r->HeroInfo.heroRank, c.want) << static_cast<int>(c.mode);
    }
}

TEST_F(RoleCreationTest, TheTwoPlainAttributeStoresComeFromThePoolNamedAndGoBackWithTheRole) {
    const int before = Outstanding();
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->additionalAttrs, nullptr);
    ASSERT_NE(r->skillAdditiveAttrs, nullptr);
    EXPECT_EQ(r->additionalAttrs->GetDebugInfo(), "Attribute: additionalAttrs1001");
    EXPECT_EQ(r->skillAdditiveAttrs->GetDebugInfo(), "Attribute: skillAdditiveAttrs1001");
    EXPECT_EQ(Outstanding(), before + 2);

    // The battle releases a leaving hero's data before the pool takes it back.
    r->CleanLogicData();
    EXPECT_EQ(r->additionalAttrs, nullptr);
    EXPECT_EQ(r->skillAdditiveAttrs, nullptr);
    EXPECT_EQ(Outstanding(), before);

    // Straight back to the pool, and a pet (which shares the set-up) too.
    made.clear();
    r->Logic = nullptr;
    RecycleToPool(r);
    RolePet* p = Pet(RoleConfig{});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->additionalAttrs->GetDebugInfo(), "Attribute: additionalAttrs1001");
    pets.clear();
    p->Logic = nullptr;
    RolePet::ReturnToPool(p);
    // The role had already given up its two stores in CleanLogicData, and returning it must not
    // count them again. The pet had no such call, so its two stores go back through ReturnToPool
    // itself.
    EXPECT_EQ(Outstanding(), before);
}

TEST_F(RoleCreationTest, APetRunsThePostSetUpWhileItStillCountsAsAPlayer) {
    // Whether it stays after death is decided before the player flags are cleared.
    const struct {
        BattleMode mode;
        bool player;
        bool keep;
    } cases[] = {
        {BattleMode::FFBattle, true, true},
        {BattleMode::MMBattle, true, true},
        {BattleMode::FFBattle, false, false},
        {BattleMode::Arena, true, false},
    };
    // Staying needs both a player's pet and one of the modes FFBattle or MMBattle; the last two
    // cases each lack one of these.
    for (const auto& c : cases) {
        logic.BattleMode = c.mode;
        RoleConfig config;
        config.isPet = true;
        config.IsPlayer = c.player;
        RolePet* p = Pet(config);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->KeepWhenDead, c.keep) << static_cast<int>(c.mode) << c.player;
        // The flag is cleared by now, while KeepWhenDead above still reflects the value it had
        // during the set-up.
        EXPECT_FALSE(p->IsGamePlayer);
        p->Stop();
        // A pet that stays after death may not be removed once stopped, so the two flags are
        // opposites.
        EXPECT_EQ(p->CanRemove, !c.keep);
    }
}

TEST_F(RoleCreationTest, AStormCrossRunsAtTheSpeedTheRoleAlreadyHas) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->MoveSpeed, FP(300));
    // A faster walk attribute since the speed was last taken does not count.
    r->Attributes->WalkSpeed(600);
    for (const int faceY : {1, -1}) {
        r->SetFaceDirection({0, faceY, 0}, false);
        r->ChangeState(RoleState::Tour, static_cast<int>(TourMode::STORM_CROSS), false);
        // Had the attribute been read again, the speed would be 600. The velocity is the old 300
        // along the facing, so facing -1 gives -300.
        EXPECT_EQ(r->MoveVelocity, (TSVector{0, 300 * faceY, 0}));
        EXPECT_EQ(r->MoveSpeed, FP(300));
        // Back to Idle, so that the second pass enters the tour afresh with the other facing.
        r->ChangeState(RoleState::Idle, 0, false);
    }
}

TEST_F(RoleCreationTest, CastingTellsTheViewOfTheAttackFromRestAndOverARunningCast) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    // The view is attached after creation, so told starts without the states the role went through
    // while being made.
    r->SetController(&view);
    r->CurrState = RoleState::Idle;
    Skill* timed = r->AddExtraSkill(38);
    Skill* instant = r->AddExtraSkill(39);
    ASSERT_FALSE(timed->IsInstant());
    ASSERT_TRUE(instant->IsInstant());

    r->CastSkill(timed);
    EXPECT_EQ(r->CurrState, RoleState::Attack);
    EXPECT_EQ(view.told, (std::vector<RoleDetailState>{RoleDetailState::Attack}));
    r->CastSkill(timed);
    // The role is already in Attack here, so the second entry shows that the view is told per cast
    // and not just on a change of state.
    EXPECT_EQ(view.told, (std::vector<RoleDetailState>(2, RoleDetailState::Attack)));
    // An instant skill starts without touching the state or the view.
    r->CastSkill(instant);
    EXPECT_EQ(view.told.size(), 2u);
}

}  // namespace
}  // namespace App::Runtime::Battle
