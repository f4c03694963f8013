#pragma once
#include <cstdint>

#include "Oru/Core/Architecture/Rules.h"

// What the other features and the shared services read of the arena.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IArenaQueries : public IUtility {
public:
    virtual bool IsContentDayReeward() const = 0;
    virtual bool IsContentWeekReeward() const = 0;
    virtual bool IsArenaTokenReward() const = 0;
};

// The arena's screens for features that link to them.
class IArenaOpener : public IUtility {
public:
    // The arena's own entry, with its unlock check and toast; true once it opens.
    virtual bool OpenArenaView() = 0;
    // The leaderboard screen on one board.
    virtual void OpenLeaderboard(std::int32_t leaderboardType) = 0;
};

// The player's combat power from the local models, computed at each call.
class IPlayerPowerQueries : public IUtility {
public:
    virtual std::int64_t CalcPlayerPower() = 0;
};

}  // namespace App::Runtime::Common
