/*
 * Checks that conversions between world, screen and rectangle coordinates undo each other. The
 * fixture places an orthographic camera and a small rectangle away from the origin; the tests
 * convert a known point to the screen and back and allow a small rounding error. The last test
 * covers a rectangle that the ray through the screen point does not hit.
 */
#include <gtest/gtest.h>

#include "Oru/Core/Utils/PositionConverter.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Render/Camera.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::Utils::Converter::PositionConverter;
using Vell::GameObject;
using Vell::RectTransform;
using Vell::Ref;
using Vell::Vector2;
using Vell::Vector3;

class PositionConverterTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const Ref<GameObject> cameraObject = GameObject::Create("UICamera");
        // Ten units in front of the z = 0 plane, looking along z. The depth of 10 in the round
        // trip test relies on this distance.
        cameraObject->transform()->position({0, 0, -10});
        camera = cameraObject->AddComponent<Vell::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.8f;

        rect = GameObject::Create<RectTransform>("Target")->transform().As<RectTransform>();
        rect->sizeDelta({4, 2});
        // Off the origin on both axes and with different values, so a lost offset or swapped axes
        // would show.
        rect->position({3, -2, 0});
    }
    Ref<Vell::Camera> camera;
    Ref<RectTransform> rect;
};

TEST_F(PositionConverterTest, ThePivotsScreenPointIsTheLocalOrigin) {
    // Runs once with the camera and once with an unset reference; both must agree with themselves
    // there and back. The printed IsSet() tells which run failed.
    for (const Ref<Vell::Camera>& cam : {camera, Ref<Vell::Camera>()}) {
        const Vector2 screen = PositionConverter::UIToScreenPoint(cam, rect->position());
        const Vector2 local = PositionConverter::ScreenToUILocalPoint(cam, rect, screen);
        EXPECT_NEAR(local.x, 0.0f, 1e-3f) << cam.IsSet();
        EXPECT_NEAR(local.y, 0.0f, 1e-3f) << cam.IsSet();
        const Vector3 onPlane = PositionConverter::ScreenToUIPoint(cam, rect, screen + Vector2(0, 0));
        EXPECT_NEAR(onPlane.x, 3.0f, 1e-3f) << cam.IsSet();
        EXPECT_NEAR(onPlane.y, -2.0f, 1e-3f) << cam.IsSet();
    }
}

TEST_F(PositionConverterTest, WorldAndScreenRoundTrip) {
    const Vector3 world{1.5f, 2.5f, 0};
    const Vector2 screen = PositionConverter::WorldToScreenPoint(camera, world);
    // Depth is measured from the camera: starting at z = -10, 10 units ahead is z = 0, where the
    // point began.
    const Vector3 back = PositionConverter::ScreenToWorldPoint(camera, screen, 10);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
}

// The zero point is the answer for a miss, with no separate signal, so a caller cannot tell it
// from a hit at the origin.
TEST_F(PositionConverterTest, APointOffThePlaneGivesTheZeroPoint) {
    rect->rotation(Vell::Quaternion::Euler({90, 0, 0}));  // edge-on to the camera: the ray misses
    const Vector3 onPlane = PositionConverter::ScreenToUIPoint(camera, rect, {10, 10});
    EXPECT_EQ(onPlane, Vector3::zero());
}

}  // namespace
