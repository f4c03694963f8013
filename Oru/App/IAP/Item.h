#pragma once
#include <cstdint>
#include <string>

#include "App/Protobuf/Oru.pb.h"

namespace Oru::App::IAP {

enum class ItemType : std::int32_t { Consumable, NonConsumable, Subscription };

// One store product as the client knows it.
class Item {
public:
    std::int32_t cents = 0;
    float cost = 0.0f;  // cents / 100 in single precision, for display only
    std::string icon;
    std::string localizedDesc;
    std::string localizedTitle;
    std::string packageId;  // only on the copy made for one purchase
    std::string productId;
    std::string rewards;  // only on the copy made for one purchase
    std::string thirdPartyId;
    ItemType type = ItemType::Consumable;
    bool valid = false;

    void InitData(const ::Oru::ProductInfo& info);
    // The product's own fields; the purchase fields start empty again.
    Item Clone() const;
};

}  // namespace Oru::App::IAP
