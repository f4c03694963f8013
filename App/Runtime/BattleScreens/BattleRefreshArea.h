#pragma once
#include <functional>

#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/Architecture/IArchitecture.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

// The re-roll bar of the pick and shop screens: free re-rolls left or the
// price of one, the college badges held and a way to get more from an advert.
class BattleRefreshArea : public Oru::Core::UI::UIControllerOf<BattleRefreshArea, Vell::Behaviour> {
public:
    static constexpr const char* kCollegeBadge = "CollegeBadge";

    ORU_WIDGET(Vell::Image, NeedResIcon, "NeedCostTrans/NeedResIcon");
    ORU_WIDGET(Vell::UI::Text, NeedResNum, "NeedCostTrans/NeedResNum");
    ORU_WIDGET(Vell::Button, RefreshBtn, "RefreshBtn");
    ORU_WIDGET(Vell::UI::Text, CollegeBadgeNum, "ResCollegeBadgeGme/CollegeBadgeNum");
    ORU_WIDGET(Vell::Button, GetCollegeBadgeBtn, "ResCollegeBadgeGme/GetCollegeBadgeBtn");
    ORU_WIDGET(Vell::Transform, NeedCostTrans, "NeedCostTrans");
    ORU_WIDGET(Vell::UI::Text, FreeNum, "Free/FreeNum");
    ORU_WIDGET(Vell::GameObject, ResCollegeBadgeGme, "ResCollegeBadgeGme");

    void Init(Oru::Core::Architecture::IArchitecture* architecture, BattleModes::IBattleShopCtrl* ctrl,
              std::function<void()> refreshAction, BattleModes::RefreshShopType refreshShopType);
    void RefreshData();
    void Refresh();
    void OpenCommonResourceArchived();
    void OnCollegeBadgeChange(std::int64_t num);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnResNotEnough();

    std::function<void()> _refreshAction;
    Oru::Core::Architecture::IArchitecture* _architecture = nullptr;
    BattleModes::IBattleShopCtrl* _ctrl = nullptr;
    BattleModes::RefreshShopType _refreshShopType = BattleModes::RefreshShopType::Skill;
    Common::ItemHasEvent::ValueListener badgeListener_;
    // Ends with the component; a copy listens on its own once it wakes.
    Oru::Core::EventSystems::UnregisterHandle resNotEnough_;
};

}  // namespace App::Runtime::BattleScreens
