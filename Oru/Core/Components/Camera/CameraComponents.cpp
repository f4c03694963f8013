/*
 * Drives cameras from a followed target, mouse and keys, or touches, and fits an orthographic size
 * to the screen's aspect. The classes share no state; each keeps its own between frames. In the
 * touch camera, Update first refreshes the ground plane, and the ray helpers then read it for both
 * the pan and the pinch. A static initializer at the end makes three of the components known to
 * the registry by name.
 */
#include "Oru/Core/Components/Camera/CameraComponents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Input/Input.h"
#include "Vell/Platform/Physics/Physics.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/ComponentRegistry.h"

using Vell::Input;
using Vell::Vector2;
using Vell::Vector3;

// Covers a fixed share of the remaining gap on each physics step: at 0.125, a gap of 8 shrinks by
// 1, then by 0.875. No step time enters, so changing the fixed rate changes the lag.
void SmoothThirdPersonCamera::FixedUpdate() {
    if (!Target.IsAlive()) return;
    // A share above 1 would overshoot the goal; at 0 the camera stays put but still turns.
    const float t = std::clamp(CameraSpeed, 0.0f, 1.0f);
    const Vector3 p = transform()->position();
    transform()->position(p + (Target->position() + CameraOffset - p) * t);
    transform()->LookAt(Target);
}

namespace Oru::Components::Camera {

// The look comes first, so the key moves below already follow the new forward and right.
void FreeCamera::Update() {
    const float dt = Vell::Time::deltaTime;
    if (Input::GetMouseButton(_lookAroundMouseButtonIndex)) {
        _yaw += _lookSpeedH * Input::GetAxis("Mouse X");
        _pitch -= _lookSpeedV * Input::GetAxis("Mouse Y");
        // The two sums are absolute angles, not offsets, so this replaces whatever rotation the
        // object had and holds roll at 0.
        transform()->eulerAngles(Vector3(_pitch, _yaw, 0));
    }
    if (Input::GetMouseButton(_dragCameraMouseButtonIndex))
        transform()->Translate(Vector3(-Input::GetAxisRaw("Mouse X") * dt * _dragSpeed,
                                       -Input::GetAxisRaw("Mouse Y") * dt * _dragSpeed, 0));
    transform()->Translate(Vector3(0, 0, Input::GetAxis("Mouse ScrollWheel") * _zoomSpeed));
    // Both factors always apply: 1 * 5 gives 5 units per second with the defaults.
    const float s = _normalMoveSpeed * _fastMoveFactor;
    const float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    if (v != 0 || h != 0) {
        transform()->position(transform()->position() + transform()->forward() * s * v * dt);
        transform()->position(transform()->position() + transform()->right() * s * h * dt);
    }
    if (Input::GetKey(Vell::KeyCode::Q))
        transform()->position(transform()->position() - transform()->up() * s * dt);
    if (Input::GetKey(Vell::KeyCode::E))
        transform()->position(transform()->position() + transform()->up() * s * dt);
}

// Solves normal · (origin + t * direction) + distance = 0 for t. From height 10 over the plane y =
// 0, with direction.y = -0.5, t is -10 / -0.5 = 20. On false, point is left untouched.
bool StrategyCamera::RayOnPlane(Vector2 screenPos, Vector3& point) const {
    if (!Camera.IsAlive()) return false;
    const Vell::Ray ray = Camera->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    const float denom = Vector3::Dot(Plane.normal, ray.direction);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::abs(denom) < 1e-6f) return false;
    const float t = -(Vector3::Dot(Plane.normal, ray.origin) + Plane.distance) / denom;
    // A negative t means that the plane lies behind the ray's origin.
    if (t < 0) return false;
    point = ray.GetPoint(t);
    return true;
}

// A miss returns the default vector, which a caller can't tell from a real hit at that point.
Vector3 StrategyCamera::PlanePosition(Vector2 screenPos) const {
    Vector3 p;
    return RayOnPlane(screenPos, p) ? p : Vector3();
}

// Returns before minus now, so that adding it to the camera keeps the ground under the finger: a
// finger going from x = 2 to x = 3 yields -1.
Vector3 StrategyCamera::PlanePositionDelta(int touchIndex) const {
    const Vell::Touch t = Input::GetTouch(touchIndex);
    if (t.phase != Vell::TouchPhase::Moved) return Vector3();
    Vector3 before, now;
    const Vector2 prev(t.position.x - t.deltaPosition.x, t.position.y - t.deltaPosition.y);
    if (RayOnPlane(prev, before) && RayOnPlane(t.position, now)) return before - now;
    return Vector3();
}

