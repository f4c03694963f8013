#include "Oru/Core/Utils/PositionConverter.h"

#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Oru::Utils::Converter {

namespace {

// The UI's conversions take a projection; a camera gives its own.
class CameraProjection final : public Vell::ICameraProjection {
public:
    explicit CameraProjection(const Vell::Camera& camera) : camera_(camera) {}
    Vell::Vector3 ScreenToWorldPoint(Vell::Vector3 screen) const override {
        return camera_.ScreenToWorldPoint(screen);
    }
    Vell::Vector3 WorldToScreenPoint(Vell::Vector3 world) const override {
        return camera_.WorldToScreenPoint(world);
    }

private:
    const Vell::Camera& camera_;
};

}  // namespace

Vell::Vector2 PositionConverter::WorldToScreenPoint(const Vell::Ref<Vell::Camera>& worldCamera,
                                                    Vell::Vector3 worldPoint) {
    const Vell::Vector3 s = worldCamera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

Vell::Vector3 PositionConverter::ScreenToWorldPoint(const Vell::Ref<Vell::Camera>& worldCamera,
                                                    Vell::Vector2 screenPoint, float planeZ) {
    return worldCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, planeZ});
}

Vell::Vector2 PositionConverter::UIToScreenPoint(const Vell::Ref<Vell::Camera>& uiCamera,
                                                 Vell::Vector3 worldPoint) {
    if (!uiCamera.IsSet()) return Vell::RectTransformUtility::WorldToScreenPoint(nullptr, worldPoint);
    const CameraProjection projection(*uiCamera);
    return Vell::RectTransformUtility::WorldToScreenPoint(&projection, worldPoint);
}

Vell::Vector3 PositionConverter::ScreenToUIPoint(const Vell::Ref<Vell::Camera>& uiCamera,
                                                 const Vell::Ref<Vell::RectTransform>& rt,
                                                 Vell::Vector2 screenPoint) {
    Vell::Vector3 world = Vell::Vector3::zero();
    if (!uiCamera.IsSet()) {
        Vell::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, nullptr, world);
    } else {
        const CameraProjection projection(*uiCamera);
        Vell::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, &projection, world);
    }
    return world;
}

Vell::Vector2 PositionConverter::ScreenToUILocalPoint(const Vell::Ref<Vell::Camera>& uiCamera,
                                                      const Vell::Ref<Vell::RectTransform>& targetParentRT,
                                                      Vell::Vector2 screenPoint) {
    Vell::Vector2 local = Vell::Vector2::zero();
    if (!uiCamera.IsSet()) {
        Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*targetParentRT, screenPoint, nullptr,
                                                                       local);
    } else {
        const CameraProjection projection(*uiCamera);
        Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*targetParentRT, screenPoint,
                                                                       &projection, local);
    }
    return local;
}

}  // namespace Oru::Utils::Converter
