#include "Oru/App/Views/GuideTipsPositionFit.h"

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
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
    const float pivot = node->pivot().y;
    const auto screen = static_cast<float>(ui->ScreenResolution.y);
    float y = targetY - height - targetHeight;
    // Only the height is chosen here, so only the height is tested against the
    // screen: tested at x 0, a node centred on its pivot would never fit.
    if (y - height * pivot < 0.0f || y + height * (1.0f - pivot) > screen)
        y = targetY + height + targetHeight;
    const auto parent = node->parent().As<Vell::RectTransform>();
    if (!parent.IsSet()) return;
    Vell::Vector2 local;
    Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {0.0f, y}, camera, local);
    node->anchoredPosition({0.0f, local.y});
}

}  // namespace Oru::App::Views
