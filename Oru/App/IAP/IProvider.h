#pragma once
#include <string>
#include <vector>

#include "Oru/App/IAP/ClientTransaction.h"
#include "Oru/App/IAP/Item.h"

namespace Oru::App::IAP {

// Connects the payment manager to one pay channel.
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual ::Oru::PayChannel PayChannel() const = 0;
    // The channel's client data for a new order.
    virtual std::string BeforeBuy(const TransactionPtr& t) {
        (void)t;
        return {};
    }
    // Starts the channel payment of an order the server accepted.
    virtual void PurchaseItem(const Item& item, const TransactionPtr& clientTransaction,
                              const std::string& extraInfo) = 0;
    virtual void Enumerate(std::vector<Item>& items) = 0;
    // Runs before every verify request; may fill the payload.
    virtual void Verify(const TransactionPtr& clientTransaction) = 0;
    virtual void Complete(const TransactionPtr& clientTransaction) = 0;
    virtual void OnPayCallbackFromServer(const std::string& transactionId) = 0;
    virtual std::string GetPayload(const TransactionPtr& clientTransaction) = 0;
};

}  // namespace Oru::App::IAP
