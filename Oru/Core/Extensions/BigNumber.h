#pragma once
#include <cstdint>
#include <string>

namespace Oru::Extension {

// A number too large for a double's comfortable range: a mantissa normalised
// into [1, 10) (negative for negative numbers, 0 for zero) and a power-of-ten
// exponent.
struct BigNumber {
    double mantissa = 0.0;
    std::int64_t exponent = 0;

    BigNumber() = default;
    BigNumber(double value);  // NOLINT: a plain number is a big number
    BigNumber(double mantissa, std::int64_t exponent);

    // Whole-number text ("F0") below 10^15; above, the mantissa with two
    // decimals and the exponent ("1.50E+951").
    std::string ToString() const;
    bool operator==(const BigNumber&) const = default;
};

}  // namespace Oru::Extension
