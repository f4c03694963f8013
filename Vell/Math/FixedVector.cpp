#include "Vell/Math/FixedVector.h"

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

FP LengthFromSum(U128 sum) {
    // sqrt of a Q64 sum is the length in Q32 directly.
    const U128 r = FixedMath::ISqrt(sum);
    return r > static_cast<U128>(FP::kMaxRaw) ? FP::MaxValue : FP::FromRaw(static_cast<FP::Raw>(r));
}

FP AngleFromCos(FP cosine) {
    return FixedMath::Acos(cosine) / FP::Pi * FP(180);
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
    const FP len = magnitude();
    if (len == FP::Zero) return zero;
    return *this / len;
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
