/*
 * Declares the popup for one push gift: a controller that binds its nodes and a view that takes
 * the gift through PushGiftPopupViewParam. The preload stores sprites in the view, showing it
 * fills the rows and the countdown, and closing or destroying it releases the queue.
 */
#pragma once
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Commerce/Views/PushGiftCells.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

class PushGiftPopupViewController : public Oru::Core::UI::UIControllerOf<PushGiftPopupViewController> {
public:
    ORU_WIDGET(Vell::Image, Bg, "Bg");
    ORU_WIDGET(Vell::Image, BgTitle, "BgTitle");
    ORU_WIDGET(Vell::Image, BgRole, "BgRole");
    ORU_WIDGET(Vell::UI::Text, TitleText, "TitleText");
    ORU_WIDGET(Vell::Button, Btn, "Btn");
    ORU_WIDGET(Vell::UI::Text, BtnText, "Btn/BtnText");
    ORU_WIDGET(Vell::UI::Text, DiscountTxt, "Discount/DiscountTxt");
    ORU_WIDGET(Vell::UI::Text, TimeText, "TimeText");
    ORU_WIDGET(Vell::UI::Text, Desc, "Desc");
    ORU_WIDGET(Vell::GameObject, ItemObj, "ItemObj");
    ORU_WIDGET(Vell::Transform, ItemContent, "Rewards/ItemContent");
    ORU_WIDGET(Vell::Button, CloseBtn, "CloseBtn");
};

// One flagged gift, popped up by the push-gift queue; every open is its own
// instance, and its close lets the queue go on.
class PushGiftPopupView
    : public Oru::Core::UI::UIViewOf<PushGiftPopupViewController, PushGiftPopupViewParam> {
public:
    PushGiftPopupView() { IsSingleton(false); }

protected:
    // Runs ahead of OnCreate, which relies on the two sprites being stored by then if they loaded.
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void Buy();

    // Both sprites stay null when the gift has no row, the address is empty or the load fails.
    Vell::Ref<Vell::Sprite> _roleSprite;
    Vell::Ref<Vell::Sprite> _titleSprite;
    // Set by OnShow and read by Buy.
    PushGiftRows _rows;
    PushGiftCountdown _countdown;
    // True once EndPopup has been reported. It never goes back to false, which works because an
    // instance serves one popup.
    bool _ended = false;
};

}  // namespace App::Runtime::Commerce
