/*
 * Declares the 4x4 matrix that turns positions, rotations and scales into one transform and
 * applies it to vectors.
 */
#pragma once
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector4.h"

namespace Vell {

// 4x4 matrix acting on column vectors; m[row][column].
struct Matrix4x4 {
    // Zeroed by default, so a new matrix is the zero matrix; start from identity() to get a
    // transform that changes nothing.
    float m[4][4] = {};

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // All zero when the matrix is singular.
    static Matrix4x4 Inverse(const Matrix4x4& a);

    Matrix4x4 inverse() const { return Inverse(*this); }
    float operator()(int row, int column) const { return m[row][column]; }
    // For a matrix from TRS, column 3 is the position with w = 1.
    Vector4 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c], m[3][c]}; }
    Vector4 GetRow(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }

    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
};

}  // namespace Vell
