#include "tools/playserver/Catalogue.h"

namespace PlayServer {

namespace {
// Item 100027 is the chartered book of the ad flow.
constexpr std::int32_t kTreasureToken = 100002;
constexpr std::int32_t kCharteredBook = 100027;
}  // namespace

const std::vector<GiftCode>& GiftCodes() {
    static const std::vector<GiftCode> codes = {
        {"ORULOCAL", 1, 0, {{kTreasureToken, 100}}},
        {"ORUBOOK", 2, 1, {{kCharteredBook, 1}, {kTreasureToken, 50}}},
    };
    return codes;
}

}  // namespace PlayServer
