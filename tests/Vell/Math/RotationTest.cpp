/*
 * Checks quaternion and matrix rotations by applying them to axis vectors and comparing the result
 * within a tolerance. Angles are in degrees. The Euler tests fix the order of the three turns and
 * the form in which angles are read back, and the later tests cover looking, interpolating and
 * inverting, with degenerate inputs beside the ordinary ones.
 */
#include <gtest/gtest.h>

#include "Vell/Math/Matrix4x4.h"
#include "Vell/Math/Quaternion.h"

namespace Vell {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(RotationTest, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    struct Case {
        Vector3 euler;
        Vector3 readBack;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}}, {{0, 370, 0}, {0, 10, 0}},
        {{10, -90, 200}, {10, 270, 200}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A failure inside ExpectNear reports the helper's own line, so the trace is what names
        // the case.
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // Angles read back in 0 to 360, so -30 returns as 330 and 370 as 10. The tolerance is in
        // degrees here, hence wider than the default.
        ExpectNear(Quaternion::Euler(c.euler).eulerAngles(), c.readBack, 2e-3f);
    }
    // The order: z first, then x, then y.
    const Quaternion q = Quaternion::Euler(90, 90, 0);
    // The x turn takes forward to down, and the y turn leaves it there. With y first, forward
    // would become right and stay right, so the two orders cannot be confused.
    ExpectNear(q * Vector3::forward(),
               Quaternion::AngleAxis(90, Vector3::up()) *
                   (Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward()));
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
}

TEST(RotationTest, StraightUpFoldsZIntoY) {
    // At a pitch of 90 the y and z turns share one axis, so only their difference matters: 30 and
    // 20 read back as y = 10, z = 0.
    const Quaternion q = Quaternion::Euler(90, 30, 20);
    const Vector3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 90.0f, 0.05f);
    EXPECT_NEAR(e.z, 0.0f, 0.05f);
    // The same rotation, whatever the split.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.1f);
}

TEST(RotationTest, LookRotationFacesTheTargetWithUpKept) {
    const Vector3 dir = Vector3(1, 0, 1).normalized();
    const Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir);
    ExpectNear(q * Vector3::up(), Vector3::up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking along up leaves the roll undetermined, so only the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(RotationTest, SlerpAngleAndInverseAgree) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    EXPECT_EQ(b * Quaternion::Inverse(b), Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
    // Opposite vectors have a zero cross product and so no unique axis; any half turn that lands
    // on left is accepted.
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(),
               Vector3::left());
}

TEST(RotationTest, MatrixInverseUndoesTrs) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Vector3 p{-5, 7, 0.5f};
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // Directions take the scale and rotation but not the translation: (1, 0, 0) is scaled to (2,
    // 0, 0), then turned.
    ExpectNear(m.MultiplyVector({1, 0, 0}), Quaternion::Euler(10, 20, 30) * Vector3{2, 0, 0});
    // A singular matrix inverts to zero rather than to infinities.
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({0, 1, 1})).m[0][0], 0.0f);
}

}  // namespace
}  // namespace Vell
