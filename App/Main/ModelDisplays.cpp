/*
 * Finds skeletons that are being drawn and measures the pixel box around their current shapes.
 * Screen figures are taken from a view's children and projected through their canvas's camera;
 * battle effects are found by walking each scene from its roots and projected through a camera
 * that draws their layer. Both ways end in Box, which does the measuring and the change from y up
 * to y down. Nothing is kept between calls, so a box holds only for the pose at the time of the
 * call.
 */
#include "App/Main/ModelDisplays.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Runtime/Battle/View/BattleModel.h"
#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Camera.h"
#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/Canvas.h"

namespace ModelDisplays {
namespace {

using App::Runtime::Battle::BattleModel;

// Climbs from the node and puts each name in front of the path. The root's own name is left out,
// so the root itself gives an empty path.
std::string PathUnder(const Vell::Ref<Vell::Transform>& root, Vell::Ref<Vell::Transform> node) {
    std::string path;
    for (; node.IsSet() && node != root; node = node->parent())
        path = path.empty() ? node->gameObject()->name() : node->gameObject()->name() + "/" + path;
    return path;
}

// Screen points (y up) of the skeleton's world points, as the front end projects them.
template <class Project>
bool Box(const Vell::SkeletonComponent& s, Project&& project, Drawn& out) {
    if (!s.isActiveAndEnabled() || !s.gameObject()->activeInHierarchy()) return false;
    const Vell::SkeletonPose& pose = s.CurrentPose();
    if (pose.shapes.empty()) return false;
    // The extremes start inverted, so the first point sets all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    const Vell::Ref<Vell::Transform> space = s.transform();
    for (const Vell::SkeletonPose::Shape& shape : pose.shapes)
        for (int k = 0; k < shape.count; ++k) {
            const Vell::Vector2 p = pose.points[static_cast<std::size_t>(shape.first + k)];
            const Vell::Vector3 at = project(space->TransformPoint({p.x, p.y, 0.0f}));
            x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y),
            y1 = std::max(y1, at.y);
        }
    const float h = static_cast<float>(Vell::Screen::height());
    out.left = static_cast<int>(std::lround(x0));
    // The top comes from the largest y: on a screen 1080 high, points from y 900 to 1000 give top
    // 80 and height 100.
    out.top = static_cast<int>(std::lround(h - y1));
    out.width = static_cast<int>(std::lround(x1 - x0));
    out.height = static_cast<int>(std::lround(y1 - y0));
    // A box that rounds to zero on either side counts as not drawn, though out has been written by
    // then.
    return out.width > 0 && out.height > 0;
}

void CollectEffects(const Vell::Ref<Vell::Transform>& t, std::vector<Drawn>& out) {
    const Vell::Ref<Vell::GameObject> node = t->gameObject();
    if (!node->activeInHierarchy()) return;
    if (const Vell::Ref<BattleModel> model = node->GetComponent<BattleModel>();
        model.IsSet() && !model->InScreen() && !model->FollowsRole() && model->body().IsAlive())
        for (Vell::Camera* camera : Vell::Camera::allCameras()) {
            // The first camera whose mask holds the node's layer decides alone: the break below
            // ends the search even when the box comes out empty, so a body is listed at most once.
            if (!(camera->cullingMask & (1 << node->layer()))) continue;
            Drawn d;
            d.path = model->skeleton + " " + node->name();
            d.skeleton = model->body();
            if (Box(
                    *model->body(), [camera](Vell::Vector3 w) { return camera->WorldToScreenPoint(w); }, d))
                out.push_back(std::move(d));
            break;
        }
    for (int i = 0; i < t->childCount(); ++i) CollectEffects(t->GetChild(i), out);
}

}  // namespace

bool Bounds(const Vell::SkeletonComponent& skeleton, Drawn& out) {
    const Vell::Ref<Vell::Canvas> canvas = skeleton.GetComponentInParent<Vell::Canvas>();
    // Without a canvas, or a camera on it, the world points are used as screen points unchanged.
    const Vell::ICameraProjection* camera = canvas.IsSet() ? canvas->eventCamera() : nullptr;
    return Box(
        skeleton, [camera](Vell::Vector3 w) { return camera ? camera->WorldToScreenPoint(w) : w; }, out);
}

std::vector<Drawn> In(const Oru::Core::UI::UIView& view) {
    std::vector<Drawn> out;
    if (!view.Controller.IsAlive()) return out;
    const Vell::Ref<Vell::Transform> root = view.Controller->transform();
    const auto add = [&](const Vell::Ref<Vell::SkeletonComponent>& s) {
        Drawn d;
        d.path = PathUnder(root, s->transform());
        d.skeleton = s;
        if (Bounds(*s, d)) out.push_back(std::move(d));
    };
    // A skeleton with bones is a figure; a screen's flat effects have none.
    for (const Vell::Ref<Vell::SkeletonGraphic>& s :
         view.Controller->GetComponentsInChildren<Vell::SkeletonGraphic>())
        if (s->skeletonDataAsset.IsSet() && !s->skeletonDataAsset->bones.empty()) add(s);
    return out;
}

std::vector<Drawn> Effects() {
    std::vector<Drawn> out;
    for (int i = 0; i < Vell::SceneManager::sceneCount(); ++i)
        for (const Vell::Ref<Vell::GameObject>& root : Vell::SceneManager::GetSceneAt(i).GetRootGameObjects())
            CollectEffects(root->transform(), out);
    return out;
}

}  // namespace ModelDisplays