void StrategyCamera::Update() {
    if (Input::touchCount() >= 1) {
        Plane.normal = transform()->up();
        // Puts the plane through this object: with up along y and a height of 3, distance is -3,
        // and y - 3 = 0 holds on the plane.
        Plane.distance = -Vector3::Dot(Plane.normal, transform()->position());
        const Vector3 d = PlanePositionDelta(0);
        if (Input::GetTouch(0).phase == Vell::TouchPhase::Moved && Camera.IsAlive())
            Camera->transform()->Translate(d, Vell::Space::World);
    }
    // The first finger's pan has already run this frame, so the rays below start from the moved
    // camera.
    if (Input::touchCount() < 2 || !Camera.IsAlive()) return;
    const Vell::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    const Vector3 p1 = PlanePosition(a.position), p2 = PlanePosition(b.position);
    const Vector3 q1 =
        PlanePosition(Vector2(a.position.x - a.deltaPosition.x, a.position.y - a.deltaPosition.y));
    const Vector3 q2 =
        PlanePosition(Vector2(b.position.x - b.deltaPosition.x, b.position.y - b.deltaPosition.y));
    // Current finger spacing over the previous one: 4 after 2 gives 2. With the default limits, a
    // ratio of 0 or above 10 drops the rest of the frame, twist included, which also keeps 1 /
    // zoom finite.
    const float zoom = Vector3::Distance(p1, p2) / Vector3::Distance(q1, q2);
    // Rays that miss the ground give 0 / 0: no pinch to follow then.
    if (!std::isfinite(zoom) || zoom == MinZoom || zoom > MaxZoom) return;
    const Vell::Ref<Vell::Transform> cam = Camera->transform();
    // Scales the camera's offset from the first finger's ground point: a ratio of 2 halves it,
    // while 1 leaves the position alone.
    const float t = CanCameraZoom ? 1.0f / zoom : 1.0f;
    cam->position(p1 + (cam->position() - p1) * t);
    if (CanCameraRotate && (q2 - p2).sqrMagnitude() >= 1e-10f) {
        const Vector3 from = p2 - p1, to = q2 - q1;
        // Dividing by both lengths turns the dot product into a cosine. If either is close to
        // zero, the angle stays 0, and the clamp keeps rounding from pushing acos out of its
        // domain.
        const float lengths = from.magnitude() * to.magnitude();
        float angle = 0;
        if (lengths >= 1e-15f)
            angle = std::acos(std::clamp(Vector3::Dot(from, to) / lengths, -1.0f, 1.0f)) * 57.29578f;
        // acos gives no direction, so the cross product supplies the sign: from +x to -z about +y
        // it is (0, 1, 0), and the angle stays +90.
        if (Vector3::Dot(Plane.normal, Vector3::Cross(from, to)) < 0) angle = -angle;
        cam->RotateAround(p1, Plane.normal, angle);
    }
}

}  // namespace Oru::Components::Camera

