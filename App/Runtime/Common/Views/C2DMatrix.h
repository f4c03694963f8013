#pragma once
#include "Vell/Math/Vector2.h"

namespace App::Runtime::Common {

// A 3x3 matrix for 2D transforms of row vectors: a point is (x, y, 1) times
// the matrix. Translate, Scale and Rotate share one scratch matrix, so they
// are not re-entrant.
class C2DMatrix {
public:
    float _11 = 0, _12 = 0, _13 = 0;
    float _21 = 0, _22 = 0, _23 = 0;
    float _31 = 0, _32 = 0, _33 = 0;

    void Identity();
    void Reset();
    // this = this x other.
    void Multiply(const C2DMatrix& other);
    void Translate(float x, float y);
    void Scale(float scaleX, float scaleY);
    // fwd is the unit heading, side its perpendicular.
    void Rotate(Vell::Vector2 fwd, Vell::Vector2 side);
    Vell::Vector2 TransformVector(Vell::Vector2 point) const;

private:
    static C2DMatrix& s_Temp();
    static C2DMatrix& s_TempMul();
};

}  // namespace App::Runtime::Common
