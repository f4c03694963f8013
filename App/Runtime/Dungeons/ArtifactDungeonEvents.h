#pragma once

#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Dungeons {

struct RefreshArtifactDungeonShopEvent {};
struct ExchnageArtifactDungeonShopItemEvent {};
struct UpdateArtifactDungeonTokenDataEvent {};
struct ReceiveArtifactDungeonTokenRewardEvent {};
struct BuyArtifactDungeonTokonRewardEvent {};
using Common::ArtifactDungeonTokenRewardReddotEvent;
using Common::ArtifactDungeonTrailReelChangeEvent;
struct ArtifactDungeonChallengeResultEvent {};

}  // namespace App::Runtime::Dungeons
