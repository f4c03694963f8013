#pragma once
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/CallbackList.h"
#include "Vell/Render/Ray.h"

namespace Vell {

class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the world onto the screen: orthographic (the half height it shows
// is `orthographicSize`) or perspective, looking along its object's forward
// axis. Screen points are pixels from the bottom left with z the distance in
// front of the camera; viewport points are the same in [0, 1] of its rect.
// After every frame's late update, enabled cameras draw in depth order: each
// gathers the renderers its culling mask sees, in draw order, then runs its
// post-render hooks.
class Camera : public Cloneable<Camera> {
public:
    Camera() = default;
    // A copy draws nothing until it renders itself and has no hooks.
    Camera(const Camera& other);

    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport on the screen
    // Stands for the engine's "MainCamera" tag.
    bool isMainCamera = false;

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Runs after this camera drew, once per frame while it is enabled.
    int AddPostRenderHook(std::function<void(Camera&)> hook) { return postRender_.Add(std::move(hook)); }
    bool RemovePostRenderHook(int id) { return postRender_.Remove(id); }

    // Draws now: gathers what it sees and runs the hooks.
    void Render();
    // What the last render drew, back to front; empty before the first.
    const std::vector<Renderer*>& drawList() const { return drawList_; }
    int renderCount() const { return renderCount_; }

    // The first enabled camera marked as main, or null.
    static Camera* main();
    // Enabled cameras of active objects, in depth order (ties by enabling order).
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
    // The half extents seen at distance z in front of the camera.
    Vector2 HalfExtentsAt(float z) const;

    CallbackList<Camera&> postRender_;
    std::vector<Renderer*> drawList_;
    int renderCount_ = 0;
    int renderPass_ = 0;
    friend struct CameraRegistry;
};

}  // namespace Vell
