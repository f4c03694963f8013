/*
 * Draws a battle's random numbers from two separate generators and turns them into fractions,
 * ranges and weighted picks. The weighted pick takes its range draw as a function, so either
 * generator can feed it. A result depends on how many draws came before it, so the shortcuts that
 * return without drawing are part of the sequence: adding or removing one shifts what follows.
 */
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"

#include <cmath>
#include <string>

#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

// lo + r mod (hi - lo), with the span in 64 bits so no bound pair overflows.
std::int32_t InRange(std::int32_t min, std::int32_t max, std::int64_t r) {
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    // The result runs from lo up to but not including hi, whichever way round the bounds came: 5
    // and 2 with r = 10 give 2 + 10 % 3 = 3. Equal bounds would divide by zero, so the caller
    // returns before this.
    return static_cast<std::int32_t>(lo + r % (hi - lo));
}

template <class RangeFn>
std::int32_t ByWeight(const BattleRandom::WeightList& data, RangeFn range) {
    if (data.empty()) return -1;
    if (data.size() == 1) return data[0].first;
    std::int64_t sum = 0;
    for (const auto& p : data) sum += p.second;
    const std::int64_t top = sum + 1;
    // A sum outside int32 cannot be drawn as an int range; clamp it.
    const std::int32_t a = range(
        0, static_cast<std::int32_t>(top > INT32_MAX ? INT32_MAX : (top < INT32_MIN ? INT32_MIN : top)));
    std::int64_t running = 0;
    // The first entry whose running total reaches the draw wins. Weights 1 and 3 draw from 0 to 4:
    // 0 and 1 pick the first, 2 to 4 the second.
    for (const auto& p : data) {
        running += p.second;
        if (running >= a) return p.first;
    }
    // Reached only with negative weights: -1 and 0 sum to -1, the draw is 0, and no running total
    // gets there.
    return data[0].first;
}

// Out of line, so that a draw nobody logs sets up no text.
[[gnu::noinline, gnu::cold]] void LogDraw(FP v) {
    Vell::Log::Info("Get TS Random Value: " + v.ToString());
}

}  // namespace

void BattleRandom::SetTSRandomSeed(std::int32_t seed) {
    battle_.seed(static_cast<std::uint32_t>(seed));
    draws_ = 0;
    if (Global::BattleLog) Vell::Log::Info("TS Random Seed Set To: " + std::to_string(seed));
}

void BattleRandom::SetTSGeneratorForTest(const std::mt19937& generator) {
    battle_ = generator;
    draws_ = 0;
}

FP BattleRandom::TSRand() {
    // The divisor is the largest 31-bit value, so both 0 and 1 can come out.
    const FP v = FP(static_cast<int>(Draw())) / FP(2147483647);
    if (Global::BattleLog) LogDraw(v);
    return v;
}

std::int32_t BattleRandom::TSRandInRange(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    const std::int32_t result = InRange(min, max, Draw());
    if (Global::BattleLog) {
        Vell::Log::Info("TSRandom Between Range: " + std::to_string(min) + " - " + std::to_string(max) +
                        ", Result: " + std::to_string(result));
    }
    return result;
}

std::int32_t BattleRandom::TSRandInRange(const cfg::List<std::int32_t>* range) {
    if (range == nullptr || range->empty()) return 0;
    if (range->size() == 1) return (*range)[0];
    return TSRandInRange((*range)[0], (*range)[1]);
}

std::int32_t BattleRandom::TSRandomIDByWeight(const WeightList& dataSource) {
    return ByWeight(dataSource, [this](std::int32_t a, std::int32_t b) { return TSRandInRange(a, b); });
}

void BattleRandom::Srand(std::int32_t seed) {
    // A zero state would stay zero under multiplication, so it becomes 1.
    randomSeed_ = seed == 0 ? 1.0 : static_cast<double>(seed);
}

double BattleRandom::Rand() {
    // The product stays below 2^47, where a double holds integers exactly, so the remainder loses
    // nothing.
    randomSeed_ = std::fmod(randomSeed_ * multiplier, moder);
    return randomSeed_ / moder;
}

std::int32_t BattleRandom::RandInRange(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    const auto t = static_cast<std::int64_t>(std::trunc(Rand() * static_cast<double>(hi - lo)));
    return static_cast<std::int32_t>(lo + t % (hi - lo));
}

std::int32_t BattleRandom::RandInRange(const cfg::List<std::int32_t>* arr) {
    if (arr == nullptr || arr->empty()) return 0;
    if (arr->size() == 1) return (*arr)[0];
    return RandInRange((*arr)[0], (*arr)[1]);
}

std::int32_t BattleRandom::RandomIDByWeight(const WeightList& dataSource) {
    return ByWeight(dataSource, [this](std::int32_t a, std::int32_t b) { return RandInRange(a, b); });
}

}  // namespace App::Runtime::Battle
