/*
 * Checks what skill effect records do when a role applies them: the value they return, the HP,
 * buffs and cooldowns they change, and when a decision or a chain stops them. A test fills its
 * effect, buff and skill rows, calls Install(), and only then makes roles and fetches records with
 * Rec(). The first test goes through a role's SkillEffectList, where the effect point picks the
 * records; the others hand one record straight to ApplyAdditiveEffect with the incoming value as
 * last argument. Rates are parts of 10000, so 5000 means half.
 */
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

#include "Vell/Core/Log.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

using SEP = SkillEffectPoint;

class RoleSkillEffectsTest : public EffectsFixture {
protected:
    // Appends the record as a caster-side holder, so the order of the Give calls is the order in
    // which the records apply.
    void Give(Role* r, int id) { r->SkillEffectList.push_back({0, SECasterType::SKILL_CASTER, Rec(id)}); }
};

// Both rate records read the same 1000: the first makes 1200, the second 1100, and the second
// result stands. Compounding would give 1320 and summing the bonuses 1300, so 1100 tells the three
// rules apart.
TEST_F(RoleSkillEffectsTest, EachRecordStartsFromTheIncomingValueAndTheLastOneCounts) {
    auto& a = Effect<cfg::EffectType112>(1, 2);
    a.Param1 = 2000;
    a.Param2 = 10001;  // always below the threshold
    auto& b = Effect<cfg::EffectType112>(2, 2);
    b.Param1 = 1000;
    b.Param2 = 10001;
    // This record sits at point 4 while the two above sit at point 2, so the ADDITIVE_HURT call
    // passes it by. With Op 1 it puts a layer on the caster, and the count of one below shows that
    // it ran once over both calls.
    auto& c = Effect<cfg::EffectType104>(3, 4);
    c.Op = 1;
    c.Id = 50;
    c.Layer = 1;
    AddBuffRow(50);
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    Give(caster, 1);
    Give(caster, 2);
    Give(caster, 3);
    EXPECT_EQ(caster->ApplyCasterAdditiveEffect(nullptr, SEP::ADDITIVE_HURT, target, 1000), 1100);
    // A record that only acts returns the value it was given.
    EXPECT_EQ(caster->ApplyCasterAdditiveEffect(nullptr, SEP::ADDITIVE_HURT_EXT, target, 1000), 1000);
    EXPECT_EQ(caster->FindBuffCountWithId(50), 1);
    // Target-side holders apply only from the target's list.
    EXPECT_EQ(target->ApplyTargetAdditiveEffect(nullptr, SEP::ADDITIVE_HURT, caster, 1000), 1000);
}

// A chain hands the result of one record to the next through FollowSkillEffect. It ends at a
// record without a follower, at one whose decision fails, or at one it has already run, which
// keeps a loop in the config from running forever.
TEST_F(RoleSkillEffectsTest, FollowChainsStopAtAFailingRecordOrARepeat) {
    for (int id : {1, 2, 3}) {
        auto& t = Effect<cfg::EffectType112>(id, 2);
        t.Param1 = 1000;
        t.Param2 = 10001;
    }
    // The effects list follows the order of the Effect calls from index 0, so effects[0] is record
    // 1 and effects[3] is record 4.
    effects[0].FollowSkillEffect = 2;
    effects[1].FollowSkillEffect = 3;
    auto hp = std::make_unique<cfg::DecisionTypeHPRate>();
    hp->LowerRate = 10001;
    hp->UpperRate = 3000;  // only at or below 30%
    effects[1].DecisionType = std::move(hp);
    effects[1].DecisionTarget = cfg::DecisionTarget::Target;
    // 4 and 5 follow each other.
    for (int id : {4, 5}) {
        auto& t = Effect<cfg::EffectType112>(id, 2);
        t.Param1 = 10000;
        t.Param2 = 10001;
    }
    effects[3].FollowSkillEffect = 5;
    effects[4].FollowSkillEffect = 4;
    // 101 .. 120: a long chain of distinct records runs to its end.
    for (int id = 101; id <= 120; ++id) {
        auto& t = Effect<cfg::EffectType112>(id, 2);
        t.Param1 = 10000;
        t.Param2 = 10001;
        // The new record is still the last in the list here; 120 gets no follower and so ends the
        // chain.
        if (id < 120) effects.back().FollowSkillEffect = id + 1;
    }
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    // At full HP the target fails the decision of record 2, so the chain stops after record 1 and
    // record 3 is not reached.
    EXPECT_EQ(caster->ApplyAdditiveEffect(nullptr, Rec(1), caster, target, 1000), 1100);
    // 300 of 1000 is exactly the 30% limit and still passes, so all three records run: 1100, 1210,
    // 1331.
    target->SetHP(300);
    EXPECT_EQ(caster->ApplyAdditiveEffect(nullptr, Rec(1), caster, target, 1000), 1331);
    // The loop ends where it comes back: 4 and 5 double once each.
    EXPECT_EQ(caster->ApplyAdditiveEffect(nullptr, Rec(4), caster, target, 1), 4);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "Skill effect chain: 4 repeats after 5, the chain ends"));
    EXPECT_EQ(caster->ApplyAdditiveEffect(nullptr, Rec(101), caster, target, 1), 1 << 20);
    EXPECT_GE(logic.Coverage.Count(RuleKind::Decision, 2), 1u);
}

