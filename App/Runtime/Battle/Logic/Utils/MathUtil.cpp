/*
 * Answers the battle's geometry questions: angles, rotations, distances and whether an offset lies
 * inside an area. HitTest ties the area checks together, choosing one by shape and then applying
 * an optional width limit. Angles are in degrees, measured from up and positive towards +x, and
 * RotateAngle turns the same way, so a result of VectorToAngle can be passed straight to it. Sign
 * and radius tests use 128-bit products because fixed-point squares wrap at long distances.
 */
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

#include <cmath>
#include <string>

#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FixedMath;

namespace {

// Just under 0.1, as 429496700 / 2^32. IsNear excludes the bound itself.
constexpr FP kNear = FP::FromRaw(4294967 * 100);

// Drops the height so that it cannot affect the sign or length of a ground vector.
TSVector Ground(const TSVector& v) {
    return {v.x, v.y, FP::Zero};
}

// The sign of a dot product taken exactly: the wrapping fixed-point products
// flip it for ground distances the battle can reach (above about 46341).
int DotSign(const TSVector& a, const TSVector& b) {
    const Vell::Int128 s = static_cast<Vell::Int128>(a.x.RawValue()) * b.x.RawValue() +
                           static_cast<Vell::Int128>(a.y.RawValue()) * b.y.RawValue() +
                           static_cast<Vell::Int128>(a.z.RawValue()) * b.z.RawValue();
    // The fixed-point product floors, so a sum below one raw step is zero.
    const Vell::Int128 floored = s >> 32;
    // The shift floors, so the two signs differ near zero: a tiny positive sum gives 0, a tiny
    // negative one gives -1.
    return floored > 0 ? 1 : (floored < 0 ? -1 : 0);
}

}  // namespace

bool MathUtil::IsSameOrient(const TSVector& a, const TSVector& b) {
    return DotSign(a, b) > 0;
}

bool MathUtil::IsNear(FP a, FP b) {
    const FP d = a - b;
    return -kNear < d && d < kNear;
}

bool MathUtil::FGreat(float a, float b) {
    // Acts as "greater or about equal": 1.0 against 1.0001 is true because the gap is below
    // 0.00015.
    return std::fabs(a - b) < 0.00015f || a > b;
}

FP MathUtil::TSMagnitude(const TSVector& v, FP threshold) {
    // Leaves before magnitude() squares a large component. The threshold is not a strict cap on
    // the result: (3, 4, 0) with threshold 4 passes this line and returns 5.
    if (FP::Abs(v.x) > threshold || FP::Abs(v.y) > threshold || FP::Abs(v.z) > threshold) return threshold;
    return v.magnitude();
}

bool MathUtil::IsGreater(const TSVector& v, FP radius) {
    // A vector is at least as long as its largest component, so this early answer is exact and
    // spares squaring large values.
    if (FP::Abs(v.x) > radius || FP::Abs(v.y) > radius || FP::Abs(v.z) > radius) return true;
    return IsGreater(v.magnitude(), radius);
}

TSVector MathUtil::ListToTSVector(std::span<const std::int32_t> posList) {
    if (posList.empty()) return TSVector::zero;
    // Missing entries count as 0 and entries past the third are ignored, so a list of just 5
    // becomes (5, 0, 0).
    const auto at = [&](std::size_t i) { return i < posList.size() ? posList[i] : 0; };
    return {at(0), at(1), at(2)};
}

Vell::Vector3 MathUtil::ListToVector(std::span<const std::int32_t> posList) {
    if (posList.empty()) return {0, 0, 0};
    const auto at = [&](std::size_t i) { return i < posList.size() ? static_cast<float>(posList[i]) : 0.0f; };
    return {at(0), at(1), at(2)};
}

Vell::Vector3 MathUtil::ListToVector(std::span<const float> posList) {
    if (posList.empty()) return {0, 0, 0};
    const auto at = [&](std::size_t i) { return i < posList.size() ? posList[i] : 0.0f; };
    return {at(0), at(1), at(2)};
}

FP MathUtil::VectorToAngle(const TSVector& from, const TSVector& to) {
    FP a = TSVector::Angle(from, TSVector::up);
    if (from.x < FP::Zero) a = -a;
    FP b = TSVector::Angle(to, TSVector::up);
    if (to.x < FP::Zero) b = -b;
    FP d = b - a;
    // Both angles lie within -180 to 180, so one correction is enough to get the shorter turn:
    // from -170 to 170 the difference is 340, which becomes -20.
    if (d > FP(180)) d -= FP(360);
    if (d < FP(-180)) d += FP(360);
    return d;
}

