/*
 * Builds transform matrices, inverts and multiplies them, and applies them to points, directions
 * and 4-component vectors. Rotate, Translate and Scale each fill one kind of transform, and TRS
 * combines all three directly, without matrix products. With column vectors, the right-hand matrix
 * of a product acts first. Results are built in fresh matrices, so an operand can also be the
 * destination of the assignment.
 */
#include "Vell/Math/Matrix4x4.h"

namespace Vell {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity();
    r.m[0][3] = v.x;
    r.m[1][3] = v.y;
    r.m[2][3] = v.z;
    return r;
}

// Expects a unit quaternion and does not normalise it; any other length would mix scaling or skew
// into the result. A 90 degree turn about y, (0, 0.7071, 0, 0.7071), gives yy = 1 and wy = 1, so
// the x axis maps to (0, 0, -1). Quaternion's product with a vector uses the same terms, so the
// two must change together.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m[0][0] = 1.0f - (yy + zz);
    r.m[1][0] = xy + wz;
    r.m[2][0] = xz - wy;
    r.m[0][1] = xy - wz;
    r.m[1][1] = 1.0f - (xx + zz);
    r.m[2][1] = yz + wx;
    r.m[0][2] = xz + wy;
    r.m[1][2] = yz - wx;
    r.m[2][2] = 1.0f - (xx + yy);
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    // Starts from all zeros, so the last diagonal entry has to be set by hand for points to keep w
    // = 1.
    Matrix4x4 r;
    r.m[0][0] = v.x;
    r.m[1][1] = v.y;
    r.m[2][2] = v.z;
    r.m[3][3] = 1.0f;
    return r;
}

// Equals Translate * Rotate * Scale: a point is scaled, then turned, then moved. With scale (2, 1,
// 1), no rotation and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Multiplying column c by s[c] puts the scale on the right of the rotation, along the local
    // axes. Scaling rows would apply it after the turn.
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) r.m[row][c] *= s[c];
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    // Cofactor expansion; the determinant decides singularity.
    const float* s = &a.m[0][0];
    // Holds the transposed cofactors, not yet divided by the determinant. Both s and inv run row
    // by row, so index 4 * row + column addresses an entry.
    float inv[16];
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Expands along the first row of a, reusing the first column of inv. For Scale(2, 4, 5),
    // inv[0] is 4 * 5 * 1 = 20 and det is 40, so the first entry of the result is 0.5.
    const float det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    Matrix4x4 r;
    // An exact test: a very small determinant still counts as invertible and gives large entries.
    // Returning here leaves r at its initial zeros.
    if (det == 0.0f) return r;
    const float invDet = 1.0f / det;
    float* d = &r.m[0][0];
    for (int i = 0; i < 16; ++i) d[i] = inv[i] * invDet;
    return r;
}

// Applies the bottom row as well and divides by the resulting w, as a projection needs. For a
// matrix whose bottom row is 0, 0, 0, 1, such as one from TRS, w is 1 and MultiplyPoint3x4 gives
// the same answer with less work.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    w = 1.0f / w;
    return {v.x * w, v.y * w, v.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the fourth column, so translation has no effect; suited to directions and offsets.
// Scale still applies, so a unit vector need not stay one.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

// Uses v.w as given and does no division: w = 1 picks up the translation, w = 0 ignores it.
Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

}  // namespace Vell
