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
    // True when the product list was loaded; a failed request keeps the old
    // list, a success reply without the list leaves it empty.
    Vell::Task<bool> UpdateProducts();
    // Fetches the user's unfinished transactions and verifies each.
    void RecoverUnfinishTransaction(std::int64_t userId);
    // False, with nothing sent, for a product not in the list.
    bool PurchaseOffer(std::int32_t userId, std::string productId, std::string packageId, std::string rewards,
                       std::int32_t price);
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
    static Vell::Task<void> Purchase(Vell::Ref<PaymentManager> self, std::int32_t userId, Item item);
    static Vell::Task<void> Verify(Vell::Ref<PaymentManager> self, TransactionPtr t);
    Vell::Ref<PaymentManager> Self();
    bool IsPending(const std::string& transactionId) const;
    void StartVerify(TransactionPtr t);
    void Remove(const TransactionPtr& t);
    void ReportPay(const ::Oru::TransactionInfo& before, bool isFirstPay);

    std::vector<TransactionPtr> _transactions;
    std::shared_ptr<Config> _config;
    std::unique_ptr<Manager> _iapManager;
    // Revenue is reported once per transaction, whatever is replayed.
    std::set<std::string> _reportedPays;
    std::shared_ptr<PaymentManager*> _alive = std::make_shared<PaymentManager*>(this);
};

}  // namespace Oru::App::IAP
