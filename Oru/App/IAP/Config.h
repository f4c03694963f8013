#pragma once
#include <functional>
#include <string>

#include "Oru/App/IAP/ClientTransaction.h"

namespace Oru::App::IAP {

// What the payment manager hands to every provider; one for the process.
struct Config {
    std::string userID;
    std::string openID;
    std::function<void()> OnEnumerate;
    std::function<void(TransactionPtr)> OnPurchaseCanceled;
    std::function<void(std::string, TransactionPtr)> OnPurchaseFailed;
    std::function<void(std::function<void()>)> OnPurchaseNoResult;
    std::function<void(std::string)> OnShowMessage;
    std::string PublicKey;
    std::function<void(TransactionPtr)> Verify;
};

}  // namespace Oru::App::IAP