// Record 1 counts buff layers on the caster's master and not on the pet that acts. Record 2 weighs
// the caster's side against that of the other role: it passes with the enemy as target and fails
// with the master, who is on the pet's side.
TEST_F(RoleSkillEffectsTest, DecisionsReadTheirSubject) {
    auto& t = Effect<cfg::EffectType112>(1, 2);
    t.Param1 = 10000;
    t.Param2 = 10001;
    auto layer = std::make_unique<cfg::DecisionTypeBuffLayer>();
    layer->CheckBuffId = 9;
    layer->CheckBuffLayer = 2;
    effects[0].DecisionType = std::move(layer);
    effects[0].DecisionTarget = cfg::DecisionTarget::CasterMasterRole;
    auto& u = Effect<cfg::EffectType112>(2, 2);
    u.Param1 = 10000;
    u.Param2 = 10001;
    auto camp = std::make_unique<cfg::DecisionTypeCamp>();
    camp->CampID = 1;
    effects[1].DecisionType = std::move(camp);
    effects[1].DecisionTarget = cfg::DecisionTarget::Caster;
    AddBuffRow(9);
    Install();
    Role* master = MakeRole(cfg::SideType::Friend, 1000);
    Role* pet = MakeRole(cfg::SideType::Friend, 1000);
    Role* enemy = MakeRole(cfg::SideType::Enemy, 1000);
    pet->MasterRole = master;
    master->AddBuff(9);
    EXPECT_EQ(pet->ApplyAdditiveEffect(nullptr, Rec(1), pet, enemy, 100), 100);
    master->AddBuff(9);
    EXPECT_EQ(pet->ApplyAdditiveEffect(nullptr, Rec(1), pet, enemy, 100), 200);
    EXPECT_EQ(pet->ApplyAdditiveEffect(nullptr, Rec(2), pet, enemy, 100), 200);
    EXPECT_EQ(pet->ApplyAdditiveEffect(nullptr, Rec(2), pet, master, 100), 100);
}

TEST_F(RoleSkillEffectsTest, ReflectAndHPModifyHurtTheRightRole) {
    auto& r1 = Effect<cfg::EffectType101>(1, 2);
    r1.Side = 2;
    r1.PlusValue = 5000;
    r1.AddValue = 10;
    auto& m = Effect<cfg::EffectType107>(2, 2);
    m.ChangeFrom = 2;
    m.ChangeTo = 1;
    m.PlusValue = 10000;
    auto& m2 = Effect<cfg::EffectType107>(3, 2);
    m2.ChangeFrom = 1;
    m2.ChangeTo = 2;
    m2.PlusValue = 10000;
    m2.DemagePlusValue = 5000;
    effects.back().EffectField = AT::Attack;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 300);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    // Half of 101 is 50 once the fraction is dropped, and the flat 10 makes 60, so the target goes
    // from 1000 to 940. The incoming 101 itself comes back unchanged.
    EXPECT_EQ(caster->ApplyAdditiveEffect(nullptr, Rec(1), caster, target, 101), 101);
    EXPECT_EQ(target->HP, 940);
    caster->ApplyAdditiveEffect(nullptr, Rec(2), caster, target, 101);
    EXPECT_EQ(target->HP, 940);
    EXPECT_EQ(caster->HP, 1000);
    // The damage comes from the caster's attack and not from the incoming value, which is 0 here:
    // the full 300 is cut to 150 by the cap, and 940 falls to 790.
    caster->ApplyAdditiveEffect(nullptr, Rec(3), caster, target, 0);
    EXPECT_EQ(target->HP, 790);  // 300, capped at half the caster's attack
}

TEST_F(RoleSkillEffectsTest, BuffLayersGrowAndShrinkByRate) {
    auto& add = Effect<cfg::EffectType104>(1, 2);
    add.Op = 2;
    add.Id = 9;
    add.LayerRate = 5000;
    auto& sub = Effect<cfg::EffectType104>(2, 2);
    sub.Op = 2;
    sub.Id = 9;
    sub.LayerRate = -5000;
    AddBuffRow(9);
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    for (int i = 0; i < 3; ++i) target->AddBuff(9);
    caster->ApplyAdditiveEffect(nullptr, Rec(1), caster, target, 0);
    EXPECT_EQ(target->FindBuffCountWithId(9), 4);
    target->RemoveOneBuff(9, true);
    caster->ApplyAdditiveEffect(nullptr, Rec(2), caster, target, 0);
    EXPECT_EQ(target->FindBuffCountWithId(9), 1);
}

