/*
 * Declares the widget bindings and the view for the shop tab that hands out free energy, gold and
 * sticks and sells resource packs. The controller ties typed members to node paths, and the view
 * fills them through one refresh for the free offers and one for each of the two pack areas. The
 * shop model and system are reached through plain pointers, and an item listener is held as view
 * state.
 */
#pragma once
#include <cstdint>

#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

// Forward declarations suffice because the view stores just pointers to these; a source file that
// dereferences them needs the full definitions.
class ShopModel;
class ShopSystem;

// The three free offers share one shape under Content/Free: a remaining count, an amount, and a
// button with two cost icons and a cost text. A change to the node layout of one therefore has to
// be matched in its paths here.
class ShopResViewController : public Oru::Core::UI::UIControllerOf<ShopResViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, Content, "Content");
    ORU_WIDGET(Vell::UI::Text, WatchAdGetEnergyNum, "Content/Free/Energy/Remain");
    ORU_WIDGET(Vell::UI::Text, EnergyNum, "Content/Free/Energy/Num");
    ORU_WIDGET(Vell::Button, GetEnergyBtn, "Content/Free/Energy/GetBtn");
    ORU_WIDGET(Vell::Image, EnergyCostIcon, "Content/Free/Energy/GetBtn/CostIcon");
    ORU_WIDGET(Vell::Image, EnergyCostIcon1, "Content/Free/Energy/GetBtn/CostIcon1");
    ORU_WIDGET(Vell::UI::Text, EnergyCostTxt, "Content/Free/Energy/GetBtn/CostTxt");
    ORU_WIDGET(Vell::UI::Text, WatchAdGetGoldNum, "Content/Free/Gold/Remain");
    ORU_WIDGET(Vell::UI::Text, GoldNum, "Content/Free/Gold/Num");
    ORU_WIDGET(Vell::Button, GetGoldBtn, "Content/Free/Gold/GetBtn");
    ORU_WIDGET(Vell::Image, GoldCostIcon, "Content/Free/Gold/GetBtn/CostIcon");
    ORU_WIDGET(Vell::Image, GoldCostIcon1, "Content/Free/Gold/GetBtn/CostIcon1");
    ORU_WIDGET(Vell::UI::Text, GoldCostTxt, "Content/Free/Gold/GetBtn/CostTxt");
    ORU_WIDGET(Vell::UI::Text, WatchAdGetStickNum, "Content/Free/Stick/Remain");
    ORU_WIDGET(Vell::UI::Text, StickNum, "Content/Free/Stick/Num");
    ORU_WIDGET(Vell::Button, GetStickBtn, "Content/Free/Stick/GetBtn");
    ORU_WIDGET(Vell::Image, StickCostIcon, "Content/Free/Stick/GetBtn/CostIcon");
    ORU_WIDGET(Vell::Image, StickCostIcon1, "Content/Free/Stick/GetBtn/CostIcon1");
    ORU_WIDGET(Vell::UI::Text, StickCostTxt, "Content/Free/Stick/GetBtn/CostTxt");
    ORU_WIDGET(Vell::RectTransform, TopRect, "Content/Top");
    ORU_WIDGET(Vell::Transform, TopLineList, "Content/Top/Lines");
    ORU_WIDGET(Vell::Transform, TopResGroup, "Content/Top/Cells");
    // Same node as TopResGroup, bound a second time as a RectTransform, so both members move
    // together if the path changes.
    ORU_WIDGET(Vell::RectTransform, TopResRect, "Content/Top/Cells");
    ORU_WIDGET(Vell::RectTransform, ButtomRect, "Content/Buttom");
    ORU_WIDGET(Vell::Transform, LineList, "Content/Buttom/Lines");
    ORU_WIDGET(Vell::Transform, ResGroup, "Content/Buttom/Cells");
    // Shares its node with ResGroup in the same way as the pair in the top area.
    ORU_WIDGET(Vell::RectTransform, ButtomResRect, "Content/Buttom/Cells");
    // Sits beside Cells, not inside it, so walking the children of Cells does not meet this node.
    ORU_WIDGET(Vell::GameObject, ResItem, "Content/Buttom/ResItem");
};

// The shop's resources tab: the daily free energy, gold and sticks paid by an advert (or by one item where
// the account replaces adverts), and the real-money resource packs, three to a line on top and two below.
class ShopResView : public Oru::Core::UI::UIViewOf<ShopResViewController> {
public:
    static constexpr std::int32_t kAdCostItemId = 100027;

    void RefreshWatchAdGetRes();
    void RefreshTopRechargeRes();
    void RefreshBottomRechargeRes();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void SetWatchADCost();
    void OnCharteredBook(std::int64_t count);
    void OnFreeOffer(::App::ShopWatchAdType type);

    // Plain pointers that start out null; destroying the view does not free what they point to.
    ShopModel* _shopModel = nullptr;
    ShopSystem* _shopSystem = nullptr;
    // Kept as a member so that the listener can outlive the call that registers it and be handed
    // back when unregistering.
    Common::ItemHasEvent::ValueListener _onCharteredBook;
};

}  // namespace App::Runtime::Commerce
