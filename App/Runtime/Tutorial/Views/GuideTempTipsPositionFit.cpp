#include "App/Runtime/Tutorial/Views/GuideTempTipsPositionFit.h"

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransformUtility.h"

namespace App::Runtime::Guide::Runtime {

ORU_REGISTER_COMPONENT(GuideTempTipsPositionFit, .Reference("target", &GuideTempTipsPositionFit::target));

void GuideTempTipsPositionFit::Place() {
    const auto ui = Oru::Core::UI::UIManager::Instance();
    const auto self = transform().As<Vell::RectTransform>();
    if (!ui.IsAlive() || !self.IsSet() || !target.IsAlive()) return;
    const Vell::ICameraProjection* camera = ui->UICameraProjection();
    const float targetY = Vell::RectTransformUtility::WorldToScreenPoint(camera, target->position()).y;
    // The rects' own heights, not scaled to the screen.
    const float height = self->rect().height;
    const float targetHeight = target->rect().height;
    const float pivot = self->pivot().y;
    const auto screen = static_cast<float>(ui->ScreenResolution.y);
    float y = targetY - height - targetHeight;
    // Only the height is chosen here, so only the height is tested against the
    // screen: tested at x 0, a node centred on its pivot would never fit.
    if (y - height * pivot < 0.0f || y + height * (1.0f - pivot) > screen)
        y = targetY + height + targetHeight;
    const auto parent = self->parent().As<Vell::RectTransform>();
    if (!parent.IsSet()) return;
    Vell::Vector2 local;
    Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {0.0f, y}, camera, local);
    self->anchoredPosition({0.0f, local.y});
}

}  // namespace App::Runtime::Guide::Runtime
