#pragma once
#include <cstdint>

namespace Vell {

// The engine's one global generator (xorshift128). Its whole state can be read
// and written back, so a seeded draw can leave the shared sequence unchanged.
class Random {
public:
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        bool operator==(const State&) const = default;
    };

    static void InitState(std::int32_t seed);
    static State state();
    static void SetState(const State& s);

    // In [0, 1], both ends possible.
    static float value();
    // In [min, max], both ends possible.
    static float Range(float min, float max);
    // In [min, max); min when they are equal; (max, min] when max < min.
    static int Range(int min, int max);

    // The next raw draw.
    static std::uint32_t NextUInt();
};

// A generator object for callers that must not touch the global sequence.
class RandomGenerator {
public:
    // Seeded from the device's entropy.
    RandomGenerator();
    explicit RandomGenerator(std::int32_t seed);

    // In [0, 2^31 - 1).
    int Next();
    // In [0, maxExclusive); 0 when maxExclusive is 0. Negative fails.
    int Next(int maxExclusive);
    // In [minInclusive, maxExclusive); minInclusive when equal. max < min fails.
    int Next(int minInclusive, int maxExclusive);
    // In [0, 1).
    double NextDouble();

private:
    std::uint32_t NextUInt();
    Random::State s_;
};

}  // namespace Vell
