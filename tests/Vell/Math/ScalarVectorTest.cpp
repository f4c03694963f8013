/*
 * Pins the edge behaviour of the scalar, vector, colour and rectangle helpers with small literal
 * inputs. The cases sit where a plausible alternative would give another answer, such as ties in
 * rounding, empty ranges, zero vectors and shared edges.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Vell/Math/Color.h"
#include "Vell/Math/Mathf.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace Vell {
namespace {

TEST(ScalarVectorTest, RoundingGoesToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    // Ties go to the even integer, so 1.5 and 2.5 both give 2, while 2.4 and 2.6 go to the
    // nearest.
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(ScalarVectorTest, InterpolationAndAnglesFollowTheEngineRules) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // The range from 5 to 5 has no width, so the result is 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    // Wraps by whole lengths with a floor, -1 + 3 = 2, where a truncating remainder would leave
    // -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    // The raw difference is -340; the shorter way round through 0 is +20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // In float this sum is the next representable value above 1.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // A margin that only scaled with the inputs would be smaller than Epsilon itself, so closeness
    // to zero needs an absolute margin too.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

TEST(ScalarVectorTest, VectorsCompareWithinTheirToleranceAndNormaliseSafely) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    // Too short to normalise, so the result is zero although the input is not.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).normalized().magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f);
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({10, 0, 0}, 2), Vector3(2, 0, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST(ScalarVectorTest, ColorBytesRoundAndClamp) {
    const Color32 c = Color(1.5f, 0.5f, -1.0f, 0.2f);
    // Channels are clamped, then rounded: 1.5 gives 255, 0.5 * 255 = 127.5 gives 128, and 0.2 *
    // 255 gives 51.
    EXPECT_EQ(c, (Color32{255, 128, 0, 51}));
    const Color back = Color32{255, 0, 51, 255};
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(ScalarVectorTest, RectContainsItsMinEdgesButNotItsMaxEdges) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));
    // A negative size still has its edges in order.
    const Rect flipped(10, 5, -10, -5);
    // The left edge is 10 + (-10) = 0, not the x passed in.
    EXPECT_EQ(flipped.xMin(), 0.0f);
    EXPECT_TRUE(flipped.Contains({5, 2}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    // Touching along x = 10 shares no area and does not count as overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

}  // namespace
}  // namespace Vell
