#pragma once
#include <functional>

#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

class BattleReviveParam : public Oru::Core::UI::UIViewParam {
public:
    std::function<void()> btnConfirmCallback;
    std::function<void()> btnCancelCallback;
    bool IsShowAd = false;
    Common::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleReviveController : public Oru::Core::UI::UIControllerOf<BattleReviveController> {
public:
    ORU_WIDGET(Vell::Button, btnConfirm, "Panel/btnConfirm");
    ORU_WIDGET(Vell::Button, WatchADCostItemBtn, "Panel/WatchADCostItemBtn");
    ORU_WIDGET(Vell::Button, btnCancel, "Panel/btnCancel");
    ORU_WIDGET(Vell::Button, btnClose, "Panel/btnClose");
    ORU_WIDGET(Vell::UI::Text, Desc, "Panel/Desc");
    ORU_WIDGET(Vell::GameObject, AdGme, "AdGme");
    ORU_WIDGET(Vell::Button, AdRechargeBtn, "AdGme/AdRechargeBtn");
    ORU_WIDGET(Vell::UI::Text, AdRechargeTxt, "AdGme/AdRechargeBtn/AdRechargeTxt");
    ORU_WIDGET(Vell::Transform, AdRewards, "AdGme/AdRewards");
    ORU_WIDGET(Vell::UI::Text, AdTitle, "AdGme/AdTitle");
    ORU_WIDGET(Vell::UI::Text, AdDes, "AdGme/AdDes");
};

// The hero fell with revives left: revive (ad or item), give up or close.
class BattleReviveView : public Oru::Core::UI::UIViewOf<BattleReviveController, BattleReviveParam> {
public:
    void RefreshAd();
    void BuyAdCard();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void Finish(bool cancelled);

    Common::IBaseBattleSystem* _battleSystem = nullptr;
    std::shared_ptr<BattleReviveParam> _param;
    // A close without a choice still has to settle the offer.
    bool _settled = false;
    Common::Subscriptions _subscriptions;
};

// The revive question for a count of revives left of granted.
std::string ReviveQuestion(bool byItem, std::int32_t left, std::int32_t total);

}  // namespace App::Runtime::BattleScreens
