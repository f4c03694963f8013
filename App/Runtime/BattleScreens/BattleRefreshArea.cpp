/*
 * Drives the re-roll bar shared by the skill shop and the level-up pick. Init supplies the shop
 * control, the action to run and the shop type; the type selects the price and the view named to
 * the auto-touch manager. RefreshData switches the bar between free re-rolls and a price, while
 * the badge count also follows the item manager through a listener. The bar does not roll by
 * itself: a press calls the owner's action. Awake registers two listeners that OnDestroy must take
 * off again.
 */
#include "App/Runtime/BattleScreens/BattleRefreshArea.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"

#include <memory>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/AutoTouchEvents.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonGetResView.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime::BattleScreens {
namespace {

using BattleModes::RefreshShopType;

ORU_REGISTER_COMPONENT(BattleRefreshArea);

// Null without an architecture, which is the case until Init has run, so callers check the result.
Common::IShopAdOffers* AdOffers(Oru::Core::Architecture::IArchitecture* architecture) {
    return architecture ? architecture->GetUtility<Common::IShopAdOffers>() : nullptr;
}

// A badge the item manager does not know counts as none held.
std::int64_t BadgesHeld() {
    const Common::Item* badge =
        Common::ItemManager::Instance()->GetItemByFlag(BattleRefreshArea::kCollegeBadge);
    return badge ? badge->LeftNum() : 0;
}

std::string BadgeName() {
    const Common::Item* badge =
        Common::ItemManager::Instance()->GetItemByFlag(BattleRefreshArea::kCollegeBadge);
    return badge && badge->Cfg() ? std::string(badge->Cfg()->Name) : std::string();
}

}  // namespace

void BattleRefreshArea::Awake() {
    // The buttons and both listeners go with this component (OnDestroy), so they may hold it bare.
    StaticHelper::BtnAddlistener(RefreshBtn, [this] { Refresh(); });
    StaticHelper::BtnAddlistener(GetCollegeBadgeBtn, [this] { OpenCommonResourceArchived(); });
    badgeListener_ =
        Common::ItemHasEvent::ValueListener([this](std::int64_t num) { OnCollegeBadgeChange(num); });
    // The listener is kept in a member because unregistering needs the same object again.
    Common::ItemManager::Instance()->RegisterOnValueChanged(kCollegeBadge, badgeListener_);
    resNotEnough_ = GameArchitecture::Interface().RegisterEvent<Battle::ShopRefreshResNotEnoughEvent>(
        [this](const Battle::ShopRefreshResNotEnoughEvent&) { OnResNotEnough(); });
}

void BattleRefreshArea::OnDestroy() {
    Common::ItemManager::Instance()->UnRegisterOnValueChanged(kCollegeBadge, badgeListener_);
    if (resNotEnough_) resNotEnough_->Unregister();
    resNotEnough_.reset();
}

void BattleRefreshArea::Init(Oru::Core::Architecture::IArchitecture* architecture,
                             BattleModes::IBattleShopCtrl* ctrl, std::function<void()> refreshAction,
                             RefreshShopType refreshShopType) {
    _architecture = architecture;
    _ctrl = ctrl;
    _refreshAction = std::move(refreshAction);
    _refreshShopType = refreshShopType;
    // The control and shop type must be stored before this call, which reads both.
    RefreshData();
    auto& autoTouch = BattleModes::AutoTouchManager::Instance();
    // The auto-touch manager gets the button under an event that matches the shop type, so it can
    // tell the two bars apart.
    if (refreshShopType == RefreshShopType::Skill)
        autoTouch.SendEvent(BattleModes::RefreshShopSkillByBtnEvent{RefreshBtn});
    else
        autoTouch.SendEvent(BattleModes::RefreshShopCheatsByBtnEvent{RefreshBtn});
}

