/*
 * Pairs a UI rectangle with a memory of the last screen state seen, so that frequent refreshes
 * cost little when nothing has changed. Refresh compares and decides, ApplySafeArea computes the
 * anchors.
 */
#pragma once
#include <optional>
#include <utility>

#include "Vell/Core/Component.h"
#include "Vell/Math/Rect.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Core::UI::Components {

// Fits its UI rectangle's anchors to the device's safe area.
class SafeAreaAdapter : public Vell::Cloneable<SafeAreaAdapter> {
public:
    enum class EdgeEvaluationMode { On = 0, Off = 1 };
    template <class T>
    struct PerEdgeValues {
        T left{};
        T bottom{};
        T top{};
        T right{};
    };
    struct PerEdgeEvaluationModes : PerEdgeValues<EdgeEvaluationMode> {};

    SafeAreaAdapter() = default;
    SafeAreaAdapter(const SafeAreaAdapter&) = default;

    // Empty means not configured; Awake then fills it in.
    std::optional<PerEdgeEvaluationModes> paddings;
    bool autoRefresh = false;

    void Refresh(bool force);
    void ApplySafeArea(Vell::Rect rect);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vell::Ref<Vell::RectTransform> _rectTransform;
    // These starting values need not match a real screen, because the pass in Awake is forced and
    // overwrites them.
    Vell::Rect _lastSafeArea{0, 0, 0, 0};
    std::pair<int, int> _lastScreenSize{0, 0};
    Vell::ScreenOrientation _lastOrientation = Vell::ScreenOrientation::AutoRotation;
};

}  // namespace Oru::Core::UI::Components
