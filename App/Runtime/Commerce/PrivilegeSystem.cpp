/*
 * Keeps the privilege model in step with the VipExp balance and runs gift purchases. Balance
 * changes arrive through one listener and pass through VipExpChange into the model, which derives
 * level and caps. OnInit has to run first, since it fetches the model and makes sure there is an
 * API; the methods that need them return early without them. A purchase is checked for its row,
 * level and price, then sent, and a successful reply updates the gift mask before the event goes
 * out.
 */
#include "App/Runtime/Commerce/PrivilegeSystem.h"

#include "App/Runtime/Commerce/PrivilegeEvents.h"
#include "App/Runtime/Commerce/PrivilegeModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {

using Common::ItemFlag::VipExp;

PrivilegeSystem::PrivilegeSystem() {
    PrivilegeSystemHooks& h = Hooks;
    h.IsEnough = [](const std::string& flag, std::int64_t num) {
        const auto items = Common::ItemManager::Instance();
        return items != nullptr && items->IsEnough(flag, num);
    };
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.IsCanPay = [] { return Common::StaticHelper::IsCanPay(); };
    h.IsAuditPassed = [] { return Common::StaticHelper::IsAuditPassed(); };
    // The view's type is looked up by its registered name, so this code needs no view class;
    // without an entry or a live UI manager nothing is closed.
    h.ClosePrivilegeView = [] {
        using Oru::Core::UI::UIManager;
        const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("PrivilegeView");
        if (auto ui = UIManager::Instance(); entry && ui.IsAlive()) ui->CloseView(entry->type);
    };
    h.GoToShopRes = [] {
        Common::CommonButtonViewChangeEvent e;
        e.ViewType = Common::ViewType::Shop;
        e.ShopTagType = cfg::ShopTagType::Res;
        GameArchitecture::Interface().SendEvent(e);
    };
}

PrivilegeSystem::~PrivilegeSystem() {
    *_alive = false;
}

void PrivilegeSystem::OnInit() {
    _model = GetModel<PrivilegeModel>();
    if (!_api) _api = std::make_unique<PrivilegeApi>();
    // A repeated OnInit first removes the old listener; otherwise the assignment below would lose
    // the handle needed to unregister it.
    StopListening();
    _listener = Common::ItemManager::ValueListener(this, &PrivilegeSystem::VipExpChange);
    const auto items = Common::ItemManager::Instance();
    if (items != nullptr && items->GetItemHasEventByFlag(VipExp)) {
        items->RegisterOnValueChangedWithInitValue(VipExp, _listener);
    } else {
        // Without the balance the player holds no experience; the caps still come from the first row.
        Vell::Log::Warning("privilege: no \"VipExp\" item to follow; level 0");
        VipExpChange(0);
    }
}

// Without a listener this does nothing, so OnInit and ClearData can call it in any state. The
// handle is emptied even when there is no item manager left to unregister from.
void PrivilegeSystem::StopListening() {
    if (!_listener) return;
    if (const auto items = Common::ItemManager::Instance(); items != nullptr)
        items->UnRegisterOnValueChanged(VipExp, _listener);
    _listener = {};
}

// Listening ends before the reset, so no later balance change can refill the cleared model.
void PrivilegeSystem::ClearData() {
    StopListening();
    // The next account's first balance then counts as its start, not as a level-up.
    if (_model) _model->Reset();
}

void PrivilegeSystem::VipExpChange(std::int64_t num) {
    if (_model) _model->UpdatePrivilegeLevel(num);
}

// Bit number level of the mask tells whether that gift is bought: a mask of 5, binary 101, gives
// true for levels 0 and 2 and false for 1. The range check keeps the shift below 64, beyond which
// it would be undefined, and the unsigned cast lets bit 63 be read like the others.
bool PrivilegeSystem::GetSpecificPrivilegeGiftState(std::int32_t level) const {
    if (!_model || level < 0 || level > PrivilegeModel::kMaxGiftLevel) return false;
    return (static_cast<std::uint64_t>(_model->PrivilegeGiftState) >> level) & 1u;
}

// An unknown level ends silently, a level above the player's with a toast. The mask is not changed
// here but in OnBought, once the reply is in.
void PrivilegeSystem::BuyPrivilegeGift(std::int32_t level) {
    if (!_model || !_api) return;
    const cfg::Shop::PrivilegeCfg* row = _model->GetPrivilegeCfgByPrivilegeLevel(level);
    if (!row) return;
    if (_model->PrivilegeLevel() < level) {
        if (Hooks.Toast) Hooks.Toast("特权等级不足！");
        return;
    }
    // A missing IsEnough hook counts as too little currency and leads to the shop.
    if (Hooks.IsEnough && Hooks.IsEnough(Common::ItemFlag::Stick, row->PrivilegeLevelGiftPrice)) {
        // The reply may come after this system is destroyed. The callback therefore holds only a
        // weak reference to the flag and checks it before it touches this.
        std::weak_ptr<bool> alive = _alive;
        _api->BuyPrivilegeGift(level, [this, alive](const Oru::App::ReplyPtr& reply) {
            if (const auto a = alive.lock(); a && *a) OnBought(reply);
        });
        return;
    }
    // Without payments the shop's frame opens on its lottery tab instead, and this screen stays over it.
    if (Hooks.IsCanPay && Hooks.IsCanPay() && Hooks.IsAuditPassed && Hooks.IsAuditPassed() &&
        Hooks.ClosePrivilegeView)
        Hooks.ClosePrivilegeView();
    // The shop is requested whether or not the view was closed above, and the toast then tells the
    // player why.
    if (Hooks.GoToShopRes) Hooks.GoToShopRes();
    if (Hooks.Toast) Hooks.Toast("货币不足！");
}

// A failed reply changes nothing and sends no event. Otherwise the mask is stored first, so
// listeners of the event already read the new gift state.
void PrivilegeSystem::OnBought(const Oru::App::ReplyPtr& reply) {
    if (!Common::Succeeded(reply) || !_model) return;
    // A reply without its mask would read as none bought: the mask stays, the purchase is still announced.
    if (reply->has_privilegbuygirtresponse())
        _model->UpdatePrivilegeGiftState(reply->privilegbuygirtresponse().privilegegiftstate());
    else
        Vell::Log::Warning("privilege: a gift reply without its mask; the mask stays");
    SendEvent(PrivilegeBuyGiftEvent{});
}

}  // namespace App::Runtime::Commerce
