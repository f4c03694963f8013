#include "App/Runtime/Dungeons/DungeonWaves.h"

#include <cstdint>

namespace App::Runtime::Dungeons {

Vell::TSVector DrawSpawnOffset(Battle::BattleRandom& random, Vell::FP baseY) {
    const Vell::FP z(random.TSRandInRange(-15, 30));
    const Vell::FP m(random.TSRandInRange(600, 1000));
    const Vell::FP x = random.TSRand() < Vell::FP::Half ? m : -m;
    return Vell::TSVector(x, baseY, z);
}

bool DungeonWaveTimer::Tick(Vell::FP dtMs, std::int64_t intervalMs) {
    // A bad row's interval (negative, or beyond what the clock holds) is held to the clock's range.
    constexpr std::int64_t kMaxMs = INT32_MAX;
    const std::int64_t bounded = intervalMs < 0 ? 0 : (intervalMs > kMaxMs ? kMaxMs : intervalMs);
    elapsed_ += dtMs;
    if (elapsed_ < Vell::FP::FromInt64(bounded)) return false;
    elapsed_ = Vell::FP{};
    return true;
}

}  // namespace App::Runtime::Dungeons
