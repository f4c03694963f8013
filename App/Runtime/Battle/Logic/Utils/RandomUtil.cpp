#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"

#include <cmath>
#include <string>

#include "App/Runtime/Battle/Logic/Core/BattleContext.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

BattleRandom& S() {
    return BattleContext::Current().random;
}

// Inline: a hit draws three times.
[[gnu::always_inline]] inline std::uint32_t Draw() {
    BattleRandom& s = S();
    ++s.draws;
    return static_cast<std::uint32_t>(s.battle()) >> 1;
}

// lo + r mod (hi - lo), with the span in 64 bits so no bound pair overflows.
std::int32_t InRange(std::int32_t min, std::int32_t max, std::int64_t r) {
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    return static_cast<std::int32_t>(lo + r % (hi - lo));
}

template <class RangeFn>
std::int32_t ByWeight(const RandomUtil::WeightList& data, RangeFn range) {
    if (data.empty()) return -1;
    if (data.size() == 1) return data[0].first;
    std::int64_t sum = 0;
    for (const auto& p : data) sum += p.second;
    const std::int64_t top = sum + 1;
    // A sum outside int32 cannot be drawn as an int range; clamp it.
    const std::int32_t a = range(
        0, static_cast<std::int32_t>(top > INT32_MAX ? INT32_MAX : (top < INT32_MIN ? INT32_MIN : top)));
    std::int64_t running = 0;
    for (const auto& p : data) {
        running += p.second;
        if (running >= a) return p.first;
    }
    return data[0].first;
}

// Out of line, so that a draw nobody logs sets up no text.
[[gnu::noinline, gnu::cold]] void LogDraw(FP v) {
    Vell::Log::Info("Get TS Random Value: " + v.ToString());
}

}  // namespace

void RandomUtil::SetTSRandomSeed(std::int32_t seed) {
    BattleRandom& s = S();
    s.battle.seed(static_cast<std::uint32_t>(seed));
    s.draws = 0;
    if (Global::BattleLog) Vell::Log::Info("TS Random Seed Set To: " + std::to_string(seed));
}

void RandomUtil::SetTSGeneratorForTest(const std::mt19937& generator) {
    S().battle = generator;
    S().draws = 0;
}

FP RandomUtil::TSRand() {
    const FP v = FP(static_cast<int>(Draw())) / FP(2147483647);
    if (Global::BattleLog) LogDraw(v);
    return v;
}

std::int32_t RandomUtil::TSRandInRange(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    const std::int32_t result = InRange(min, max, Draw());
    if (Global::BattleLog) {
        Vell::Log::Info("TSRandom Between Range: " + std::to_string(min) + " - " + std::to_string(max) +
                        ", Result: " + std::to_string(result));
    }
    return result;
}

std::int32_t RandomUtil::TSRandInRange(const cfg::List<std::int32_t>* range) {
    if (range == nullptr || range->empty()) return 0;
    if (range->size() == 1) return (*range)[0];
    return TSRandInRange((*range)[0], (*range)[1]);
}

std::int32_t RandomUtil::TSRandomIDByWeight(const WeightList& dataSource) {
    return ByWeight(dataSource, [](std::int32_t a, std::int32_t b) { return TSRandInRange(a, b); });
}

std::uint64_t RandomUtil::TSDrawCount() {
    return S().draws;
}

void RandomUtil::Srand(std::int32_t seed) {
    S().random_seed = seed == 0 ? 1.0 : static_cast<double>(seed);
}

double RandomUtil::Rand() {
    BattleRandom& s = S();
    s.random_seed = std::fmod(s.random_seed * multiplier, moder);
    return s.random_seed / moder;
}

std::int32_t RandomUtil::RandInRange(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    const std::int64_t lo = min < max ? min : max;
    const std::int64_t hi = min < max ? max : min;
    const auto t = static_cast<std::int64_t>(std::trunc(Rand() * static_cast<double>(hi - lo)));
    return static_cast<std::int32_t>(lo + t % (hi - lo));
}

std::int32_t RandomUtil::RandInRange(const cfg::List<std::int32_t>* arr) {
    if (arr == nullptr || arr->empty()) return 0;
    if (arr->size() == 1) return (*arr)[0];
    return RandInRange((*arr)[0], (*arr)[1]);
}

std::int32_t RandomUtil::RandomIDByWeight(const WeightList& dataSource) {
    return ByWeight(dataSource, [](std::int32_t a, std::int32_t b) { return RandInRange(a, b); });
}

}  // namespace App::Runtime::Battle
