/*
 * Checks flight times, arc start speeds and bobbing heights on missiles filled by hand, and holds
 * that a zero speed, distance or period gives zero instead of a division by it.
 */
#include <gtest/gtest.h>

#include "App/Config/Rules/MissileRules.h"
#include "Vell/Core/Log.h"

namespace {

cfg::Combat::FFMissileCfg Missile(int speed, int range, int gravity) {
    cfg::Combat::FFMissileCfg m;
    m.Id = 7;
    m.FlySpeed = speed;
    m.FlyRange = range;
    m.FlyGravity = gravity;
    return m;
}

TEST(MissileFlight, TimesAndArcsWithZeroesFromData) {
    const auto fast = Missile(20, 100, 10);
    EXPECT_FLOAT_EQ(cfg::Rules::BoundedAimDistance(fast, 250.0f), 100.0f);
    EXPECT_FLOAT_EQ(cfg::Rules::BoundedAimDistance(Missile(20, 0, 0), 25000.0f), 10000.0f);
    EXPECT_FLOAT_EQ(cfg::Rules::PlannedFlightSeconds(fast, 50.0f), 2.5f);
    EXPECT_FLOAT_EQ(cfg::Rules::BoomerangTurnSeconds(fast), 5.0f);
    // Distance 40 at speed 20 takes 2 seconds, and gravity 10 over half that time gives 10. The
    // last argument, 2 spread over the same 2 seconds, then takes off 1.
    EXPECT_FLOAT_EQ(cfg::Rules::ArcStartUpSpeed(fast, 40.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(cfg::Rules::ArcStartUpSpeed(fast, 40.0f, 2.0f), 10.0f - 1.0f);

    Vell::Log::ClearEntries();
    const auto still = Missile(0, 100, 10);
    EXPECT_EQ(cfg::Rules::PlannedFlightSeconds(still, 50.0f), 0.0f);
    EXPECT_EQ(cfg::Rules::BoomerangTurnSeconds(still), 0.0f);
    EXPECT_EQ(cfg::Rules::ArcStartUpSpeed(still, 40.0f, 2.0f), 0.0f);  // flies flat
    EXPECT_EQ(cfg::Rules::ArcStartUpSpeed(fast, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Vell::Log::Entries().size(), 3u);
}

TEST(MissileFlight, BobbingWithAndWithoutAPeriod) {
    cfg::FlyMode100 mode;
    mode.FlyParams0 = 1000;  // one second
    mode.FlyParams1 = 25;    // whole tenths: 2
    // A quarter of the one-second period reaches the full 2 and half of it is back at 0, within a
    // rounding tolerance.
    EXPECT_NEAR(cfg::Rules::BobbingHeightStep(mode, 0.25f), 2.0f, 1e-5f);
    EXPECT_NEAR(cfg::Rules::BobbingHeightStep(mode, 0.5f), 0.0f, 1e-5f);
    mode.FlyParams0 = 0;
    EXPECT_EQ(cfg::Rules::BobbingHeightStep(mode, 0.25f), 0.0f);
}

}  // namespace
