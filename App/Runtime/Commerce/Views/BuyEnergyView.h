/*
 * Declares two purchase dialogs, each made of a controller that ties widgets to paths in the UI
 * tree and a view that fills them and answers taps. The views use the member names and not the
 * paths, so when a node moves, its path string here must follow.
 */
#pragma once
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

class ShopModel;

// Names with a 1 belong to the half paid with an item, under Panel/Buy; names with a 2 belong to
// the advert half, under Panel/Ad.
class BuyEnergyViewController : public Oru::Core::UI::UIControllerOf<BuyEnergyViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, EnergyNum1, "Panel/Buy/ShowEnergy1Btn/EnergyNum1");
    ORU_WIDGET(Vell::Button, ShowEnergy1Btn, "Panel/Buy/ShowEnergy1Btn");
    ORU_WIDGET(Vell::UI::Text, Remain1, "Panel/Buy/Remain1");
    ORU_WIDGET(Vell::Button, BuyEnergyBtn, "Panel/Buy/BuyEnergyBtn");
    ORU_WIDGET(Vell::Image, BuyEnergyCostIcon, "Panel/Buy/BuyEnergyBtn/BuyEnergyCostIcon");
    ORU_WIDGET(Vell::UI::Text, BuyEnergyCostNum, "Panel/Buy/BuyEnergyBtn/BuyEnergyCostNum");
    ORU_WIDGET(Vell::UI::Text, EnergyNum2, "Panel/Ad/ShowEnergy2Btn/EnergyNum2");
    ORU_WIDGET(Vell::Button, ShowEnergy2Btn, "Panel/Ad/ShowEnergy2Btn");
    ORU_WIDGET(Vell::UI::Text, Remain2, "Panel/Ad/Remain2");
    ORU_WIDGET(Vell::Button, WatchAdBtn, "Panel/Ad/WatchAdBtn");
    ORU_WIDGET(Vell::Button, WatchADCostItemBtn, "Panel/Ad/WatchADCostItemBtn");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
};

// Energy for an item price, a number of times a day by the privilege level, or for an advert.
class BuyEnergyView : public Oru::Core::UI::UIViewOf<BuyEnergyViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshEnergy1Info();
    void RefreshEnergy2Info();
    void OnBuyEnergy();
    void OnWatchEnergyAd();
    void OnShowEnergyTips();
    // Can be zero or negative; below 1 means no purchase is left today.
    std::int64_t BuysLeft() const;

    // Fetched in OnCreate and not owned by the view; null before that.
    ShopModel* _shopModel = nullptr;
};

class BuyTreasureTokenViewController : public Oru::Core::UI::UIControllerOf<BuyTreasureTokenViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::Image, Bg, "Panel/Bg");
    ORU_WIDGET(Vell::Image, Icon, "Panel/Bg/Icon");
    ORU_WIDGET(Vell::UI::Text, Num, "Panel/Bg/Num");
    ORU_WIDGET(Vell::UI::Text, Price, "Panel/BuyBtn/Price");
    ORU_WIDGET(Vell::Button, BuyBtn, "Panel/BuyBtn");
};

// One real-money resource pack of the resource shop.
class BuyTreasureTokenView
    : public Oru::Core::UI::UIViewOf<BuyTreasureTokenViewController, Common::BuyTreasureTokenViewParams> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnBuyRes();

    // Id of the ShopRes row on show. OnShow sets it on each opening, to 0 when no parameters came,
    // and OnBuyRes sends it.
    std::int32_t _cid = 0;
};

}  // namespace App::Runtime::Commerce
