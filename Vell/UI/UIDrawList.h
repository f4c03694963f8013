#pragma once
#include <vector>

#include "Vell/Math/Matrix4x4.h"
#include "Vell/Math/Rect.h"
#include "Vell/UI/Canvas.h"

namespace Vell {

class Graphic;
class VertexHelper;

// One graphic as a front end draws it: its mesh in local space, the matrix to
// world space (screen pixels for an overlay canvas), the alpha of its canvas
// groups, and the world rectangle masks leave visible.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const VertexHelper* mesh = nullptr;
    Matrix4x4 localToWorld;
    const ICameraProjection* camera = nullptr;  // null: overlay, world is screen
    Canvas::SortKey sortKey;
    int depth = 0;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clipRect;
};

// What every enabled canvas draws this frame, back to front: by canvas
// sorting, then hierarchy order. Inactive nodes, disabled graphics and mask
// graphics that hide themselves are left out.
class UIDrawList {
public:
    static void Collect(std::vector<UIDrawItem>& out);
};

}  // namespace Vell
