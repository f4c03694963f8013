#pragma once
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/VertexHelper.h"

namespace Vell {

// A mesh modifier drawing a copy of its graphic's mesh behind it, moved by
// effectDistance and filled with effectColor (times the graphic's own alpha
// when useGraphicAlpha is set). The copy comes first in the mesh, so it is
// drawn first.
class Shadow : public Cloneable<Shadow>, public IMeshModifier {
public:
    Shadow() = default;
    Shadow(const Shadow& other) = default;

    const Color& effectColor() const { return effectColor_; }
    void effectColor(const Color& value);
    const Vector2& effectDistance() const { return effectDistance_; }
    void effectDistance(const Vector2& value);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void useGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& vh) override;

private:
    void SetDirty();

    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
    // Kept between rebuilds, so a warm rebuild does not allocate.
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

}  // namespace Vell
