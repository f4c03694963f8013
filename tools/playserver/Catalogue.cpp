#include "tools/playserver/Catalogue.h"

namespace PlayServer {

namespace {
// Item 100027 is the chartered book of the ad flow.
constexpr std::int32_t kGems = 100001;
constexpr std::int32_t kCharteredBook = 100027;
}  // namespace

const std::vector<GiftCode>& GiftCodes() {
    static const std::vector<GiftCode> codes = {
        {"ORULOCAL", 1, 0, {{kGems, 100}}},
        {"ORUBOOK", 2, 1, {{kCharteredBook, 1}, {kGems, 50}}},
    };
    return codes;
}

}  // namespace PlayServer
