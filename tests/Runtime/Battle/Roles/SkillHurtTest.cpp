/*
 * Checks how SkillHurt turns attributes into damage, life steal, dodge and healing. A hit first
 * decides the crit, then builds the damage from attack, ratio and enhancements, adds the attached
 * amount, applies the final terms and works out life steal. Draws are counted as part of the
 * expected behaviour, since the rolls share one random source and an extra draw would change later
 * results for the same seed. Rates are in basis points, with 10000 for 100%.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using cfg::Role::AttrType;
using Vell::FP;

// Records the points it was asked at and adds a fixed amount at one of them.
class RecordingEffects : public ISkillAdditiveEffects {
public:
    std::int64_t CalculateAdditiveEffect(SkillEffectPoint point, std::int64_t value) override {
        points.push_back(point);
        return value + (point == bonusAt ? bonus : 0);
    }
    std::vector<SkillEffectPoint> points;
    SkillEffectPoint bonusAt = SkillEffectPoint::NONE;
    std::int64_t bonus = 0;
};

// The stores begin empty but for attack 1000, which at a ratio of 10000 makes a plain hit worth
// 1000; the expected values start from that. attrs and in point at the neighbouring members, so a
// test can alter a store and the next call sees it.
class SkillHurtTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        random.SetTSRandomSeed(11);
        attrs.random = &random;
        data.ID = 77;
        data.SkillCategory = cfg::SkillCategory::NORMAL_SKILL;
        data.AttackType = cfg::HurtType::PAtt;
        attrs.caster = &caster;
        attrs.target = &target;
        attrs.casterAddAttrs = &casterAdd;
        attrs.targetAddAttrs = &targetAdd;
        attrs.casterSkillAddAttr = &casterSkill;
        attrs.targetSkillAddAttr = &targetSkill;
        caster.SetValue(AttrType::Attack, 1000);
        in.data = &data;
        in.BaseRatio = 10000;
        in.hurtType = cfg::HurtType::PAtt;
    }

    // crit goes in as well as out: a true passed in counts as a crit already decided, so a caller
    // that wants a fresh roll must set it to false first.
    SkillHurtResult Hurt(bool& crit, ISkillAdditiveEffects* effects = nullptr) {
        return SkillHurt::CalculateHurt(in, attrs, crit, effects);
    }
    std::int64_t Hurt() {
        bool crit = false;
        return Hurt(crit).hurt;
    }

    BattleRandom random;
    cfg::Combat::FFSkillCfg data;
    AttributeDataRoleBase caster, target;
    AttributeDataBase casterAdd, targetAdd, casterSkill, targetSkill;
    SkillHitAttributes attrs;
    SkillHurtInput in;
};

TEST_F(SkillHurtTest, FormulaAppliesEnhancementsAttachAndFinalTermsInOrder) {
    // Category and attack type enhancements add to the ratio, 10000 + 1000 + 1000 = 12000;
    // compounding them would give 12100.
    caster.SetValue(AttrType::NormalEnhance, 1000);
    caster.SetValue(AttrType::PSkillEnhance, 1000);
    caster.SetValue(AttrType::MSkillEnhance, 90000);  // not a magic skill
    caster.SetValue(AttrType::DamageEnhance, 500);
    caster.SetValue(AttrType::MonsterDamageEnhance, 500);
    caster.SetValue(AttrType::BossDamageEnhance, 90000);  // the target is no boss
    caster.SetValue(AttrType::AttachDamage, 10);
    caster.SetValue(AttrType::FinalDamageEnhance, 1000);
    target.SetValue(AttrType::FinalDamageReduction, 1000);
    // a = 12000; 1200; +10% = 1320; +10 = 1330; +10% = 1463; -146 = 1317.
    EXPECT_EQ(Hurt(), 1317);

    // The flag swaps the monster bonus for the boss bonus, so 500 + 500 still makes 10%.
    in.targetIsBoss = true;
    caster.SetValue(AttrType::BossDamageEnhance, 500);
    caster.SetValue(AttrType::MonsterDamageEnhance, 0);
    EXPECT_EQ(Hurt(), 1317);

    // NormalEnhance and PSkillEnhance still hold 1000 each, yet this hero skill takes neither:
    // 10000 + 5000 = 15000.
    data.SkillCategory = cfg::SkillCategory::HERO_SKILL;
    caster.SetValue(AttrType::HeroSkillEnhance, 5000);
    caster.SetValue(AttrType::AttachDamage, 0);
    caster.SetValue(AttrType::FinalDamageEnhance, 0);
    target.SetValue(AttrType::FinalDamageReduction, 0);
    // a = 15000; 1500; +10% = 1650.
    EXPECT_EQ(Hurt(), 1650);
}

// The net share is the general reduction plus the one for the caster's kind, minus the
// penetration, held between 0 and 99%. The last case gives 1000 + 1000 - 500 = 1500, so 15% comes
// off 1000 and 850 is left.
TEST_F(SkillHurtTest, ReductionsCancelButNeverAddAndKeepOnePercent) {
    struct Case {
        std::int64_t diss, reduction, kindReduction;
        bool casterIsBoss;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {3000, 1000, 0, false, 1000},  // penetration beyond the reductions adds nothing
        {0, 2000, 0, false, 800},      // plain 20%
        {0, 20000, 0, false, 10},      // at most 99% removed
        {0, 0, 1000, false, 900},      // monster reduction for a monster caster
        {0, 0, 1000, true, 1000},      // a boss caster meets the boss reduction instead
        {500, 1000, 1000, false, 850},
    };
    for (const Case& c : cases) {
        caster.SetValue(AttrType::DissDamageReductionP, c.diss);
        target.SetValue(AttrType::DamageReductionP, c.reduction);
        target.SetValue(AttrType::DissMonsterDamageReduction, c.kindReduction);
        in.casterIsBoss = c.casterIsBoss;
        EXPECT_EQ(Hurt(), c.expected) << c.diss << " " << c.reduction << " " << c.kindReduction;
    }
}

TEST_F(SkillHurtTest, CritDrawComesFirstAndOnlyWithCritDamage) {
    const std::uint64_t start = random.TSDrawCount();
    Hurt();
    EXPECT_EQ(random.TSDrawCount() - start, 1u);  // life steal only

    // CritHurtP is the whole factor of a crit, not a bonus on top: 20000 turns 1000 into 2000. The
    // rate of 150% clamps to certainty but still costs its draw.
    caster.SetValue(AttrType::CritHurtP, 20000);
    caster.SetValue(AttrType::CritRate, 15000);
    bool crit = false;
    const std::uint64_t before = random.TSDrawCount();
    EXPECT_EQ(Hurt(crit).hurt, 2000);
    EXPECT_TRUE(crit);
    EXPECT_EQ(random.TSDrawCount() - before, 2u);

    // A chance below 0 clamps to 0; a crit already decided still doubles.
    caster.SetValue(AttrType::CritRate, 0);
    target.SetValue(AttrType::DissCritRate, 500);
    EXPECT_EQ(SkillHurt::Chance(-500), FP::Zero);
    EXPECT_EQ(SkillHurt::Chance(15000), FP::One);
    crit = true;
    EXPECT_EQ(Hurt(crit).hurt, 2000);

    // Without a target store no crit draw is made.
    attrs.target = nullptr;
    const std::uint64_t noTarget = random.TSDrawCount();
    crit = false;
    Hurt(crit);
    EXPECT_FALSE(crit);
    // CritHurtP is still set, so it is the missing target that stops the crit draw; life steal
    // still takes its own.
    EXPECT_EQ(random.TSDrawCount() - noTarget, 1u);
}

TEST_F(SkillHurtTest, SameSeedGivesTheSameCrits) {
    caster.SetValue(AttrType::CritHurtP, 15000);
    caster.SetValue(AttrType::CritRate, 2500);
    auto run = [&] {
        // Seeding inside the run puts both runs at the same place in the sequence; otherwise the
        // second would carry on after the first's draws.
        random.SetTSRandomSeed(5);
        std::vector<std::int64_t> out;
        for (int i = 0; i < 50; ++i) out.push_back(Hurt());
        return out;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    // Both a crit at 150% and a plain hit must turn up, or the equality above could hold for a
    // roll that does not vary.
    EXPECT_NE(std::count(first.begin(), first.end(), 1500), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 1000), 0);
}

TEST_F(SkillHurtTest, LifeStealFromMaxHpAndDamageScaledByHealAgainstDissHeal) {
    caster.SetValue(AttrType::HealRate, 10000);  // always steals
    in.casterMaxHP = 10000;
    bool crit = false;
    EXPECT_EQ(Hurt(crit).suck, 0);  // no steal rates
    caster.SetValue(AttrType::HPHealRate, 1000);
    caster.SetValue(AttrType::DamageHealRate, 5000);
    // 1000 from 10% of maximum HP plus 500 from half of the 1000 dealt.
    EXPECT_EQ(Hurt(crit).suck, 1500);
    caster.SetValue(AttrType::Heal, 5000);
    target.SetValue(AttrType::DissHeal, 1000);
    // Heal minus DissHeal scales the sum: 1500 x (1 + 0.5 - 0.1) = 2100. With DissHeal at 90000
    // the factor falls below zero, and the steal stops at 0 rather than costing HP.
    EXPECT_EQ(Hurt(crit).suck, 2100);
    target.SetValue(AttrType::DissHeal, 90000);
    EXPECT_EQ(Hurt(crit).suck, 0);
}

TEST_F(SkillHurtTest, AdditiveEffectPointsAndTheFinalPointDoesNotChangeDamage) {
    RecordingEffects effects;
    effects.bonusAt = SkillEffectPoint::ADDITIVE_HURT_FINAL;
    effects.bonus = 500;
    bool crit = false;
    // The final point is called but its answer is dropped, so the bonus of 500 does not show.
    EXPECT_EQ(Hurt(crit, &effects).hurt, 1000);
    const std::vector<SkillEffectPoint> first = {
        SkillEffectPoint::ADDITIVE_HURT, SkillEffectPoint::ADDITIVE_HURT_EXT,
        SkillEffectPoint::ADDITIVE_HURT_EXT2, SkillEffectPoint::ADDITIVE_HURT_FINAL};
    EXPECT_EQ(effects.points, first);

    effects.points.clear();
    effects.bonusAt = SkillEffectPoint::ADDITIVE_HURT_EXT;
    in.attackIdx = 1;  // later strikes skip the first-strike point
    EXPECT_EQ(Hurt(crit, &effects).hurt, 1000);
    EXPECT_EQ(effects.points.size(), 3u);
    in.attackIdx = 0;
    EXPECT_EQ(Hurt(crit, &effects).hurt, 1500);
}

TEST_F(SkillHurtTest, SkillOverlaysCountOnlyWhileTheirEffectIsLive) {
    casterAdd.SetValue(AttrType::Attack, 1000);
    casterSkill.SetValue(AttrType::Attack, 500);
    // The caster's own 1000 and the skill store's 500 count at once; the 1000 in casterAdd joins
    // when both the effect flag and casting are set.
    EXPECT_EQ(attrs.Caster(AttrType::Attack), 1500);
    attrs.haveCasterAdditiveEffect = true;
    EXPECT_EQ(attrs.Caster(AttrType::Attack), 1500);  // not casting
    attrs.casting = true;
    EXPECT_EQ(attrs.Caster(AttrType::Attack), 2500);
    targetAdd.SetValue(AttrType::Dodge, 7);
    targetSkill.SetValue(AttrType::Dodge, 3);
    EXPECT_EQ(attrs.Target(AttrType::Dodge), 3);
    attrs.haveTargetAdditiveEffect = true;
    EXPECT_EQ(attrs.Target(AttrType::Dodge), 10);
    attrs.casterSkillAddAttr = nullptr;
    // A missing skill store makes the whole read 0, not merely smaller by its 500.
    EXPECT_EQ(attrs.Caster(AttrType::Attack), 0);
}

TEST_F(SkillHurtTest, DodgeDrawsOnceUnlessTheSkillCannotBeDodged) {
    target.SetValue(AttrType::Dodge, 20000);
    std::uint64_t before = random.TSDrawCount();
    EXPECT_TRUE(SkillHurt::TargetDodge(data, attrs));
    // A certain dodge still takes its draw, while NoDodge below answers before rolling.
    EXPECT_EQ(random.TSDrawCount() - before, 1u);
    caster.SetValue(AttrType::DissDodge, 20000);
    EXPECT_FALSE(SkillHurt::TargetDodge(data, attrs));
    data.NoDodge = true;
    before = random.TSDrawCount();
    EXPECT_FALSE(SkillHurt::TargetDodge(data, attrs));
    EXPECT_EQ(random.TSDrawCount(), before);
}

TEST_F(SkillHurtTest, HealFormulasCountBasicNumAgainAndAmplify) {
    data.BasicNum = 100;
    in.BaseRatio = 1000;
    // Heal_a: max HP share + BasicNum, then BasicNum again.
    EXPECT_EQ(SkillHurt::CalculateHeal(data, 1000, cfg::HurtType::Heal_a, attrs, 10000, nullptr), 1200);
    // Heal: the better attack's share.
    EXPECT_EQ(SkillHurt::CalculateHeal(data, 5000, cfg::HurtType::Heal, attrs, 10000, nullptr), 700);
    // Heal_b reads the target.
    target.SetValue(AttrType::Attack, 4000);
    EXPECT_EQ(SkillHurt::CalculateHeal(data, 5000, cfg::HurtType::Heal_b, attrs, 10000, nullptr), 2200);
    // A listed base sums each term divided on its own and skips the attack share.
    data.BaseAttrList = {AttrType::Attack, AttrType::HP};
    // The third ratio has no attribute beside it and is ignored. 1000 x 33.33% is cut to 333, 3 x
    // 50% to 1, and BasicNum counts once on this path.
    data.BaseRatios = {3333, 5000, 9999};
    caster.SetValue(AttrType::HP, 3);
    EXPECT_EQ(SkillHurt::CalculateHeal(data, 5000, cfg::HurtType::Heal, attrs, 10000, nullptr),
              333 + 1 + 100);
    data.BaseAttrList.clear();
    // Amplified by a whole factor of the caster attribute.
    data.AmplifyAttr = AttrType::CritRate;
    // The factor is the attribute times the ratio, 3 x 100% = 3, and multiplies the whole heal:
    // 700 x 3 = 2100.
    data.AmplifyRatio = 10000;
    caster.SetValue(AttrType::CritRate, 3);
    RecordingEffects effects;
    EXPECT_EQ(SkillHurt::CalculateHeal(data, 5000, cfg::HurtType::Heal, attrs, 10000, &effects), 2100);
    EXPECT_EQ(effects.points, std::vector<SkillEffectPoint>{SkillEffectPoint::ADDITIVE_HEAL});
    attrs.caster = nullptr;
    data.AmplifyAttr = AttrType::NU;
    // Without a caster store the HP share is lost although a maximum is passed in, and BasicNum is
    // left standing once.
    EXPECT_EQ(SkillHurt::CalculateHeal(data, 5000, cfg::HurtType::Heal_a, attrs, 10000, nullptr), 100);
}

TEST_F(SkillHurtTest, DamageFactorDoesNotWrapAboveTwoToThe31) {
    // 3000000000 lies above 2147483648 and would not fit the whole part of an FP, so the amount
    // must not be converted to one first.
    EXPECT_EQ(SkillHurt::ApplyDamageFactor(3000000000, FP(1) / FP(2)), 1500000000);
    EXPECT_EQ(SkillHurt::ApplyDamageFactor(3000000000, FP(3) / FP(2)), 4500000000);
    EXPECT_EQ(SkillHurt::ApplyDamageFactor(-3, FP(1) / FP(2)), -2);  // floored
    EXPECT_EQ(SkillHurt::ApplyDamageFactor(1000, FP::One), 1000);
}

TEST_F(SkillHurtTest, LargeAttributesSaturateInsteadOfWrapping) {
    caster.SetValue(AttrType::Attack, INT64_MAX / 2);
    // The ratio becomes 110000, eleven times half of INT64_MAX, which must stop at the limit
    // instead of turning negative.
    caster.SetValue(AttrType::NormalEnhance, 100000);
    EXPECT_EQ(Hurt(), INT64_MAX);
    // The final reduction's share of it is taken in full width.
    target.SetValue(AttrType::FinalDamageReduction, 1000);
    // INT64_MAX x 1000 does not fit in 64 bits, so a narrow product would spoil the 10% taken off
    // here.
    EXPECT_EQ(Hurt(), INT64_MAX - INT64_MAX / 10);
}

TEST(SkillHitDetailTest, DetailBySizeCritAndKill) {
    cfg::Combat::FFHitModeCfg mode;
    // The ids run from 1 to 12 in the order the loop asks for them: plain, crit, kill, crit with
    // kill, size by size. Being distinct, they expose a mixed-up field.
    mode.AtkSmall = 1;
    mode.CritSmall = 2;
    mode.AtkSmallKill = 3;
    mode.CritSmallKill = 4;
    mode.AtkMid = 5;
    mode.CritMid = 6;
    mode.AtkMidKill = 7;
    mode.CritMidKill = 8;
    mode.AtkBig = 9;
    mode.CritBig = 10;
    mode.AtkBigKill = 11;
    mode.CritBigKill = 12;
    int expected = 1;
    for (int size = 1; size <= 3; ++size) {
        EXPECT_EQ(SkillHurt::GetHitDetailId(mode, size, false, false), expected++);
        EXPECT_EQ(SkillHurt::GetHitDetailId(mode, size, true, false), expected++);
        EXPECT_EQ(SkillHurt::GetHitDetailId(mode, size, false, true), expected++);
        EXPECT_EQ(SkillHurt::GetHitDetailId(mode, size, true, true), expected++);
    }
    // A size outside 1 to 3 falls back to Any, whose unset value is 0.
    EXPECT_EQ(SkillHurt::GetHitDetailId(mode, 4, false, false), 0);
    mode.Any = 42;
    EXPECT_EQ(SkillHurt::GetHitDetailId(mode, 4, true, true), 42);
}

}  // namespace
}  // namespace App::Runtime::Battle
