#pragma once
#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// The piece card of the forge tabs and the jewel screen: look, name, quality
// step, strength level and the stars of its part.
class EquipInfoItem : public Oru::Core::UI::UIControllerOf<EquipInfoItem, Vell::Behaviour> {
public:
    static constexpr const char* kStarAtlas = "CommonAtlas";

    ORU_WIDGET(Vell::Image, QualityBG, "QualityBG");
    ORU_WIDGET(Vell::Image, Icon, "Icon");
    // Left to its screen.
    ORU_WIDGET(Vell::Image, SuitIcon, "SuitIcon");
    ORU_WIDGET(Vell::GameObject, LockGme, "LockGme");
    ORU_WIDGET(Vell::UI::Text, Step, "Step");
    ORU_WIDGET(Vell::UI::Text, StrengthLevel, "StrengthLevel");
    ORU_WIDGET(Vell::UI::Text, Name, "Name");
    ORU_WIDGET(Vell::UI::Text, QualityStep, "QualityStep");
    ORU_WIDGET(Vell::Image, QualityImgBG, "QualityImgBG");
    ORU_WIDGET(Vell::Image, QualityImg, "QualityImg");
    ORU_WIDGET(Vell::Transform, StarRoot, "StarRoot");
    ORU_WIDGET(Vell::Button, TipBtn, "TipBtn");

    void RefreshView(const EquipItemData& piece);
};

}  // namespace App::Runtime::Equipment
