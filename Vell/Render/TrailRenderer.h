#pragma once
#include <vector>

#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/Renderer.h"

namespace Vell {

// A trail behind a moving object: after each frame's late update it keeps the
// object's world position while emitting, and drops points older than `time`
// seconds of game time.
class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    TrailRenderer() = default;
    // A copy starts without points.
    TrailRenderer(const TrailRenderer& other);

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; throws ArgumentOutOfRangeError outside the points.
    Vector3 GetPosition(int index) const;
    void Clear();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;
};

}  // namespace Vell
