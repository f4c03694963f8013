#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/Camera.h"

// Follows a target with a lag, looking at it.
class SmoothThirdPersonCamera : public Vell::Cloneable<SmoothThirdPersonCamera> {
public:
    SmoothThirdPersonCamera() = default;
    SmoothThirdPersonCamera(const SmoothThirdPersonCamera&) = default;
    Vell::Ref<Vell::Transform> Target;
    float CameraSpeed = 0.125f;
    Vell::Vector3 CameraOffset;

protected:
    void FixedUpdate() override;
    void Remap(const Vell::RefRemap& remap) override { remap(Target); }
};

namespace Oru::Components::Camera {

// An editor-style fly camera: mouse look, drag, wheel zoom, keyboard moves.
class FreeCamera : public Vell::Cloneable<FreeCamera> {
public:
    FreeCamera() = default;
    FreeCamera(const FreeCamera&) = default;
    float _lookSpeedH = 2, _lookSpeedV = 2, _zoomSpeed = 2, _dragSpeed = 6;
    float _normalMoveSpeed = 1, _fastMoveFactor = 5;
    int _lookAroundMouseButtonIndex = 1, _dragCameraMouseButtonIndex = 2;
    float _yaw = 0, _pitch = 0;

protected:
    void Update() override;
};

// A touch camera over a ground plane: one-finger pan, two-finger pinch zoom and twist.
class StrategyCamera : public Vell::Cloneable<StrategyCamera> {
public:
    struct GroundPlane {
        Vell::Vector3 normal{0, 1, 0};
        float distance = 0;
    };
    StrategyCamera() = default;
    StrategyCamera(const StrategyCamera&) = default;
    bool CanCameraRotate = false;
    bool CanCameraZoom = false;
    float MinZoom = 0;
    float MaxZoom = 10;
    Vell::Ref<Vell::Camera> Camera;
    GroundPlane Plane;

    Vell::Vector3 PlanePosition(Vell::Vector2 screenPos) const;
    Vell::Vector3 PlanePositionDelta(int touchIndex) const;

protected:
    void Awake() override { Camera = GetComponent<Vell::Camera>(); }
    void Update() override;

private:
    bool RayOnPlane(Vell::Vector2 screenPos, Vell::Vector3& point) const;
};

}  // namespace Oru::Components::Camera

namespace Oru::CustomComponent {

// An orbit-style camera: look relative to the start rotation, eased keyboard
// and wheel moves, grab-and-drag with the middle button.
class FreeCamera : public Vell::Cloneable<FreeCamera> {
public:
    FreeCamera() = default;
    FreeCamera(const FreeCamera&) = default;
    float rotateSpeed = 5, scaleSpeed = 10, _normalMoveSpeed = 0.2f, _fastMoveSpeed = 2;
    float _deltaX = 0, _deltaY = 0, _distance = 0, _cameraHitDistance = 10;
    Vell::Vector3 _mouseMoveBegin, _targetPos;

    static float ClampAngle(float angle, float minAngle, float maxAgnle);

protected:
    void Start() override;
    void Update() override;

private:
    Vell::Ref<Vell::Camera> _camera;
    Vell::Quaternion _cameraOrignalRotation;
};

// Widens an orthographic camera on screens narrower than a reference aspect.
class CameraAdjustment : public Vell::Cloneable<CameraAdjustment> {
public:
    CameraAdjustment() = default;
    CameraAdjustment(const CameraAdjustment&) = default;
    Vell::Vector2 referenceResolution;  // set by the scene data
    bool checkEveryFrame = false;

    void Adjust();

protected:
    void Start() override;
    void Update() override {
        if (checkEveryFrame) Adjust();
    }

private:
    Vell::Ref<Vell::Camera> _camera;
    float _referenceScale = 0, _screenScale = 0, _referenceOrthographicSize = 0;
};

}  // namespace Oru::CustomComponent
