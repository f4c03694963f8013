/*
 * Checks how a role takes on, stacks, ages and sheds buffs, and what they leave on its HP,
 * attributes, collide radius and skill effects. The config rows are filled in first, Install()
 * follows, and only then are roles made and given buffs through AddBuff. A null from AddBuff means
 * that no new layer was added, though the call may still have renewed, cancelled or cleared buffs
 * already there. UpdateBuffs is what moves buff timers on, here by one kTick at a time.
 */
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

// One tick is slightly under 0.034 s, which matters wherever ticks are counted: ten of them fall
// just short of 0.34 s.
constexpr FP kTick = FP::FromRaw(146028888);

class RoleBuffListTest : public EffectsFixture {};

// Gaining the buff raises the current HP by the same 200 as the maximum, so 900 becomes 1100 of
// 1200. Losing it only cuts HP down to the lower maximum: 1100 ends at 1000, while 800 already
// fits and stays.
TEST_F(RoleBuffListTest, MaximumHPChangesKeepTheCurrentHPAsTheRecomputationSays) {
    GiveAttr(AddBuffRow(1), AT::HP, 200);
    Install();
    struct Case {
        std::int64_t hp;
        bool gain;
        std::int64_t after;
    };
    for (const Case c :
         {Case{900, true, 1100}, Case{1000, true, 1200}, Case{1100, false, 1000}, Case{800, false, 800}}) {
        SCOPED_TRACE(c.hp);
        Role* r = MakeRole(cfg::SideType::Friend, 1000);
        // The loss cases need the buff on before SetHP, because 1100 lies above the bare maximum
        // of 1000.
        if (!c.gain) {
            ASSERT_NE(r->AddBuff(1), nullptr);
        }
        r->SetHP(c.hp);
        if (c.gain) {
            ASSERT_NE(r->AddBuff(1), nullptr);
        } else {
            r->RemoveBuff(1, true);
        }
        EXPECT_EQ(r->MaxHP, c.gain ? 1200 : 1000);
        EXPECT_EQ(r->HP, c.after);
    }
}

TEST_F(RoleBuffListTest, StartHPIsTheLastHPPairWhileTheMaximumSumsThem) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 0);
    r->ExtraAttr.roleAttrs = {{AT::HP, 500}, {AT::HP, 800}};
    // InitAttributes starts from the basic copy when there is one, so the copy made with the role
    // has to go before the two new HP pairs can count.
    RecycleToPool(r->BasicAttributes);
    r->BasicAttributes = nullptr;
    r->InitAttributes();
    r->InitStartHPMP();
    EXPECT_EQ(r->MaxHP, 1300);
    EXPECT_EQ(r->HP, 800);
    EXPECT_TRUE(r->IsMPFull());
    // A negative value is held at 0, and the whole maximum of 1300 then counts as lost.
    r->SetHP(-5);
    EXPECT_EQ(r->HP, 0);
    EXPECT_EQ(r->Attributes->LostHP, 1300);
}

TEST_F(RoleBuffListTest, ChanceDrawsOnlyForAPositiveMaximumProbability) {
    AddBuffRow(1).MaxProbability = 0;
    AddBuffRow(2).MaxProbability = 10000;
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    // The draw count is compared, not just the outcome: both buffs get in, but a needless draw
    // would shift the results of later ones.
    const std::uint64_t before = logic.Random().TSDrawCount();
    EXPECT_NE(r->AddBuff(1), nullptr);
    EXPECT_EQ(logic.Random().TSDrawCount(), before);
    EXPECT_NE(r->AddBuff(2), nullptr);
    EXPECT_EQ(logic.Random().TSDrawCount(), before + 1);
    // A dead role takes nothing.
    r->dead = true;
    EXPECT_EQ(r->AddBuff(1), nullptr);
    r->dead = false;
}