namespace Oru::CustomComponent {

// Wraps by one turn at most before clamping: 365 becomes 5, but 800 becomes 440 and then stops at
// maxAgnle.
float FreeCamera::ClampAngle(float angle, float minAngle, float maxAgnle) {
    if (angle <= -360) angle += 360;
    if (angle >= 360) angle -= 360;
    return std::clamp(angle, minAngle, maxAgnle);
}

void FreeCamera::Start() {
    _camera = GetComponent<Vell::Camera>();
    _cameraOrignalRotation = transform()->rotation();
}

// Keys move the camera only while button 1 is held; the wheel and the middle-button drag work
// without it.
void FreeCamera::Update() {
    const Vell::Ref<Vell::Transform> t = transform();
    if (Input::GetMouseButton(1)) {
        _deltaX += Input::GetAxis("Mouse X") * rotateSpeed;
        _deltaY -= Input::GetAxis("Mouse Y") * rotateSpeed;
        _deltaX = ClampAngle(_deltaX, -360, 360);
        _deltaY = ClampAngle(_deltaY, -70, 70);
        // Rebuilt from the start rotation every time, so rounding errors don't pile up, and set
        // before forward and right are read below.
        t->rotation(_cameraOrignalRotation * Vell::Quaternion::Euler(_deltaY, _deltaX, 0));
        const float speed = Input::GetKey(Vell::KeyCode::LeftShift) ? _fastMoveSpeed : _normalMoveSpeed;
        _targetPos = t->position() + t->forward() * speed * Input::GetAxis("Vertical") +
                     t->right() * speed * Input::GetAxis("Horizontal");
        // The target is computed afresh from the current position, so half of the step is taken
        // and the rest dropped: at speed 0.2 and full axis, 0.1 units per frame.
        t->position(t->position() + (_targetPos - t->position()) * 0.5f);
    }
    if (const float wheel = Input::GetAxis("Mouse ScrollWheel"); wheel != 0) {
        _distance = wheel * scaleSpeed;
        _targetPos = t->position() + t->forward() * _distance;
        t->position(t->position() + (_targetPos - t->position()) * 0.5f);
    }
    if (!_camera.IsAlive()) return;
    const Vector3 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(2)) {
        const Vell::Ray ray = _camera->ScreenPointToRay(mouse);
        Vell::RaycastHit hit;
        // The depth is measured along forward, not along the ray, because it's passed as the z of
        // the screen point. Without a hit the last depth stays, 10 at first.
        if (Vell::Physics::Raycast(ray.origin, ray.direction, hit, std::numeric_limits<float>::infinity()))
            _cameraHitDistance = Vector3::Dot(hit.point - t->position(), t->forward());
        _mouseMoveBegin = _camera->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, _cameraHitDistance));
    } else if (Input::GetMouseButton(2)) {
        const Vector3 current = _camera->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, _cameraHitDistance));
        // Moving back by the difference brings the grabbed point under the cursor again, so
        // _mouseMoveBegin must stay fixed during the drag.
        t->position(t->position() - (current - _mouseMoveBegin));
    }
}

void CameraAdjustment::Start() {
    _camera = GetComponent<Vell::Camera>();
    // Needs a nonzero referenceResolution.y, and must be set before Adjust compares against it.
    _referenceScale = referenceResolution.x / referenceResolution.y;
    // Saved before Adjust overwrites the camera's size; since Adjust starts from this value,
    // repeated calls don't compound.
    if (_camera.IsSet()) _referenceOrthographicSize = _camera->orthographicSize;
    Adjust();
}

void CameraAdjustment::Adjust() {
    if (!_camera.IsAlive()) return;
    _screenScale = static_cast<float>(Vell::Screen::width()) / static_cast<float>(Vell::Screen::height());
    // Keeps the visible width, which goes with size times aspect: for reference aspect 2, screen
    // aspect 1 and size 5, the size becomes 5 / (1 / 2) = 10, and 10 * 1 equals 5 * 2.
    _camera->orthographicSize = _referenceScale > _screenScale
                                    ? _referenceOrthographicSize / (_screenScale / _referenceScale)
                                    : _referenceOrthographicSize;
}

}  // namespace Oru::CustomComponent

namespace {

// The scene data sets these. The two fly cameras share one short name, so
// neither is declared to it.
const bool registered = [] {
    Vell::ComponentRegistry::Register<SmoothThirdPersonCamera>("SmoothThirdPersonCamera")
        .Reference("Target", &SmoothThirdPersonCamera::Target)
        .Field("CameraSpeed", &SmoothThirdPersonCamera::CameraSpeed)
        .Field("CameraOffset", &SmoothThirdPersonCamera::CameraOffset);
    // Camera and Plane aren't listed because Awake and Update fill them.
    Vell::ComponentRegistry::Register<Oru::Components::Camera::StrategyCamera>("StrategyCamera")
        .Field("CanCameraRotate", &Oru::Components::Camera::StrategyCamera::CanCameraRotate)
        .Field("CanCameraZoom", &Oru::Components::Camera::StrategyCamera::CanCameraZoom)
        .Field("MinZoom", &Oru::Components::Camera::StrategyCamera::MinZoom)
        .Field("MaxZoom", &Oru::Components::Camera::StrategyCamera::MaxZoom);
    Vell::ComponentRegistry::Register<Oru::CustomComponent::CameraAdjustment>("CameraAdjustment")
        .Field("referenceResolution", &Oru::CustomComponent::CameraAdjustment::referenceResolution)
        .Field("checkEveryFrame", &Oru::CustomComponent::CameraAdjustment::checkEveryFrame);
    return true;
}();

}  // namespace
