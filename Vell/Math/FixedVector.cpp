#include "Vell/Math/FixedVector.h"

#include <cmath>
#include <cstdint>

namespace Vell {
namespace {

using U128 = UInt128;

U128 Square(FP v) {
    const Int128 r = v.RawValue();
    return static_cast<U128>(r * r);
}

// Sum of squares in Q64, saturating far beyond any coordinate in use.
U128 SumSquares(FP a, FP b, FP c = FP::Zero) {
    const U128 s1 = Square(a), s2 = Square(b), s3 = Square(c);
    const U128 max = ~static_cast<U128>(0);
    U128 s = s1;
    s = (max - s < s2) ? max : s + s2;
    s = (max - s < s3) ? max : s + s3;
    return s;
}

FP SqrFromSum(U128 sum) {
    const U128 q = sum >> 32;
    return q > static_cast<U128>(FP::kMaxRaw) ? FP::MaxValue : FP::FromRaw(static_cast<FP::Raw>(q));
}

[[gnu::always_inline]] inline FP LengthFromSum(U128 sum) {
    // sqrt of a Q64 sum is the length in Q32 directly.
    const U128 r = FixedMath::ISqrt(sum);
    return r > static_cast<U128>(FP::kMaxRaw) ? FP::MaxValue : FP::FromRaw(static_cast<FP::Raw>(r));
}

// The components of a vector over one divisor, each exactly as `FP::operator/`
// gives it: a shared double reciprocal estimates every quotient to within a
// quarter below 2^49 (four roundings), so the exact remainder that settles
// the floor and the rounding needs no division of its own.
class SharedDivisor {
public:
    explicit SharedDivisor(FP d)
        : d_(d),
          den_(d.RawValue() < 0 ? 0ull - static_cast<std::uint64_t>(d.RawValue())
                                : static_cast<std::uint64_t>(d.RawValue())),
          scale_(4294967296.0 / static_cast<double>(den_)) {}

    [[gnu::always_inline]] FP Divide(FP a) const {
        const std::int64_t raw = a.RawValue();
        // Directions on the ground or along an axis: exact at once.
        if (raw == 0 && den_ != 0) return FP::Zero;
        const double est = std::fabs(static_cast<double>(raw)) * scale_;
        // 2^49 and 2^62; a zero divisor fails the first.
        if (!(est < 562949953421312.0) || den_ >= (std::uint64_t{1} << 62)) return a / d_;
        const bool negative = (raw < 0) != (d_.RawValue() < 0);
        const std::uint64_t num =
            raw < 0 ? 0ull - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
        return FP::SettleQuotient(num, den_, static_cast<std::uint64_t>(static_cast<std::int64_t>(est)),
                                  negative);
    }

private:
    FP d_;
    std::uint64_t den_;
    double scale_;
};

FP AngleFromCos(FP cosine) {
    return FixedMath::Acos(cosine) / FP::Pi * FP(180);
}

// A component over the length one step below One, exactly as the division
// gives it: |a| < 2^32, so the quotient |a| + |a| / (2^32 - 1) rounds up by
// one step from half a unit on.
FP OverOneLessAStep(FP a) {
    const std::int64_t raw = a.RawValue();
    constexpr std::int64_t kHalf = std::int64_t{1} << 31;
    return FP::FromRaw(raw >= kHalf ? raw + 1 : (raw <= -kHalf ? raw - 1 : raw));
}

}  // namespace

FP TSVector::sqrMagnitude() const {
    return SqrFromSum(SumSquares(x, y, z));
}
FP TSVector::magnitude() const {
    return LengthFromSum(SumSquares(x, y, z));
}

bool TSVector::MagnitudeBelow(FP r) const {
    if (r.RawValue() <= 0) return false;
    const U128 rr = static_cast<U128>(r.RawValue());
    return SumSquares(x, y, z) < rr * rr;
}

TSVector TSVector::normalized() const {
    const U128 sum = SumSquares(x, y, z);
    // A vector normalised once already has its length from the bounds of its
    // square alone: One, or one step below it.
    constexpr U128 kOneSquare = static_cast<U128>(1) << 64;
    constexpr U128 kBelowSquare = kOneSquare - (static_cast<U128>(1) << 33) + 1;  // (2^32 - 1)^2
    constexpr U128 kAboveSquare = kOneSquare + (static_cast<U128>(1) << 33) + 1;  // (2^32 + 1)^2
    if (sum >= kBelowSquare && sum < kAboveSquare) {
        // A unit vector again, as every division by one gives back its dividend.
        if (sum >= kOneSquare) return *this;
        return {OverOneLessAStep(x), OverOneLessAStep(y), OverOneLessAStep(z)};
    }
    const FP len = LengthFromSum(sum);
    if (len == FP::Zero) return zero;
    const SharedDivisor by(len);
    return {by.Divide(x), by.Divide(y), by.Divide(z)};
}

FP TSVector::Angle(const TSVector& a, const TSVector& b) {
    return AngleFromCos(Dot(a.normalized(), b.normalized()));
}

std::string TSVector::ToString() const {
    return "(" + x.ToString() + ", " + y.ToString() + ", " + z.ToString() + ")";
}

FP TSVector2::sqrMagnitude() const {
    return SqrFromSum(SumSquares(x, y));
}
FP TSVector2::magnitude() const {
    return LengthFromSum(SumSquares(x, y));
}

TSVector2 TSVector2::normalized() const {
    const FP len = magnitude();
    if (len == FP::Zero) return zero;
    return *this / len;
}

FP TSVector2::Angle(const TSVector2& a, const TSVector2& b) {
    return AngleFromCos(Dot(a.normalized(), b.normalized()));
}

std::string TSVector2::ToString() const {
    return "(" + x.ToString() + ", " + y.ToString() + ")";
}

}  // namespace Vell
