/*
 * Signals about claimed floor rewards and growth fund changes, which carry no data, so a listener
 * reads the new state from the model.
 */
#pragma once

#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Dungeons {

using Common::HaveLavaSecretRewardCanReceiveEvent;
using Common::LavaSecretGrowthFundRedDotEvent;

struct ReceiveLavaSecretRewardEvent {};
struct BuyLavaSecretDungeonGrowthFundRewardEvent {};
struct ReceiveLavaSecretDungeonGrothFundRewardEvent {};

}  // namespace App::Runtime::Dungeons
