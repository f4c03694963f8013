/*
 * Bundles the content, placement, fade timings and background of one toast, with a default for
 * each setting, so a caller changes just what differs.
 */
#pragma once
#include <string>

#include "Oru/Core/UI/UILayer.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Platform/Screen.h"

namespace Oru::Core::UI {

class UIToastParam {
public:
    std::string assetName = "UIToast";
    std::string content;
    // Read when the object is constructed: a 1920 by 1080 screen gives (960, 540), and a later
    // resize leaves it unchanged.
    Vell::Vector2 screenPoint{static_cast<float>(Vell::Screen::width()) * 0.5f,
                              static_cast<float>(Vell::Screen::height()) * 0.5f};
    Vell::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fadeinDuration = 0.5f;
    float fadeinOffset = 90.0f;
    float fadeoutDuration = 0.5f;
    float fadeoutOffset = 180.0f;
    float stay = 1.0f;
    bool bgShow = true;
    Vell::Ref<Vell::Sprite> bgSprite;
    Vell::Color bgColor{0.0f, 0.0f, 0.0f, 0.78431374f};
    UILayer sortingLayer = UILayer::UITips;
    int sortingOrder = 0;
};

}  // namespace Oru::Core::UI
