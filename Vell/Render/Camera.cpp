/*
 * Keeps the enabled cameras in a depth-ordered registry and renders them once per frame, after
 * late update. Rendering a camera means collecting the renderers its mask lets through into a
 * sorted draw list and then calling its hooks. The rest converts points between world, viewport
 * and screen, with camera space as the step between world and viewport. Those conversions read the
 * current Screen size and transform on each call, so results follow a resize or a move at once.
 */
#include "Vell/Render/Camera.h"

#include <algorithm>

#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Math/Mathf.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Renderer.h"

namespace Vell {

struct CameraRegistry {
    std::vector<Camera*> list;
    int pass = 0;
    CameraRegistry() {
        Engine::AddResetHook([this] { list.clear(); });
        // After the components' late update, before end-of-frame waits resume.
        Engine::AddPhaseCallback(FramePhase::LateUpdate, 1000, [this] { RenderAll(); });
    }
    // Tolerates hooks that enable, disable or copy cameras while it runs. Depth is sorted only at
    // the start, so a depth changed by a hook takes effect in the next frame.
    void RenderAll() {
        // Depths may have changed since the cameras were enabled.
        for (std::size_t i = 1; i < list.size(); ++i)
            for (std::size_t j = i; j > 0 && list[j]->depth < list[j - 1]->depth; --j)
                std::swap(list[j], list[j - 1]);
        // Each frame has its own number, and a camera stamped with it is done. A copy starts with
        // stamp 0, so one enabled by a hook still renders in this pass.
        ++pass;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Camera* c = list[i];
            if (CameraPass(*c) == pass) continue;
            CameraPass(*c) = pass;
            c->Render();
            // A hook changed the list: start over, skipping the cameras done.
            if (i >= list.size() || list[i] != c) i = static_cast<std::size_t>(-1);
        }
    }
    static int& CameraPass(Camera& c) { return c.renderPass_; }
};

namespace {

CameraRegistry& TheCameras() {
    static CameraRegistry cameras;
    return cameras;
}

// Strict comparison: the layer decides first, then the order within it. Equal renderers are not
// before each other, which keeps the insertion in Render stable.
bool DrawsBefore(const Renderer* a, const Renderer* b) {
    if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
    return a->sortingOrder < b->sortingOrder;
}

}  // namespace

// Fields are listed by hand, so a new setting must be added here or copies lose it. Hooks, draw
// list, render count and pass stamp are left out on purpose and start at their defaults.
Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      rect(other.rect),
      isMainCamera(other.isMainCamera) {}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

// Truncates: half of a 1081 pixel screen is 540.
int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    // A 1080 by 1920 view gives 0.5625; a view without height gives 1 instead of dividing by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

// Undoes position first and rotation second, the reverse of FromCameraSpace. The object's scale
// plays no part.
Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Ref<Transform> t = transform();
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Ref<Transform> t = transform();
    return t->rotation() * local + t->position();
}

// In perspective the view grows with z: at 60 degrees and z 10 the half height is about 5.77, and
// at aspect 0.5625 the half width is about 3.25. Orthographic views ignore z.
Vector2 Camera::HalfExtentsAt(float z) const {
    const float halfHeight =
        orthographic ? orthographicSize : z * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = ToCameraSpace(world);
    const Vector2 half = HalfExtentsAt(local.z);
    // A perspective point level with the camera has no extent to divide by, so it maps to the
    // centre.
    if (half.x == 0.0f || half.y == 0.0f) return {0.5f, 0.5f, local.z};
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

// viewport.z is the distance in front of the camera. In perspective, z 0 gives the camera's own
// position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtentsAt(viewport.z);
    return FromCameraSpace(
        {(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect p = pixelRect();
    return {p.width != 0.0f ? (s.x - p.x) / p.width : 0.0f, p.height != 0.0f ? (s.y - p.y) / p.height : 0.0f,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel, so only their origin varies; perspective rays fan out from
    // the camera's position through the near plane.
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    drawList_.clear();
    for (Renderer* r : Renderer::Enabled()) {
        const int layer = r->gameObject()->layer();
        // With mask 5, layers 0 and 2 pass and layer 1 is skipped, as 5 & 2 is 0. Layers outside 0
        // to 31 have no bit in the mask and are drawn; the range test also keeps the shift valid.
        if (layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) == 0) continue;
        // Insertion keeps equal keys in enabling order and costs nothing on a sorted list.
        auto at = drawList_.end();
        while (at != drawList_.begin() && DrawsBefore(r, *(at - 1))) --at;
        drawList_.insert(at, r);
    }
    // Counted before the hooks run, so they see the finished draw list and the new count.
    ++renderCount_;
    postRender_.Invoke(*this);
}

Camera* Camera::main() {
    for (Camera* c : TheCameras().list)
        if (c->isMainCamera) return c;
    return nullptr;
}

// This is the live list: enabling or disabling a camera while iterating it invalidates the
// iteration.
const std::vector<Camera*>& Camera::allCameras() {
    return TheCameras().list;
}

// Goes after cameras of equal depth, which gives ties their enabling order.
void Camera::OnEnable() {
    auto& list = TheCameras().list;
    auto at = list.end();
    while (at != list.begin() && depth < (*(at - 1))->depth) --at;
    list.insert(at, this);
}

void Camera::OnDisable() {
    auto& list = TheCameras().list;
    // The camera may be missing, since an engine reset empties the list without disabling anyone.
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
}

}  // namespace Vell
