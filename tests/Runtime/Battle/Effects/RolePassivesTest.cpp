/*
 * Checks when a role's passive skills start by themselves: on HP lost or gained, on hits dealt or
 * taken, on kills and on death. The tests raise these events on the role, directly or through
 * UpdateHP, and read _triggerCount, which grows with each cast. A passive that has started is
 * remembered for the rest of the tick, so NextTick separates events that should both count.
 * Cooldowns, range, cast depth and closed passives can each hold a start back.
 */
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

using TT = cfg::TriggerType;

class RolePassivesTest : public EffectsFixture {
protected:
    // The returned row can be adjusted further before Install. A prob of 0 does not forbid the
    // start: several tests here pass 0 and still count casts.
    cfg::Combat::FFSkillCfg& Passive(int id, TT bits, int param, int prob) {
        auto& s = AddSkillRow(id);
        s.ActiveType = cfg::SkillType::Passive;
        s.TriggerType = bits;
        s.TriggerParam = param;
        s.TriggerProb = prob;
        return s;
    }
    // What the battle does at the start of each tick.
    void NextTick() {
        ++logic.LogicFrameCount;
        for (Role* x : roles) x->ClearTriggeredPassiveSkill();
    }
};

// With a step of 100, losing 60 casts nothing. Another 50 makes 110, one cast with 10 left over.
// Then 240 makes 250, two more casts with 50 left, for a total of three.
TEST_F(RolePassivesTest, HPLossCarriesItsRemainderAcrossLosses) {
    Passive(31, TT::HPLost, 100, 0);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 100000);
    Skill* p = MakeSkill(31, r, true);
    r->UpdateHP(-60, nullptr, nullptr, false, false, true, false, false);
    EXPECT_EQ(p->_triggerCount, 0);
    NextTick();
    r->UpdateHP(-50, nullptr, nullptr, false, false, true, false, false);
    EXPECT_EQ(p->_triggerCount, 1);
    NextTick();
    r->UpdateHP(-240, nullptr, nullptr, false, false, true, false, false);
    EXPECT_EQ(p->_triggerCount, 3);
    // A loss of 2^31 and more neither wraps nor casts without bound; what it
    // does not cast waits for the next losses.
    NextTick();
    // Called directly because no role here has this much HP to lose through UpdateHP.
    r->CheckOnLoseHpTrigger(std::int64_t{1} << 40, nullptr, nullptr);
    EXPECT_EQ(p->_triggerCount, 3 + RolePassiveRules::kMaxHPLossCasts);
    // The 50 left from before is part of the sum, and each cast made takes 100 off it.
    EXPECT_EQ(p->HPLostSum, (std::int64_t{1} << 40) + 50 - 100 * RolePassiveRules::kMaxHPLossCasts);
    NextTick();
    r->CheckOnLoseHpTrigger(1, nullptr, nullptr);
    // A loss of just 1 sets off another full batch, because the waiting sum is still far above the
    // step.
    EXPECT_EQ(p->_triggerCount, 3 + 2 * RolePassiveRules::kMaxHPLossCasts);
}

// The sum is the skill's: a skill released mid-battle leaves none to the
// next one the pool hands out, most likely the same object.
TEST_F(RolePassivesTest, AReleasedHPLossPassiveLeavesNoSumBehind) {
    Passive(31, TT::HPLost, 100, 0);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 100000);
    ASSERT_NE(r->AddExtraSkill(31), nullptr);
    r->UpdateHP(-60, nullptr, nullptr, false, false, true, false, false);
    r->RemoveSkill(31);
    // A sum of 60 was left on the released skill. Carried over, it would make the next loss of 50
    // reach 110 and cast at once.
    Skill* again = r->AddExtraSkill(31);
    ASSERT_NE(again, nullptr);
    NextTick();
    r->UpdateHP(-50, nullptr, nullptr, false, false, true, false, false);
    EXPECT_EQ(again->_triggerCount, 0);
    NextTick();
    r->UpdateHP(-50, nullptr, nullptr, false, false, true, false, false);
    // The new skill's own losses are 50 + 50, and reaching the step of 100 exactly is enough.
    EXPECT_EQ(again->_triggerCount, 1);
}

