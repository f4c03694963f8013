/*
 * Exercises the camera, pointer-input and on-screen display components, together with the physics
 * raycast, by building small scenes and stepping frames by hand. A typical test creates a game
 * object, adds the component, feeds fake state through the static Input or Screen, calls Frames
 * and reads back a transform, a text or recorded events. Input and Screen are global state, so a
 * value set in one step stays in force for later frames until it is set again. Input has to be set
 * before the frame that is meant to see it.
 */
#include <gtest/gtest.h>

#include "Oru/Core/Components/Camera/CameraComponents.h"
#include "Oru/Core/Components/Common/CommonComponents.h"
#include "Oru/Core/Components/Input/MouseFinger.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Input/Input.h"
#include "Vell/Platform/Physics/Physics.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using Vell::Input;
using Vell::Vector2;
using Vell::Vector3;
using Strings = std::vector<std::string>;

class CameraInputComponentsTest : public Vell::Test::EngineTest {};

// The cases cover one wrap by 360 and the clamp after it. -360 becomes 0 and 400 becomes 40, both
// inside their bounds; -100 needs no wrap and is pulled up to -70; 30 passes through untouched.
TEST_F(CameraInputComponentsTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c :
         std::vector<Case>{{-360, -70, 70, 0}, {400, -360, 360, 40}, {-100, -70, 70, -70}, {30, -70, 70, 30}})
        EXPECT_FLOAT_EQ(Oru::CustomComponent::FreeCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle;
}

// The reference aspect is 1080 / 1920 = 0.5625. A 1080x2400 screen has 0.45, so the size grows to
// 10 * 0.5625 / 0.45 = 12.5 and the visible width is kept. A 1440x1920 screen has 0.75, wider than
// the reference, and the size stays at 10.
TEST_F(CameraInputComponentsTest, AdjustmentWidensOnlyNarrowerScreens) {
    struct Case {
        int w, h;
        float size;
    };
    for (const Case& c : std::vector<Case>{{1080, 2400, 12.5f}, {1440, 1920, 10.0f}}) {
        Vell::Screen::SetSize(c.w, c.h);
        auto go = Vell::GameObject::Create("Cam");
        auto cam = go->AddComponent<Vell::Camera>();
        cam->orthographicSize = 10;
        // The reference comes from the scene data.
        go->AddComponent<Oru::CustomComponent::CameraAdjustment>()->referenceResolution = Vector2(1080, 1920);
        Frames(1);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.w << "x" << c.h;
    }
}

// Types and fields are looked up by their string names, so renaming one in the code without its
// registration fails here. An empty field list checks just that the type itself is registered.
TEST_F(CameraInputComponentsTest, SceneDataReachesTheComponentsFields) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const std::vector<Case> cases = {
        {"CameraAdjustment", {"referenceResolution", "checkEveryFrame"}},
        {"FPSDisplay", {"setTargetFPSTo60", "text"}},
        {"DontDestroy", {}},
        {"MouseFinger", {}},
        {"SmoothThirdPersonCamera", {"Target", "CameraSpeed", "CameraOffset"}},
        {"StrategyCamera", {"CanCameraRotate", "CanCameraZoom", "MinZoom", "MaxZoom"}},
        {"Projectile", {"gravityType", "is2D", "target", "angle", "arcRenderer"}},
        {"ProjectileArcRenderer", {"iterations", "errorColor"}},
    };
    for (const Case& c : cases) {
        // The null check must be an ASSERT: the field loop dereferences info, and a missing type
        // would otherwise crash the run instead of failing with its name.
        const auto* info = Vell::ComponentRegistry::Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        for (const char* f : c.fields) EXPECT_NE(info->Field(f), nullptr) << c.type << "." << f;
    }
}

TEST_F(CameraInputComponentsTest, MouseFingerRaisesBeginMoveAndEndPerButtonAndTouch) {
    auto finger = Vell::GameObject::Create("Input")->AddComponent<Oru::Components::Input::MouseFinger>();
    Strings got;
    // The returned listener copies the pointer to the string literal, which lives as long as the
    // program, but refers to got. That vector must therefore outlive the frames that raise events.
    auto record = [&got](const char* what) {
        return [&got, what](const Oru::Components::Input::MouseFingerEvent& e) {
            got.push_back(std::string(what) + std::to_string(e.index));
        };
    };
    finger->onInputBegin.AddListener(record("begin"));
    finger->onInputMove.AddListener(record("move"));
    finger->onInputEnd.AddListener(record("end"));
    // A press raises begin and move in the same frame, in that order, while the release further
    // down raises end without a last move.
    Input::SetMouseButton(0, true);
    Frames(1);
    EXPECT_EQ(got, (Strings{"begin0", "move0"}));
    got.clear();
    Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(got, (Strings{"end0"}));
    got.clear();
    // Two touches are down but a single begin and move are expected, both with index 1. A touch
    // that is merely stationary must not start anything.
    Input::SetTouches({{1, Vector2(5, 5), Vector2(), Vell::TouchPhase::Stationary},
                       {2, Vector2(9, 9), Vector2(), Vell::TouchPhase::Began}});
    Frames(1);
    EXPECT_EQ(got, (Strings{"begin1", "move1"}));
}

