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
// other's sequence.
struct BattleRandom {
    std::mt19937 battle{5489u};
    // Draws since the last seeding; the determinism checks hash it.
    std::uint64_t draws = 0;
    double random_seed = 1.0;
};

// The generators of the bound battle (BattleContext).
class RandomUtil {
public:
    using WeightList = std::vector<std::pair<std::int32_t, std::int32_t>>;

    static void SetTSRandomSeed(std::int32_t seed);
    static Vell::FP TSRand();
    static std::int32_t TSRandInRange(std::int32_t min, std::int32_t max);
    static std::int32_t TSRandInRange(const cfg::List<std::int32_t>* range);
    static std::int32_t TSRandomIDByWeight(const WeightList& dataSource);
    // Draws taken from the battle generator since its last seeding; the
    // determinism checks hash it.
    static std::uint64_t TSDrawCount();
    // Tests place the generator where the draw they need comes next.
    static void SetTSGeneratorForTest(const std::mt19937& generator);

    static void Srand(std::int32_t seed);
    static double Rand();
    static std::int32_t RandInRange(std::int32_t min, std::int32_t max);
    static std::int32_t RandInRange(const cfg::List<std::int32_t>* arr);
    static std::int32_t RandomIDByWeight(const WeightList& dataSource);

    static constexpr double multiplier = 3125.0;
    static constexpr double moder = 34359738337.0;
};

}  // namespace App::Runtime::Battle
