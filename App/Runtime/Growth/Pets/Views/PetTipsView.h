/*
 * Declares the pet card and the widgets it writes to. Callers go through the static Open, which
 * builds the parameter, and the card fills itself in OnShow.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Common/Views/TipViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

using Common::PetTipsViewParam;

class PetTipsViewController : public Oru::Core::UI::UIControllerOf<PetTipsViewController> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Panel/QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "Panel/QualityBg/Icon");
    ORU_WIDGET(Vell::UI::Text, Name, "Panel/Name");
    ORU_WIDGET(Vell::UI::Text, Level, "Panel/Level");
    ORU_WIDGET(Vell::Image, QualityKey, "Panel/QualityKey");
    ORU_WIDGET(Vell::UI::Text, AttackValue, "Panel/AttackValue");
    ORU_WIDGET(Vell::UI::Text, HpValue, "Panel/HpValue");
    // Parent of the talent cells; each cell is searched for children called Name, Des, Lock and
    // Lock/lockTxt, so renaming those breaks the lookup.
    ORU_WIDGET(Vell::Transform, SKillRoot, "Panel/SKillRoot");
};

// A read-only card of one pet: its level, its attributes and its talents.
class PetTipsView : public Oru::Core::UI::UIViewOf<PetTipsViewController, PetTipsViewParam> {
public:
    // Takes a pet id the player need not own, since OnShow falls back to a blank record.
    static void Open(std::int32_t petId);

protected:
    void OnShow() override;
};

}  // namespace App::Runtime::Growth
