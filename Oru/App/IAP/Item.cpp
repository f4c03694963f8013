/*
 * Fills an Item from the server's product record and copies one for a single purchase.
 */
#include "Oru/App/IAP/Item.h"

namespace Oru::App::IAP {

void Item::InitData(const ::Oru::ProductInfo& info) {
    cents = info.cents();
    // Example: 1999 cents gives a cost of about 19.99.
    cost = static_cast<float>(cents) / 100.0f;
    productId = info.productid();
    thirdPartyId = info.thirdpartyid();
    localizedTitle = info.name();
    localizedDesc = info.desc();
}

Item Item::Clone() const {
    Item c;
    c.cents = cents;
    c.cost = cost;
    c.productId = productId;
    c.thirdPartyId = thirdPartyId;
    c.localizedTitle = localizedTitle;
    c.localizedDesc = localizedDesc;
    return c;
}

}  // namespace Oru::App::IAP
