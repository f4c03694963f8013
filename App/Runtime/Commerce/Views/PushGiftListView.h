/*
 * Splits the push-gift list into a controller that binds the panel's nodes, a recycling adapter
 * that scrolls, and a cell that draws one gift. The view gives the adapter a whole list, and the
 * adapter hands its entries to cells, which make the purchase call themselves.
 */
#pragma once
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Commerce/Views/PushGiftCells.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

// One gift on offer: its name, discount, contents, price and countdown.
class PushGiftItem : public Oru::Core::UI::UICellOf<PushGiftItem> {
public:
    ORU_WIDGET(Vell::UI::Text, TitleText, "Views/Title");
    ORU_WIDGET(Vell::UI::Text, DiscountText, "Views/Discount/Desc");
    ORU_WIDGET(Vell::Button, BuyBtn, "Views/Btn");
    ORU_WIDGET(Vell::UI::Text, BuyBtnText, "Views/Btn/Text");
    ORU_WIDGET(Vell::UI::Text, TimeText, "Views/TimeText");
    ORU_WIDGET(Vell::GameObject, ItemTransform, "Views/Item");
    ORU_WIDGET(Vell::Transform, ItemContent, "Views/ScrollView/Viewport/Content");
    ORU_WIDGET(Vell::UI::Text, TipsDesc, "Views/TipsDesc");

    // Runs again whenever a recycled cell takes another gift, so it has to overwrite everything
    // the last gift left behind.
    void UpdateViews(const PushGiftDataInfo& data);
    const PushGiftDataInfo& Data() const { return _data; }

protected:
    void OnCollected() override;

private:
    void Buy();

    PushGiftDataInfo _data;
    // Config rows looked up for _data. Buy takes the package id from here, so both must change
    // together or a click would pay for another gift.
    PushGiftRows _rows;
    // Started again by each UpdateViews with the end time of the new gift.
    PushGiftCountdown _countdown;
};

class PushGiftScrollView
    : public Vell::Cloneable<PushGiftScrollView, Vell::RecyclingListAdapter<PushGiftDataInfo, PushGiftItem>> {
protected:
    void UpdateViewsHolder(PushGiftItem& holder, const PushGiftDataInfo& item) override;
    void Remap(const Vell::RefRemap& remap) override;
};

class PushGiftListViewController : public Oru::Core::UI::UIControllerOf<PushGiftListViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(PushGiftScrollView, ScrollView, "Panel/ScrollView");
};

// Every push gift on offer, soonest ending first; closes itself once none is.
class PushGiftListView : public Oru::Core::UI::UIViewOf<PushGiftListViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Reads the system's current list and closes the view when it is empty.
    void Refresh();
};

}  // namespace App::Runtime::Commerce
