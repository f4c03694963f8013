#pragma once
#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// The reward cell the reward lists share: an item's quality frame, icon and
// count with its rarity effects. A list's prefab leaves out what it does not
// show; those widgets stay empty.
class RewardItemCell : public Oru::Core::UI::UICellOf<RewardItemCell> {
public:
    ORU_WIDGET(Vell::Button, Btn, "Views");
    ORU_WIDGET(Vell::Image, IconQuatilyBG, "Views/IconQuatilyBG");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, LevelTxt, "Views/LevelTxt");
    ORU_WIDGET(Vell::UI::Text, CountTxt, "Views/CountTxt");
    ORU_WIDGET(Vell::UI::Text, StarTxt, "Views/StarTxt");
    ORU_WIDGET(Vell::Image, StarImg, "Views/StarImg");
    ORU_WIDGET(Vell::Image, SuitIcon, "Views/SuitIcon");
    ORU_WIDGET(Vell::GameObject, SSRSpine, "Views/SSRSpine");
    ORU_WIDGET(Vell::GameObject, URSpine, "Views/URSpine");
    ORU_WIDGET(Vell::GameObject, Glow, "Views/Glow");
    ORU_WIDGET(Vell::GameObject, New, "Views/New");
    ORU_WIDGET(Vell::GameObject, Step, "Views/Step");
    ORU_WIDGET(Vell::UI::Text, StepTxt, "Views/Step/Step");

protected:
    // The item's frame, icon and rarity effects: the glow above SR, the SSR
    // effect at SSR and the UR one above it.
    void ShowItem(const cfg::Items::ItemCfg& cfg);
};

}  // namespace App::Runtime::Common