// At three layers, Default and Overlay turn the fourth away and change nothing, while ResetOverlay
// turns it away but renews the front layer's timer. A limit of 0 means no limit. Replace keeps a
// single layer, and a repeat renews its time without returning a buff.
TEST_F(RoleBuffListTest, OverlayModesLimitAndRefreshLayers) {
    struct Case {
        cfg::OverlayMode mode;
        int maxLayers;
        int layersAfterFour;
        bool fourthRefreshes;
    };
    for (const Case c :
         {Case{cfg::OverlayMode::Default, 3, 3, false}, Case{cfg::OverlayMode::Overlay, 3, 3, false},
          Case{cfg::OverlayMode::ResetOverlay, 3, 3, true}, Case{cfg::OverlayMode::Default, 0, 4, false},
          Case{cfg::OverlayMode::Replace, 3, 1, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.maxLayers);
        buffs.clear();
        auto& b = AddBuffRow(5);
        b.OverlayType = c.mode;
        b.MaxOverlayLayer = c.maxLayers;
        b.Time = 2000;
        Install();
        Role* r = MakeRole(cfg::SideType::Friend, 1000);
        for (int i = 0; i < 3; ++i) r->AddBuff(5);
        // Ten ticks wear about 0.34 s off the 2 s timer, so a renewed CDTime shows up as larger
        // than the worn one.
        for (int i = 0; i < 10; ++i) r->UpdateBuffs(kTick);
        const FP worn = r->BuffList.front()->CDTime;
        EXPECT_EQ(r->AddBuff(5) != nullptr, c.layersAfterFour == 4);
        EXPECT_EQ(r->FindBuffCountWithId(5), c.layersAfterFour);
        EXPECT_EQ(r->BuffList.front()->CDTime > worn, c.fourthRefreshes);
        RecycleToPool(r);
        // The role has gone back to the pool, so its pointer must not stay in roles for the next
        // case.
        roles.clear();
    }
}

TEST_F(RoleBuffListTest, MutuallyExclusiveBuffsCancelEachOther) {
    AddBuffRow(1);
    AddBuffRow(2).MutexBuffID = 1;
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->AddBuff(1);
    r->AddBuff(1);
    // The conflict uses up the newcomer: both layers of buff 1 go and buff 2 is not added either.
    // The same call succeeds afterwards because nothing is left to cancel.
    EXPECT_EQ(r->AddBuff(2), nullptr);
    EXPECT_EQ(r->FindBuffCountWithId(1), 0);
    EXPECT_EQ(r->FindBuffCountWithId(2), 0);
    EXPECT_NE(r->AddBuff(2), nullptr);
}

TEST_F(RoleBuffListTest, ImmuneStatesClearAndRefuseTheirBuffs) {
    AddBuffRow(1).ControlEffects = {CE::Static};
    AddBuffRow(2).ControlEffects = {CE::Unaffected};
    AddBuffRow(3);
    auto& ignore = AddBuffRow(4);
    ignore.OverlayType = cfg::OverlayMode::Ignore;
    ignore.ControlEffects = {CE::Unaffected};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    ASSERT_NE(r->AddBuff(1), nullptr);
    EXPECT_TRUE(r->HasControlEffect(CE::Static));
    // An ignored buff is never taken, yet an unaffected one clears the controls first.
    EXPECT_EQ(r->AddBuff(4), nullptr);
    EXPECT_EQ(r->FindBuffCountWithId(1), 0);
    EXPECT_FALSE(r->HasControlEffect(CE::Static));
    ASSERT_NE(r->AddBuff(2), nullptr);
    // Buff 2 is still on the role, so the Static buff is now refused on arrival. Buff 3 carries no
    // control effect and gets in.
    EXPECT_EQ(r->AddBuff(1), nullptr);
    EXPECT_NE(r->AddBuff(3), nullptr);
}

TEST_F(RoleBuffListTest, TimedBuffsRunOutAndLeaveNothingCounted) {
    auto& b = AddBuffRow(1);
    b.Time = 340;
    b.ControlEffects = {CE::Root};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    ASSERT_NE(r->AddBuff(1, caster, true, 0), nullptr);
    // A running buff holds a count on its caster, which has to be given back when the time runs
    // out and not only on an explicit removal.
    EXPECT_EQ(caster->childNum, 1);
    int ticks = 0;
    // The bound of 100 turns a buff that never ends into a failed count instead of an endless
    // loop.
    while (r->FindBuffCountWithId(1) > 0 && ticks < 100) {
        r->UpdateBuffs(kTick);
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);  // ten full ticks are a hair under 0.34 s
    EXPECT_FALSE(r->HasControlEffect(CE::Root));
    EXPECT_EQ(caster->childNum, 0);
    EXPECT_EQ(r->childNum, 0);
}

TEST_F(RoleBuffListTest, CollideRadiusBuffsScaleTheRoleAloneAndEndInAnyOrder) {
    // PlusValue is in ten-thousandths of the radius and AddValue comes on top. From a base of 30,
    // the first row alone gives 60 and the second gives 30 + 5 = 35.
    auto se = [](int plus, int add) {
        auto e = std::make_unique<cfg::SpecialEffects1008>();
        e->PlusValue = plus;
        e->AddValue = add;
        return e;
    };
    AddBuffRow(1).SpecialEffects = se(20000, 0);
    AddBuffRow(2).SpecialEffects = se(10000, 5);
    Install();
    cfg::Combat::FFHeroCfg hero;
    hero.CollideRadius = 30;
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Role* other = MakeRole(cfg::SideType::Friend, 1000);
    r->BaseData = other->BaseData = &hero;
    r->Radius = 45;  // the scaled body radius is not the collide radius
    Buff* a = r->AddBuff(1);
    r->AddBuff(2);
    EXPECT_EQ(r->GetCollideRadius(), 65);
    EXPECT_EQ(other->GetCollideRadius(), 30);
    // Both roles point at the same hero record, so scaling one role must not write into it.
    EXPECT_EQ(hero.CollideRadius, 30);
    EXPECT_EQ(r->Radius, 45);
    r->RemoveBuff(a, true, true);  // the first layer ends first
    // With the first buff gone the second still gives 35, so ending a buff must not put back a
    // radius remembered from before it began.
    EXPECT_EQ(r->GetCollideRadius(), 35);
    r->RemoveBuff(2, true);
    EXPECT_EQ(r->GetCollideRadius(), 30);
    EXPECT_GE(logic.Coverage.Count(RuleKind::BuffSpecialEffect, 1008), 1u);
}

TEST_F(RoleBuffListTest, AdditionalEffectsFollowTheirBuff) {
    auto& e = AddEffectRow(70);
    e.OccursNode = 1;
    e.EffectField = AT::Attack;
    e.Param1 = 5000;
    e.Param2 = 3;
    e.EffectType = std::make_unique<cfg::EffectType112>();
    AddBuffRow(1).AdditionalEffects = {70, 71};  // 71 has no record
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000, 200);
    Buff* b = r->AddBuff(1);
    ASSERT_EQ(r->SkillEffectList.size(), 1u);
    EXPECT_EQ(r->SkillEffectList[0].casterType, SECasterType::BUFF_CASTER);
    ASSERT_NE(r->skillAdditiveAttrs, nullptr);
    // 200 * 5000 / 10000 + 3 = 103: Param1 is a share of the role's own Attack in ten-thousandths,
    // Param2 a flat addition.
    EXPECT_EQ(r->skillAdditiveAttrs->GetValue(AT::Attack), 103);
    r->RemoveBuff(b, true, true);
    EXPECT_TRUE(r->SkillEffectList.empty());
}

