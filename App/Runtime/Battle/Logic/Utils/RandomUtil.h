#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "App/Config/TableViews.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

// The two generators of one battle. The battle generator (MT19937, reseeded
// per battle) decides the fight; the second (Lehmer, multiplier 3125, modulus
// 2^35 - 31) serves only presentation and drop rolls, so neither disturbs the
// other's sequence. Each battle holds its own (BattleContext), reached
// through the battle: nothing draws from another battle's.
class BattleRandom {
public:
    using WeightList = std::vector<std::pair<std::int32_t, std::int32_t>>;

    void SetTSRandomSeed(std::int32_t seed);
    Vell::FP TSRand();
    std::int32_t TSRandInRange(std::int32_t min, std::int32_t max);
    std::int32_t TSRandInRange(const cfg::List<std::int32_t>* range);
    std::int32_t TSRandomIDByWeight(const WeightList& dataSource);
    // Draws taken from the battle generator since its last seeding; the
    // determinism checks hash it.
    std::uint64_t TSDrawCount() const { return draws_; }
    // Tests place the generator where the draw they need comes next.
    void SetTSGeneratorForTest(const std::mt19937& generator);

    void Srand(std::int32_t seed);
    double Rand();
    std::int32_t RandInRange(std::int32_t min, std::int32_t max);
    std::int32_t RandInRange(const cfg::List<std::int32_t>* arr);
    std::int32_t RandomIDByWeight(const WeightList& dataSource);

    static constexpr double multiplier = 3125.0;
    static constexpr double moder = 34359738337.0;

private:
    // Inline: a hit draws three times.
    [[gnu::always_inline]] std::uint32_t Draw() {
        ++draws_;
        return static_cast<std::uint32_t>(battle_()) >> 1;
    }

    std::mt19937 battle_{5489u};
    std::uint64_t draws_ = 0;
    double randomSeed_ = 1.0;
};

}  // namespace App::Runtime::Battle
