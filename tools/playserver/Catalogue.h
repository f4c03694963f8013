#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace PlayServer {

// What a purchase costs and grants is the design data's product and package
// of the order (the payment service), never the request's.

// The card rows the server keeps the state of.
constexpr std::int32_t kPermanentCard = 50002;

struct GiftCode {
    std::string code;
    std::int32_t giftPackId = 0;
    std::int32_t privilegeId = 0;
    std::vector<std::pair<std::int32_t, std::int64_t>> rewards;
};

const std::vector<GiftCode>& GiftCodes();

}  // namespace PlayServer
