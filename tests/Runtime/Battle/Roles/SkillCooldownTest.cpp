/*
 * Drives a SkillCooldown through its cycle without a Skill around it. Init loads the initial wait
 * from the config record, ResetCDTime stands for a cast and loads the total, and UpdateCDTime or
 * ReduceCDTime then counts it down. Config values are in milliseconds while the running timers are
 * FP seconds, and rates are in basis points, where 10000 is 100%. With several charges a second
 * timer, ChargeTime, runs beside CDTime and gives the charges back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Skill/SkillCooldown.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using cfg::Role::AttrType;
using Vell::FP;

class SkillCooldownTest : public Vell::Test::EngineTest {
protected:
    cfg::Combat::FFSkillCfg data;
    AttributeDataRoleBase attrs;
    SkillCooldown cd;
};

TEST_F(SkillCooldownTest, CastRateShortensTheBaseCooldownRoundedUp) {
    struct Case {
        std::int64_t rate;
        int baseMs;
        int expected;
    };
    const std::vector<Case> cases = {
        {2500, 1000, 750}, {2500, 1001, 751}, {10000, 1000, 0}, {0, 1234, 1234}, {-5000, 1000, 1500}};
    for (const Case& c : cases) {
        attrs.SetValue(AttrType::HeroSkillCastRate, c.rate);
        // SetCD is enough here without Init. The base is scaled by 10000 minus the rate, so 1001
        // at 2500 is 750.75 and rounds up to 751, and a negative rate lengthens the cooldown.
        cd.SetCD(c.baseMs);
        EXPECT_EQ(cd.CD(&attrs), c.expected) << c.rate << " " << c.baseMs;
    }
    // A caster without attributes casts at the plain rate.
    cd.SetCD(900);
    EXPECT_EQ(cd.CD(nullptr), 900);
}

TEST_F(SkillCooldownTest, TotalCooldownDividesByCategoryAndAttackTypeReductions) {
    data.CD = 3000;
    data.SkillCategory = cfg::SkillCategory::HERO_SKILL;
    data.AttackType = cfg::HurtType::MAtt;
    cd.Init(&data, &attrs);
    EXPECT_EQ(cd.CalcTotalCDTime(&attrs), FP(3));
    attrs.SetValue(AttrType::HeroSkillCDReduction, 5000);
    attrs.SetValue(AttrType::MSkillCDReduction, 5000);
    // Reductions of another category or attack type do not count.
    attrs.SetValue(AttrType::NormalCDReduction, 90000);
    attrs.SetValue(AttrType::PSkillCDReduction, 90000);
    // The two matching reductions add up before the division: 3 / (1 + 0.5 + 0.5) = 1.5, whereas
    // dividing by one after the other would give 1.33.
    EXPECT_EQ(cd.CalcTotalCDTime(&attrs), FP(3) / FP(2));
}

TEST_F(SkillCooldownTest, InitStartsFromInitCdAndACastFromTheTotal) {
    data.InitCD = 500;
    data.CD = 2000;
    data.BannerAlertsTime = 1500;
    cd.Init(&data, &attrs);
    EXPECT_EQ(cd.CDTime, FP(1) / FP(2));
    EXPECT_EQ(cd.BannerAlertsTime, FP(3) / FP(2));
    cd.ResetCDTime(false, &attrs);
    EXPECT_EQ(cd.CDTime, FP(2));
    EXPECT_EQ(cd.totalCDTime, FP(2));
    EXPECT_EQ(cd.UpdateCDTime(FP(1) / FP(2), true), FP(3) / FP(2));
    EXPECT_EQ(cd.UpdateCDTime(FP(5), true), FP::Zero);
}

TEST_F(SkillCooldownTest, AttackSpeedDividesANormalAttackCooldown) {
    data.NormalAttack = true;
    data.CD = 2000;
    attrs.SetValue(AttrType::AttkSpeed, 10000);
    cd.Init(&data, &attrs);
    cd.ResetCDTime(false, &attrs);
    // 10000 is +100% speed, so 2 / (1 + 1) = 1, and the total shrinks along with the running time.
    EXPECT_EQ(cd.CDTime, FP(1));
    EXPECT_EQ(cd.totalCDTime, FP(1));
}

TEST_F(SkillCooldownTest, ChargesAllowCastsInARowUntilNoneIsLeft) {
    data.OverlayLayer = 3;
    data.CD = 2000;
    std::vector<std::pair<float, float>> shown;
    cd.Init(&data, &attrs);
    cd.RegCDTimeChangeTrigger([&](float c, float t) { shown.emplace_back(c, t); });
    EXPECT_EQ(cd.ChargeCount, 3);
    EXPECT_EQ(cd.ChargeTime, FP(3));  // the first charge counts from the layer count in seconds

    cd.ResetCDTime(false, &attrs);
    cd.ResetCDTime(false, &attrs);
    // While charges remain, a cast takes one and leaves CDTime at zero, so the next can follow at
    // once.
    EXPECT_EQ(cd.CDTime, FP::Zero);
    EXPECT_EQ(cd.ChargeCount, 1);
    cd.ResetCDTime(false, &attrs);
    EXPECT_EQ(cd.ChargeCount, 0);
    EXPECT_EQ(cd.CDTime, FP(3));  // waits for the running charge
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown.back().first, 3.0f);
    EXPECT_FLOAT_EQ(shown.back().second, 2.0f);

    // The running charge returns one and starts the next from the total.
    cd.UpdateCDTime(FP(3) + FP::Epsilon, true);
    EXPECT_EQ(cd.ChargeCount, 1);
    // The extra epsilon steps past the end of the charge and is not carried over, or this would be
    // slightly under 2.
    EXPECT_EQ(cd.ChargeTime, FP(2));
    EXPECT_EQ(cd.CDTime, FP::Zero);
    cd.UpdateCDTime(FP(2) + FP::Epsilon, true);
    cd.UpdateCDTime(FP(2) + FP::Epsilon, true);
    EXPECT_EQ(cd.ChargeCount, 3);
    EXPECT_EQ(cd.ChargeTime, FP::Zero);
    // With all charges back, the next cast starts a new timer.
    cd.ResetCDTime(false, &attrs);
    EXPECT_EQ(cd.ChargeCount, 2);
    EXPECT_EQ(cd.ChargeTime, FP(2));
}

TEST_F(SkillCooldownTest, StoppedSkillUpdateFreezesTheCooldownButReduceDoesNot) {
    data.InitCD = 1000;
    data.TriggerType = cfg::TriggerType::Move;
    cd.Init(&data, &attrs);
    int calls = 0;
    cd.RegCDTimeChangeTrigger([&](float, float) { ++calls; });
    EXPECT_EQ(cd.UpdateCDTime(FP(1) / FP(4), false), FP(1));
    EXPECT_EQ(calls, 0);
    // The frozen timer stays silent, yet the elapsed step is still recorded, and moveTime still
    // grows for this Move skill.
    EXPECT_EQ(cd.deltaCdTime, FP(1) / FP(4));
    EXPECT_EQ(cd.moveTime, FP(1) / FP(4));
    cd.ReduceCDTime(FP(1) / FP(4));
    EXPECT_EQ(cd.CDTime, FP(3) / FP(4));
    EXPECT_EQ(calls, 1);
    cd.ReduceCDTime(-FP(1));
    // A negative amount extends the wait past its 1 s start: 0.75 + 1 = 1.75.
    EXPECT_EQ(cd.CDTime, FP(7) / FP(4));
}

TEST_F(SkillCooldownTest, ReconnectionWaitsHalfTheInitialOrTheCurrentCooldown) {
    data.InitCD = 4000;
    data.CD = 1000;
    cd.Init(&data, &attrs);
    cd.CDTime = FP::Zero;
    cd.Reconnection(&attrs);
    EXPECT_EQ(cd.CDTime, FP(2));
    // InitCD is asked first, which gave half of 4 s. Once it is 0, half of CD counts, and it
    // replaces the 2 s still running with 0.5 s.
    cd.InitCD = 0;
    cd.Reconnection(&attrs);
    EXPECT_EQ(cd.CDTime, FP(1) / FP(2));
    cd.SetCD(0);
    cd.CDTime = FP(9);
    cd.Reconnection(&attrs);
    // With both values at 0 the running time is left alone.
    EXPECT_EQ(cd.CDTime, FP(9));
}

}  // namespace
}  // namespace App::Runtime::Battle
