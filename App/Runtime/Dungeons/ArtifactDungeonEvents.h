/*
 * Declares empty marker events for the artifact dungeon's shop and token rewards and brings in
 * three shared ones from Common; those defined here carry no data.
 */
#pragma once

#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Dungeons {

struct RefreshArtifactDungeonShopEvent {};
struct ExchnageArtifactDungeonShopItemEvent {};
struct UpdateArtifactDungeonTokenDataEvent {};
struct ReceiveArtifactDungeonTokenRewardEvent {};
struct BuyArtifactDungeonTokonRewardEvent {};
using Common::ArtifactDungeonChallengeResultEvent;
using Common::ArtifactDungeonTokenRewardReddotEvent;
using Common::ArtifactDungeonTrailReelChangeEvent;

}  // namespace App::Runtime::Dungeons
