#pragma once
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace App::Runtime::Commerce::Test {

// The shop's day and merchant refresh as a login of today leaves them, for a game made without a login:
// the shop asks for its new day, and then for the merchant's refresh, every second while they are due, so
// idle frames would not stay idle.
inline void HoldShopDayOfToday() {
    if (auto* shop = GameArchitecture::Interface().GetModel<ShopModel>()) {
        const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
        shop->LastLoginTime = now;
        shop->XingShangLastRefreshTime = now;
    }
}

}  // namespace App::Runtime::Commerce::Test
