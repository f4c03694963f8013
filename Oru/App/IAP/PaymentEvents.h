#pragma once
#include <string>
#include <vector>

#include "Oru/App/IAP/ClientTransaction.h"

namespace Oru::App::IAP {

// On the global bus: the server accepted an order, or the channel reported a
// failed or cancelled payment. The record stays as the server last gave it,
// normally still Create.
struct PurchaseStatusEvent {
    TransactionPtr clientTransaction;
};

// On the global bus: a reward step left the transaction in SendReward.
struct GetRewardEvent {
    std::string ProductId;
    std::vector<::Oru::RewardsInfo> RewardsInfos;
    std::string PackageId;
};

}  // namespace Oru::App::IAP
