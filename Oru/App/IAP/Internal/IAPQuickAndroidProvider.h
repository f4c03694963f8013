#pragma once
#include <map>
#include <memory>
#include <string>

#include "Oru/App/IAP/Config.h"
#include "Oru/App/IAP/IProvider.h"

namespace Oru::App::IAP::Internal {

// Pays through the Quick channel SDK. Payments with the channel are kept by
// order id and each SDK result is matched to its own order, so that two
// purchases started close together are each verified under their own
// transaction. An order the channel reported paid is the payment manager's
// from then on: it waits here only for Complete or the next purchase.
class IAPQuickAndroidProvider final : public IProvider {
public:
    static std::unique_ptr<IProvider> Create(std::shared_ptr<Config> config);
    explicit IAPQuickAndroidProvider(std::shared_ptr<Config> config);
    ~IAPQuickAndroidProvider() override;

    ::Oru::PayChannel PayChannel() const override { return ::Oru::PayChannel_QuickAndroidPay; }
    std::string BeforeBuy(const TransactionPtr& t) override;
    void PurchaseItem(const Item& item, const TransactionPtr& clientTransaction,
                      const std::string& extraInfo) override;
    void Enumerate(std::vector<Item>& items) override;
    void Verify(const TransactionPtr&) override {}
    void Complete(const TransactionPtr& clientTransaction) override;
    void OnPayCallbackFromServer(const std::string&) override {}
    std::string GetPayload(const TransactionPtr&) override { return {}; }

    // The SDK manager's pay listener.
    void OnPayResult(int code, const std::string& cpOrderId);

    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        TransactionPtr transaction;
        Item item;
        bool paid = false;
    };

    std::shared_ptr<Config> mConfig;
    std::map<std::string, Pending> _pending;  // by the server's transaction id
    std::shared_ptr<IAPQuickAndroidProvider*> _self;
};

}  // namespace Oru::App::IAP::Internal
