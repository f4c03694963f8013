#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace PlayServer {

// What a purchase costs is decided here, never by the request; what it grants
// is the design data's package of the order. The design data's product rows
// carry the same ids and prices, so the client finds its packages' products.
struct Product {
    std::string productId;
    std::string name;
    int cents = 0;
    // The card row the purchase makes the buyer own, sold once; 0 for none.
    std::int32_t card = 0;
};

// The card rows the server keeps the state of.
constexpr std::int32_t kPermanentCard = 50002;

struct GiftCode {
    std::string code;
    std::int32_t giftPackId = 0;
    std::int32_t privilegeId = 0;
    std::vector<std::pair<std::int32_t, std::int64_t>> rewards;
};

const std::vector<Product>& Catalogue();
const Product* FindProduct(const std::string& productId);
const std::vector<GiftCode>& GiftCodes();

}  // namespace PlayServer
