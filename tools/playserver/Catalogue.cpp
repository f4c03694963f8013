#include "tools/playserver/Catalogue.h"

namespace PlayServer {

namespace {
// Item 100027 is the chartered book of the ad flow.
constexpr std::int32_t kGems = 100001;
constexpr std::int32_t kCharteredBook = 100027;
}  // namespace

const std::vector<Product>& Catalogue() {
    static const std::vector<Product> products = {
        {"oru.gems.60", "60 钻石", 600},
        {"oru.gems.300", "300 钻石", 3000},
        {"oru.gems.980", "980 钻石", 9800},
        {"oru.charteredbook", "丹书特权", 3000},
        {"oru.permanentcard", "永久卡", 6800, kPermanentCard},
        // The shop's resource packs.
        {"com.oru.shop.res11001", "寻宝令礼包", 600},
        {"com.oru.shop.res11002", "寻宝令礼包", 1200},
        {"com.oru.shop.res11003", "寻宝令礼包", 3000},
        {"com.oru.shop.res11010", "挂机金币", 600},
        {"com.oru.shop.res12001", "钻石", 600},
        {"com.oru.shop.res12002", "钻石", 3000},
        {"com.oru.shop.res12003", "钻石", 6800},
        {"com.oru.shop.res12004", "钻石", 12800},
    };
    return products;
}

const Product* FindProduct(const std::string& productId) {
    for (const Product& p : Catalogue())
        if (p.productId == productId) return &p;
    return nullptr;
}

const std::vector<GiftCode>& GiftCodes() {
    static const std::vector<GiftCode> codes = {
        {"ORULOCAL", 1, 0, {{kGems, 100}}},
        {"ORUBOOK", 2, 1, {{kCharteredBook, 1}, {kGems, 50}}},
    };
    return codes;
}

}  // namespace PlayServer
