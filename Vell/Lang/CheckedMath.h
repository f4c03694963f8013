#pragma once
#include <cstdint>

namespace Vell::Lang {

// Integer arithmetic as C# defines it. Unchecked add, subtract and multiply
// wrap around in two's complement (never undefined behaviour); division and
// remainder fail with DivideByZeroError for a zero divisor and OverflowError
// for the smallest value divided by -1, instead of a hardware trap. The
// checked forms raise OverflowError where C#'s checked context does.
struct CheckedMath {
    static std::int32_t WrappingAdd(std::int32_t a, std::int32_t b);
    static std::int64_t WrappingAdd(std::int64_t a, std::int64_t b);
    static std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b);
    static std::int64_t WrappingSubtract(std::int64_t a, std::int64_t b);
    static std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b);
    static std::int64_t WrappingMultiply(std::int64_t a, std::int64_t b);

    static std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
    static std::int64_t CheckedAdd(std::int64_t a, std::int64_t b);
    static std::int32_t CheckedMultiply(std::int32_t a, std::int32_t b);
    static std::int64_t CheckedMultiply(std::int64_t a, std::int64_t b);

    // Held at the type's ends instead of wrapping, for sums of outside input
    // (design data, server counts) that must not turn negative.
    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
    static std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b);

    // Truncating division and its remainder, for divisors from data or replies.
    static std::int32_t Divide(std::int32_t a, std::int32_t b);
    static std::int64_t Divide(std::int64_t a, std::int64_t b);
    static std::int32_t Remainder(std::int32_t a, std::int32_t b);
    static std::int64_t Remainder(std::int64_t a, std::int64_t b);
};

}  // namespace Vell::Lang
