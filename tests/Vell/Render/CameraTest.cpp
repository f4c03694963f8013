/*
 * Checks how a Camera converts between world, screen and viewport points, which sprites it draws
 * and in what order, and how several cameras share a frame. Conversion tests call the camera
 * directly, while rendering tests step frames and watch through post-render hooks, which run after
 * a camera has drawn and can read its draw list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/SpriteRenderer.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class CameraTest : public Test::EngineTest {
protected:
    static Ref<Camera> MakeCamera(const char* name, Vector3 position, bool ortho) {
        Ref<GameObject> go = GameObject::Create(name);
        go->transform()->position(position);
        Ref<Camera> c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
    // Sets two separate things: the object's layer, which a camera's mask tests, and the sorting
    // layer and order, which decide the place in the draw list.
    static Ref<SpriteRenderer> Sprite(const char* name, int layer, int sortingLayer, int order) {
        Ref<GameObject> go = GameObject::Create(name);
        go->layer(layer);
        Ref<SpriteRenderer> r = go->AddComponent<SpriteRenderer>();
        r->sortingLayerID = sortingLayer;
        r->sortingOrder = order;
        return r;
    }
};

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The battle's portrait camera: the screen's top-left corner is half the
// shown width left of the camera and its size above it.
TEST_F(CameraTest, OrthographicScreenCornersMatchTheShownArea) {
    Screen::SetSize(1080, 2160);
    Ref<Camera> cam = MakeCamera("Battle", {4.0f, 3.0f, -28.4f}, true);
    cam->orthographicSize = 8.2f;
    // The size is half the shown height, and 1080 / 2160 gives an aspect of 0.5, so half the width
    // is 8.2 * 0.5 = 4.1. A depth of 0 lands on the camera's own plane, z = -28.4.
    ExpectNear(cam->ScreenToWorldPoint({0.0f, 2160.0f, 0.0f}), {4.0f - 4.1f, 3.0f + 8.2f, -28.4f}, 1e-4f);
    ExpectNear(cam->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}), {4.0f - 4.1f, 3.0f + 8.2f, -28.4f}, 1e-4f);
    // A screen point's z is the distance in front of the camera: from -28.4 to 0 is 28.4.
    ExpectNear(cam->WorldToScreenPoint({4.0f, 3.0f, 0.0f}), {540.0f, 1080.0f, 28.4f}, 1e-3f);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    struct Case {
        const char* name;
        bool ortho;
        Vector3 euler;
        Rect viewport;
    };
    // Turned cameras and partial viewports are included because an error in rotation or viewport
    // offset would not show with a straight, full-screen camera.
    const Case cases[] = {
        {"ortho", true, {0, 0, 0}, {0, 0, 1, 1}},
        {"ortho turned, half viewport", true, {10, 30, 5}, {0.5f, 0.25f, 0.5f, 0.5f}},
        {"perspective", false, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective turned", false, {-20, 45, 0}, {0.1f, 0, 0.8f, 1}},
    };
    Screen::SetSize(1080, 1920);
    const Vector3 worlds[] = {{0, 0, 10}, {3.5f, -2, 7}, {-1, 4, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Camera> cam = MakeCamera(c.name, {1, 2, -3}, c.ortho);
        cam->transform()->eulerAngles(c.euler);
        cam->rect = c.viewport;
        for (Vector3 w : worlds) {
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 2e-3f);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, 2e-3f);
        }
        // With the half viewport, which starts at x = 540 and is 540 wide, x = 200 lies outside
        // it, at about -0.63 in viewport units. The conversions must hold there too and not clamp.
        const Vector3 screen{200, 1500, 12};
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 2e-2f);
        ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(screen)), screen, 1e-3f);
        // A ray from a screen point passes through that point's world position.
        const Ray ray = cam->ScreenPointToRay(screen);
        const Vector3 far = cam->ScreenToWorldPoint(screen);
        const Vector3 toFar = far - ray.origin;
        // Only the direction is compared, so the test doesn't depend on where along the line the
        // ray starts.
        ExpectNear(Vector3::Normalize(toFar), ray.direction, 1e-3f);
        // Removes this case's camera so that they don't pile up in the scene.
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, RendersWhatItsMaskSeesInSortingOrderThenRunsItsHooks) {
    Ref<Camera> cam = MakeCamera("Main", {}, true);
    // Bits 0 and 5 are set, so the sprite on layer 8 is left out whatever its sorting values.
    cam->cullingMask = (1 << 0) | (1 << 5);
    Ref<SpriteRenderer> front = Sprite("front", 0, 1, 0);
    Ref<SpriteRenderer> backLate = Sprite("back late", 5, 0, 3);
    Ref<SpriteRenderer> hidden = Sprite("hidden layer", 8, 0, 0);
    Ref<SpriteRenderer> backEarly = Sprite("back early", 0, 0, -2);
    Ref<SpriteRenderer> tieA = Sprite("tie a", 0, 0, 3);  // ties keep the enabling order
    Ref<SpriteRenderer> off = Sprite("disabled", 0, 0, 0);
    off->enabled(false);

    std::vector<std::vector<std::string>> seen;
    cam->AddPostRenderHook([&](Camera& c) {
        std::vector<std::string> names;
        for (Renderer* r : c.drawList()) names.push_back(r->name());
        seen.push_back(names);
    });
    Frames(2);
    // The sorting layer counts before the order: "front" has order 0 but sorting layer 1, so it
    // follows the two sprites with order 3 on layer 0. The disabled sprite and the one outside the
    // mask are absent.
    const std::vector<std::string> expected{"back early", "back late", "tie a", "front"};
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], expected);
    EXPECT_EQ(cam->renderCount(), 2);
}

TEST_F(CameraTest, CamerasRenderInDepthOrderAndMainIsTheMarkedOne) {
    Ref<Camera> ui = MakeCamera("UI", {}, true);
    // The UI camera is created first but has the greater depth, so creation order can't explain
    // the result.
    ui->depth = 10;
    Ref<Camera> world = MakeCamera("World", {}, true);
    world->depth = -1;
    world->isMainCamera = true;
    std::vector<std::string> order;
    int uiHook = 0;
    // The id is known only once AddPostRenderHook returns, so the hook captures the variable by
    // reference and reads it when it runs.
    uiHook = ui->AddPostRenderHook([&](Camera& c) {
        order.push_back(c.name());
        // A hook may take itself out while the hooks run.
        c.RemovePostRenderHook(uiHook);
    });
    world->AddPostRenderHook([&](Camera& c) { order.push_back(c.name()); });
    Frames(2);
    // The first frame gives World, then UI; by the second the UI hook has removed itself, so only
    // World is added.
    EXPECT_EQ(order, (std::vector<std::string>{"World", "UI", "World"}));
    EXPECT_EQ(Camera::main(), world.get());
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world.get(), ui.get()}));

    world->enabled(false);
    Frames(1);
    // There is no fallback to another camera: UI is still enabled, but it isn't marked as main.
    EXPECT_EQ(Camera::main(), nullptr);
    // The disabled camera stays at its two frames, while UI goes on to a third.
    EXPECT_EQ(world->renderCount(), 2);
    EXPECT_EQ(ui->renderCount(), 3);
}

}  // namespace
}  // namespace Vell
