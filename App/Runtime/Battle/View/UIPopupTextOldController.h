#pragma once
#include <map>
#include <string>

#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {

// One fixed popup layout; only the place, size and font size are applied.
struct TextConfig {
    Vell::Vector2 xy{};
    Vell::Vector2 size{};
    Vell::Vector2 scale{};
    int fontSize = 0;
    std::string text;
    float alpha = 0.0f;
};

// The earlier popup text with three fixed layouts, one per page.
class UIPopupTextOldController : public Vell::Cloneable<UIPopupTextOldController, Vell::Behaviour> {
public:
    TextConfig txt_popupText_FFDel, txt_popupText_FFHuifu, txt_popupTextDel;
    std::map<FFUIPoputTextType, TextConfig> pages;
    FFUIPoputTextType modetype = FFUIPoputTextType::EnemyHurt;
    Vell::Ref<Vell::UI::Text> Content;

    void Awake() override;
    // A mode without a page keeps the text where it is.
    void SelectMode(FFUIPoputTextType pageIndex);
};

}  // namespace App::Runtime::Battle