TEST_F(RoleBuffListTest, BuffChangesReachTheBuffsOfNowAndLater) {
    AddBuffRow(7).Time = 1000;
    // Change 1 adds 500 to the 1000 of buff 7, giving 1.5 s both to the layer already worn and to
    // one added later.
    auto& c = changes.emplace_back();
    c.ID = c.Key = 1;
    c.TargetType = 1;
    c.TargetID = {7};
    c.ChangeField = "Time";
    c.ChangeType = 1;
    c.ParamList = {500};
    auto& born = changes.emplace_back();
    born.ID = born.Key = 2;
    born.TargetType = 2;
    // The spaces around the field name are deliberate input: the name must still be matched and 9
    // must reach BornBuffId.
    born.ChangeField = "  BornBuffID ";
    born.ParamList = {9};
    AddSkillRow(11);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->ActiveSkills.push_back(MakeSkill(11, r, false));
    Buff* now = r->AddBuff(7);
    Vell::Log::ClearEntries();
    r->ApplyChangeSkills(std::vector<int>{1, 2, 99});
    EXPECT_TRUE(Vell::Log::Entries().empty()) << "a missing change id is skipped silently";
    Buff* later = r->AddBuff(7);
    EXPECT_EQ(now->CDTime, FP(3) / FP(2));
    EXPECT_EQ(later->CDTime, FP(3) / FP(2));
    EXPECT_EQ(r->BornBuffId, 9);
    r->ActiveSkills.clear();
}

TEST_F(RoleBuffListTest, FlagSweepsRemoveOnlyFlaggedBuffs) {
    AddBuffRow(1).MoveThenDelete = true;
    AddBuffRow(2).InjuredThenDelete = true;
    AddBuffRow(3).RemoveOnDeath = true;
    AddBuffRow(4).CombatEndThenDelete = true;
    AddBuffRow(5);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    // Buffs 1 to 4 carry one flag each, matching the four sweeps below. Buff 5 has none and must
    // outlast them all, until ClearAllBuffs takes it.
    for (int id = 1; id <= 5; ++id) r->AddBuff(id);
    r->CheckOnMoveDeleteBuff();
    r->CheckOnInjuredDeleteBuff();
    r->ClearDeathBuff();
    r->RemoveCombatEndBuffs();
    ASSERT_EQ(r->BuffList.size(), 1u);
    EXPECT_EQ(r->BuffList[0]->ID(), 5);
    r->ClearAllBuffs(nullptr);
    EXPECT_TRUE(r->BuffList.empty());
    EXPECT_EQ(r->childNum, 0);
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
