/*
 * Checks the easing curves at their ends, on each side of their branch points and outside the
 * usual range from 0 to 1. Most checks fetch a curve by its enum value through Get, while a few
 * call the function directly. Expected values are written as formulas in double precision, so they
 * do not repeat the float arithmetic being tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Oru/Core/Utils/Easing/EaseProvider.h"

namespace {

using Oru::Utils::Provider::Ease;
using Oru::Utils::Provider::EaseFunc;
using Oru::Utils::Provider::EaseProvider;

TEST(EaseProvider, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number. It includes 0, which is no curve of its own but gives Linear, so
    // it meets the same end points.
    for (int i = 0; i <= 30; ++i) {
        const EaseFunc f = EaseProvider::Get(static_cast<Ease>(i));
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f) << i;
    }
}

TEST(EaseProvider, FormulasAndBranches) {
    struct Case {
        Ease ease;
        float t;
        double expected;
    };
    const double pi = 3.14159265358979;
    // The values are linked. OutBounce at 0.5 is 0.71875, so InBounce there is 1 - 0.71875 =
    // 0.28125, and InOutBounce at 0.25 is half of that, 0.140625. InBack at 0.5 is 0.125 - 0.5 =
    // -0.375.
    const Case cases[] = {
        {Ease::InOutQuad, 0.5f, 0.5},  // second branch at exactly one half
        {Ease::InOutCirc, 0.5f, 0.5},
        {Ease::InOutExpo, 0.5f, 0.5},
        {Ease::InOutCubic, 0.25f, 0.0625},
        {Ease::OutQuart, 0.3f, 1 - std::pow(0.7, 4)},
        {Ease::InOutQuart, 0.75f, 1 - 8 * std::pow(0.25, 4)},
        {Ease::OutQuint, 0.5f, 1 - std::pow(0.5, 5)},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25 * pi)},
        {Ease::InOutSine, 0.25f, 0.5 * (1 - std::cos(0.25 * pi))},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        {Ease::InExpo, 0.5f, std::pow(2.0, -5)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0, -5)},
        {Ease::InBack, 0.5f, -0.375},  // the sine term overshoots below zero
        {Ease::OutBack, 0.5f, 1.375},
        {Ease::InOutBack, 0.25f, 0.5 * -0.375},
        {Ease::InElastic, 0.5f, std::sin(13 * pi / 2 * 0.5) * std::pow(2.0, -5)},
        {Ease::OutElastic, 0.1f, std::sin(-13 * pi / 2 * 1.1) * std::pow(2.0, -1) + 1},
        {Ease::OutBounce, 4.0f / 11.0f, 1.0},  // strict test: the second parabola
        {Ease::OutBounce, 0.2f, 121.0 / 16 * 0.04},
        {Ease::OutBounce, 0.8f, 4356.0 / 361 * 0.64 - 35442.0 / 1805 * 0.8 + 16061.0 / 1805},
        {Ease::OutBounce, 0.9f, 1.0},  // the last parabola
        {Ease::InBounce, 0.5f, 1 - 0.71875},
        {Ease::InOutBounce, 0.25f, 0.5 * (1 - 0.71875)},
        {Ease::InOutBounce, 0.75f, 0.5 * 0.71875 + 0.5},
        {Ease::InOutElastic, 0.75f, 0.5 * (std::sin(-13 * pi / 2 * 1.5) * std::pow(2.0, -5) + 2)},
        {Ease::InQuad, 2.0f, 4.0},  // not clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseProvider::Get(c.ease)(c.t), c.expected, 2e-6)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseProvider, ExpoCurvesGiveTheirInputNearTheEnds) {
    // The smallest positive float. The plain formula would give about 2 to the power -10 this
    // close to zero, so an exact match shows that the end is caught by a near comparison, not only
    // at 0 itself.
    const float tiny = 1e-45f;
    EXPECT_EQ(EaseProvider::InExpo(tiny), tiny);
    EXPECT_EQ(EaseProvider::InOutExpo(tiny), tiny);
    // The next float above 1. It must come back unchanged and not be rounded to 1.
    EXPECT_EQ(EaseProvider::OutExpo(1.0000001f), 1.0000001f);
    EXPECT_EQ(EaseProvider::InExpo(0.0f), 0.0f);
}

TEST(EaseProvider, UnknownValuesAreLinearAndCirclesLeaveTheirDomain) {
    // Compares function addresses, so the fallback must be Linear itself and not another function
    // with equal results.
    for (int v : {0, 31, -1}) EXPECT_EQ(EaseProvider::Get(static_cast<Ease>(v)), &EaseProvider::Linear) << v;
    EXPECT_FLOAT_EQ(EaseProvider::Get(Ease::OutBounce)(1.0f), 1.0f);
    // The square root gets a negative number here, as in 1 - 1.5 * 1.5 = -1.25, and the NaN is
    // passed on rather than clamped away.
    EXPECT_TRUE(std::isnan(EaseProvider::InCirc(1.5f)));
    EXPECT_TRUE(std::isnan(EaseProvider::OutCirc(-0.5f)));
}

}  // namespace
