/*
 * Checks that a projection built on an orthographic camera turns a screen point into a world point
 * and back again.
 */
#include <gtest/gtest.h>

#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/RenderCameraProjection.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class RenderCameraProjectionTest : public Test::EngineTest {};

TEST_F(RenderCameraProjectionTest, TheUiSeesTheRenderCamerasMapping) {
    Screen::SetSize(1080, 2160);
    Ref<GameObject> go = GameObject::Create("UICamera");
    Ref<Camera> camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
    go->transform()->position(Vector3(3, 4, -10));
    const RenderCameraProjection projection(camera);
    // Pixel (540, 1080) is the centre of the 1080 by 2160 screen, so it lands on the camera's own
    // x and y whatever the orthographic size.
    const Vector3 world = projection.ScreenToWorldPoint({540, 1080, 10});
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.y, 4.0f, 1e-4f);
    const Vector3 back = projection.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 540.0f, 1e-2f);
    EXPECT_NEAR(back.y, 1080.0f, 1e-2f);
}

}  // namespace
}  // namespace Vell
