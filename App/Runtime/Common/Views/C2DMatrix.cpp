/*
 * Builds up 2D transforms by multiplying each new step on the right, so steps act on a point in
 * the order they were called. Start from Identity: a fresh or Reset matrix is all zeros and stays
 * so through Translate, Scale and Rotate.
 */
#include "App/Runtime/Common/Views/C2DMatrix.h"

namespace App::Runtime::Common {

C2DMatrix& C2DMatrix::s_Temp() {
    static C2DMatrix m;
    return m;
}

// Separate from s_Temp because Multiply writes here while still reading its argument, which
// Translate, Scale and Rotate pass as s_Temp.
C2DMatrix& C2DMatrix::s_TempMul() {
    static C2DMatrix m;
    return m;
}

void C2DMatrix::Identity() {
    *this = C2DMatrix();
    _11 = _22 = _33 = 1;
}

void C2DMatrix::Reset() {
    *this = C2DMatrix();
}

void C2DMatrix::Multiply(const C2DMatrix& o) {
    C2DMatrix& m = s_TempMul();
    m._11 = _11 * o._11 + _12 * o._21 + _13 * o._31;
    m._12 = _11 * o._12 + _12 * o._22 + _13 * o._32;
    m._13 = _11 * o._13 + _12 * o._23 + _13 * o._33;
    m._21 = _21 * o._11 + _22 * o._21 + _23 * o._31;
    m._22 = _21 * o._12 + _22 * o._22 + _23 * o._32;
    m._23 = _21 * o._13 + _22 * o._23 + _23 * o._33;
    m._31 = _31 * o._11 + _32 * o._21 + _33 * o._31;
    m._32 = _31 * o._12 + _32 * o._22 + _33 * o._32;
    m._33 = _31 * o._13 + _32 * o._23 + _33 * o._33;
    *this = m;
}

void C2DMatrix::Translate(float x, float y) {
    C2DMatrix& t = s_Temp();
    t.Identity();
    t._31 = x;
    t._32 = y;
    // Scale(2, 2) and then Translate(3, 0) takes (1, 1) to (2, 2) and on to (5, 2).
    Multiply(t);
}

void C2DMatrix::Scale(float scaleX, float scaleY) {
    C2DMatrix& t = s_Temp();
    t.Identity();
    t._11 = scaleX;
    t._22 = scaleY;
    Multiply(t);
}

void C2DMatrix::Rotate(Vell::Vector2 fwd, Vell::Vector2 side) {
    C2DMatrix& t = s_Temp();
    t.Identity();
    // With fwd (0, 1) and side (-1, 0), the point (2, 0) turns to (0, 2).
    t._11 = fwd.x;
    t._12 = fwd.y;
    t._21 = side.x;
    t._22 = side.y;
    Multiply(t);
}

Vell::Vector2 C2DMatrix::TransformVector(Vell::Vector2 p) const {
    return {p.x * _11 + p.y * _21 + _31, p.x * _12 + p.y * _22 + _32};
}

}  // namespace App::Runtime::Common
