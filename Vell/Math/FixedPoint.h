#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace Vell {

// 128-bit intermediates keep products and sums exact (a GCC extension).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// A Q32.32 fixed-point number: the battle's deterministic scalar.
// Every operation is integer-only and defined for every input (wrapping or
// saturating as documented), so results are identical on every build.
class FP {
public:
    using Raw = std::int64_t;

    constexpr FP() = default;
    constexpr FP(int v)
        : raw_(static_cast<Raw>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) << 32)) {}
    // int64 values outside the 32 integer bits wrap (the shift keeps the low bits).
    static constexpr FP FromInt64(std::int64_t v) {
        return FromRaw(static_cast<Raw>(static_cast<std::uint64_t>(v) << 32));
    }
    static constexpr FP FromRaw(Raw raw) {
        FP f;
        f.raw_ = raw;
        return f;
    }
    // Truncated toward zero; out of range saturates; NaN gives the fixed NaN.
    static FP FromDouble(double v);
    static FP FromFloat(float v) { return FromDouble(static_cast<double>(v)); }

    constexpr Raw RawValue() const { return raw_; }

    // Integer part rounded toward negative infinity.
    constexpr int AsInt() const { return static_cast<int>(raw_ >> 32); }
    constexpr std::int64_t AsInt64() const { return raw_ >> 32; }
    constexpr FP Floor() const {
        return FromRaw(static_cast<Raw>(static_cast<std::uint64_t>(raw_) & ~0xFFFFFFFFull));
    }
    constexpr float AsFloat() const { return static_cast<float>(static_cast<double>(raw_) * kInvOne); }
    constexpr double AsDouble() const { return static_cast<double>(raw_) * kInvOne; }
    // Decimal text for logs ("1.5", "-0.25", "NaN" for the fixed NaN).
    std::string ToString() const;

    // Wrapping, like the raw 64-bit arithmetic it stands for.
    friend constexpr FP operator+(FP a, FP b) {
        return FromRaw(
            static_cast<Raw>(static_cast<std::uint64_t>(a.raw_) + static_cast<std::uint64_t>(b.raw_)));
    }
    friend constexpr FP operator-(FP a, FP b) {
        return FromRaw(
            static_cast<Raw>(static_cast<std::uint64_t>(a.raw_) - static_cast<std::uint64_t>(b.raw_)));
    }
    constexpr FP operator-() const {
        return FromRaw(static_cast<Raw>(0ull - static_cast<std::uint64_t>(raw_)));
    }
    // Exact 128-bit product, floored, wrapping.
    friend constexpr FP operator*(FP a, FP b) {
        const Int128 p = static_cast<Int128>(a.raw_) * static_cast<Int128>(b.raw_);
        return FromRaw(static_cast<Raw>(static_cast<UInt128>(p >> 32)));
    }
    // Rounded to nearest, halves away from zero; overflow saturates by sign;
    // a zero divisor gives -1.
    friend FP operator/(FP a, FP b) {
        // A constant whole divisor (FP(100)) folds to a 64-bit division by a
        // constant, which the compiler turns into a multiplication.
        if (__builtin_constant_p(b.raw_) && b.raw_ != 0 && (b.raw_ & 0xFFFFFFFF) == 0) {
            return DivideByWhole(a, b.raw_ >> 32);
        }
        // The double quotient plus 1.5 * 2^20 is rounded to the raw step
        // (2^-32), and while the sum stays in [2^20, 2^21) the raw result is
        // its low bits. The residual of that rounding is exact, and the three
        // roundings of the quotient (each operand's and its own) err by less
        // than 2^-50 of it, so a residual under half a step less that much
        // proves the sum the nearest step to the exact quotient. The bound is negative from 2^17 on,
        // which keeps the sum in range; a zero divisor fails it as infinity
        // or NaN; so do exact halves, left to the exact division.
        const double est = static_cast<double>(a.raw_) / static_cast<double>(b.raw_);
        const double sum = est + kRoundingBias;
        const double residual = est - (sum - kRoundingBias);
        if (__builtin_expect(!(std::fabs(residual) < 0x1p-33 - std::fabs(est) * 0x1p-50), 0)) {
            return DivideWide(a, b);
        }
        return FromRaw(
            static_cast<Raw>(std::bit_cast<std::uint64_t>(sum) - std::bit_cast<std::uint64_t>(kRoundingBias)));
    }
    // num * 2^32 / den rounded, from an estimate q within one step of its
    // floor: one exact remainder settles the floor and the rounding. The
    // remainder must lie within two divisors of zero and fit in 63 bits.
    static constexpr FP SettleQuotient(std::uint64_t num, std::uint64_t den, std::uint64_t q, bool negative) {
        auto r = static_cast<std::int64_t>((num << 32) - q * den);
        if (r < 0) {
            --q;
            r += static_cast<std::int64_t>(den);
        } else if (r >= static_cast<std::int64_t>(den)) {
            ++q;
            r -= static_cast<std::int64_t>(den);
        }
        const auto rem = static_cast<std::uint64_t>(r);
        q += rem >= den - rem ? 1 : 0;  // halves away from zero
        return FromRaw(negative ? static_cast<Raw>(0ull - q) : static_cast<Raw>(q));
    }
    // On the raw values, with the sign of the dividend; a zero divisor gives 0.
    friend constexpr FP operator%(FP a, FP b) {
        if (b.raw_ == 0 || (b.raw_ == -1 && a.raw_ == kMinRaw)) return FP();
        return FromRaw(a.raw_ % b.raw_);
    }

    FP& operator+=(FP o) { return *this = *this + o; }
    FP& operator-=(FP o) { return *this = *this - o; }
    FP& operator*=(FP o) { return *this = *this * o; }
    FP& operator/=(FP o) { return *this = *this / o; }

    friend constexpr bool operator==(FP a, FP b) = default;
    friend constexpr auto operator<=>(FP a, FP b) { return a.raw_ <=> b.raw_; }

    static constexpr FP Abs(FP v) { return v.raw_ < 0 ? -v : v; }
    static constexpr FP Min(FP a, FP b) { return a < b ? a : b; }
    static constexpr FP Max(FP a, FP b) { return a > b ? a : b; }
    static constexpr FP Clamp(FP v, FP lo, FP hi) { return v < lo ? lo : (v > hi ? hi : v); }
    constexpr bool IsNaN() const { return raw_ == kMinRaw; }

    static constexpr Raw kMinRaw = INT64_MIN;
    static constexpr Raw kMaxRaw = INT64_MAX;
    static constexpr Raw kOneRaw = Raw{1} << 32;

    static const FP Zero, One, Half, MaxValue, MinValue, NaN, Epsilon, Pi, PiTimes2, PiOver2, Deg2Rad,
        Rad2Deg;

