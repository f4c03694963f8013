/*
 * Takes a paid package from its id to the payment manager and passes on the outcome. PayBuyProduct
 * checks the design data, the payout list and the account before it starts an offer; results come
 * back over the global event bus, to which OnInit subscribes and from which ClearData withdraws. A
 * reward event runs the registered callbacks in two rounds, and a completed or cancelled status
 * closes the waiting overlay and shows a toast. Dialogs, toasts and questions about the account go
 * through Hooks, each tested for being empty before it is called.
 */
#include "App/Runtime/Commerce/MallSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/MallModel.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Extensions/RewardsInfoExtension.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {

namespace {

using Oru::App::IAP::GetRewardEvent;
using Oru::App::IAP::PaymentManager;
using Oru::App::IAP::PurchaseStatusEvent;
using Oru::Core::EventSystems::TypeEventSystem;

Oru::App::IAppDialogs* Dialogs() {
    return Oru::App::AppDialogs::Current();
}

// Dialogs() is asked anew on each call, so no hook holds on to a dialog service, and without one
// the dialog hooks do nothing.
MallSystemHooks RealHooks() {
    MallSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.ShowAlert = [](Oru::App::AlertParam p) {
        if (auto* d = Dialogs()) d->ShowAlert(std::move(p));
    };
    h.ShowWaiting = [](float duration, float delay) {
        if (auto* d = Dialogs()) d->ShowWaiting(duration, delay);
    };
    h.CloseWaiting = [] {
        if (auto* d = Dialogs()) d->CloseWaiting();
    };
    h.OpenSetting = [] {
        Oru::App::Views::UIManagerExtension::ShowSetting(Oru::Core::UI::UIManager::Instance()).Forget();
    };
    h.UserId = []() -> std::optional<std::int64_t> {
        const auto info = Oru::App::Systems::LoginSystem::UserInfo();
        if (!info) return std::nullopt;
        return info->userId;
    };
    // No login counts as a guest, so a purchase without an account ends at the binding alert
    // unless the audit has passed.
    h.IsGuest = [] {
        const auto info = Oru::App::Systems::LoginSystem::UserInfo();
        return !info || info->authSource == ::Oru::AuthSource_Visitor;
    };
    h.IsAuditPassed = [] { return Common::StaticHelper::IsAuditPassed(); };
    return h;
}

// The waiting overlay closes itself after this long.
constexpr float kWaitingSeconds = 5.0f;

}  // namespace

MallSystem::MallSystem() : Hooks(RealHooks()), _mallApi(std::make_unique<MallApi>()) {}

MallSystem::~MallSystem() = default;

void MallSystem::OnInit() {
    _mallModel = GetModel<MallModel>();
    // Dropping the old subscriptions first keeps a repeated OnInit from handling each event twice.
    _subscriptions.Clear();
    _subscriptions.Add(TypeEventSystem::Global().Register<GetRewardEvent>(
        [this](const GetRewardEvent& e) { OnPurchaseSuccess(e); }));
    _subscriptions.Add(TypeEventSystem::Global().Register<PurchaseStatusEvent>(
        [this](const PurchaseStatusEvent& e) { onPurchaseStatusEvent(e); }));
}

void MallSystem::ClearData() {
    _subscriptions.Clear();
}

const cfg::MallItemCfg* MallSystem::GetMallItemCfg(const std::string& packageId) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->MallItem() ? t->MallItem()->GetOrDefault(packageId) : nullptr;
}

void MallSystem::DataErrorAlert() {
    Oru::App::AlertParam alert;
    alert.title = "提示";
    alert.content = "该商品数据错误，暂时无法购买";
    alert.btnConfirmText = "确定";
    alert.onlyOneButton = true;
    if (Hooks.ShowAlert) Hooks.ShowAlert(std::move(alert));
}

