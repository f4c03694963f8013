/*
 * Holds the out-of-line parts of FP: saturating conversion from double, the exact division that
 * operator/ falls back on when its double estimate cannot prove the rounding, and trimmed decimal
 * text.
 */
#include "Vell/Math/FixedPoint.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Vell {

FP FP::FromDouble(double v) {
    // Tested first because NaN fails both range comparisons below and would reach the undefined
    // cast.
    if (std::isnan(v)) return NaN;
    const double scaled = v * 4294967296.0;
    // Compare against the exact powers of two; a C++ conversion out of range is undefined.
    if (scaled >= 9223372036854775808.0) return MaxValue;
    if (scaled < -9223372036854775808.0) return MinValue;
    return FromRaw(static_cast<Raw>(scaled));  // truncates toward zero
}

FP FP::DivideWide(FP a, FP b) {
    if (b.raw_ == 0) return -FP::One;
    if ((b.raw_ & 0xFFFFFFFF) == 0) return DivideByWhole(a, b.raw_ >> 32);
    const bool negative = (a.raw_ < 0) != (b.raw_ < 0);
    // Widened before negating, since the magnitude of kMinRaw, 2^63, does not fit in Raw.
    const UInt128 mag = static_cast<UInt128>(a.raw_ < 0 ? -static_cast<Int128>(a.raw_) : a.raw_);
    const UInt128 den = static_cast<UInt128>(b.raw_ < 0 ? -static_cast<Int128>(b.raw_) : b.raw_);
    const UInt128 num = mag << 32;
    UInt128 q = num / den;
    const UInt128 r = num % den;
    // Raw 1 over 1.5: num = 2^32, den = 3 * 2^31, so q = 0, r = 2^32 >= 2^31, and q becomes 1.
    if (r >= den - r) ++q;  // halves away from zero
    const UInt128 limit = negative ? (static_cast<UInt128>(1) << 63) : static_cast<UInt128>(FP::kMaxRaw);
    if (q > limit) return negative ? FP::MinValue : FP::MaxValue;
    return FP::FromRaw(negative ? static_cast<FP::Raw>(-static_cast<Int128>(q)) : static_cast<FP::Raw>(q));
}

std::string FP::ToString() const {
    if (IsNaN()) return "NaN";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", AsDouble());
    std::string s(buf);
    // Trim trailing zeros so "1.500000" reads "1.5" and "2.000000" reads "2".
    const auto dot = s.find('.');
    if (dot != std::string::npos) {
        std::size_t end = s.size();
        while (end > dot + 1 && s[end - 1] == '0') --end;
        if (end == dot + 1) --end;
        s.erase(end);
    }
    // Raw -1 prints as "-0.000000", which trims to "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace Vell