void BattleRefreshArea::RefreshData() {
    const int free = _ctrl ? _ctrl->FreeRefreshCheatsAndSkillNum() : 0;
    // The parent is switched rather than FreeNum itself, so the whole line around the number goes
    // with it.
    const auto freeLine = FreeNum.IsAlive() ? FreeNum->transform()->parent() : Vell::Ref<Vell::Transform>();
    // The price and the free line exclude each other: with 2 free re-rolls the bar shows "2" and
    // hides price and badges, with 0 it shows the price and the badges.
    if (free < 1) {
        SetShown(ResCollegeBadgeGme, true);
        if (NeedCostTrans.IsAlive()) SetShown(NeedCostTrans->gameObject(), true);
        if (freeLine.IsAlive()) SetShown(freeLine->gameObject(), false);
        // With no control or no cost entry, the icon and number keep what they last showed.
        if (const cfg::item::Simple* cost = _ctrl ? _ctrl->GetShopRefreshCost(_refreshShopType) : nullptr) {
            if (cost->Id_Ref) Common::ItemCfgEx::SetItemIconSprite(*cost->Id_Ref, NeedResIcon);
            if (NeedResNum.IsAlive()) NeedResNum->text(std::to_string(cost->Num));
        }
    } else {
        SetShown(ResCollegeBadgeGme, false);
        if (NeedCostTrans.IsAlive()) SetShown(NeedCostTrans->gameObject(), false);
        if (freeLine.IsAlive()) SetShown(freeLine->gameObject(), true);
        if (FreeNum.IsAlive()) FreeNum->text(std::to_string(free));
    }
    // Runs in both branches, so the count is already current when the badge panel is shown again.
    OnCollegeBadgeChange(BadgesHeld());
}

void BattleRefreshArea::Refresh() {
    if (!_refreshAction) return;
    _refreshAction();
    // The action may only have started a roll, as the level-up screen's does, so this can still
    // draw the old price. That screen calls RefreshData again when its paid roll has finished.
    RefreshData();
    // The type index names the screen that holds this bar, not the bar itself.
    BattleModes::AutoTouchManager::Instance().AddTouchIndex(_refreshShopType == RefreshShopType::Skill
                                                                ? std::type_index(typeid(BattleShopView))
                                                                : std::type_index(typeid(BattleLevelupView)));
}

void BattleRefreshArea::OpenCommonResourceArchived() {
    Common::IShopAdOffers* ads = AdOffers(_architecture);
    // A missing advert service is handled like a used-up day: the same toast and no popup.
    if (ads == nullptr || ads->WatchAdGetCollegeBadgeNum() < 1) {
        StaticHelper::ShowToast("今日次数已用完！");
        return;
    }
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->Vertical() == nullptr) return;
    const cfg::item::Simple& reward = t->Vertical()->WatchAdGetCollegeBadge();
    auto p = std::make_shared<Common::CommonGetResViewParam>();
    p->Title = (reward.Id_Ref ? std::string(reward.Id_Ref->Name) : std::string()) + "免费获取";
    p->ResId = reward.Id;
    p->ResNum = reward.Num;
    p->Desc = "今日剩余次数：<color=#7AD048>" +
              std::to_string(ads->GetWatchAdNumByType(Common::IShopAdOffers::CollegeBadge)) + "</color>";
    // The popup can outlive this bar, so its action holds a reference it can test instead of a
    // bare this.
    const Vell::Ref<BattleRefreshArea> self = SelfAs<BattleRefreshArea>();
    p->GetResAction = [self, ads] {
        ads->WatchResAd(Common::IShopAdOffers::CollegeBadge);
        // The advert call goes ahead even if the bar is gone; only the redraw depends on it.
        if (self.IsAlive()) self->RefreshData();
    };
    p->IsBattlePause = true;
    // A cross-cast from the shop control to the battle interface. It gives null when the control's
    // object is not also a battle.
    p->BaseBattleSystem = dynamic_cast<Common::IBaseBattleSystem*>(_ctrl);
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::CommonGetResView), p).Forget();
}

void BattleRefreshArea::OnResNotEnough() {
    StaticHelper::ShowToast(BadgeName() + "不足！");
    // The advert hint follows the shortage toast only while at least one advert is left.
    if (Common::IShopAdOffers* ads = AdOffers(_architecture); ads && ads->WatchAdGetCollegeBadgeNum() >= 1)
        ads->ShowWatchAdToast(Common::IShopAdOffers::CollegeBadge);
}

void BattleRefreshArea::OnCollegeBadgeChange(std::int64_t num) {
    if (CollegeBadgeNum.IsAlive()) CollegeBadgeNum->text(StaticHelper::LongFormat(num, false, false));
}

}  // namespace App::Runtime::BattleScreens
