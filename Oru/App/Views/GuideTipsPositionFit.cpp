/*
 * Places a tips node vertically beside a target by working in screen space and converting back to
 * the parent's local space.
 */
#include "Oru/App/Views/GuideTipsPositionFit.h"

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/Utils/UIUtil.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Oru::App::Views {

ORU_REGISTER_COMPONENT(GuideTipsPositionFit, .Reference("target", &GuideTipsPositionFit::target));

void GuideTipsPositionFit::Place(const Vell::Ref<Vell::RectTransform>& node,
                                 const Vell::Ref<Vell::RectTransform>& target) {
    const auto ui = Core::UI::UIManager::Instance();
    if (!ui.IsAlive() || !node.IsSet() || !target.IsAlive()) return;
    const Vell::ICameraProjection* camera = ui->UICameraProjection();
    const float targetY = Vell::RectTransformUtility::WorldToScreenPoint(camera, target->position()).y;
    // The rects' own heights, not scaled to the screen.
    const float height = node->rect().height;
    const float targetHeight = target->rect().height;
    // With targetY 500, height 100 and targetHeight 60, y is 340; if that is out of range, the
    // other side gives 660.
    float y = targetY - height - targetHeight;
    Vell::Vector2 offset;
    if (!Core::Utils::UIUtil::IsInScreenRange(*node, {0.0f, y}, offset)) y = targetY + height + targetHeight;
    const auto parent = node->parent().As<Vell::RectTransform>();
    if (!parent.IsSet()) return;
    Vell::Vector2 local;
    // Only the y of the result is used. The x passed in is 0, and the node's anchored x is also
    // set to 0.
    Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {0.0f, y}, camera, local);
    node->anchoredPosition({0.0f, local.y});
}

}  // namespace Oru::App::Views
