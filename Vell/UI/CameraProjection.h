#pragma once
#include "Vell/Math/Vector3.h"

namespace Vell {

// What the UI needs of a camera: the screen <-> world mapping. The render
// layer's Camera implements it; a null camera means screen space overlay,
// where world and screen coordinates coincide.
class ICameraProjection {
public:
    virtual ~ICameraProjection() = default;
    // screen.z is the distance from the camera along its forward axis.
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
};

// An orthographic camera looking down +z from `position`, unrotated; enough
// for camera-space canvases in tests and tools.
class OrthographicProjection final : public ICameraProjection {
public:
    OrthographicProjection(Vector3 position, float orthographicSize, float pixelWidth, float pixelHeight)
        : position_(position), size_(orthographicSize), width_(pixelWidth), height_(pixelHeight) {}

    Vector3 ScreenToWorldPoint(Vector3 s) const override {
        const float unit = 2.0f * size_ / height_;
        return {position_.x + (s.x - width_ * 0.5f) * unit, position_.y + (s.y - height_ * 0.5f) * unit,
                position_.z + s.z};
    }
    Vector3 WorldToScreenPoint(Vector3 w) const override {
        const float unit = 2.0f * size_ / height_;
        return {(w.x - position_.x) / unit + width_ * 0.5f, (w.y - position_.y) / unit + height_ * 0.5f,
                w.z - position_.z};
    }

private:
    Vector3 position_;
    float size_;
    float width_;
    float height_;
};

}  // namespace Vell
