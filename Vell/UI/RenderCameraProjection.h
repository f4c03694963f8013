#pragma once
#include "Vell/Render/Camera.h"
#include "Vell/UI/CameraProjection.h"

namespace Vell {

// A render camera seen through the UI's projection: canvases in camera space
// and the conversions of RectTransformUtility use the real camera this way.
class RenderCameraProjection final : public ICameraProjection {
public:
    explicit RenderCameraProjection(Ref<Camera> camera) : camera_(std::move(camera)) {}

    Vector3 ScreenToWorldPoint(Vector3 screen) const override { return camera_->ScreenToWorldPoint(screen); }
    Vector3 WorldToScreenPoint(Vector3 world) const override { return camera_->WorldToScreenPoint(world); }
    const Ref<Camera>& camera() const { return camera_; }

private:
    Ref<Camera> camera_;
};

}  // namespace Vell
