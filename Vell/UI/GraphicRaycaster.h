#pragma once
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/UI/EventData.h"

namespace Vell {

class RectTransform;

// Finds the graphics of its canvas under a screen point: active, enabled,
// raycast targets, containing the point, and accepted by every raycast
// filter above them. Nested canvases with their own raycaster are theirs.
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) = default;

    bool ignoreReversedGraphics = true;

    // Appends hits; the caller sorts all modules' hits together.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    const ICameraProjection* eventCamera() const;

    static const std::vector<GraphicRaycaster*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Walk(RectTransform& rt, Vector2 screenPoint, const Canvas& canvas, int& depth,
              std::vector<RaycastResult>& results);
};

}  // namespace Vell
