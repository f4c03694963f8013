/*
 * Gives integer arithmetic a defined outcome where plain C++ signed overflow and division have
 * none. The public overloads are thin: they hand their operands to Wrap, Checked or CheckDivision
 * according to the overflow behaviour wanted, and the saturating pair works on its own. Nothing is
 * stored between calls.
 */
#include "Vell/Lang/CheckedMath.h"

#include <limits>

#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {
namespace {

// Computes in the unsigned type, where overflow is defined as reduction modulo 2^N, then reads the
// bits back as signed: the 32-bit maximum plus 1 becomes 2147483648 and returns as -2147483648.
template <typename T>
T Wrap(T a, T b, char op) {
    using U = std::make_unsigned_t<T>;
    const U ua = static_cast<U>(a);
    const U ub = static_cast<U>(b);
    const U r = op == '+'   ? static_cast<U>(ua + ub)
                : op == '-' ? static_cast<U>(ua - ub)
                            : static_cast<U>(ua * ub);
    return static_cast<T>(r);
}

template <typename T>
void CheckDivision(T a, T b) {
    if (b == 0) throw DivideByZeroError();
    // The smallest value negated is one more than the largest, so the quotient has no
    // representation. Remainder shares this check and fails too, though its mathematical result
    // would be 0.
    if (b == -1 && a == std::numeric_limits<T>::min()) throw OverflowError();
}

template <typename T>
T Checked(T a, T b, bool multiply) {
    T result{};
    const bool overflow =
        multiply ? __builtin_mul_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result);
    if (overflow) throw OverflowError();
    return result;
}

}  // namespace

std::int64_t CheckedMath::SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // Two addends can overflow only when their signs agree, so the sign of b alone tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
std::int64_t CheckedMath::SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    // An overflowing product has no zero factor, so differing signs mean it fell below the
    // minimum.
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
}

std::int32_t CheckedMath::WrappingAdd(std::int32_t a, std::int32_t b) {
    return Wrap(a, b, '+');
}
std::int64_t CheckedMath::WrappingAdd(std::int64_t a, std::int64_t b) {
    return Wrap(a, b, '+');
}
std::int32_t CheckedMath::WrappingSubtract(std::int32_t a, std::int32_t b) {
    return Wrap(a, b, '-');
}
std::int64_t CheckedMath::WrappingSubtract(std::int64_t a, std::int64_t b) {
    return Wrap(a, b, '-');
}
std::int32_t CheckedMath::WrappingMultiply(std::int32_t a, std::int32_t b) {
    return Wrap(a, b, '*');
}
std::int64_t CheckedMath::WrappingMultiply(std::int64_t a, std::int64_t b) {
    return Wrap(a, b, '*');
}

std::int32_t CheckedMath::CheckedAdd(std::int32_t a, std::int32_t b) {
    return Checked(a, b, false);
}
std::int64_t CheckedMath::CheckedAdd(std::int64_t a, std::int64_t b) {
    return Checked(a, b, false);
}
std::int32_t CheckedMath::CheckedMultiply(std::int32_t a, std::int32_t b) {
    return Checked(a, b, true);
}
std::int64_t CheckedMath::CheckedMultiply(std::int64_t a, std::int64_t b) {
    return Checked(a, b, true);
}

std::int32_t CheckedMath::Divide(std::int32_t a, std::int32_t b) {
    CheckDivision(a, b);
    return a / b;
}
std::int64_t CheckedMath::Divide(std::int64_t a, std::int64_t b) {
    CheckDivision(a, b);
    return a / b;
}
std::int32_t CheckedMath::Remainder(std::int32_t a, std::int32_t b) {
    CheckDivision(a, b);
    return a % b;
}
std::int64_t CheckedMath::Remainder(std::int64_t a, std::int64_t b) {
    CheckDivision(a, b);
    return a % b;
}

}  // namespace Vell::Lang
