/*
 * Collects stateless float and int helpers: thin wrappers over the standard maths functions, then
 * clamping, interpolation, wrapping and angle steps built on one another. Repeat underlies
 * PingPong and the angle functions, and Clamp01 bounds the interpolations that must stay between
 * their ends. Angle steps work in degrees, while the trigonometric wrappers take or return
 * radians. SmoothDamp alone writes to an argument, the velocity its caller keeps from one call to
 * the next.
 */
#pragma once
#include <cmath>
#include <limits>

namespace Vell {

// Single-precision scalar helpers with the engine's formulas and edge rules.
struct Mathf {
    // The nearest float lies slightly above the true value, so Sin(PI) is a tiny negative number
    // and not zero.
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), as the engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    // v must be above the lowest int, whose negation does not fit in an int.
    static int Abs(int v) { return v < 0 ? -v : v; }
    // A comparison with NaN is false, so b is returned: Min(NaN, 3) is 3, but Min(3, NaN) is NaN.
    // Max behaves alike.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Ties go to the even neighbour.
    static float Round(float v) { return std::nearbyint(v); }
    // Floors before the cast because a cast alone cuts towards zero: -1.5 gives -2 here, not -1.
    // The result must fit in an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Zero counts as positive.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // NaN fails both tests and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works on a falling range: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6. Equal ends return
    // 0 and avoid dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Snapping to target within maxDelta prevents overshoot: 8 towards 10 by 3 gives 10. A
    // negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Cubic with zero slope at both ends; t = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude. The Epsilon term keeps it above zero,
        // without which the strict comparison would call 0 and 0 different.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // Floor makes negative input wrap upwards: Repeat(-30, 360) is 330. The clamp catches rounding
    // that strays just outside the range.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // Folds a doubled period back on itself: with length 3, t = 4 stays 4 and gives 3 - 1 = 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed turn, above -180 and up to 180: 350 to 10 gives 20, 10 to 350 gives -20.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        // The sum is not wrapped: halfway from 350 to 10 is 360.
        return a + delta * Clamp01(t);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Aims at current + delta, not target, so the step takes the short way round and may pass
        // 360.
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Critically damped spring toward target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity) {
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // Rational approximation of e^-x, the decay over this step.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        const float originalTo = target;
        // Limits the distance the spring acts on, which bounds the speed; the target is then moved
        // to match, so originalTo keeps the real one.
        const float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // True when output has reached or passed the target from either side; output is then
        // pinned to it.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            velocity = (output - originalTo) / deltaTime;
        }
        return output;
    }
};

}  // namespace Vell
