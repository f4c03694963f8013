#pragma once
#include <cstdint>

#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Growth/Veins/VeinData.h"

namespace App::Runtime::Growth {

struct SuccessPunchHoleEvent {
    bool IsAuto = false;
    std::int32_t NewVeinId = 0;
    // The server decomposed the rolled vein at once.
    bool IsDecompose = false;
};
// A manual punch that was not sent (a vein pending, cost short) or that the
// server refused, so the screen waiting for it gives its control back.
struct PunchHoleFailedEvent {};
// Both null unless a pending vein remains after the dress.
struct DressVeinEvent {
    VeinPtr CurrVein;
    VeinPtr AdditionalVein;
};
struct DecomposeVeinEvent {};
struct ReserveAttrConditionChangeEvent {};
struct ChangeAutoPunchHoleStateEvent {};
struct SelectAutoPunchOptionEvent {};
struct AutoPunchHoleOpenStateChangeEvent {};
struct PubicRegionUpLevelEvent {};
struct ReducePubicRegionUpLevelTimeEvent {};
struct SuccessUpPubicLevelEvent {};
struct SuccessPromoteRealmEvent {};
struct ReceiveVeinGiftRewardEvent {};
struct VeinRefreshTimeEvent {};
struct GetDecomposeVeinRewardEvent {
    std::int32_t Id = 0;
    std::int64_t Num = 0;
};
struct BuyVeinGrowthFundEvent {};
struct ReceiveVeinGrothFundRewardEvent {};

using Common::CanUpPubicRegionRedDotEvent;
using Common::CombatCapacityChangeEvent;
using Common::VeinGiftUpdateEvent;
using Common::VeinGrowthFundRedDotEvent;

}  // namespace App::Runtime::Growth