float MathUtil::VectorToAngle(Vell::Vector2 from, Vell::Vector2 to) {
    const auto angleToUp = [](Vell::Vector2 v) {
        const float len = v.magnitude();
        // A vector of almost no length has no direction; it counts as pointing up, which also
        // avoids dividing by zero.
        if (len * 1.0f < 1e-15f) return 0.0f;
        float c = v.y / len;
        // Rounding can push the quotient just past 1, where acos would return NaN.
        c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
        float a = std::acos(c) * 57.29578f;
        return v.x < 0 ? -a : a;
    };
    float d = angleToUp(to) - angleToUp(from);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

TSVector MathUtil::Vector3Angle(const TSVector& direction) {
    return {TSVector::Angle(direction, TSVector::right), TSVector::Angle(direction, TSVector::up),
            TSVector::Angle(direction, TSVector::forward)};
}

TSVector MathUtil::RotateAngle(const TSVector& p, FP eAngle) {
    const FP r = eAngle * FP::Deg2Rad;
    const FP s = FixedMath::Sin(r), c = FixedMath::Cos(r);
    return {p.x * c + p.y * s, p.y * c - p.x * s, p.z};
}

TSVector2 MathUtil::RotateAngle(const TSVector2& p, FP eAngle) {
    const FP r = eAngle * FP::Deg2Rad;
    const FP s = FixedMath::Sin(r), c = FixedMath::Cos(r);
    return {p.x * c + p.y * s, p.y * c - p.x * s};
}

Vell::Vector2 MathUtil::RotateAngle(Vell::Vector2 p, float eAngle) {
    const float r = eAngle * 0.017453292f;
    const float s = std::sin(r), c = std::cos(r);
    return {p.x * c + p.y * s, p.y * c - p.x * s};
}

// A positive angle turns +y towards +z.
TSVector MathUtil::RotateAngleX(const TSVector& p, FP eAngle) {
    const FP r = eAngle * FP::Deg2Rad;
    const FP s = FixedMath::Sin(r), c = FixedMath::Cos(r);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

// A positive angle turns +z towards +x.
TSVector MathUtil::RotateAngleY(const TSVector& p, FP eAngle) {
    const FP r = eAngle * FP::Deg2Rad;
    const FP s = FixedMath::Sin(r), c = FixedMath::Cos(r);
    return {p.z * s + p.x * c, p.y, p.z * c - p.x * s};
}

// Treats the offset as laid out for a role facing up and turns it to faceDir, keeping its height.
// Offset (0, 2) with a facing of (1, 0) turns by 90 degrees and becomes (2, 0).
TSVector MathUtil::RotatePosition(const TSVector& offsetPos, const TSVector& faceDir) {
    const TSVector turned =
        RotateAngle(TSVector{offsetPos.x, offsetPos.y, FP::Zero}, VectorToAngle(TSVector::up, faceDir));
    return {turned.x, turned.y, offsetPos.z};
}

Vell::Vector3 MathUtil::RotatePosition(Vell::Vector3 offsetPos, Vell::Vector3 faceDir) {
    const Vell::Vector2 turned =
        RotateAngle(Vell::Vector2{offsetPos.x, offsetPos.y},
                    VectorToAngle(Vell::Vector2{0, 1}, Vell::Vector2{faceDir.x, faceDir.y}));
    return {turned.x, turned.y, offsetPos.z};
}

// Distance to the endless line through both points, not to the segment between them: the ground
// cross product divided by the line's length. The points must differ, as that length is the
// divisor.
FP MathUtil::PointToLineDist(const TSVector& pos, const TSVector& p1, const TSVector& p2) {
    const TSVector d = p2 - p1;
    const FP num = FP::Abs(d.y * pos.x - d.x * pos.y + p1.y * d.x - p1.x * d.y);
    return num / d.magnitude();
}

// True while pos is on fromPos's side of the perpendicular through toPos. Going from (0, 0) to
// (10, 0), (9, 5) is before the end; (10, 0) and (11, 0) are not.
bool MathUtil::PointBeforeFinal(const TSVector& pos, const TSVector& fromPos, const TSVector& toPos) {
    return DotSign(Ground(pos - toPos), Ground(fromPos - toPos)) > 0;
}

bool MathUtil::IsWithin(const TSVector& pos, const TSVector& left, const TSVector& right) {
    const TSVector a = Ground(pos - left);
    const TSVector b = Ground(right - left);
    if (DotSign(a, b) < 0) return false;
    // Compares distances from left, not a projection, so the area is a half disc towards right.
    // With left at the origin and right at (10, 0), (6, 7) passes at about 9.2 and (8, 8) fails at
    // about 11.3.
    return IsLEZero(TSMagnitude(a, MagnThreshold) - TSMagnitude(b, MagnThreshold));
}

bool MathUtil::PointInRectangle(const TSVector& rp, const TSVector& rectDir, EPivotType pivot, FP recLength,
                                FP recHeight) {
    if (IsZero(rp.x) && IsZero(rp.y)) return true;
    // This is a length along the rectangle only if rectDir has unit length; the sideways distance
    // below divides by the length itself.
    const FP along = TSVector::Dot(rp, rectDir);
    const FP across = PointToLineDist(rp, TSVector::zero, rectDir);
    FP limit = recLength;
    if (pivot == EPivotType::Edge) {
        if (!IsSameOrient(rp, rectDir)) return false;
    } else {
        limit = recLength / FP(2);
    }
    return FP::Abs(along) <= limit && across <= recHeight / FP(2);
}

bool MathUtil::PointInFanShape(const TSVector& direction, FP range, FP fanShapeAngle,
                               const TSVector& orientation) {
    if (direction.sqrMagnitude() > range * range) return false;
    // The angle spans both sides of the orientation, so 90 accepts up to 45 degrees either way.
    const FP half = (fanShapeAngle % FP(360)) / FP(2);
    const FP groundDir = TSVector2(direction.x, direction.y).magnitude();
    const FP groundOri = TSVector2(orientation.x, orientation.y).magnitude();
    const FP cosine = TSVector::Dot(orientation, direction) / (groundDir * groundOri);
    const FP theta = FixedMath::Acos(cosine) / FP::Pi * FP(180);
    return theta <= half;
}

bool MathUtil::WithinRadius(const TSVector& offset, FP radius) {
    // r^2 > Floor(x^2 + y^2), with the products kept in 128 bits so a far
    // point cannot wrap into the circle.
    const auto sq = [](FP v) { return (static_cast<Vell::Int128>(v.RawValue()) * v.RawValue()) >> 32; };
    const Vell::Int128 ground = sq(offset.x) + sq(offset.y);
    // Clears the fraction of the squared distance. With radius 5.05 the square is 25.5025, so an
    // offset of 5.07 still counts as inside: its 25.7049 drops to 25.
    const Vell::Int128 floored = ground - (ground & 0xFFFFFFFF);
    return sq(radius) > floored;
}

// The meaning of param depends on the shape: param[0] is the radius, the fan's range or the
// rectangle's length, and param[1] is the fan's angle or the rectangle's width. A positive
// param[2] narrows any shape.
bool MathUtil::HitTest(const TSVector& offset, const TSVector& faceDir, cfg::EShape shape, const FP param[3],
                       EPivotType pivotType) {
    const auto circle = [&] { return WithinRadius(offset, param[0]); };
    bool inside = false;
    switch (shape) {
        case cfg::EShape::None:
            inside = IsZero(offset.x) && IsZero(offset.y);
            break;
        case cfg::EShape::Circle:
            inside = circle();
            break;
        case cfg::EShape::SemiCircle:
            inside = DotSign(offset, faceDir) > 0 && circle();
            break;
        case cfg::EShape::Quadrant:
            // The quarter centred on +x, whatever faceDir is: (3, 2) can be inside, (2, 3) cannot,
            // and the diagonals are excluded.
            inside = offset.x > FP::Zero && offset.x > offset.y && offset.y > -offset.x && circle();
            break;
        case cfg::EShape::Rectangle:
            inside = PointInRectangle(offset, faceDir, pivotType, param[0], param[1]);
            break;
        case cfg::EShape::Sector:
            inside = PointInFanShape(offset, param[0], param[1], faceDir);
            break;
        default: {
            const char* name = cfg::NameOf(shape);
            Vell::Log::Error(std::string("Area Type Error: '") +
                             (name != nullptr && *name ? name : std::to_string(static_cast<int>(shape))) +
                             "'");
            return false;
        }
    }
    if (!inside) return false;
    if (param[2] <= FP::Zero) return true;
    const FP angle = TSVector::Angle(offset, faceDir) * FP::Deg2Rad;
    // Sine times length is the distance from the facing line, so param[2] is a half width. Offset
    // (3, 4) with a facing of up is 3 away.
    return FP::Abs(FixedMath::Sin(angle) * offset.magnitude()) <= param[2];
}

}  // namespace App::Runtime::Battle
