/*
 * Defines the events for a successful level-up and star-up, and brings three shared ones from
 * Common into this namespace so that artifact code can name them all alike.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

namespace App::Runtime::Growth::Artifacts {

using Common::ArtifactCanUpLevelOrStarEvent;
using Common::GetNewArtifactEvent;

struct ArtifactUpLevelSuccessEvent {
    std::int32_t Id = 0;
    float UpLevelPreAttrValue = 0;
    float UpLevelAfterAttrValue = 0;
};
struct ArtifactUpStarSuccessEvent {
    std::int32_t Id = 0;
};
using Common::ArtifactToBattleEvent;

}  // namespace App::Runtime::Growth::Artifacts