TEST_F(RolePassivesTest, APassiveStartsOncePerTickAndNeverWhileClosed) {
    Passive(31, TT::Damage, 0, 0);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Role* enemy = MakeRole(cfg::SideType::Enemy, 1000);
    Skill* p = MakeSkill(31, r, true);
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    // The second hit falls in the same tick, so it starts nothing.
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(p->_triggerCount, 1);
    NextTick();
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(p->_triggerCount, 2);
    // The set is the tick's: once the battle empties it the passive may start again.
    r->ClearTriggeredPassiveSkill();
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(p->_triggerCount, 3);
    NextTick();
    r->DisablePassiveSkill(true);
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(p->_triggerCount, 3);
}

// A hit by a skill that itself answers hits starts no answer, unless that
// skill's own caster has its passives closed: then it answers nothing.
TEST_F(RolePassivesTest, AHitAnswersTheSourceSkillAsItsCastersPassivesStand) {
    Passive(31, TT::IsAttacked, 0, 0);
    Passive(32, TT::IsAttacked, 0, 0);
    Install();
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        Role* r = MakeRole(cfg::SideType::Friend, 1000);
        Role* enemy = MakeRole(cfg::SideType::Enemy, 1000);
        Skill* answer = MakeSkill(31, r, true);
        Skill* source = MakeSkill(32, enemy, true);
        enemy->DisablePassiveSkill(closed);
        r->OnAttackedTrigger(source, 10, cfg::HurtType::PAtt);
        // Both skills answer hits. Left open, they could set each other off without end, so the
        // source is not answered. With the enemy's passives closed its skill cannot reply, and the
        // answer is allowed.
        EXPECT_EQ(answer->_triggerCount, closed ? 1 : 0);
    }
}

TEST_F(RolePassivesTest, AHitPassiveStartsOnlyWithinItsRangeOfTheTarget) {
    Passive(31, TT::Damage, 0, 0).MaxRange = 100;
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Role* enemy = MakeRole(cfg::SideType::Enemy, 1000);
    Skill* p = MakeSkill(31, r, true);
    enemy->CurrPosition = r->CurrPosition + TSVector{500, 0, 0};
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(p->_triggerCount, 0);
    enemy->CurrPosition = r->CurrPosition + TSVector{80, 0, 0};
    // There is no NextTick since the hit at 500, so an attempt refused for range must not use up
    // the tick's one start.
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(p->_triggerCount, 1);
}

TEST_F(RolePassivesTest, HealsStartHPGainPassivesOnlyWhenCrossingUpwards) {
    // The parameter is a percentage of the maximum HP, so 50 puts the line at 500. Healing from
    // 400 to 600 crosses it, while 550 to 700 begins above it.
    Passive(31, TT::HPIncr, 50, 0);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Skill* p = MakeSkill(31, r, true);
    r->SetHP(400);
    r->UpdateHP(200, r, nullptr, false, false, true, false, false);
    EXPECT_EQ(p->_triggerCount, 1);
    r->SetHP(550);
    r->UpdateHP(150, r, nullptr, false, false, true, false, false);
    EXPECT_EQ(p->_triggerCount, 1);
}

