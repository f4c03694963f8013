/*
 * Turns an accepted order into a Quick SDK payment and carries the SDK's answer back through the
 * Config callbacks. PurchaseItem records the order under the id it sends to the SDK, and
 * OnPayResult looks it up by the id that comes back. Code 0 marks the entry paid and asks for
 * verification, while another code removes it and reports a failure.
 */
#include "Oru/App/IAP/Internal/IAPQuickAndroidProvider.h"

#include <algorithm>
#include <iterator>

#include "Oru/App/IAP/Internal/ChannelExtraInfo.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Vell/Core/Log.h"

namespace Oru::App::IAP::Internal {

namespace {

// An empty string counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

std::unique_ptr<IProvider> IAPQuickAndroidProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPQuickAndroidProvider>(std::move(config));
}

IAPQuickAndroidProvider::IAPQuickAndroidProvider(std::shared_ptr<Config> config)
    : mConfig(std::move(config)), _self(std::make_shared<IAPQuickAndroidProvider*>(this)) {
    Vell::Ref<Pay::QuickAndroidSDKManager> sdk = Pay::QuickAndroidSDKManager::Instance();
    // The provider still exists without the SDK, just with no listener; PurchaseItem checks for
    // the SDK again.
    if (!sdk.IsAlive()) return;
    // The SDK manager may keep the listener longer than this provider lives. Once _self is
    // destroyed, lock() fails and the result is dropped instead of reaching a dangling pointer.
    std::weak_ptr<IAPQuickAndroidProvider*> weak = _self;
    sdk->payListener = [weak](int code, const std::string& cpOrderId) {
        if (auto self = weak.lock()) (*self)->OnPayResult(code, cpOrderId);
    };
}

IAPQuickAndroidProvider::~IAPQuickAndroidProvider() = default;

std::string IAPQuickAndroidProvider::BeforeBuy(const TransactionPtr&) {
    return ToJson(WeChatMinigameClientExtraInfo{"", ApiManager::CurrentIdentity().appIdentifier});
}

void IAPQuickAndroidProvider::PurchaseItem(const Item& item, const TransactionPtr& t,
                                           const std::string& extraInfo) {
    if (!t) return;
    // The order stays open on the server; the player is told the payment did
    // not happen.
    auto notStarted = [&](const char* why) {
        if (mConfig && mConfig->OnPurchaseFailed)
            mConfig->OnPurchaseFailed(why, t);
        else
            Vell::Log::Warning(why);
    };
    // Without the server's payment data the order waits for a later recovery.
    if (IsBlank(extraInfo)) return;
    const std::optional<QuickServerExtraInfo> server = ReadQuickServerExtraInfo(extraInfo);
    if (!server) return;
    Vell::Ref<Pay::QuickAndroidSDKManager> sdk = Pay::QuickAndroidSDKManager::Instance();
    if (!sdk.IsAlive()) return notStarted("No Quick channel: no payment started");

    Pay::QuickAndroidPayInfo pay;
    pay.goodsid = item.thirdPartyId;
    pay.goodsname = item.localizedTitle;
    // Purchase fills both ids from the same record, so this key matches the transactionId that
    // Complete erases by.
    pay.cporderid = t->transactionInfo ? t->transactionInfo->id() : t->transactionId;
    pay.count = 1;
    // With a count of 1 the unit price equals the total: an item of 600 cents gives 6.0 for both.
    pay.amount = static_cast<double>(item.cost);
    pay.price = pay.amount;
    pay.goodsdesc = item.localizedDesc;
    pay.extrasParams = "productId:" + item.productId;
    pay.callbackUrl = server->callbackUrl;
    // A paid order whose verification ended without Complete would otherwise
    // stay here for the session and hide which order an unnamed result is for.
    std::erase_if(_pending, [](const auto& entry) { return entry.second.paid; });
    // Recorded before Pay, because a result delivered during that call would otherwise find no
    // pending order.
    _pending[pay.cporderid] = Pending{t, item};
    sdk->Pay(pay, sdk->GetDefaultQuickAndroidGameRoleInfo());
}

void IAPQuickAndroidProvider::Enumerate(std::vector<Item>& items) {
    // No store is asked. Without this flag, OnEnumerate would drop the items from the product
    // list.
    for (Item& i : items) i.valid = true;
    if (mConfig && mConfig->OnEnumerate) mConfig->OnEnumerate();
}

void IAPQuickAndroidProvider::Complete(const TransactionPtr& t) {
    if (t) _pending.erase(t->transactionId);
}

void IAPQuickAndroidProvider::OnPayResult(int code, const std::string& cpOrderId) {
    auto it = _pending.find(cpOrderId);
    // An unreadable result names no order: it can only be the one still with the channel.
    if (it == _pending.end() && cpOrderId.empty()) {
        const auto unpaid = [](const auto& entry) { return !entry.second.paid; };
        // Example: with A paid and B unpaid, an unnamed result goes to B; with both unpaid it is
        // ambiguous and is ignored.
        const auto first = std::find_if(_pending.begin(), _pending.end(), unpaid);
        if (first != _pending.end() &&
            std::find_if(std::next(first), _pending.end(), unpaid) == _pending.end())
            it = first;
    }
    if (it == _pending.end()) {
        Vell::Log::Warning("Quick pay result for no pending order ignored");
        return;
    }
    // This copy keeps the transaction alive for the callback after its entry is erased.
    const TransactionPtr t = it->second.transaction;
    if (code == 0) {
        // Kept until the payment manager completes it.
        it->second.paid = true;
        // The entry is not used after the callback, which may lead to Complete and erase it.
        if (mConfig && mConfig->Verify)
            mConfig->Verify(t);
        else
            _pending.erase(it);
        return;
    }
    _pending.erase(it);
    if (mConfig && mConfig->OnPurchaseFailed)
        mConfig->OnPurchaseFailed(
            code == 1 ? "Error Code From Quick SDK——QuickSDKResultCode.Failed" : "Error Code From Quick SDK",
            t);
}

}  // namespace Oru::App::IAP::Internal
