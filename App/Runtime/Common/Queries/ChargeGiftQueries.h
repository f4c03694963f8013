#pragma once
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/Rules.h"

// What the main screen and the first-charge screen read of the first-charge gift. The activities
// feature registers its system under it; while it is not registered the gift is not offered.
namespace App::Runtime::Common {

class IChargeGiftQueries : public Oru::Core::Architecture::IUtility {
public:
    virtual bool CheckFirstRechargeGift() const = 0;
    // The server's charge-gift record; null while it has sent none.
    virtual const ::Server::ChargeGiftData* ChargeGiftData() const = 0;
};

// Sent when the offer may have changed.
struct RefreshChargeGiftUIEvent {};

}  // namespace App::Runtime::Common
