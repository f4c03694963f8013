/*
 * Rounds doubles to whole numbers or to a number of decimals, the latter by scaling with a power
 * of ten, rounding through RoundWhole and scaling back.
 */
#include "Vell/Lang/MathRound.h"

#include <cmath>

#include "Vell/Core/Exception.h"

namespace Vell::Lang {
namespace {

// Indexed by digits, so the 16 entries must match the 0 to 15 check in Round.
constexpr double kPowers10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Beyond this every double is already whole.
constexpr double kRoundLimit = 1e16;

double RoundWhole(double value, MidpointRounding mode) {
    switch (mode) {
        case MidpointRounding::ToEven:
            // nearbyint follows the current floating-point rounding mode, which is ties to even
            // unless something changes it.
            return std::nearbyint(value);
        case MidpointRounding::AwayFromZero: {
            double whole = 0.0;
            // Both parts carry the sign of value: -2.5 splits into -2 and -0.5 and becomes -3.
            // Adding 0.5 and flooring would turn 0.49999999999999994 into 1.
            const double fraction = std::modf(value, &whole);
            if (std::fabs(fraction) >= 0.5) whole += std::copysign(1.0, fraction);
            return whole;
        }
        case MidpointRounding::ToZero:
            return std::trunc(value);
        case MidpointRounding::ToNegativeInfinity:
            return std::floor(value);
        case MidpointRounding::ToPositiveInfinity:
            return std::ceil(value);
    }
    throw ArgumentError("The value '" + std::to_string(static_cast<int>(mode)) +
                        "' is not valid for this usage of the type MidpointRounding. (Parameter 'mode')");
}

}  // namespace

double Math::Round(double value) {
    return std::nearbyint(value);
}

double Math::Round(double value, MidpointRounding mode) {
    return RoundWhole(value, mode);
}

double Math::Round(double value, int digits, MidpointRounding mode) {
    if (digits < 0 || digits > 15)
        throw ArgumentOutOfRangeError(
            "Rounding digits must be between 0 and 15, inclusive. (Parameter 'digits')");
    // NaN and the infinities fail this comparison too and come back unchanged.
    if (std::fabs(value) < kRoundLimit) {
        const double power = kPowers10[digits];
        // -1.25 to one digit becomes -12.5, then -12 with ties to even, and ends as -1.2.
        value = RoundWhole(value * power, mode) / power;
    }
    return value;
}

double Math::Floor(double value) {
    return std::floor(value);
}
double Math::Ceiling(double value) {
    return std::ceil(value);
}
double Math::Truncate(double value) {
    return std::trunc(value);
}

}  // namespace Vell::Lang
