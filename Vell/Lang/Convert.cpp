/*
 * Turns doubles into integers, checking the range before each static_cast because C++ leaves an
 * out-of-range cast undefined; the CastTo pair truncates and the To pair rounds.
 */
#include "Vell/Lang/Convert.h"

#include <cmath>

#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {

// The hardware conversion yields its "integer indefinite" value (the smallest
// integer) for anything it cannot represent; C++ leaves that undefined.
std::int32_t Convert::CastToInt32(double value) {
    // Negated so that NaN, which fails both comparisons, takes this branch; -2147483648.9 passes,
    // as it truncates to the minimum.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::int64_t Convert::CastToInt64(double value) {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

std::int32_t Convert::ToInt32(double value) {
    if (value >= 0) {
        // 2147483647.5 itself would round to the even 2147483648, one too many, while
        // -2147483648.5 below rounds back into range.
        if (value < 2147483647.5) {
            auto result = static_cast<std::int32_t>(value);
            const double dif = value - result;
            if (dif > 0.5 || (dif == 0.5 && (result & 1) != 0)) ++result;
            return result;
        }
    } else if (value >= -2147483648.5) {
        auto result = static_cast<std::int32_t>(value);
        const double dif = value - result;
        if (dif < -0.5 || (dif == -0.5 && (result & 1) != 0)) --result;
        return result;
    }
    throw OverflowError("Value was either too large or too small for an Int32.");
}

std::int64_t Convert::ToInt64(double value) {
    // Relies on the default floating-point rounding mode, half to even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) throw OverflowError();
    return static_cast<std::int64_t>(rounded);
}

}  // namespace Vell::Lang
