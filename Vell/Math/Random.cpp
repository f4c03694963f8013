/*
 * Produces pseudo-random numbers from a four-word state that Seeded fills, Step advances and
 * RangeOf maps to integer ranges. Random works on one shared state, which an engine reset hook
 * returns to the start seed, while each RandomGenerator advances its own. Every number handed out
 * costs one Step, so the order of calls decides the sequence.
 */
#include "Vell/Math/Random.h"

#include <random>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

// Even seed 0 gives s1 = 1, so the state is never all zeros, from which Step could only produce
// zeros.
Random::State Seeded(std::uint32_t seed) {
    Random::State s;
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

std::uint32_t Step(Random::State& s) {
    // Must be read before the shift below overwrites s0.
    const std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

// Draws in [min, max) over the full int range without overflow.
int RangeOf(std::uint32_t draw, int min, int max) {
    // Avoids a modulo by zero. The caller has already drawn, so the sequence advances even here.
    if (min == max) return min;
    if (min < max) {
        // The 64-bit subtraction holds even the widest span, 4294967295. With min 3, max 7 and
        // draw 10, span is 4 and the result 3 + 2 = 5.
        const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
    }
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    // Counts down from min: 5 and 2 give 5, 4 or 3.
    return static_cast<int>(static_cast<std::int64_t>(min) - draw % span);
}

constexpr std::int32_t kStartSeed = 0;

struct Global {
    Random::State state = Seeded(kStartSeed);
    Global() {
        Engine::AddResetHook([this] { state = Seeded(kStartSeed); });
    }
};

// Created on first use, which also registers the hook; the static object never moves, so the
// captured pointer stays valid.
Global& G() {
    static Global g;
    return g;
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    G().state = Seeded(static_cast<std::uint32_t>(seed));
}
Random::State Random::state() {
    return G().state;
}
void Random::SetState(const State& s) {
    G().state = s;
}
std::uint32_t Random::NextUInt() {
    return Step(G().state);
}

float Random::value() {
    // Keeps 23 bits and divides by their largest value, so 1 can occur.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    return RangeOf(NextUInt(), min, max);
}

RandomGenerator::RandomGenerator() : s_(Seeded(std::random_device{}())) {}
RandomGenerator::RandomGenerator(std::int32_t seed) : s_(Seeded(static_cast<std::uint32_t>(seed))) {}

std::uint32_t RandomGenerator::NextUInt() {
    return Step(s_);
}

int RandomGenerator::Next() {
    return static_cast<int>(NextUInt() % 0x7FFFFFFFu);
}

int RandomGenerator::Next(int maxExclusive) {
    // Throws before drawing, leaving the state untouched.
    if (maxExclusive < 0)
        throw ArgumentOutOfRangeError("Non-negative number required. (Parameter 'maxValue')");
    return RangeOf(NextUInt(), 0, maxExclusive);
}

int RandomGenerator::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive)
        throw ArgumentOutOfRangeError("'minValue' cannot be greater than maxValue. (Parameter 'minValue')");
    return RangeOf(NextUInt(), minInclusive, maxExclusive);
}

double RandomGenerator::NextDouble() {
    // Divides 24 bits by 2^24, so the largest result stays below 1.
    return (NextUInt() >> 8) * (1.0 / 16777216.0);
}

}  // namespace Vell
