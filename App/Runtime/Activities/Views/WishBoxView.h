/*
 * Declares the wish box screen in two parts: a controller that names the widgets and a view that
 * fills them. The view takes its data from the activity model and keeps only what it needs between
 * refreshes: the last second shown, a text buffer, a timer and two currency listeners. Those are
 * set up in OnCreate and released in OnDestroy, while OnShow repaints and OnClose puts the draw
 * mode back.
 */
#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Activities {

// Declared only, as this header holds no more than a pointer to it; the source file includes the
// full type.
class OperationActivityModel;

// Each entry gives a widget's type, its member name and its slash-separated path. A path has to
// match the screen's object tree, so moving or renaming an object there means changing it here
// too.
class WishBoxViewController : public Oru::Core::UI::UIControllerOf<WishBoxViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Time, "Top/Time");
    ORU_WIDGET(Vell::Image, ActivityItemIcon, "Top/ActivityItem/Icon");
    ORU_WIDGET(Vell::UI::Text, ActivityItemNum, "Top/ActivityItem/Num");
    ORU_WIDGET(Vell::Image, QualityCubeBg, "Wish/QualityCubeBg");
    ORU_WIDGET(Vell::Image, QualityKeyBg, "Wish/QualityCubeBg/QualityKeyBg");
    ORU_WIDGET(Vell::Image, SelectItemIcon, "Wish/QualityCubeBg/SelectItemIcon");
    ORU_WIDGET(Vell::UI::Text, SelectItemName, "Wish/SelectItemName");
    // Shown only when the chosen item is of the cheats type; both images are switched together.
    ORU_WIDGET(Vell::Image, Fetter1, "Wish/Fetter1");
    ORU_WIDGET(Vell::Image, Fetter2, "Wish/Fetter2");
    ORU_WIDGET(Vell::Button, ReplaceBtn, "Wish/ReplaceBtn");
    ORU_WIDGET(Vell::UI::Text, Rule, "Rule");
    ORU_WIDGET(Vell::UI::Text, BoxName, "Box/BoxName");
    ORU_WIDGET(Vell::GameObject, BoxSpine, "Box/BoxSpine");
    ORU_WIDGET(Vell::UI::Text, BoxDesc, "Box/BoxDesc");
    ORU_WIDGET(Vell::Button, BoxRateBtn, "Box/BoxRateBtn");
    // Works as a mode switch whose value is not read: each change flips the mode, so setting it
    // from code counts as a change as well.
    ORU_WIDGET(Vell::Toggle, HundredLotteryToggle, "Box/HundredLotteryToggle");
    ORU_WIDGET(Vell::Button, SingleLotteryBtn, "Buttons/SingleLotteryBtn");
    // Takes turns with SingleTrans under the same button: RefreshBoxInfo shows this one while a
    // free draw can be used and the price otherwise.
    ORU_WIDGET(Vell::GameObject, FreeTrans, "Buttons/SingleLotteryBtn/FreeTrans");
    ORU_WIDGET(Vell::UI::Text, FreeLotteryNum, "Buttons/SingleLotteryBtn/FreeTrans/FreeLotteryNum");
    ORU_WIDGET(Vell::GameObject, SingleTrans, "Buttons/SingleLotteryBtn/SingleTrans");
    ORU_WIDGET(Vell::Image, SingleLotteryCostIcon, "Buttons/SingleLotteryBtn/SingleTrans/CostIcon");
    ORU_WIDGET(Vell::UI::Text, SingleLotteryCostNum, "Buttons/SingleLotteryBtn/SingleTrans/CostNum");
    ORU_WIDGET(Vell::Button, MultipleLotteryBtn, "Buttons/MultipleLotteryBtn");
    ORU_WIDGET(Vell::UI::Text, MultipleLotteryTitle, "Buttons/MultipleLotteryBtn/Title");
    ORU_WIDGET(Vell::Image, MultipleLotteryCostIcon, "Buttons/MultipleLotteryBtn/CostIcon");
    ORU_WIDGET(Vell::UI::Text, MultipleLotteryCostNum, "Buttons/MultipleLotteryBtn/CostNum");
};

// The wish box: the chosen wish item, the box of its pool with its single and
// multiple draws, the activity's own currency and the time left.
class WishBoxView : public Oru::Core::UI::UIViewOf<WishBoxViewController> {
public:
    void RefreshCountdown();
    void RefreshSelectItemInfo();
    void RefreshBoxInfo();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    // Full repaint, run on each showing and after an activity result; it also makes the countdown
    // write again.
    void RefreshShow();
    void OnWishCurrencyChange(std::int64_t count);
    void OnPetCurrencyChange(std::int64_t count);
    // Both currency callbacks end here, and a count whose flag isn't the bound box's is dropped.
    void ShowCurrency(const char* flag, std::int64_t count);
    void ShowCost(const cfg::item::Simple& cost, const Vell::Ref<Vell::Image>& icon,
                  const Vell::Ref<Vell::UI::Text>& num, bool checkAffordable);

    // Null until OnCreate has run, and tested before use in the refreshes.
    OperationActivityModel* _model = nullptr;
    Vell::Timer _timer;
    // Kept as members because the same handles are needed again to unregister in OnDestroy.
    Common::ItemHasEvent::ValueListener _onCheats;
    Common::ItemHasEvent::ValueListener _onPet;
    // The second last written, so the tick writes only when it changes.
    std::int64_t _shownSeconds = -1;
    // Reused for the countdown text on every tick, with room reserved in OnCreate so that short
    // texts need no new allocation.
    std::string _countdown;
    // The skeleton the box shows, so a redraw fetches only a new one.
};

}  // namespace App::Runtime::Activities
