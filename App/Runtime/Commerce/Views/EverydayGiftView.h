#pragma once
#include <memory>
#include <vector>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Commerce {

class EverydayGiftModel;
class EverydayGiftSystem;
class ShopSystem;

class EverydayGiftViewController : public Oru::Core::UI::UIControllerOf<EverydayGiftViewController> {
public:
    ORU_WIDGET(Vell::GameObject, GiftList, "Panel/GiftList");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Button, BuyAllBtn, "Panel/BuyAllBtn");
};

// The day's bargain bundle: one prepared row per child gift, each bought once a day, and the whole bundle
// while nothing was bought.
class EverydayGiftView : public Oru::Core::UI::UIViewOf<EverydayGiftViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void Refresh();
    void RefreshBuyAll();
    void RefreshRows();
    void OnBuyAll();

    EverydayGiftModel* _model = nullptr;
    EverydayGiftSystem* _system = nullptr;
    ShopSystem* _shop = nullptr;
    // One per row: a grey material still loading for a row that was since bought again is dropped.
    std::vector<std::shared_ptr<int>> _greyTokens;
};

}  // namespace App::Runtime::Commerce
