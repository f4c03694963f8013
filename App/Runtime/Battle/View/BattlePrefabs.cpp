#include "App/Runtime/Battle/View/BattlePrefabs.h"

#include "App/Runtime/Battle/View/BattleModel.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Battle {

void BattlePrefabs::Register() {
    static const bool done = [] {
        BattleModel::Register();
        // The bar finds its other parts by path itself; these two are read
        // before it looks.
        Vell::ComponentRegistry::Register<UIFloatingBar>("UIFloatingBar")
            .Reference("canvasGroup", &UIFloatingBar::canvasGroup)
            .Reference("elementBG", &UIFloatingBar::elementBG, "elementbg");
        Vell::ComponentRegistry::Register<UIPopupTextController>("UIPopupTextController")
            .Reference("PopupText", &UIPopupTextController::PopupText)
            .Reference("CanvasGroup", &UIPopupTextController::CanvasGroup);
        // The bone list is found when the model first wakes.
        Vell::ComponentRegistry::Register<BonesMapping>("BonesMapping");
        Vell::ComponentRegistry::Register<UIFloatingText>("UIFloatingText")
            .Reference("_text", &UIFloatingText::_text, "Canvas/Text");
        Vell::ComponentRegistry::Register<ShadowModel>("ShadowModel").Field("scaleX", &ShadowModel::scaleX);
        return true;
    }();
    (void)done;
}

namespace {
const bool registered = [] {
    BattlePrefabs::Register();
    return true;
}();
}  // namespace

}  // namespace App::Runtime::Battle