TEST_F(RoleSkillEffectsTest, CooldownChangesCountWholeSeconds) {
    auto& cd = Effect<cfg::EffectType116>(1, 2);
    // Of these 1500 milliseconds only the whole second counts, so the cooldown moves by exactly 1.
    cd.Param2 = 1500;
    AddSkillRow(11).CD = 4000;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Skill* s = MakeSkill(11, caster, false);
    s->cooldown.CDTime = FP(3);
    caster->ApplyAdditiveEffect(s, Rec(1), caster, nullptr, 0);
    EXPECT_NE(s->cooldown.CDTime, FP(3));
    // The size of the change is checked and not its direction: 2 and 4 seconds would both pass.
    const FP moved = FP::Abs(s->cooldown.CDTime - FP(3));
    EXPECT_EQ(moved, FP::One);
}

TEST_F(RoleSkillEffectsTest, SplashReachesTheNearestRolesAroundTheTarget) {
    auto& sp = Effect<cfg::EffectType117>(1, 2);
    sp.Param1 = static_cast<int>(cfg::EShape::Circle);
    sp.Param2 = 500;
    sp.Param3 = 500;
    sp.Param4 = 2;
    sp.Param5 = 5000;
    auto& s = AddSkillRow(11);
    s.AffectedSide = -1;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    Role* near = MakeRole(cfg::SideType::Enemy, 1000);
    Role* mid = MakeRole(cfg::SideType::Enemy, 1000);
    Role* far = MakeRole(cfg::SideType::Enemy, 1000);
    near->SetPosition({100, 0, 0}, false);
    mid->SetPosition({200, 0, 0}, false);
    far->SetPosition({300, 0, 0}, false);
    Skill* skill = MakeSkill(11, caster, false);
    // Half of 1 drops to 0, so nobody is hurt.
    caster->ApplyAdditiveEffect(skill, Rec(1), caster, target, 1);
    EXPECT_EQ(near->HP, 1000);
    // Half of 40 is 20 for each role struck. Param4 allows two, so near and mid are hit and far is
    // left out; the target in the centre takes nothing from its own splash.
    caster->ApplyAdditiveEffect(skill, Rec(1), caster, target, 40);
    EXPECT_EQ(target->HP, 1000);
    EXPECT_EQ(near->HP, 980);
    EXPECT_EQ(mid->HP, 980);
    EXPECT_EQ(far->HP, 1000);
}

// The ratio is compared in single precision: 3331 of 9994 is as much as a
// third to four places there, though not exactly; a role without maximum HP
// passes neither test.
TEST_F(RoleSkillEffectsTest, TheHPRatioBuffComparesInSinglePrecision) {
    struct Case {
        int mode, param2;
        std::int64_t hp, max;
        bool gives;
    };
    // Mode 2 asks for at least the rate and mode 1 for at most the rate, both including equality.
    // 0.3333 of 9994 is 3331.0002, so the exact ratio falls short by about 0.00000002, less than
    // the gap between neighbouring floats near a third; that is why the first case still passes.
    const Case cases[] = {{2, 3333, 3331, 9994, true}, {1, 3333, 3331, 9994, true},
                          {2, 5000, 499, 1000, false}, {1, 5000, 500, 1000, true},
                          {1, 5000, 501, 1000, false}, {2, 0, 0, 0, false},
                          {1, 0, 0, 0, false}};
    int id = 1;
    for (const Case& c : cases) {
        auto& e = Effect<cfg::EffectType109>(id++, 2);
        e.Param1 = c.mode;
        e.Param2 = c.param2;
        e.Param3 = 9;
        e.Param4 = 2;
    }
    AddBuffRow(9).MaxOverlayLayer = 100;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        Role* target = MakeRole(cfg::SideType::Enemy, c.max);
        target->SetHP(c.hp);
        ASSERT_EQ(target->HP, c.hp);
        caster->ApplyAdditiveEffect(nullptr, Rec(id++), caster, target, 0);
        EXPECT_EQ(target->FindBuffCountWithId(9), c.gives ? 1 : 0);
    }
}

