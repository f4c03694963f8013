#pragma once
#include <cstdint>

#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/FixedVector.h"

// What the timed dungeon floors (the god-war tower, the lava dungeon) share of
// their waves; each keeps its own attribute arithmetic.
namespace App::Runtime::Dungeons {

// Where a floor's monster appears relative to the player: 600 to 1000 to
// either side, a small depth jitter, on the player's height. Three draws of
// the battle generator in this order (z, distance, side), so a seeded battle
// is reproduced.
Vell::TSVector DrawSpawnOffset(Battle::BattleRandom& random, Vell::FP baseY);

// The wave clock of a floor, in milliseconds of battle time. It is not reset
// by a new battle: each check that comes due restarts it from 0, whether or
// not the wave is spawned.
class DungeonWaveTimer {
public:
    // Adds `dtMs`; true when a wave check is due, which restarts the clock.
    bool Tick(Vell::FP dtMs, std::int64_t intervalMs);
    Vell::FP Elapsed() const { return elapsed_; }

private:
    Vell::FP elapsed_{};
};

}  // namespace App::Runtime::Dungeons
