/*
 * Converts the safe area from pixels to fractions of the screen and sets them as anchors. Awake
 * forces the first pass; with autoRefresh set, LateUpdate checks again, and work is done only when
 * the safe area, screen size or orientation differs from the remembered one.
 */
#include "Oru/Core/UI/Components/SafeAreaAdapter.h"

#include "Oru/Core/Utils/Services/ScreenUtil.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::Core::UI::Components {
namespace {

const bool registered = [] {
    Vell::ComponentRegistry::Register<SafeAreaAdapter>("SafeAreaAdapter")
        .Field("autoRefresh", &SafeAreaAdapter::autoRefresh);
    return true;
}();

}  // namespace

void SafeAreaAdapter::Awake() {
    (void)registered;
    _rectTransform = transform().As<Vell::RectTransform>();
    if (!_rectTransform.IsAlive()) {
        Vell::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject()->name());
        Vell::Object::Destroy(SelfAs<Vell::Component>());
        return;
    }
    // Modes set before Awake are kept. Otherwise all four edges start as On, the enum's zero
    // value.
    if (!paddings) {
        // Built apart and copied in: clang 14 cannot build this aggregate in place.
        const PerEdgeEvaluationModes allOn;
        paddings = allOn;
    }
    Refresh(true);
}

void SafeAreaAdapter::LateUpdate() {
    if (autoRefresh) Refresh(false);
}

void SafeAreaAdapter::Refresh(bool force) {
    const Vell::Rect safeArea = Oru::Core::Utils::ScreenUtil::SafeArea();
    const std::pair<int, int> screenSize{Vell::Screen::width(), Vell::Screen::height()};
    const bool changed = safeArea != _lastSafeArea || screenSize != _lastScreenSize ||
                         Vell::Screen::orientation() != _lastOrientation;
    if (!force && !changed) return;
    _lastScreenSize = screenSize;
    _lastOrientation = Vell::Screen::orientation();
    // Every edge is evaluated: the per-edge modes are carried but not applied.
    ApplySafeArea(safeArea);
}

void SafeAreaAdapter::ApplySafeArea(Vell::Rect rect) {
    // Stored here rather than in Refresh, so a direct call is remembered as well.
    _lastSafeArea = rect;
    const int w = Vell::Screen::width();
    const int h = Vell::Screen::height();
    // Avoids a division by zero. The anchors stay as they are, and a later valid size differs from
    // the remembered one, which brings Refresh back here.
    if (w < 1 || h < 1) return;
    // On a 1000 by 2000 screen, a safe area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05)
    // and (1, 0.95).
    const Vell::Vector2 anchorMin(rect.x / static_cast<float>(w), rect.y / static_cast<float>(h));
    const Vell::Vector2 anchorMax((rect.x + rect.width) / static_cast<float>(w),
                                  (rect.y + rect.height) / static_cast<float>(h));
    // A NaN fails these tests too.
    if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
        _rectTransform->anchorMin(anchorMin);
        _rectTransform->anchorMax(anchorMax);
    }
}

}  // namespace Oru::Core::UI::Components