// The MP-or-HP skill tests the effect's target and casts at the role its
// fourth parameter picks.
TEST_F(RoleSkillEffectsTest, TheMpOrHpSkillTestsTheTargetAndCastsAtItsPick) {
    struct Case {
        int pick;
        std::int64_t casterHp, targetHp;
        bool casts;
    };
    const Case cases[] = {
        {1, 1000, 100, true}, {1, 100, 1000, false}, {2, 1000, 100, true}, {2, 100, 1000, false}};
    auto& e = Effect<cfg::EffectType110>(1, 2);
    e.Param1 = 3;  // HP below half
    e.Param2 = 5000;
    e.Param3 = 11;
    e.Param4 = 1;
    effects.back().Holder = 1;
    auto& at = Effect<cfg::EffectType110>(2, 2);
    at.Param1 = 3;
    at.Param2 = 5000;
    at.Param3 = 11;
    at.Param4 = 2;
    effects.back().Holder = 1;
    AddSkillRow(11).MaxRange = 100000;
    Install();
    // The outcome follows targetHp in each case: 100 of 1000 is below half, 1000 is not. The
    // caster's HP is set the other way round, so testing the wrong role would flip the results.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick * 10 + c.casts);
        Role* caster = MakeRole(cfg::SideType::Friend, 1000);
        Role* target = MakeRole(cfg::SideType::Enemy, 1000);
        caster->SetHP(c.casterHp);
        target->SetHP(c.targetHp);
        Skill* s = caster->AddExtraSkill(11);
        ASSERT_NE(s, nullptr);
        caster->ApplyAdditiveEffect(nullptr, Rec(c.pick), caster, target, 0);
        EXPECT_EQ(s->_triggerCount, c.casts ? 1 : 0);
    }
}

// Runs one record of each listed type and asks that the coverage counter saw it. What the handlers
// did is not checked, apart from the buff count at the end.
TEST_F(RoleSkillEffectsTest, EveryEffectTypeHandlerRuns) {
    Effect<cfg::EffectType101>(101, 2).Side = 2;
    Effect<cfg::EffectType102>(102, 2).Side = 1;
    effects.back().EffectField = AT::Attack;
    auto& e104 = Effect<cfg::EffectType104>(104, 2);
    e104.Op = 2;
    e104.Id = 9;
    e104.Layer = 1;
    Effect<cfg::EffectType105>(105, 2).Param1 = 3;
    Effect<cfg::EffectType106>(106, 2).SkillId3 = 11;
    auto& e107 = Effect<cfg::EffectType107>(107, 2);
    e107.ChangeFrom = 1;
    e107.ChangeTo = 2;
    e107.AddValue = 1;
    auto& e108 = Effect<cfg::EffectType108>(108, 2);
    e108.Param1 = e108.Param2 = 1;
    e108.Param4 = 9;
    auto& e109 = Effect<cfg::EffectType109>(109, 2);
    e109.Param1 = 2;
    e109.Param3 = 9;
    e109.Param4 = 2;
    auto& e110 = Effect<cfg::EffectType110>(110, 2);
    e110.Param1 = 2;
    e110.Param3 = 11;
    e110.Param4 = 2;
    Effect<cfg::EffectType111>(111, 2).Param2 = 11;
    Effect<cfg::EffectType112>(112, 2);
    Effect<cfg::EffectType113>(113, 2);
    Effect<cfg::EffectType115>(115, 2).Param2 = 999;  // no such trap: logged and skipped
    Effect<cfg::EffectType116>(116, 2);
    Effect<cfg::EffectType117>(117, 2).Param5 = 10000;
    Effect<cfg::EffectType119>(119, 2).Param1 = 1;
    effects.back().EffectField = AT::Attack;
    auto& e120 = Effect<cfg::EffectType120>(120, 2);
    e120.Param1 = 3;
    e120.Param3 = 1;
    Effect<cfg::EffectType121>(121, 2).Param4 = 10000;
    AddBuffRow(9).AllowBeKilled = true;
    AddSkillRow(11);
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    Skill* skill = MakeSkill(11, caster, false);
    caster->ActiveSkills.push_back(skill);
    const std::vector<int> ids{101, 102, 104, 105, 106, 107, 108, 109, 110,
                               111, 112, 113, 115, 116, 117, 119, 120, 121};
    // The order of the ids matters: record 104 gives the target buff 9 before a later record
    // clears it.
    for (int id : ids) caster->ApplyAdditiveEffect(skill, Rec(id), caster, target, 100);
    for (int id : ids) EXPECT_GE(logic.Coverage.Count(RuleKind::SkillEffect, id), 1u) << id;
    EXPECT_GE(logic.Coverage.Count(RuleKind::Decision, 0), 1u);
    // The clearing removed the killable buffs of the target's side.
    EXPECT_EQ(target->FindBuffCountWithId(9), 0);
    // The test put the skill into this list by hand, so it takes it out again before the fixture
    // tears down.
    caster->ActiveSkills.clear();
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
