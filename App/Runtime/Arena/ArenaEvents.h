/*
 * Gathers the arena's event types under one namespace, some defined here as empty structs and
 * others aliased from Common. An alias is the same type, so a handler registered under either name
 * receives the same event.
 */
#pragma once

#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

// Signals to re-read the arena's model; none carries a field.
namespace App::Runtime::Arena {

using Common::ArenaChallengeResultEvent;
struct ArenaReceivedDayOrWeeklyRewardEvent {};
struct ArenaUpdateDayRewardEvent {};
struct ArenaUpdateWeekRewardEvent {};
struct ArenaUpdateWeekResetEvent {};
using Common::ArenaDayRewardRedDotEvent;
using Common::ArenaTokenRedDotEvent;
using Common::ArenaWeekRewardRedDotEvent;
using Common::ChallengeTokenRedDotEvent;
struct BuyArenaTokenResponseEvent {};
struct ReceiveArenaTokenRewardEvent {};
struct UpdateArenaNewDayDataEvent {};

}  // namespace App::Runtime::Arena
