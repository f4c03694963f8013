#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Oru/App/IAP/Config.h"
#include "Oru/App/IAP/Item.h"
#include "Oru/App/IAP/Manager.h"
#include "Oru/App/IAP/PaymentEvents.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Task.h"

namespace Oru::App::IAP {

// Runs every real-money purchase as a transaction held by the server's
// payment service: the client never decides that a payment succeeded, it
// asks the server to verify, reward and complete and reads back the status.
class PaymentManager final : public Singleton::MonoSingleton<PaymentManager> {
public:
    std::vector<Item> Payouts;

    void Initialize(std::string userID, std::string openID);
    // True when the product list was loaded; a failure keeps the old list.
    Vell::Task<bool> UpdateProducts();
    // Fetches the user's unfinished transactions and verifies each; meant for
    // every logged-in account, guests included.
    void RecoverUnfinishTransaction(std::int64_t userId);
    // False, with nothing sent, for a product not in the list or while an
    // earlier purchase is still with the channel.
    bool PurchaseOffer(std::int64_t userId, std::string productId, std::string packageId, std::string rewards,
                       std::int32_t price);
    // How long a purchase may stay with the channel without an answer before
    // another may start (real seconds).
    static constexpr double kChannelHoldSeconds = 120.0;
    bool IsPurchaseWithChannel() const;
    void ChangeProvider(::Oru::PayChannel channel);
    void VerifyPayout(const TransactionPtr& t);

    void OnEnumerate();
    void OnVerify(TransactionPtr t);
    void OnPurchaseFailed(std::string error, TransactionPtr t);
    void OnPurchaseCanceled(TransactionPtr t);
    void OnPurchaseNoResult(std::function<void()> continuation);

    Manager* IapManager() const { return _iapManager.get(); }
    const std::vector<TransactionPtr>& Transactions() const { return _transactions; }

private:
    static Vell::Task<bool> RunUpdateProducts(Vell::Ref<PaymentManager> self);
    static Vell::Task<void> RunRecover(Vell::Ref<PaymentManager> self, std::int64_t userId);
    static Vell::Task<void> Purchase(Vell::Ref<PaymentManager> self, std::int64_t userId, Item item);
    static Vell::Task<void> Verify(Vell::Ref<PaymentManager> self, TransactionPtr t);
    Vell::Ref<PaymentManager> Self();
    bool IsPending(const std::string& transactionId) const;
    void StartVerify(TransactionPtr t);
    void Remove(const TransactionPtr& t);
    void ReportPay(const ::Oru::TransactionInfo& before, bool isFirstPay);
    void ReleaseChannel(const TransactionPtr& t);

    std::vector<TransactionPtr> _transactions;
    std::shared_ptr<Config> _config;
    std::unique_ptr<Manager> _iapManager;
    // Revenue is reported once per transaction, whatever is replayed.
    std::set<std::string> _reportedPays;
    // The purchase being ordered or paid with the channel, and since when; an
    // empty transaction while the order is still being opened.
    bool _channelBusy = false;
    TransactionPtr _atChannel;
    double _channelSince = 0.0;
    std::shared_ptr<PaymentManager*> _alive = std::make_shared<PaymentManager*>(this);
};

}  // namespace Oru::App::IAP
