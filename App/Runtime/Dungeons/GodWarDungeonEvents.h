/*
 * Signals that tower state has changed; the structs declared here are empty, so a listener must
 * read the new values from the model.
 */
#pragma once

#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Dungeons {

using Common::GodWarDungeonCanFastChallengeEvent;
using Common::GodWarDungeonGrowthFundRedDotEvent;

struct GodWarDungeonTimeChangeEvent {};
struct GodWarDungeonFastChallengeEvent {};
struct ReceiveGodwarDungeonGrothFundRewardEvent {};
struct BuyGodwarDungeonGrowthFundRewardEvent {};
struct SelectEnhanceEvent {};
struct GiveUpSelectEnhanceEvent {};
struct HintStateChangeEvent {};

}  // namespace App::Runtime::Dungeons
