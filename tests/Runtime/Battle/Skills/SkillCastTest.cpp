#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "tests/Runtime/Battle/Skills/SkillFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

using SkillCastTest = SkillFixture;

TEST_F(SkillCastTest, ATauntedCasterAimsEveryKindButSelfAtALivingTaunter) {
    Buff taunt;
    taunt.CasterRole = &foe2;
    taunt.ControlEffects = {cfg::ControlEffect::Taunt};  // its record's, applied or not
    caster.BuffList = {&taunt};
    caster.buffEffectData.Set(cfg::ControlEffect::Taunt, 1);
    // A heal on friends still goes to the taunter.
    data.TargetSide = 1;
    Make();
    ASSERT_TRUE(skill.FindTarget());
    EXPECT_EQ(skill.TargetElem, &foe2);
    // A dead taunter no longer holds the caster: the normal search follows.
    foe2.dead = true;
    ASSERT_TRUE(skill.FindTarget());
    EXPECT_EQ(skill.TargetElem, &caster);
    data.TargetType = cfg::TargetType::Self;
    foe2.dead = false;
    ASSERT_TRUE(skill.FindTarget());
    EXPECT_EQ(skill.TargetElem, &caster);
    caster.BuffList.clear();
}

TEST_F(SkillCastTest, TheSharedCooldownIsCutToTenthsAtTheStartButExactOnAnEarlyBreak) {
    data.GCD = 1250;
    data.CD = 2000;
    SetAction(Events(Event(500, cfg::attackpoint{})), 1000);
    Make();
    ASSERT_FALSE(skill.IsInstant());
    skill.StartCast(0);
    EXPECT_TRUE(skill.Casting);
    EXPECT_EQ(caster.CommonCooldown, FP::FromFloat(1.2f));
    EXPECT_TRUE(caster.ForbideSkillControl);
    EXPECT_EQ(skill.cooldown.CDTime, FP(2));
    skill.cooldown.CDTime = FP::Zero;
    skill.Break();
    EXPECT_FALSE(skill.Casting);
    EXPECT_EQ(caster.CommonCooldown, FP(5) / FP(4));
    EXPECT_EQ(skill.cooldown.CDTime, FP(2));
    EXPECT_TRUE(caster.SkillBroken);
    EXPECT_FALSE(caster.ForbideSkillControl);
    // After a hit a break leaves the cooldowns alone.
    skill.StartCast(0);
    skill.HitTimes = 1;
    caster.CommonCooldown = FP::Zero;
    skill.cooldown.CDTime = FP::Zero;
    skill.Break();
    EXPECT_EQ(caster.CommonCooldown, FP::Zero);
    EXPECT_EQ(skill.cooldown.CDTime, FP::Zero);
}

TEST_F(SkillCastTest, AnInstantCastHitsAtOnceAndEndsAndACastTooDeepIsRefused) {
    data.AreaShape = cfg::EShape::Circle;
    data.AreaArg1 = 400;
    Make();
    ASSERT_TRUE(skill.IsInstant());
    skill.StartCast(6);
    EXPECT_FALSE(skill.Casting);
    EXPECT_TRUE(skill.hits.empty());
    skill.StartCast(5);
    EXPECT_FALSE(skill.Casting);
    EXPECT_EQ(skill.hits, (std::vector<Element*>{&foe}));
    EXPECT_EQ(skill._triggerCount, 1);
}

TEST_F(SkillCastTest, TheFollowUpSkillIsDrawnOnlyWhenItHasAnIdADelayAndAChance) {
    struct Case {
        int next, delay;
        float rate;
        bool draws;
    };
    for (const Case& c : {Case{0, 500, 10000.0f, false}, Case{9, 0, 10000.0f, false},
                          Case{9, 500, 0.0f, false}, Case{9, 500, 10000.0f, true}}) {
        data.NextSkill = c.next;
        data.NextSkillDelay = c.delay;
        data.NextSkillRate = c.rate;
        caster.DelaySkillTime = FP::Zero;
        Make();
        const std::uint64_t before = logic.Random().TSDrawCount();
        skill.StartCast(0);
        EXPECT_EQ(logic.Random().TSDrawCount() - before, c.draws ? 1u : 0u) << c.next << " " << c.delay;
        EXPECT_EQ(caster.DelaySkillTime, c.draws ? FP(1) / FP(2) : FP::Zero);
        skill.Recycle();
    }
}

