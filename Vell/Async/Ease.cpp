/*
 * Turns normalised time into eased progress with one closed formula per curve and no state kept
 * between calls. The two ends are answered before the formulas run. The in-out curves double t and
 * join two half-height pieces at 0.5. Only the back curves read s, and they may leave the range 0
 * to 1.
 */
#include "Vell/Async/Ease.h"

#include <cmath>
#include <numbers>

namespace Vell {

float Evaluate(Ease ease, float t, float s) {
    // Makes the ends exact: InExpo alone would give 2^-10, about 0.001, at t = 0. A NaN fails both
    // tests and reaches the switch.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u;
            // Restarts the second half at zero: t = 0.75 gives u = 1.5, v = 0.5 and a result of
            // 0.875.
            const float v = u - 1.0f;
            return -0.5f * (v * (v - 2.0f) - 1.0f);
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u;
            u -= 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u;
            u -= 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The halves meet at 0.5 for any finite k, which cancels out at u = 1.
            const float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
    }
    // Reached only by a value that matches no enumerator, which then acts as Linear.
    return t;
}

}  // namespace Vell