TEST_F(RolePassivesTest, OnlyHPChangePassivesStartWhileTheirOwnCooldownRuns) {
    Passive(31, TT::HPLost, 100, 0);
    Passive(32, TT::HPIncr, 50, 0);
    Passive(33, TT::Damage, 0, 0);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Role* enemy = MakeRole(cfg::SideType::Enemy, 1000);
    Skill* lost = MakeSkill(31, r, true);
    Skill* gain = MakeSkill(32, r, true);
    Skill* hit = MakeSkill(33, r, true);
    // Repeated before each event, so that all three skills are cooling down whatever an earlier
    // start did to their timers.
    const auto coolAll = [&] {
        for (Skill* s : {lost, gain, hit}) s->cooldown.CDTime = Vell::FP(5);
    };
    coolAll();
    r->SetHP(600);
    // The loss of 150 is over the step of 100 and brings HP to 450. The heal that follows then
    // passes 500 on its way to 550, so one event serves each passive.
    r->UpdateHP(-150, nullptr, nullptr, false, false, true, false, false);
    coolAll();
    r->UpdateHP(100, r, nullptr, false, false, true, false, false);
    coolAll();
    r->OnDamage(enemy, cfg::HurtType::PAtt);
    EXPECT_EQ(lost->_triggerCount, 1);
    EXPECT_EQ(gain->_triggerCount, 1);
    EXPECT_EQ(hit->_triggerCount, 0);

    // The shared cooldown still holds them back.
    NextTick();
    // The next loss and heal come in a new tick and would otherwise be enough for the loss
    // passive, so the shared cooldown is what stops it.
    r->CommonCooldown = Vell::FP(1);
    r->UpdateHP(-150, nullptr, nullptr, false, false, true, false, false);
    r->UpdateHP(100, r, nullptr, false, false, true, false, false);
    EXPECT_EQ(lost->_triggerCount, 1);
    EXPECT_EQ(gain->_triggerCount, 1);
}

TEST_F(RolePassivesTest, OnlyOneRevivingDeathPassiveStarts) {
    // Both passives are certain to pass their chance at 10000 and both would revive the role, so
    // only the rule of one revival can keep the second from starting.
    Passive(31, TT::Death, 0, 10000).Revive = true;
    skills.back().TargetType = cfg::TargetType::Self;
    Passive(32, TT::Death, 0, 10000).Revive = true;
    skills.back().TargetType = cfg::TargetType::Self;
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Skill* a = MakeSkill(31, r, true);
    Skill* b = MakeSkill(32, r, true);
    EXPECT_TRUE(r->TriggerSkillOnDeath(nullptr, nullptr));
    // The sum is checked because the test does not fix which of the two starts.
    EXPECT_EQ(a->_triggerCount + b->_triggerCount, 1);
    // The cast is over: the role holds no count for it, so it can be collected.
    EXPECT_EQ(r->childNum, 0);
}

TEST_F(RolePassivesTest, KillPassivesStartForTheKillerAndNotForSummons) {
    Passive(31, TT::KillTarget, 0, 0);
    Install();
    Role* killer = MakeRole(cfg::SideType::Friend, 1000);
    Role* other = MakeRole(cfg::SideType::Friend, 1000);
    Skill* k = MakeSkill(31, killer, true);
    Skill* o = MakeSkill(31, other, true);
    Role* mob = MakeRole(cfg::SideType::Enemy, 1000);
    killer->OnRoleDeath(mob, killer);
    // Both friends are told of the same death, but only the role named as killer may answer it.
    other->OnRoleDeath(mob, killer);
    EXPECT_EQ(k->_triggerCount, 1);
    EXPECT_EQ(o->_triggerCount, 0);
    mob->RoleConfig.IsSummon = true;
    killer->OnRoleDeath(mob, killer);
    EXPECT_EQ(k->_triggerCount, 1);
}

TEST_F(RolePassivesTest, TriggeredCastChainsEndAtTheirDepth) {
    Passive(31, TT::Damage, 0, 0);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Skill* p = MakeSkill(31, r, true);
    // The limit itself is still allowed and one step deeper is refused, which keeps passives that
    // set each other off from recursing without end.
    EXPECT_TRUE(r->StartTriggeredSkill(p, nullptr, {}, false, Role::kMaxCastDepth));
    EXPECT_FALSE(r->StartTriggeredSkill(p, nullptr, {}, false, Role::kMaxCastDepth + 1));
    EXPECT_EQ(p->_triggerCount, 1);
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
