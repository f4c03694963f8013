#pragma once
#include <cstdint>

namespace Oru::Core::UI {

// Used directly as sorting layer ids: a higher value draws above a lower one.
enum class UILayer : std::int32_t {
    UIBackground = 100,
    UIDefault = 101,
    UISystem = 102,
    UIFloating = 103,
    UIPopupBelowLoading = 104,
    UILoading = 105,
    UIPopupAboveLoading = 106,
    UITips = 107,
    UIGuide = 108,
    UITop = 109,
};

enum class UIMask : std::int32_t {
    None = 0,
    Transparency = 1,
    TransparencyInteractable = 2,
    Custom = 3,
    CustomInteractable = 4,
};

enum class CurrencyType : std::int32_t { Silver = 0, Gold = 1, Strength = 2, Gem = 3 };

// The engine layer that the UI camera draws and UI lights light.
inline constexpr int kUILayerNumber = 5;

}  // namespace Oru::Core::UI
