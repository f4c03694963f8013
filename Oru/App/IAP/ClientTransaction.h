#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Protobuf/Oru.pb.h"

namespace Oru::App::IAP {

// The client's handle on one server transaction. Providers and the payment
// manager share it while it is with the channel and while it is verified.
class ClientTransaction {
public:
    static constexpr std::array<int, 11> retryIntervalList{2, 5, 8, 16, 32, 48, 64, 80, 96, 112, 100000};

    std::int32_t userId = 0;
    std::string payload;
    ::Oru::PayChannel channel = ::Oru::PayChannel_None;
    std::int32_t retryCount = 0;
    std::string transactionId;
    std::optional<::Oru::TransactionInfo> transactionInfo;

    bool CheckRetry() const {
        return retryCount >= 0 && retryCount < static_cast<int>(retryIntervalList.size());
    }
    // Seconds to wait after the failed attempt number retryCount + 1.
    int RetryInterval() const {
        return CheckRetry() ? retryIntervalList[static_cast<std::size_t>(retryCount)] : 0;
    }
};

using TransactionPtr = std::shared_ptr<ClientTransaction>;

}  // namespace Oru::App::IAP