TEST_F(SkillCastTest, HPLossTriggersCountWholeStepsWithoutWrappingLargeHP) {
    data.TriggerType = cfg::TriggerType::HPLostPerPct;
    data.TriggerParam = 10;
    data.UnconditionalUse = true;
    data.AreaShape = cfg::EShape::Circle;
    data.AreaArg1 = 400;
    caster.HP = 1000;
    Make();
    EXPECT_EQ(skill.KeepHp, 1000);
    skill.OnHPChanged(750, 1000);  // 2.5 steps of 100
    EXPECT_EQ(skill.HitTimes, 2);
    EXPECT_EQ(skill.KeepHp, 750);
    skill.OnHPChanged(800, 1000);  // a gain moves the reference up
    EXPECT_EQ(skill.KeepHp, 800);
    EXPECT_EQ(skill.HitTimes, 2);
    skill.Recycle();

    // The increasing form keeps the remainder, on HP far beyond 2^31.
    data.TriggerType = cfg::TriggerType::HPLostPctIncr;
    const std::int64_t max = 40'000'000'000;
    caster.HP = max;
    Make();
    skill.OnHPChanged(max - 9'000'000'000, max);  // 2.25 steps of 4e9
    EXPECT_EQ(skill.HitTimes, 2);
    EXPECT_EQ(skill.KeepHp, max - 8'000'000'000);
    skill.OnHPChanged(max - 12'000'000'000, max);
    EXPECT_EQ(skill.HitTimes, 3);
    EXPECT_EQ(skill.KeepHp, max - 12'000'000'000);
    skill.Recycle();

    // Steps of 1234.5 keep their half: from 12345 they are passed at 11110
    // and at 9876, and 8642 is half a point short of the next.
    caster.HP = 12345;
    Make();
    for (const std::int64_t hp : {11110, 9876, 8642}) skill.OnHPChanged(hp, 12345);
    EXPECT_EQ(skill.HitTimes, 2);
    skill.Recycle();

    // Past the bound on casts for one change (a maximum cut far below the
    // mark), the loss left over still counts.
    data.TriggerParam = 1;  // steps of 40 HP of a maximum of 4000
    caster.HP = 10000;
    Make();
    skill.OnHPChanged(0, 4000);  // 250 steps
    EXPECT_EQ(skill.HitTimes, 100);
    EXPECT_EQ(skill.KeepHp, 6000);
    skill.OnHPChanged(0, 4000);
    EXPECT_EQ(skill.HitTimes, 200);
    EXPECT_EQ(skill.KeepHp, 2000);
    skill.Recycle();

    // A step of no width casts nothing; the plain form still takes the mark down.
    data.TriggerParam = 0;
    for (const auto trigger : {cfg::TriggerType::HPLostPerPct, cfg::TriggerType::HPLostPctIncr}) {
        data.TriggerType = trigger;
        caster.HP = 1000;
        Make();
        skill.OnHPChanged(600, 1000);
        EXPECT_EQ(skill.HitTimes, 0);
        EXPECT_EQ(skill.KeepHp, trigger == cfg::TriggerType::HPLostPerPct ? 600 : 1000);
        skill.Recycle();
    }
}

TEST_F(SkillCastTest, TheMoveTriggerActsOnceTheFlightTimeHasPassed) {
    data.TriggerType = cfg::TriggerType::Move;
    data.TriggerParam = 1;
    data.FlyTime = 1;
    data.FlyRange = 200;
    data.AreaShape = cfg::EShape::Circle;
    data.AreaArg1 = 400;
    Make();
    skill.OnMoveChanged(FP(300));
    EXPECT_EQ(skill.HitTimes, 0);  // no time has passed yet
    for (int i = 0; i < 30; ++i) skill.cooldown.UpdateCDTime(kTick, true);
    skill.OnMoveChanged(FP(10));
    EXPECT_EQ(skill.HitTimes, 1);
    EXPECT_EQ(skill.totalMove, FP::Zero);
    EXPECT_EQ(skill.cooldown.moveTime, FP::Zero);
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest
