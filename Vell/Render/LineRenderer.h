#pragma once
#include <vector>

#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/Renderer.h"

namespace Vell {

// A polyline through its points, in world space or in its object's space.
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; points beyond the count are dropped.
    void positionCount(int count);
    // Throws ArgumentOutOfRangeError for an index outside the points.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

private:
    std::vector<Vector3> positions_;
};

}  // namespace Vell