TEST_F(CameraInputComponentsTest, FpsDisplaySettlesAndWritesEveryThirdFrame) {
    Vell::Screen::SetSize(540, 960);
    Vell::GameObject::Create<Vell::RectTransform>("Canvas")->AddComponent<Vell::Canvas>();
    auto fps = Vell::GameObject::Create("Fps")->AddComponent<Oru::Components::Common::FPSDisplay>();
    // The long run lets the displayed value settle before it is compared. At 60 frames a second a
    // frame lasts 1000 / 60 = 16.7 ms, which is the text expected below.
    Frames(200);
    // The test never assigns _text, so the display has to obtain one by itself. The ASSERT guards
    // the dereferences that follow.
    ASSERT_TRUE(fps->_text.IsSet());
    EXPECT_EQ(fps->_text->text(), "16.7 ms (60 fps)");
    EXPECT_EQ(Vell::Time::targetFrameRate, 60);
    fps->_text->text("x");
    // Frames left until the count is next a multiple of 3. A count of 200 gives 3 - 2 = 1, so the
    // marker is checked after zero more frames; a count of 201 gives 3, not 0, because the current
    // multiple has already been handled.
    const int toNext = 3 - Vell::Time::frameCount % 3;
    Frames(toNext - 1);
    EXPECT_EQ(fps->_text->text(), "x");
    Frames(1);
    EXPECT_NE(fps->_text->text(), "x");
}

TEST_F(CameraInputComponentsTest, RaysHitTheNearestEnabledColliderWithinReach) {
    auto near = Vell::GameObject::Create("Near");
    near->transform()->position(Vector3(0, 0, 10));
    auto nearBox = near->AddComponent<Vell::Collider>();
    nearBox->size = Vector3(2, 2, 2);
    auto far = Vell::GameObject::Create("Far");
    far->transform()->position(Vector3(0, 0, 20));
    far->AddComponent<Vell::Collider>();
    Vell::RaycastHit hit;
    // The direction has length 5, yet the distance must come out as 9, the front face of a box
    // centred at 10 with depth 2. Distances are thus in world units and not in multiples of the
    // direction.
    ASSERT_TRUE(Vell::Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 5), hit, 100));
    EXPECT_EQ(hit.collider, nearBox.get());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
    EXPECT_FALSE(Vell::Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 5));    // out of reach
    EXPECT_FALSE(Vell::Physics::Raycast(Vector3(3, 0, 0), Vector3(0, 0, 1), hit, 100));  // beside both
    // With the near box disabled the same line reaches the far one. Its size is left at the
    // default, and 19.5 is its front face when the edge is 1 long: 20 - 0.5.
    nearBox->enabled(false);
    ASSERT_TRUE(Vell::Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-5f);
}

TEST_F(CameraInputComponentsTest, CamerasFollowTheirInput) {
    auto fly = Vell::GameObject::Create("Fly");
    fly->AddComponent<Oru::Components::Camera::FreeCamera>();
    // Button 1 is held while the axes move. A horizontal 3 turns the camera by 6 degrees, so the
    // factor is 2; a vertical 1 tilts it by -2, which reads back as 358 because the angles are
    // reported from 0 to 360.
    Input::SetMouseButton(1, true);
    Input::SetAxis("Mouse X", 3);
    Input::SetAxis("Mouse Y", 1);
    Frames(1);
    EXPECT_NEAR(fly->transform()->eulerAngles().y, 6.0f, 1e-3f);
    EXPECT_NEAR(fly->transform()->eulerAngles().x, 358.0f, 1e-3f);

    // A pinch whose rays miss the ground plane (0 / 0 zoom) leaves the camera where it is.
    Input::SetMouseButton(1, false);
    auto rig = Vell::GameObject::Create("Rig");
    auto cam = rig->AddComponent<Vell::Camera>();
    cam->orthographic = true;
    rig->transform()->position(Vector3(0, 10, 0));
    rig->transform()->eulerAngles(Vector3(90, 0, 0));
    auto strategy = rig->AddComponent<Oru::Components::Camera::StrategyCamera>();
    strategy->CanCameraZoom = true;
    const Vector2 centre(static_cast<float>(Vell::Screen::width()) / 2,
                         static_cast<float>(Vell::Screen::height()) / 2);
    // Both fingers sit on the same point, so their distance now is 0, while the opposite deltas of
    // 10 and -10 mean they moved relative to each other during the frame.
    Input::SetTouches({{0, centre, Vector2(10, 0), Vell::TouchPhase::Stationary},
                       {1, centre, Vector2(-10, 0), Vell::TouchPhase::Stationary}});
    const Vector3 before = rig->transform()->position();
    Frames(1);
    // A NaN from the zoom would fail this too, since NaN compares equal to nothing.
    EXPECT_EQ(rig->transform()->position(), before);
}

}  // namespace
}  // namespace Oru::Test
