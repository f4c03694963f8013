/*
 * Normalises a number into mantissa and exponent on construction and prints it as text.
 */
#include "Oru/Core/Extensions/BigNumber.h"

#include <cmath>

#include "Vell/Lang/NumberFormat.h"

namespace Oru::Extension {

BigNumber::BigNumber(double value) : BigNumber(value, 0) {}

BigNumber::BigNumber(double m, std::int64_t e) : mantissa(m), exponent(e) {
    if (m == 0.0 || !std::isfinite(m)) {
        // One form for zero, so that zeros built with different exponents compare equal;
        // infinities and NaN keep the exponent given.
        if (m == 0.0) exponent = 0;
        return;
    }
    // For example, 1234.5 gives k = 3 and 1.2345 with exponent 3; 0.05 gives k = -2 and 5 with
    // exponent -2.
    const int k = static_cast<int>(std::floor(std::log10(std::abs(m))));
    mantissa = m / std::pow(10.0, k);
    exponent = e + k;
    // log10 may land one step off at exact powers.
    if (std::abs(mantissa) >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    } else if (std::abs(mantissa) < 1.0) {
        mantissa *= 10.0;
        --exponent;
    }
}

std::string BigNumber::ToString() const {
    if (exponent < 15) return Vell::Lang::NumberFormat::Format(mantissa * std::pow(10.0, exponent), "F0");
    return Vell::Lang::NumberFormat::Format(mantissa, "F2") + "E+" + std::to_string(exponent);
}

}  // namespace Oru::Extension
