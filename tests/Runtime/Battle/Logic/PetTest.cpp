/*
 * Drives pets through a running battle and checks where they are born, when they follow their
 * master and what they refuse to do. The fixture swaps in a hero table with one pet template,
 * starts the battle and keeps the main player as master. MakePet ties a pet to that master, but
 * the tests hand it to AddRole before they tick, and its states then change inside OnLogicUpdate.
 * The last test leaves pets aside and records the start-of-battle buff lists through a replaced
 * buff interface.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/PetRole.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"

namespace App::Runtime::Battle {
namespace {

using Test::BattleTest;

class PetTest : public BattleTest {
protected:
    // The hero table goes in before Start(), so the battle starts on these rows. Only 3001, the
    // pet template, has a birth height.
    void SetUp() override {
        BattleTest::SetUp();
        std::vector<cfg::Combat::FFHeroCfg> rows(3);
        rows[0].ID = 1001;
        rows[1].ID = 2001;
        rows[2].ID = 3001;
        rows[2].BornHeight = 50;
        for (auto& r : rows) r.CollideRadius = 30;
        const cfg::Bytes bytes = cfg::WriteTable(rows);
        cfg::TableBuffer b(bytes);
        withPet = std::make_unique<cfg::Combat::FFHero>(b);
        logic->heroTable = withPet.get();
        Start();
        hero = logic->MainGamePlayer();
    }
    RolePet* MakePet(int index) {
        return logic->CreatePlayerPet(3001, index, hero, 5, 2, 77, 0, 1.0f, "", "", "");
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) logic->OnLogicUpdate(Const::FixedDeltaTime);
    }

    // Owns the table that logic->heroTable points to, so it has to live as long as the battle uses
    // it.
    std::unique_ptr<cfg::Combat::FFHero> withPet;
    Role* hero = nullptr;
};

TEST_F(PetTest, APetStandsBehindOrInFrontOfItsMasterWithOnlyItsOwnSpeed) {
    hero->SetPosition({100, 20, 80}, false);
    hero->FaceDirection({1, 0, 0});
    // Index 1 stands 200 behind along the master's facing and index 2 stands 200 ahead: 100 - 200
    // = -100 and 100 + 200 = 300. The master's height of 80 is not taken over.
    RolePet* behind = MakePet(1);
    RolePet* ahead = MakePet(2);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->CurrPosition, (TSVector{-100, 20, 50}));  // the template's birth height
    EXPECT_EQ(ahead->CurrPosition, (TSVector{300, 20, 50}));
    EXPECT_EQ(behind->MasterRole, hero);
    // Each pet joins its master's pet list as it is made.
    EXPECT_EQ(hero->Pets, (std::vector<Role*>{behind, ahead}));
    EXPECT_EQ(behind->GetDebugInfo(), "ElemType:PetRole chongwu");
    EXPECT_TRUE(behind->IsPet());
    EXPECT_EQ(behind->Side, cfg::SideType::Friend);
    EXPECT_EQ(behind->HeroInfo.heroStar, 1);
    EXPECT_EQ(behind->Rank, 2);
    EXPECT_EQ(behind->WaveIdx, 1);
    EXPECT_TRUE(behind->AutoCastManualSkill);
    EXPECT_FALSE(behind->IsGamePlayer || behind->IsPlayerControlled || behind->ManualControlEnabled);
    EXPECT_TRUE(behind->ActiveSkills.empty());
    EXPECT_EQ(behind->Attributes->WalkSpeed(), 900);
    EXPECT_EQ(behind->Attributes->HP(), 0);
    EXPECT_EQ(behind->BasicAttributes, nullptr);  // rebuilt by the next attribute set-up
    // The next position alternates between 1 and 2, and the starting value 0 leads to 1.
    for (const int from : {0, 1, 2}) {
        behind->GotoNextPositionIndex = from;
        EXPECT_EQ(behind->FindNextMovePetPosition(), from == 1 ? 2 : 1);
    }

    EXPECT_EQ(logic->CreatePlayerPet(9, 1, hero, 1, 1, 0, 0, 0, "", "", ""), nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Such Hero Data Found: 9"));

    // Registered pets go back to their own pool with the battle's reset.
    logic->AddRole(behind);
    logic->AddRole(ahead);
    logic->OnBattleCleanUp();
    EXPECT_EQ(logic->Pools().TestPool<RolePet>()->GetNoRecycleCount(), 0);
}

// The start of the fight places every normal friendly role but the pets,
// an AI-driven pet too.
TEST_F(PetTest, TheFightsStartLeavesPetsWhereTheyStand) {
    for (const bool ai : {false, true}) {
        SCOPED_TRACE(ai);
        RolePet* pet = MakePet(2);
        ASSERT_NE(pet, nullptr);
        pet->IsAI = ai;
        pet->roleCreatType = 1;
        logic->AddRole(pet);
        const TSVector at = pet->CurrPosition;
        // Puts the master off the origin, so its return to zero shows that the placement ran while
        // the pet stayed.
        hero->SetPosition({100, 20, 0}, false);
        logic->StartNormalBattle();
        EXPECT_EQ(pet->CurrPosition, at);
        EXPECT_EQ(hero->CurrPosition, TSVector::zero);
        // Back to the default state, so the second round can start the fight again.
        logic->SwitchToBattleState(BattleState::Default, 0, true);
    }
}

TEST_F(PetTest, APetFollowsOnlyPastTheFollowDistanceAndPausesAfterArriving) {
    struct Case {
        double masterX;
        bool follows;
    };
    // The bound itself does not count: at 180.0 the pet rests, at 180.1 it follows. The master is
    // also 40 off in y, which makes the straight distance about 184 already at 180.0, so the check
    // goes by x.
    for (const Case c : {Case{180.0, false}, Case{180.1, true}, Case{-500.0, true}}) {
        SCOPED_TRACE(c.masterX);
        hero->SetPosition({FP::FromDouble(c.masterX), 40, 0}, false);
        RolePet* pet = MakePet(1);
        pet->SetPosition({0, 0, 10}, false);
        logic->AddRole(pet);
        Tick(2);  // birth, then the first idle check
        EXPECT_EQ(pet->CurrState, c.follows ? RoleState::Move : RoleState::Idle);
        if (!c.follows) {
            pet->Stop();
            continue;
        }
        // The pet stops 100 short of the master on its own side: 180.1 gives 80.1, and -500 gives
        // -400.
        const FP destX = c.masterX > 0 ? FP::FromDouble(c.masterX) - FP(100) : FP(-400);
        EXPECT_EQ(pet->forceDest, (TSVector{destX, 40, 10}));  // at the master's y and its own height
        Tick(2);
        EXPECT_EQ(pet->CurrPosition, (TSVector{0, 0, 10}));  // two still ticks after entering Move
        int moved = 0;
        while (pet->CurrState == RoleState::Move && moved < 100) {
            Tick();
            ++moved;
        }
        EXPECT_EQ(pet->CurrPosition, pet->forceDest);
        EXPECT_EQ(pet->ForceIdleTime, FP::One);
        // Far again at once, the pet still waits its second first.
        hero->SetPosition({hero->CurrPosition.x * FP(3), 40, 0}, false);
        // The new gap is well past 180 (master at 540.3, pet at 80.1), so only the forced idle
        // time holds the pet back.
        int waited = 0;
        while (pet->CurrState == RoleState::Idle && waited < 100) {
            Tick();
            ++waited;
        }
        EXPECT_EQ(waited, 31);  // 30 ticks run the second out (29.4), the next one moves
        pet->Stop();
    }
}

TEST_F(PetTest, APetNeverAttacksAndWithoutSpeedNeverWalks) {
    RolePet* pet = MakePet(1);
    logic->AddRole(pet);
    Tick();
    pet->ChangeState(RoleState::Attack, 0, false);
    EXPECT_EQ(pet->CurrState, RoleState::Move);
    pet->Attributes->WalkSpeed(0);
    // Passing through Idle makes the change to Move a fresh entry, now without speed.
    pet->ChangeState(RoleState::Idle, 0, false);
    pet->ChangeState(RoleState::Move, 1, false);
    Tick(3);  // two still ticks, then back to rest
    EXPECT_EQ(pet->CurrState, RoleState::Idle);
}

// The role side as the start-of-battle buff lists reach it.
struct ListOps : IBuffRoleOps {
    std::vector<std::pair<int, int>> added;  // (hero template, buff)
    std::vector<int> recomputed;
    // The start lists name no caster, ask for no rebuild per buff and pass source 0.
    // InitAttributes follows once per role instead: 1001 gets two buffs but is recomputed once.
    void AddBuff(Role* owner, int id, Role* caster, bool rebuild, int source) override {
        EXPECT_EQ(caster, nullptr);
        EXPECT_FALSE(rebuild);
        EXPECT_EQ(source, 0);
        added.emplace_back(owner->HeroInfo.heroTid, id);
    }
    void InitAttributes(Role* owner) override { recomputed.push_back(owner->HeroInfo.heroTid); }
};

TEST_F(PetTest, StartOfBattleBuffListsGoToEachSideInOrder) {
    ListOps ops;
    Buff::SetRoleOps(&ops);
    Spawn(2001);
    const std::vector<int> self{7, 8}, enemy{9};
    logic->PostInitProcess(false, &self, &enemy);
    const std::vector<int> none;
    // An empty list and a null one add nothing and recompute nobody, so the records below stem
    // from the first call alone.
    logic->PostInitProcess(false, &none, nullptr);
    // The hook is static and ops is a local, so it must be cleared before the test returns.
    Buff::SetRoleOps(nullptr);
    EXPECT_EQ(ops.added, (std::vector<std::pair<int, int>>{{1001, 7}, {1001, 8}, {2001, 9}}));
    EXPECT_EQ(ops.recomputed, (std::vector<int>{1001, 2001}));
}

}  // namespace
}  // namespace App::Runtime::Battle
