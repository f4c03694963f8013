#pragma once
#include "Oru/Core/Architecture/Rules.h"

// What the main screen reads of the first-charge gift. The commerce feature
// registers its model under it; while it is not registered the gift is not offered.
namespace App::Runtime::Common {

class IChargeGiftQueries : public Oru::Core::Architecture::IUtility {
public:
    virtual bool CheckFirstRechargeGift() const = 0;
};

// Sent when the offer may have changed.
struct RefreshChargeGiftUIEvent {};

}  // namespace App::Runtime::Common