// Each check ends the call with an alert or a log entry, so PurchaseOffer is reached only with a
// listed product, a live payment manager and a user id that fits.
void MallSystem::PayBuyProduct(const std::string& packageId) {
    const cfg::MallItemCfg* package = GetMallItemCfg(packageId);
    Vell::Ref<PaymentManager> payments = PaymentManager::Instance();
    const cfg::Mall::ProductCfg* product = package ? package->ProductId_Ref : nullptr;
    // Later code relies on this flag for its pointers: a product implies a package, and the
    // payment manager was alive. A payout has to match in both product id and cents, so a price
    // that differs between the design data and the payout list stops the purchase.
    const bool listed =
        product && payments.IsAlive() &&
        std::any_of(payments->Payouts.begin(), payments->Payouts.end(), [&](const Oru::App::IAP::Item& i) {
            return i.cents == product->Cents && i.productId == package->ProductId;
        });
    if (!listed) {
        return DataErrorAlert();
    }
    // The binding alert is for guests while the audit is not passed; a passed audit skips the
    // guest question altogether. Missing hooks lean towards the alert: no IsAuditPassed counts as
    // not passed, no IsGuest counts as a guest.
    if (!(Hooks.IsAuditPassed && Hooks.IsAuditPassed()) && (!Hooks.IsGuest || Hooks.IsGuest())) {
        Oru::App::AlertParam alert;
        alert.title = "提示";
        alert.content = "你当前账号未绑定，为避免充值信息丢失请绑定账号后再进行充值";
        alert.btnConfirmText = "确定";
        alert.btnCancelText = "稍后";
        alert.btnConfirmCallback = Hooks.OpenSetting;
        if (Hooks.ShowAlert) Hooks.ShowAlert(std::move(alert));
        return;
    }
    // A passed audit skips the guest check above, so a missing login can still get this far and is
    // stopped here.
    const std::optional<std::int64_t> userId = Hooks.UserId ? Hooks.UserId() : std::nullopt;
    if (!userId) {
        Vell::Log::Error("Mall purchase of " + packageId + " without a logged-in account");
        return;
    }
    // Payments carry a 32-bit user id; a longer one would be cut into another user's.
    if (*userId < std::numeric_limits<std::int32_t>::min() ||
        *userId > std::numeric_limits<std::int32_t>::max()) {
        // For example, 3000000000 is above 2147483647 and ends here, which keeps the cast in the
        // PurchaseOffer call lossless.
        Vell::Log::Error("Mall purchase of " + packageId + ": user id " + std::to_string(*userId) +
                         " does not fit the payment's 32 bits");
        return;
    }
    std::vector<::Oru::RewardsInfo> rewards;
    rewards.reserve(package->GiftContent.size());
    for (const auto& item : package->GiftContent) {
        ::Oru::RewardsInfo r;
        r.set_itemid(item.Id);
        r.set_itemcount(item.Num);
        rewards.push_back(std::move(r));
    }
    payments->ChangeProvider(::Oru::PayChannel_QuickAndroidPay);
    // The overlay opens before the offer starts, so that whatever closes it, a status event or the
    // failed start below, comes after the opening.
    if (Hooks.ShowWaiting) Hooks.ShowWaiting(kWaitingSeconds, 0.0f);
    const bool started = payments->PurchaseOffer(
        static_cast<std::int32_t>(*userId), package->ProductId, packageId,
        Oru::App::Extensions::RewardsInfoExtension::ConvertToRewardsString(rewards), product->Cents);
    if (!started && Hooks.CloseWaiting) Hooks.CloseWaiting();
}

void MallSystem::onPurchaseStatusEvent(const PurchaseStatusEvent& e) {
    if (!e.clientTransaction || !e.clientTransaction->transactionInfo) return;
    // A channel failure leaves the record as ordered (Create): the overlay closes itself.
    const ::Oru::TransactionStatus status = e.clientTransaction->transactionInfo->status();
    if (status != ::Oru::TransactionStatus_Complete && status != ::Oru::TransactionStatus_Cancel) return;
    if (Hooks.CloseWaiting) Hooks.CloseWaiting();
    if (Hooks.Toast) Hooks.Toast(status == ::Oru::TransactionStatus_Complete ? "支付完成" : "支付取消");
}

// Both lists are copied before they are walked, because a callback may register another one and a
// growing vector would invalidate the running loop. A reward callback added during the first round
// still runs for this event, since the second copy is taken afterwards; one added during the
// second round waits for the next event.
void MallSystem::OnPurchaseSuccess(const GetRewardEvent& e) {
    for (const BeforeReward& before : std::vector<BeforeReward>(_onBeforeReward)) before(e);
    if (_onReward.empty()) return;
    OnBuyRewardEvent reward;
    reward.GetRewardEvent = e;
    for (const OnReward& on : std::vector<OnReward>(_onReward)) on(reward);
}

// Empty functions are dropped here, since calling one in OnPurchaseSuccess would throw
// std::bad_function_call. ClearData leaves the lists alone, so callbacks stay registered across
// it.
void MallSystem::RegisterGetRewardEvent(OnReward onReward) {
    if (onReward) _onReward.push_back(std::move(onReward));
}

// The two callbacks go into separate lists, so for one event the whole first round, from all
// registrants, is over before the first reward callback runs.
void MallSystem::RegisterGetRewardEvent(BeforeReward beforeReward, OnReward onReward) {
    if (beforeReward) _onBeforeReward.push_back(std::move(beforeReward));
    RegisterGetRewardEvent(std::move(onReward));
}

// The reward event goes out right after the request, without waiting for a reply, and reaches
// OnPurchaseSuccess through the same subscription as the payment manager's rewards.
void MallSystem::BuyProductFormVell(const std::string& productId, std::vector<::Oru::RewardsInfo> itemList,
                                    const std::string& packageId) {
    if (_mallApi) _mallApi->PurchaseByVell(packageId);
    TypeEventSystem::Global().Send(GetRewardEvent{productId, std::move(itemList), packageId});
}

}  // namespace App::Runtime::Commerce