private:
    // The exact 128-bit division, for what the estimate cannot prove.
    static FP DivideWide(FP a, FP b);
    // Both sides carry the same 2^32, so one 64-bit division gives the
    // quotient and its rounding.
    static constexpr FP DivideByWhole(FP a, Raw whole) {
        const bool negative = (a.raw_ < 0) != (whole < 0);
        const std::uint64_t n =
            a.raw_ < 0 ? 0ull - static_cast<std::uint64_t>(a.raw_) : static_cast<std::uint64_t>(a.raw_);
        const std::uint64_t d =
            whole < 0 ? 0ull - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
        const std::uint64_t r = n % d;
        const std::uint64_t q = n / d + (r >= d - r ? 1 : 0);  // halves away from zero
        if (q > (negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(kMaxRaw))) {
            return FromRaw(negative ? kMinRaw : kMaxRaw);
        }
        return FromRaw(negative ? static_cast<Raw>(0ull - q) : static_cast<Raw>(q));
    }

    static constexpr double kInvOne = 1.0 / 4294967296.0;
    static constexpr double kRoundingBias = 1572864.0;
    Raw raw_ = 0;
};

inline constexpr FP FP::Zero = FP::FromRaw(0);
inline constexpr FP FP::One = FP::FromRaw(FP::kOneRaw);
inline constexpr FP FP::Half = FP::FromRaw(FP::kOneRaw / 2);
inline constexpr FP FP::MaxValue = FP::FromRaw(FP::kMaxRaw);
inline constexpr FP FP::MinValue = FP::FromRaw(FP::kMinRaw);
// The fixed NaN shares its raw value with the smallest number on purpose:
// it is what a float NaN converts to.
inline constexpr FP FP::NaN = FP::FromRaw(FP::kMinRaw);
inline constexpr FP FP::Epsilon = FP::FromRaw(4294967);  // 0.001
inline constexpr FP FP::Pi = FP::FromRaw(13493037704);
inline constexpr FP FP::PiTimes2 = FP::FromRaw(26986075409);
inline constexpr FP FP::PiOver2 = FP::FromRaw(6746518852);
inline constexpr FP FP::Deg2Rad = FP::FromRaw(74961321);      // Pi / 180 by the division rule
inline constexpr FP FP::Rad2Deg = FP::FromRaw(246083499217);  // 180 / Pi by the division rule

}  // namespace Vell
